/*
 * Decodes and checks UTF-8 and classifies code points. decode validates one sequence, narrowing
 * the allowed range of the second byte for some lead bytes so that overlongs, surrogates and
 * values past U+10FFFF fail. decode_before, is_valid_utf8, lossy_utf8 and the trim functions all
 * step through text with it. lossy_utf8 keeps well-formed sequences and replaces each maximal
 * ill-formed prefix with U+FFFD; ill_formed_length measures that prefix with the same lead-byte
 * table. The character tests answer ASCII directly and ask ICU for the rest.
 */
#include "text/unicode.hpp"

#include <unicode/uchar.h>

#include <cstdint>
#include <cstring>

namespace trelvane::text {

std::optional<Decoded> decode(std::string_view text, std::size_t offset) {
    if (offset >= text.size()) {
        return std::nullopt;
    }
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[offset + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // Lead bytes C0 and C1 could only give overlong ASCII, and 80 to BF are continuation bytes, so
    // they fall to the last branch like F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        // After E0 the second byte must be at least A0 (no overlong below U+0800); after ED it
        // must be at most 9F (no surrogates).
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        // After F0 the second byte must be at least 90 (no overlong below U+10000); after F4 at
        // most 8F (nothing past U+10FFFF).
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text gives none, not a shorter read.
    if (offset + length > text.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char b = byte(i);
        const unsigned char lo = i == 1 ? low : 0x80;
        const unsigned char hi = i == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            return std::nullopt;
        }
        // For E2 80 AE: the value starts at 0x2, then 0x2<<6|0x00 = 0x80, then 0x80<<6|0x2E =
        // 0x202E.
        value = (value << 6) | (b & 0x3F);
    }
    return Decoded{value, length};
}

std::optional<Decoded> decode_before(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset > text.size()) {
        return std::nullopt;
    }
    // A sequence is at most four bytes long: its lead byte lies at most four bytes back.
    std::size_t start = offset - 1;
    while (start > 0 && offset - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    const auto decoded = decode(text, start);
    // The decoded sequence must end exactly at offset: for C3 A9 A9 and offset 3, the walk reaches
    // C3, which decodes to two bytes, so the result is none.
    if (!decoded || start + decoded->length != offset) {
        return std::nullopt;
    }
    return decoded;
}

bool is_valid_utf8(std::string_view bytes) {
    // Runs of ASCII, the bulk of source text, are stepped over 16 bytes at a time.
    constexpr std::uint64_t kHighBits = 0x8080808080808080U;
    const char* const data = bytes.data();
    std::size_t i = 0;
    while (i < bytes.size()) {
        while (bytes.size() - i >= 16) {
            std::uint64_t low = 0;
            std::uint64_t high = 0;
            std::memcpy(&low, data + i, 8);
            std::memcpy(&high, data + i + 8, 8);
            // Any byte with its top bit set in either word sends this block to the byte-wise path
            // below.
            if (((low | high) & kHighBits) != 0) {
                break;
            }
            i += 16;
        }
        if (i == bytes.size()) {
            break;
        }
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const auto d = decode(bytes, i);
        if (!d) {
            return false;
        }
        i += d->length;
    }
    return true;
}

namespace {

// Length of the maximal prefix of an ill-formed sequence at `offset` that could start a valid one
// (at least 1), so that each such subpart becomes one replacement character.
std::size_t ill_formed_length(std::string_view bytes, std::size_t offset) {
    const auto lead = static_cast<unsigned char>(bytes[offset]);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 1;
    }
    // Counts the bytes that match, stopping at a mismatch or at the end of the text. E2 80 41
    // gives 2 (one U+FFFD, then A); ED A0 80 gives 1, and the A0 and the 80 then get one
    // replacement each.
    std::size_t taken = 1;
    while (taken < length && offset + taken < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[offset + taken]);
        const unsigned char lo = taken == 1 ? low : 0x80;
        const unsigned char hi = taken == 1 ? high : 0xBF;
        if (b < lo || b > hi) {
            break;
        }
        ++taken;
    }
    return taken;
}

}  // namespace

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            out.push_back(bytes[i]);
            ++i;
            continue;
        }
        if (const auto d = decode(bytes, i)) {
            out.append(bytes.substr(i, d->length));
            i += d->length;
        } else {
            // The UTF-8 bytes of U+FFFD.
            out.append("\xEF\xBF\xBD");
            i += ill_formed_length(bytes, i);
        }
    }
    return out;
}

std::size_t count_code_points(std::string_view text) {
    std::size_t count = 0;
    for (const char ch : text) {
        // Counts every byte that is not a continuation byte, so 61 C3 A9 (a, é) gives 2.
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

bool is_char_boundary(std::string_view text, std::size_t offset) {
    if (offset == 0 || offset == text.size()) {
        return true;
    }
    if (offset > text.size()) {
        return false;
    }
    // Looks only at this one byte; it does not check that the text is well formed.
    return (static_cast<unsigned char>(text[offset]) & 0xC0) != 0x80;
}

bool is_white_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool is_alphabetic(char32_t c) {
    if (c < 0x80) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    }
    // Beyond ASCII, ICU's Alphabetic property decides; below 0x80 only the 52 Latin letters count.
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) != 0;
}

bool is_numeric(char32_t c) {
    if (c < 0x80) {
        return c >= '0' && c <= '9';
    }
    const auto category = u_charType(static_cast<UChar32>(c));
    return category == U_DECIMAL_DIGIT_NUMBER || category == U_LETTER_NUMBER || category == U_OTHER_NUMBER;
}

std::string_view trim_start(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // A byte that does not decode stops the trim, as if it were not white space.
        const auto d = decode(text, i);
        if (!d || !is_white_space(d->code_point)) {
            break;
        }
        i += d->length;
    }
    return text.substr(i);
}

std::string_view trim_end(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0) {
        // Steps back one whole sequence at a time; an ill-formed tail ends the trim.
        const auto d = decode_before(text, end);
        if (!d || !is_white_space(d->code_point)) {
            break;
        }
        end -= d->length;
    }
    return text.substr(0, end);
}

// trim_end runs on what trim_start left, so an all-white text ends up empty and is_blank is true
// for it.
std::string_view trim(std::string_view text) { return trim_end(trim_start(text)); }

bool is_blank(std::string_view text) { return trim(text).empty(); }

}  // namespace trelvane::text
