#pragma once

#include "quolmes/toolkit/base/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quolmes {

// A stored layout is a text file, one per form, that describes the form's own properties and its
// tree of components. The grammar, one item per line (blank lines and lines whose first non-blank
// character is '#' are skipped; indentation is free):
//
//   layout  = object
//   object  = "object" Name ":" ClassName NEWLINE { entry } { object } "end" NEWLINE
//   entry   = Path "=" value NEWLINE
//   Path    = Ident { "." Ident }                  a dotted path sets a sub-object's property
//   value   = integer | Ident | string | set | binary
//   integer = [ "-" ] ( digits | "0x" hexdigits )
//   string  = '"' { byte | \" | \\ | \xNN } '"'      a quote, a backslash, any byte in hex
//   set     = "[" [ Ident { "," Ident } ] "]"
//   binary  = "{" { hexdigit | blank | NEWLINE } "}"  may run over several lines
//   Ident   = letter or "_", then letters, digits or "_"
//
// "object" and "end" are reserved. A string holds bytes: everything between the quotes is taken as
// it stands, blanks included; control characters must be written as \xNN. An object's entries
// come before its nested objects, so the stored order of both is kept. Objects nest at most
// MaxLayoutDepth levels deep.

// Raised when a layout cannot be loaded; the message reads "Name.layout:LINE: what was wrong", or
// "Name.layout: what was wrong" for a line number of 0, when the layout cannot be read at all.
class ELayoutError : public Exception {
public:
    ELayoutError(const QString& layoutName, int line, const std::string& detail);
};

constexpr int MaxLayoutDepth = 64;

struct LayoutValue {
    enum class Kind { Integer, Identifier, String, Set, Binary };

    Kind kind = Kind::Integer;
    std::int64_t integer = 0;
    // The identifier, the bytes of a string or the bytes of binary data.
    QByteArray bytes;
    QList<QByteArray> members;
};

struct LayoutEntry {
    QByteArray path;
    LayoutValue value;
    int line = 0;
};

struct LayoutObject {
    QByteArray name;
    QByteArray className;
    int line = 0;
    std::vector<LayoutEntry> entries;
    std::vector<LayoutObject> children;
};

// Parses a layout into its tree without touching any object. layoutName only labels errors.
LayoutObject ParseLayout(const QByteArray& text, const QString& layoutName);

// A name or a text as the layout errors quote it.
std::string LayoutQuoted(std::string_view text);
std::string LayoutQuoted(const QByteArray& text);

} // namespace quolmes
