pub fn area(width: u32, height: u32, depth: u32, scale: u32, offset: u32) -> u32 {
    width * height * depth * scale + offset
}

// trelvane-ignore-next-line maintainability/empty-function owner=platform expires=2099-12-31 -- kept for the plugin interface
pub fn on_load() {}
