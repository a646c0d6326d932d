#pragma once

#include <string>
#include <string_view>

// The escaping of texts for output, so that no text from a repository, a configuration or the
// command line can break a line, reorder it or drive a terminal.
namespace trelvane::text {

// What `escape` escapes besides what it always escapes.
struct Escapes {
    bool quotes = false;       // double quotes, as \"
    bool white_space = false;  // every white-space character but the ASCII blank, as \u{hex}
};

// The text with backslashes, control characters (C0, DEL, U+0080 to U+009F), the bidirectional
// formatting characters (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069) and the line
// and paragraph separators (U+2028, U+2029) escaped by a backslash (\\, \n, \r, \t, \0, the others
// as \u{hex}), and what `also` names; a byte that is not UTF-8 becomes \u{fffd}. A text without any
// of them comes back as it is.
std::string escape(std::string_view text, Escapes also = {});

// Whether the text holds a character that `escape` always escapes, other than the backslash, or a
// byte that is not UTF-8: a text that cannot be printed as it is.
bool needs_escaping(std::string_view text);

// The text as printed: unchanged when it needs no escaping, else escaped whole, so that its
// backslashes are escaped too.
std::string printable(std::string_view text);
void append_printable(std::string& out, std::string_view text);

}  // namespace trelvane::text
