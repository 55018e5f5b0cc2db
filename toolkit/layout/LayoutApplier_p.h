#pragma once

#include "quolmes/toolkit/layout/LayoutParser_p.h"

#include <QString>

#include <functional>

class QObject;

namespace quolmes {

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

// Puts a newly created component into the object the layout nests it in; without one a component
// simply becomes a QObject child of its parent.
using LayoutInsertChild = std::function<void(QObject* child, QObject* parent)>;

// Applies a parsed layout to root, which must be of the layout's class; an error raises
// ELayoutError, named after layoutName.
void ApplyLayout(
    QObject* root, const LayoutObject& layout, const QString& layoutName, const LayoutInsertChild& insertChild);

// Whether a layout is being applied right now. Controls that would adjust themselves to a value
// (a label sizing itself to its caption) keep the stored bounds while it is.
bool IsReadingLayout();

// Counts as applying a layout for as long as it lives, errors included: a form that finishes its
// loading after the layout itself (scaling it to the screen) holds one around both.
class LayoutReadingScope {
public:
    LayoutReadingScope();
    ~LayoutReadingScope();
    LayoutReadingScope(const LayoutReadingScope&) = delete;
    LayoutReadingScope& operator=(const LayoutReadingScope&) = delete;
};

} // namespace quolmes
