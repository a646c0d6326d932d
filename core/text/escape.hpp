#pragma once

#include <string>
#include <string_view>

// The escaping of texts for output, so that no text from a repository, a configuration or the
// command line can break a line or drive a terminal.
namespace trelvane::text {

// What `escape` escapes besides backslashes and control characters.
struct Escapes {
    bool quotes = false;       // double quotes, as \"
    bool white_space = false;  // every white-space character but the ASCII blank, as \u{hex}
};

// The text with backslashes, line breaks, tabs and other control characters (C0, DEL, U+0080 to
// U+009F) escaped by a backslash (\\, \n, \r, \t, \0, the others as \u{hex}), and what `also`
// names; a byte that is not UTF-8 becomes \u{fffd}. A text without any of them comes back as it is.
std::string escape(std::string_view text, Escapes also = {});

// Whether the text holds a control character or a byte that is not UTF-8.
bool has_control(std::string_view text);

// The text as printed: unchanged when it holds no control character, else escaped whole, so that
// its backslashes are escaped too.
std::string printable(std::string_view text);
void append_printable(std::string& out, std::string_view text);

}  // namespace trelvane::text
