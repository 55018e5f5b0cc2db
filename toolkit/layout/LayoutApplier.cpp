#include "quolmes/toolkit/layout/LayoutApplier_p.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/base/ColorNames.h"
#include "quolmes/toolkit/base/ComponentClasses.h"

#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QStringDecoder>
#include <QVariant>

#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace quolmes {

namespace {

const char* KindName(LayoutValue::Kind kind)
{
    switch (kind) {
    case LayoutValue::Kind::Integer:
        return "an integer";
    case LayoutValue::Kind::Identifier:
        return "a name";
    case LayoutValue::Kind::String:
        return "a string";
    case LayoutValue::Kind::Set:
        return "a set";
    case LayoutValue::Kind::Binary:
        return "binary data";
    }
    return "a value";
}

// Names a property of an object in a message, as "Name" of TClass; the text is made only when a
// message needs it, which a layout without errors never does.
class PropertyTarget {
public:
    PropertyTarget(const QMetaProperty& property, const QObject* object)
        : property_(property)
        , object_(object)
    {
    }

    std::string Text() const
    {
        return LayoutQuoted(std::string_view(property_.name())) + " of " + object_->metaObject()->className();
    }

private:
    const QMetaProperty& property_;
    const QObject* object_;
};

// Applies a parsed layout to a root object and the components it creates.
class Applier {
public:
    Applier(QObject* root, const QString& layoutName, const LayoutInsertChild& insertChild)
        : root_(root)
        , layoutName_(layoutName)
        , insertChild_(insertChild)
    {
    }

    void ApplyRoot(const LayoutObject& layout)
    {
        const QByteArray rootClass = root_->metaObject()->className();
        if (rootClass != layout.className)
            FailAt(layout.line,
                "the layout is for class " + LayoutQuoted(layout.className) + ", not " + LayoutQuoted(rootClass));
        root_->setObjectName(QString::fromLatin1(layout.name));
        names_.insert(layout.name);
        ApplyObject(layout, root_);
        // A reference may name a component that the layout makes further on.
        for (const Reference& reference : references_)
            Resolve(reference);
    }

private:
    [[noreturn]] void FailAt(int line, const std::string& detail) const
    {
        throw ELayoutError(layoutName_, line, detail);
    }

    static std::string ClassOf(const QObject* object) { return object->metaObject()->className(); }

    // An entry that names another component of the layout, written once every component exists.
    struct Reference {
        const LayoutEntry* entry;
        QObject* object;
        QMetaProperty property;
    };

    void Resolve(const Reference& reference) const
    {
        const LayoutEntry& entry = *reference.entry;
        const std::string target =
            LayoutQuoted(std::string_view(reference.property.name())) + " of " + ClassOf(reference.object);
        const QByteArray& name = entry.value.bytes;
        QObject* component =
            root_->objectName().toLatin1() == name ? root_ : root_->findChild<QObject*>(QString::fromLatin1(name));
        if (component == nullptr || !names_.contains(name))
            FailAt(entry.line, "unknown component " + LayoutQuoted(name) + " for " + target);
        const QMetaObject* wanted = reference.property.metaType().metaObject();
        if (wanted == nullptr || !component->metaObject()->inherits(wanted))
            FailAt(entry.line, target + " cannot hold " + LayoutQuoted(name) + ", a " + ClassOf(component));
        if (!reference.property.write(reference.object, QVariant::fromValue(component)))
            FailAt(entry.line, "property " + target + " did not take the value");
    }

    void ApplyObject(const LayoutObject& layout, QObject* object)
    {
        for (const LayoutEntry& entry : layout.entries)
            ApplyEntry(entry, object);
        for (const LayoutObject& child : layout.children)
            CreateChild(child, object);
    }

