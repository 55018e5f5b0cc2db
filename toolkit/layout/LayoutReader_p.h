#pragma once

#include "quolmes/toolkit/base/Exception.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QObject;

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
//
// Loading applies the root object to an existing object of the named class (the form under
// construction). Each entry is written in stored order through its property's setter: an integer
// to an integer property, range-checked for its type; a name to an enum (one of its keys), to a
// bool (True or False) or to an int (a colour such as clBtnFace); a set to a flags property; a
// string or binary data to a QByteArray; a string in UTF-8 to a QString; a name to a pointer to a
// component: the component of that name in the layout, of a fitting class, written once the whole
// layout is applied so that it may come later. An entry named after a
// signal instead of a property is an event: the signal is connected to the root's slot or
// invokable method of the given name. The designer's flag IsControl is accepted and ignored.
// Nested objects come next, in stored order: each is made through ComponentClasses, owned by the
// root, inserted into the enclosing object, named, stored in the root's property of that name when
// it has one of a fitting pointer type, and then applied the same way.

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

// Whether a layout is being applied right now. Controls that would adjust themselves to a value
// (a label sizing itself to its caption) keep the stored bounds while it is.
bool IsReadingLayout();

class LayoutReader {
public:
    // Puts a newly created component into the object the layout nests it in.
    using InsertChildFunction = std::function<void(QObject* child, QObject* parent)>;

    // Without an insert function a component simply becomes a QObject child of its parent.
    explicit LayoutReader(InsertChildFunction insertChild = {});

    // Reads the layout from a resource path such as ":/layouts/Unit1.layout"; errors name the
    // file part of the path.
    void ReadResource(QObject* root, const QString& resourcePath) const;
    void ReadBytes(QObject* root, const QByteArray& text, const QString& layoutName) const;
    void Apply(QObject* root, const LayoutObject& layout, const QString& layoutName) const;

private:
    InsertChildFunction insertChild_;
};
