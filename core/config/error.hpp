#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

#include "config/reader_error.hpp"
#include "support/one_of.hpp"

namespace trelvane::config::error {

// The kinds of failure of loading a configuration.
struct ConfigErrorKinds {
    // The file cannot be read, or is not UTF-8 text.
    struct Read {
        std::filesystem::path path;
        std::string system_error;
    };
    // The text is not a valid configuration document.
    struct Parse {
        std::filesystem::path path;
        ReaderError error;
    };
    struct UnsupportedVersion {
        std::uint8_t version = 0;
    };
    struct InvalidMaxComplexity {};
    struct EmptyTodoMarkers {};
    struct InvalidReferencePrefixes {};
    struct UnknownSuite {
        std::string suite;
    };
    struct BlankCallName {};
    struct BlankModuleName {};
    struct BlankLayerName {};
    struct BlankPackageName {};
    // The label of the scope's case, such as "kebab-case".
    struct EmptyNamingScope {
        std::string_view case_label;
    };
    struct DuplicatePackage {
        std::string name;
    };
    struct IncompleteLayer {
        std::string name;
    };
    struct DuplicateLayer {
        std::string name;
    };
    struct DuplicateModule {
        std::string name;
    };
    struct DuplicateCall {
        std::string name;
    };
    // The rule identifier of the list holding the blank pattern.
    struct BlankPathPattern {
        std::string_view rule;
    };
    struct BlankExcludePattern {
        std::string pattern;
    };

    using Payload = std::variant<Read, Parse, UnsupportedVersion, InvalidMaxComplexity, EmptyTodoMarkers,
                                 InvalidReferencePrefixes, UnknownSuite, BlankCallName, BlankModuleName, BlankLayerName,
                                 BlankPackageName, EmptyNamingScope, DuplicatePackage, IncompleteLayer, DuplicateLayer,
                                 DuplicateModule, DuplicateCall, BlankPathPattern, BlankExcludePattern>;
};

// The one error of loading a configuration; each kind renders one line.
class ConfigError : public support::OneOf<ConfigErrorKinds> {
public:
    using OneOf::OneOf;
    [[nodiscard]] std::string message() const;
};

// The text between double quotes, with quotes, backslashes, tab, line feed and carriage return escaped
// by a backslash, and every other control or white-space character but the ASCII blank as \u{hex}.
std::string quote_text(std::string_view text);

}  // namespace trelvane::config::error