    void CreateChild(const LayoutObject& layout, QObject* parent)
    {
        if (!ComponentClasses::IsRegistered(layout.className))
            FailAt(layout.line, "unknown class " + LayoutQuoted(layout.className));
        if (!names_.insert(layout.name).second)
            FailAt(layout.line, "a second object named " + LayoutQuoted(layout.name));
        QObject* child = ComponentClasses::Create(layout.className, root_, parent);
        if (child == nullptr)
            FailAt(layout.line, "class " + LayoutQuoted(layout.className) + " made no object");
        child->setObjectName(QString::fromLatin1(layout.name));
        if (!insertChild_) {
            child->setParent(parent);
        } else {
            try {
                insertChild_(child, parent);
            } catch (const std::exception& error) {
                FailAt(layout.line, error.what());
            }
        }
        SetField(layout, child);
        ApplyObject(layout, child);
    }

    // A root property named after the component and typed as a pointer to its class is the
    // form's field for it.
    void SetField(const LayoutObject& layout, QObject* child)
    {
        const QMetaObject* rootMeta = root_->metaObject();
        const int index = rootMeta->indexOfProperty(layout.name.constData());
        if (index < 0)
            return;
        const QMetaProperty field = rootMeta->property(index);
        const QMetaObject* fieldClass = field.metaType().metaObject();
        const bool fits = (field.metaType().flags() & QMetaType::PointerToQObject) && fieldClass != nullptr &&
            child->metaObject()->inherits(fieldClass);
        if (!fits || !field.write(root_, QVariant::fromValue(child)))
            FailAt(layout.line,
                "field " + LayoutQuoted(layout.name) + " of " + ClassOf(root_) + " cannot hold a " + ClassOf(child));
    }

