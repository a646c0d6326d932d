#include "config/config.hpp"

namespace trelvane::config {

std::expected<Config, ReaderError> Config::parse(std::string_view) {
    return std::unexpected(ReaderError::plain("configuration reading is not available yet"));
}

}  // namespace trelvane::config
