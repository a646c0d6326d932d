#pragma once

#include <expected>
#include <filesystem>
#include <string>

namespace trelvane::scan {

// Reads a whole file as UTF-8 text. The error is the one-line reason: the system's description of
// the failure, or "stream did not contain valid UTF-8".
std::expected<std::string, std::string> read_text(const std::filesystem::path& path);

}  // namespace trelvane::scan