    void ApplyEntry(const LayoutEntry& entry, QObject* object)
    {
        // The designer's own flag; nothing at run time reads it.
        if (entry.path == "IsControl")
            return;
        QByteArray sub;
        qsizetype from = 0;
        for (qsizetype dot = entry.path.indexOf('.'); dot >= 0; dot = entry.path.indexOf('.', from)) {
            sub = entry.path.sliced(from, dot - from);
            object = SubObject(entry, object, sub);
            from = dot + 1;
        }
        // A plain name, the usual entry, is the path itself.
        const QByteArray name = from == 0 ? entry.path : entry.path.sliced(from);
        const QMetaObject* meta = object->metaObject();
        const int index = meta->indexOfProperty(name.constData());
        if (index >= 0) {
            const QMetaProperty property = meta->property(index);
            const bool reference = (property.metaType().flags() & QMetaType::PointerToQObject) &&
                property.isWritable() && entry.value.kind == LayoutValue::Kind::Identifier;
            if (reference)
                references_.push_back(Reference{&entry, object, property});
            else
                WriteProperty(entry, object, property);
            return;
        }
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == name) {
                ConnectEvent(entry, object, method);
                return;
            }
        }
        FailAt(entry.line, "unknown property " + LayoutQuoted(name) + " of " + ClassOf(object));
    }

    QObject* SubObject(const LayoutEntry& entry, QObject* object, const QByteArray& name) const
    {
        const int index = object->metaObject()->indexOfProperty(name.constData());
        if (index < 0)
            FailAt(entry.line, "unknown property " + LayoutQuoted(name) + " of " + ClassOf(object));
        const QMetaProperty property = object->metaObject()->property(index);
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            FailAt(entry.line,
                "property " + LayoutQuoted(name) + " of " + ClassOf(object) + " has no properties of its own");
        QObject* sub = property.read(object).value<QObject*>();
        if (sub == nullptr)
            FailAt(entry.line, "property " + LayoutQuoted(name) + " of " + ClassOf(object) + " holds no object");
        return sub;
    }

    void ConnectEvent(const LayoutEntry& entry, QObject* object, const QMetaMethod& signal) const
    {
        const std::string event = LayoutQuoted(signal.name()) + " of " + ClassOf(object);
        if (entry.value.kind != LayoutValue::Kind::Identifier)
            FailAt(entry.line, "event " + event + " takes the name of a handler, not " + KindName(entry.value.kind));
        const QByteArray& handlerName = entry.value.bytes;
        const QMetaObject* rootMeta = root_->metaObject();
        bool named = false;
        for (int i = 0; i < rootMeta->methodCount(); ++i) {
            const QMetaMethod handler = rootMeta->method(i);
            const bool callable =
                handler.methodType() == QMetaMethod::Slot || handler.methodType() == QMetaMethod::Method;
            if (!callable || handler.name() != handlerName)
                continue;
            named = true;
            if (QMetaObject::checkConnectArgs(signal, handler)) {
                QObject::connect(object, signal, root_, handler, Qt::UniqueConnection);
                return;
            }
        }
        if (named)
            FailAt(entry.line,
                "event handler " + LayoutQuoted(handlerName) + " of " + ClassOf(root_) + " does not fit " +
                    signal.methodSignature().toStdString());
        FailAt(entry.line, "unknown event handler " + LayoutQuoted(handlerName) + " of " + ClassOf(root_));
    }

    void WriteProperty(const LayoutEntry& entry, QObject* object, const QMetaProperty& property) const
    {
        const PropertyTarget target(property, object);
        if (!property.isWritable())
            FailAt(entry.line, "property " + target.Text() + " cannot be written");
        const QVariant value = Convert(entry, property, target);
        bool written = false;
        // A setter may refuse a value by raising an error, as a picture does with data it cannot
        // read; the error then names the line like any other.
        try {
            written = property.write(object, value);
        } catch (const ELayoutError&) {
            throw;
        } catch (const std::exception& error) {
            FailAt(entry.line, "property " + target.Text() + " refused the value: " + error.what());
        }
        if (!written)
            FailAt(entry.line, "property " + target.Text() + " did not take the value");
    }

    [[noreturn]] void FailKind(const LayoutEntry& entry, const PropertyTarget& target, const char* expected) const
    {
        FailAt(entry.line, target.Text() + " takes " + expected + ", not " + KindName(entry.value.kind));
    }

    void ExpectKind(
        const LayoutEntry& entry, const PropertyTarget& target, LayoutValue::Kind kind, const char* expected) const
    {
        if (entry.value.kind != kind)
            FailKind(entry, target, expected);
    }

    // Turns a stored value into what the property takes: a set for flags, a name for an enum, and
    // otherwise by the property's type.
    QVariant Convert(const LayoutEntry& entry, const QMetaProperty& property, const PropertyTarget& target) const
    {
        if (property.isFlagType())
            return FlagsValue(entry, property.enumerator(), target);
        if (property.isEnumType())
            return EnumValue(entry, property.enumerator(), target);
        const int type = property.metaType().id();
        switch (type) {
        case QMetaType::Bool:
            return BoolValue(entry, target);
        case QMetaType::Int:
            return IntOrColorValue(entry, target);
        case QMetaType::QByteArray:
            return BytesValue(entry, target);
        case QMetaType::QString:
            return TextValue(entry, target);
        default:
            break;
        }
        if (const std::optional<QVariant> number = IntegerOfType(type, entry, target))
            return *number;
        FailAt(entry.line,
            target.Text() + " is of type " + LayoutQuoted(std::string_view(property.typeName())) +
                ", which a layout cannot set");
    }

    QVariant FlagsValue(const LayoutEntry& entry, const QMetaEnum& flags, const PropertyTarget& target) const
    {
        ExpectKind(entry, target, LayoutValue::Kind::Set, "a set");
        int bits = 0;
        for (const QByteArray& member : entry.value.members) {
            bool found = false;
            const int bit = flags.keyToValue(member.constData(), &found);
            if (!found)
                FailAt(entry.line, "unknown member " + LayoutQuoted(member) + " in the set for " + target.Text());
            bits |= bit;
        }
        return bits;
    }

    QVariant EnumValue(const LayoutEntry& entry, const QMetaEnum& enumerator, const PropertyTarget& target) const
    {
        ExpectKind(entry, target, LayoutValue::Kind::Identifier, "a name");
        bool found = false;
        const int key = enumerator.keyToValue(entry.value.bytes.constData(), &found);
        if (!found)
            FailAt(entry.line, "unknown value " + LayoutQuoted(entry.value.bytes) + " for " + target.Text());
        return key;
    }

    QVariant BoolValue(const LayoutEntry& entry, const PropertyTarget& target) const
    {
        const LayoutValue& value = entry.value;
        if (value.kind != LayoutValue::Kind::Identifier || (value.bytes != "True" && value.bytes != "False"))
            FailAt(entry.line, target.Text() + " takes True or False");
        return value.bytes == "True";
    }

    // An int property takes a number or the name of a colour, as colours are ints.
    QVariant IntOrColorValue(const LayoutEntry& entry, const PropertyTarget& target) const
    {
        const LayoutValue& value = entry.value;
        if (value.kind == LayoutValue::Kind::Integer)
            return Integer<int>(entry, target);
        if (value.kind != LayoutValue::Kind::Identifier)
            FailKind(entry, target, "an integer or a colour name");
        const std::optional<TColor> color = IdentToColor(value.bytes.toStdString());
        if (!color)
            FailAt(entry.line, "unknown colour " + LayoutQuoted(value.bytes) + " for " + target.Text());
        return *color;
    }

    QVariant BytesValue(const LayoutEntry& entry, const PropertyTarget& target) const
    {
        const LayoutValue::Kind kind = entry.value.kind;
        if (kind != LayoutValue::Kind::String && kind != LayoutValue::Kind::Binary)
            FailKind(entry, target, "a string or binary data");
        return entry.value.bytes;
    }

    QVariant TextValue(const LayoutEntry& entry, const PropertyTarget& target) const
    {
        ExpectKind(entry, target, LayoutValue::Kind::String, "a string");
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(entry.value.bytes);
        if (decoder.hasError())
            FailAt(entry.line, target.Text() + " takes text in UTF-8");
        return text;
    }

    // The integer types other than int, each range-checked; nothing for any other type.
    std::optional<QVariant> IntegerOfType(int type, const LayoutEntry& entry, const PropertyTarget& target) const
    {
        switch (type) {
        case QMetaType::UInt:
            return Integer<unsigned int>(entry, target);
        case QMetaType::Short:
            return Integer<short>(entry, target);
        case QMetaType::UShort:
            return Integer<unsigned short>(entry, target);
        case QMetaType::Char:
            return Integer<char>(entry, target);
        case QMetaType::SChar:
            return Integer<signed char>(entry, target);
        case QMetaType::UChar:
            return Integer<unsigned char>(entry, target);
        case QMetaType::Long:
            return Integer<long>(entry, target);
        case QMetaType::ULong:
            return Integer<unsigned long>(entry, target);
        case QMetaType::LongLong:
            return Integer<long long>(entry, target);
        case QMetaType::ULongLong:
            return Integer<unsigned long long>(entry, target);
        default:
            return std::nullopt;
        }
    }

    template <typename T>
    QVariant Integer(const LayoutEntry& entry, const PropertyTarget& target) const
    {
        ExpectKind(entry, target, LayoutValue::Kind::Integer, "an integer");
        const std::int64_t number = entry.value.integer;
        const bool fits = std::numeric_limits<T>::is_signed
            ? number >= std::int64_t(std::numeric_limits<T>::min()) &&
                number <= std::int64_t(std::numeric_limits<T>::max())
            : number >= 0 && std::uint64_t(number) <= std::uint64_t(std::numeric_limits<T>::max());
        if (!fits)
            FailAt(entry.line,
                "value " + std::to_string(number) + " out of range for " + target.Text() + " (" +
                    std::to_string(std::numeric_limits<T>::min()) + " to " +
                    std::to_string(std::numeric_limits<T>::max()) + ")");
        return QVariant::fromValue(static_cast<T>(number));
    }

    QObject* root_;
    QString layoutName_;
    const LayoutInsertChild& insertChild_;
    std::set<QByteArray> names_;
    std::vector<Reference> references_;
};

// How many layouts are being applied at this moment; a layout may create a form that reads its own.
int& ReadingDepth()
{
    static int depth = 0;
    return depth;
}

} // namespace

LayoutReadingScope::LayoutReadingScope()
{
    ++ReadingDepth();
}

LayoutReadingScope::~LayoutReadingScope()
{
    --ReadingDepth();
}

void ApplyLayout(
    QObject* root, const LayoutObject& layout, const QString& layoutName, const LayoutInsertChild& insertChild)
{
    const LayoutReadingScope reading;
    Applier(root, layoutName, insertChild).ApplyRoot(layout);
}

bool IsReadingLayout()
{
    return ReadingDepth() > 0;
}

} // namespace quolmes
