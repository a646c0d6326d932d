#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "config/reader_error.hpp"

namespace trelvane::config::error {

// The one error of loading a configuration: a variant per failure, each rendering one line.
class ConfigError {
public:
    // The file cannot be read, or is not UTF-8 text.
    struct Read {
        std::filesystem::path path;
        std::string system_error;
        friend bool operator==(const Read&, const Read&) = default;
    };
    // The text is not a valid configuration document.
    struct Parse {
        std::filesystem::path path;
        ReaderError error;
        friend bool operator==(const Parse&, const Parse&) = default;
    };
    struct UnsupportedVersion {
        std::uint8_t version = 0;
        friend bool operator==(const UnsupportedVersion&, const UnsupportedVersion&) = default;
    };
    struct InvalidMaxComplexity {
        friend bool operator==(const InvalidMaxComplexity&, const InvalidMaxComplexity&) = default;
    };
    struct EmptyTodoMarkers {
        friend bool operator==(const EmptyTodoMarkers&, const EmptyTodoMarkers&) = default;
    };
    struct InvalidReferencePrefixes {
        friend bool operator==(const InvalidReferencePrefixes&, const InvalidReferencePrefixes&) = default;
    };
    struct UnknownSuite {
        std::string suite;
        friend bool operator==(const UnknownSuite&, const UnknownSuite&) = default;
    };
    struct BlankCallName {
        friend bool operator==(const BlankCallName&, const BlankCallName&) = default;
    };
    struct BlankModuleName {
        friend bool operator==(const BlankModuleName&, const BlankModuleName&) = default;
    };
    struct BlankLayerName {
        friend bool operator==(const BlankLayerName&, const BlankLayerName&) = default;
    };
    struct BlankPackageName {
        friend bool operator==(const BlankPackageName&, const BlankPackageName&) = default;
    };
    // The label of the scope's case, such as "kebab-case".
    struct EmptyNamingScope {
        std::string_view case_label;
        friend bool operator==(const EmptyNamingScope&, const EmptyNamingScope&) = default;
    };
    struct DuplicatePackage {
        std::string name;
        friend bool operator==(const DuplicatePackage&, const DuplicatePackage&) = default;
    };
    struct IncompleteLayer {
        std::string name;
        friend bool operator==(const IncompleteLayer&, const IncompleteLayer&) = default;
    };
    struct DuplicateLayer {
        std::string name;
        friend bool operator==(const DuplicateLayer&, const DuplicateLayer&) = default;
    };
    struct DuplicateModule {
        std::string name;
        friend bool operator==(const DuplicateModule&, const DuplicateModule&) = default;
    };
    struct DuplicateCall {
        std::string name;
        friend bool operator==(const DuplicateCall&, const DuplicateCall&) = default;
    };
    // The rule identifier of the list holding the blank pattern.
    struct BlankPathPattern {
        std::string_view rule;
        friend bool operator==(const BlankPathPattern&, const BlankPathPattern&) = default;
    };
    struct BlankExcludePattern {
        std::string pattern;
        friend bool operator==(const BlankExcludePattern&, const BlankExcludePattern&) = default;
    };

    using Variant = std::variant<Read, Parse, UnsupportedVersion, InvalidMaxComplexity, EmptyTodoMarkers,
                                 InvalidReferencePrefixes, UnknownSuite, BlankCallName, BlankModuleName,
                                 BlankLayerName, BlankPackageName, EmptyNamingScope, DuplicatePackage,
                                 IncompleteLayer, DuplicateLayer, DuplicateModule, DuplicateCall, BlankPathPattern,
                                 BlankExcludePattern>;

    template <typename V>
        requires std::is_constructible_v<Variant, V&&>
    ConfigError(V&& value) : value_(std::forward<V>(value)) {}  // NOLINT(google-explicit-constructor)

    [[nodiscard]] const Variant& value() const { return value_; }

    // Whether the error is the variant V.
    template <typename V>
    [[nodiscard]] bool is() const {
        return std::holds_alternative<V>(value_);
    }

    // The error as one line, without a line break.
    [[nodiscard]] std::string message() const;

    friend bool operator==(const ConfigError&, const ConfigError&) = default;

private:
    Variant value_;
};

// The text between double quotes, with quotes, backslashes, tab, line feed and carriage return escaped
// by a backslash, and every other control or white-space character but the ASCII blank as \u{hex}.
std::string quote_text(std::string_view text);

}  // namespace trelvane::config::error
