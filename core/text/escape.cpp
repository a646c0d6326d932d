#include "text/escape.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>

#include "text/unicode.hpp"

namespace trelvane::text {
namespace {

bool is_control(char32_t c) { return c < 0x20 || (c >= 0x7f && c < 0xa0); }

// The bidirectional formatting characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069) and the line and paragraph separators (U+2028, U+2029): shown raw, they reorder the text
// around them or break its line.
bool reorders_or_breaks(char32_t c) {
    // U+2028 to U+202E is one range: the two separators sit right before the five embedding and
    // override characters.
    return c == 0x061c || c == 0x200e || c == 0x200f || (c >= 0x2028 && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

// The characters escaped in every text.
bool always_escaped(char32_t c) { return is_control(c) || reorders_or_breaks(c); }

// The lower-case hexadecimal digits of a code point, without leading zeros.
void append_hex(std::string& out, char32_t value) {
    // A 32-bit value has at most eight hex digits, so to_chars always fits; U+202E, for example,
    // gives "202e".
    std::array<char, 8> digits{};
    char* const end = std::to_chars(digits.data(), digits.data() + digits.size(), std::uint32_t{value}, 16).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void append_escaped(std::string& out, std::string_view text, Escapes also) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const std::optional<Decoded> decoded = decode(text, offset);
        if (!decoded) {
            out += "\\u{fffd}";
            ++offset;
            continue;
        }
        const char32_t c = decoded->code_point;
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\0': out += "\\0"; break;
            case '"': out += also.quotes ? "\\\"" : "\""; break;
            default:
                if (always_escaped(c) || (also.white_space && c != ' ' && is_white_space(c))) {
                    out += "\\u{";
                    append_hex(out, c);
                    out += '}';
                } else {
                    out.append(text.substr(offset, decoded->length));
                }
        }
        offset += decoded->length;
    }
}

}  // namespace

std::string escape(std::string_view text, Escapes also) {
    std::string out;
    out.reserve(text.size());
    append_escaped(out, text, also);
    return out;
}

bool needs_escaping(std::string_view text) {
    std::size_t offset = 0;
    while (offset < text.size()) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        // ASCII is never ill-formed, so only the control test applies here.
        if (byte < 0x80) {
            if (is_control(byte)) {
                return true;
            }
            ++offset;
            continue;
        }
        const std::optional<Decoded> decoded = decode(text, offset);
        if (!decoded || always_escaped(decoded->code_point)) {
            return true;
        }
        offset += decoded->length;
    }
    return false;
}

std::string printable(std::string_view text) {
    std::string out;
    append_printable(out, text);
    return out;
}

void append_printable(std::string& out, std::string_view text) {
    if (needs_escaping(text)) {
        append_escaped(out, text, {});
    } else {
        out.append(text);
    }
}

}  // namespace trelvane::text
