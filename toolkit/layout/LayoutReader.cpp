#include "quolmes/toolkit/layout/LayoutReader_p.h"

#include "quolmes/toolkit/base/ByteArray_p.h"
#include "quolmes/toolkit/base/ColorNames.h"
#include "quolmes/toolkit/base/ComponentClasses.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QStringDecoder>
#include <QVariant>

#include <cstdio>
#include <limits>
#include <set>
#include <string_view>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool IsIdentChar(char c)
{
    return IsIdentStart(c) || IsDigit(c);
}

int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::string Quoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

std::string Quoted(const QByteArray& text)
{
    return Quoted(ByteView(text));
}

bool IsPrintable(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte < 0x7F;
}

// A character of the input as an error message shows it; bytes that would not print are escaped,
// so that a message is always printable ASCII.
std::string Describe(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (IsPrintable(c))
        return std::string("'") + c + "'";
    char escaped[8];
    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
    return escaped;
}

// Reads the text line by line, keeping the open objects on an explicit stack so that neither deep
// nesting nor a long input can exhaust the call stack.
class Parser {
public:
    Parser(const QByteArray& text, const QString& layoutName)
        : text_(ByteView(text))
        , layoutName_(layoutName)
    {
    }

    LayoutObject Parse()
    {
        LayoutObject root;
        while (NextLine()) {
            if (binary_ != nullptr) {
                ContinueBinary();
                continue;
            }
            SkipBlanks();
            if (AtEnd() || Peek() == '#')
                continue;
            if (rootClosed_)
                Fail("text after the end of the root object");
            ParseLine(root);
        }
        if (binary_ != nullptr)
            FailAt(binaryLine_, "binary data not closed by '}'");
        if (open_.empty() && !rootClosed_)
            FailAt(1, "the layout holds no object");
        if (!open_.empty())
            FailAt(open_.back()->line, "object " + Quoted(open_.back()->name) + " not closed by \"end\"");
        return root;
    }

private:
    [[noreturn]] void FailAt(int line, const std::string& detail) const
    {
        throw ELayoutError(layoutName_, line, detail);
    }

    [[noreturn]] void Fail(const std::string& detail) const { FailAt(lineNumber_, detail); }

    bool NextLine()
    {
        if (next_ > text_.size())
            return false;
        const std::size_t end = std::min(text_.find('\n', next_), text_.size());
        line_ = text_.substr(next_, end - next_);
        if (!line_.empty() && line_.back() == '\r')
            line_.remove_suffix(1);
        next_ = end + 1;
        pos_ = 0;
        ++lineNumber_;
        return true;
    }

    bool AtEnd() const { return pos_ >= line_.size(); }
    char Peek() const { return line_[pos_]; }

    void SkipBlanks()
    {
        while (!AtEnd() && IsBlank(Peek()))
            ++pos_;
    }

    std::string_view ReadIdent()
    {
        const std::size_t start = pos_;
        if (!AtEnd() && IsIdentStart(Peek())) {
            while (!AtEnd() && IsIdentChar(Peek()))
                ++pos_;
        }
        return line_.substr(start, pos_ - start);
    }

    void ExpectLineEnd()
    {
        SkipBlanks();
        if (!AtEnd())
            Fail("unexpected " + Describe(Peek()) + " at the end of the line");
    }

    void ParseLine(LayoutObject& root)
    {
        const std::size_t start = pos_;
        const std::string_view word = ReadIdent();
        if (word == "object" && (AtEnd() || IsBlank(Peek()))) {
            ParseObjectHeader(root);
            return;
        }
        if (word == "end") {
            ExpectLineEnd();
            if (open_.empty())
                Fail("\"end\" without an open object");
            open_.pop_back();
            rootClosed_ = open_.empty();
            return;
        }
        if (open_.empty())
            Fail("expected \"object\" to begin the layout");
        pos_ = start;
        ParseEntry(*open_.back());
    }

    void ParseObjectHeader(LayoutObject& root)
    {
        SkipBlanks();
        const std::string_view name = ReadIdent();
        if (name.empty())
            Fail("expected an object name after \"object\"");
        SkipBlanks();
        if (AtEnd() || Peek() != ':')
            Fail("expected ':' after the object name " + Quoted(name));
        ++pos_;
        SkipBlanks();
        const std::string_view className = ReadIdent();
        if (className.empty())
            Fail("expected a class name after " + Quoted(name) + ":");
        ExpectLineEnd();

        LayoutObject* object = &root;
        if (!open_.empty()) {
            if (open_.size() >= MaxLayoutDepth)
                Fail("objects nested more than " + std::to_string(MaxLayoutDepth) + " levels deep");
            // Only the innermost open object's list grows, so the pointers on the stack stay valid.
            object = &open_.back()->children.emplace_back();
        }
        object->name = ToByteArray(name);
        object->className = ToByteArray(className);
        object->line = lineNumber_;
        open_.push_back(object);
    }

    void ParseEntry(LayoutObject& object)
    {
        QByteArray path;
        for (;;) {
            const std::string_view part = ReadIdent();
            if (part.empty())
                Fail(AtEnd() ? std::string("expected a property name")
                             : "expected a property name, not " + Describe(Peek()));
            path.append(ToByteArray(part));
            if (AtEnd() || Peek() != '.')
                break;
            path.append('.');
            ++pos_;
        }
        SkipBlanks();
        if (AtEnd() || Peek() != '=')
            Fail("expected '=' after " + Quoted(path));
        ++pos_;
        SkipBlanks();
        if (!object.children.empty())
            Fail("entry " + Quoted(path) + " after a nested object; entries come first");

        LayoutEntry& entry = object.entries.emplace_back();
        entry.path = path;
        entry.line = lineNumber_;
        ParseValue(entry.value);
    }

    void ParseValue(LayoutValue& value)
    {
        if (AtEnd())
            Fail("expected a value after '='");
        const char c = Peek();
        if (c == '"') {
            value.kind = LayoutValue::Kind::String;
            ParseString(value.bytes);
        } else if (c == '[') {
            value.kind = LayoutValue::Kind::Set;
            ParseSet(value.members);
        } else if (c == '{') {
            value.kind = LayoutValue::Kind::Binary;
            ++pos_;
            binary_ = &value;
            binaryLine_ = lineNumber_;
            highNibble_ = -1;
            ContinueBinary();
            return;
        } else if (c == '-' || IsDigit(c)) {
            value.kind = LayoutValue::Kind::Integer;
            value.integer = ParseInteger();
        } else if (IsIdentStart(c)) {
            value.kind = LayoutValue::Kind::Identifier;
            const std::string_view ident = ReadIdent();
            value.bytes = ToByteArray(ident);
        } else {
            Fail("expected a value, not " + Describe(c));
        }
        ExpectLineEnd();
    }

    std::int64_t ParseInteger()
    {
        const bool negative = Peek() == '-';
        if (negative)
            ++pos_;
        int base = 10;
        if (line_.substr(pos_, 2) == "0x" || line_.substr(pos_, 2) == "0X") {
            base = 16;
            pos_ += 2;
        }
        // The magnitude may reach 2^63 so that the most negative value can be written.
        const std::uint64_t limit = std::uint64_t(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
        std::uint64_t magnitude = 0;
        std::size_t digits = 0;
        for (; !AtEnd(); ++pos_, ++digits) {
            const int digit = base == 16 ? HexValue(Peek()) : (IsDigit(Peek()) ? Peek() - '0' : -1);
            if (digit < 0)
                break;
            if (magnitude > (limit - std::uint64_t(digit)) / std::uint64_t(base))
                Fail("integer out of range");
            magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
        }
        if (digits == 0 || (!AtEnd() && IsIdentChar(Peek())))
            Fail("malformed integer");
        if (negative)
            return magnitude == 0 ? 0 : -std::int64_t(magnitude - 1) - 1;
        return std::int64_t(magnitude);
    }

    void ParseString(QByteArray& bytes)
    {
        ++pos_;
        for (;;) {
            if (AtEnd())
                Fail("string not closed by '\"'");
            const char c = line_[pos_++];
            if (c == '"')
                return;
            RejectControlCharacter(c);
            if (c != '\\') {
                bytes.append(c);
                continue;
            }
            if (AtEnd())
                Fail("string not closed by '\"'");
            const char escape = line_[pos_++];
            RejectControlCharacter(escape);
            if (escape == '"' || escape == '\\') {
                bytes.append(escape);
            } else if (escape == 'x' && pos_ + 1 < line_.size() && HexValue(line_[pos_]) >= 0 &&
                HexValue(line_[pos_ + 1]) >= 0) {
                bytes.append(static_cast<char>(HexValue(line_[pos_]) * 16 + HexValue(line_[pos_ + 1])));
                pos_ += 2;
            } else if (escape == 'x') {
                Fail("\\x in a string needs two hex digits");
            } else if (IsPrintable(escape)) {
                Fail("unknown escape \\" + std::string(1, escape) + " in a string");
            } else {
                Fail("unknown escape: \\ followed by " + Describe(escape) + " in a string");
            }
        }
    }

    // Control characters must be written as escapes, also right after a backslash.
    void RejectControlCharacter(char c) const
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            Fail("control character " + Describe(c) + " in a string; write it as \\xNN");
    }

    void ParseSet(QList<QByteArray>& members)
    {
        ++pos_;
        SkipBlanks();
        if (!AtEnd() && Peek() == ']') {
            ++pos_;
            return;
        }
        for (;;) {
            SkipBlanks();
            const std::string_view member = ReadIdent();
            if (member.empty())
                Fail("expected a name in the set");
            members.append(ToByteArray(member));
            SkipBlanks();
            if (AtEnd())
                Fail("set not closed by ']'");
            if (Peek() == ']') {
                ++pos_;
                return;
            }
            if (Peek() != ',')
                Fail("expected ',' or ']' in the set, not " + Describe(Peek()));
            ++pos_;
        }
    }

    // Takes hex digits from the rest of the current line until the closing brace.
    void ContinueBinary()
    {
        for (; !AtEnd(); ++pos_) {
            const char c = Peek();
            if (IsBlank(c))
                continue;
            if (c == '}') {
                if (highNibble_ >= 0)
                    Fail("odd number of hex digits in binary data");
                binary_ = nullptr;
                ++pos_;
                ExpectLineEnd();
                return;
            }
            const int nibble = HexValue(c);
            if (nibble < 0)
                Fail("expected hex digits or '}' in binary data, not " + Describe(c));
            if (highNibble_ < 0) {
                highNibble_ = nibble;
            } else {
                binary_->bytes.append(static_cast<char>(highNibble_ * 16 + nibble));
                highNibble_ = -1;
            }
        }
    }

    std::string_view text_;
    QString layoutName_;
    std::string_view line_;
    std::size_t next_ = 0;
    std::size_t pos_ = 0;
    int lineNumber_ = 0;
    std::vector<LayoutObject*> open_;
    bool rootClosed_ = false;
    LayoutValue* binary_ = nullptr;
    int binaryLine_ = 0;
    int highNibble_ = -1;
};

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

// Applies a parsed layout to a root object and the components it creates.
class Applier {
public:
    Applier(QObject* root, const QString& layoutName, const LayoutReader::InsertChildFunction& insertChild)
        : root_(root)
        , layoutName_(layoutName)
        , insertChild_(insertChild)
    {
    }

    void ApplyRoot(const LayoutObject& layout)
    {
        const QByteArray rootClass = root_->metaObject()->className();
        if (rootClass != layout.className)
            FailAt(layout.line, "the layout is for class " + Quoted(layout.className) + ", not " + Quoted(rootClass));
        root_->setObjectName(QString::fromLatin1(layout.name));
        names_.insert(layout.name);
        ApplyObject(layout, root_);
    }

private:
    [[noreturn]] void FailAt(int line, const std::string& detail) const
    {
        throw ELayoutError(layoutName_, line, detail);
    }

    static std::string ClassOf(const QObject* object) { return object->metaObject()->className(); }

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
            FailAt(layout.line, "unknown class " + Quoted(layout.className));
        if (!names_.insert(layout.name).second)
            FailAt(layout.line, "a second object named " + Quoted(layout.name));
        QObject* child = ComponentClasses::Create(layout.className, root_, parent);
        if (child == nullptr)
            FailAt(layout.line, "class " + Quoted(layout.className) + " made no object");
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
                "field " + Quoted(layout.name) + " of " + ClassOf(root_) + " cannot hold a " + ClassOf(child));
    }

    void ApplyEntry(const LayoutEntry& entry, QObject* object)
    {
        // The designer's own flag; nothing at run time reads it.
        if (entry.path == "IsControl")
            return;
        const QList<QByteArray> parts = entry.path.split('.');
        for (qsizetype i = 0; i + 1 < parts.size(); ++i)
            object = SubObject(entry, object, parts[i]);
        const QByteArray& name = parts.back();
        const QMetaObject* meta = object->metaObject();
        const int index = meta->indexOfProperty(name.constData());
        if (index >= 0) {
            WriteProperty(entry, object, meta->property(index));
            return;
        }
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal && method.name() == name) {
                ConnectEvent(entry, object, method);
                return;
            }
        }
        FailAt(entry.line, "unknown property " + Quoted(name) + " of " + ClassOf(object));
    }

    QObject* SubObject(const LayoutEntry& entry, QObject* object, const QByteArray& name) const
    {
        const int index = object->metaObject()->indexOfProperty(name.constData());
        if (index < 0)
            FailAt(entry.line, "unknown property " + Quoted(name) + " of " + ClassOf(object));
        const QMetaProperty property = object->metaObject()->property(index);
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            FailAt(entry.line, "property " + Quoted(name) + " of " + ClassOf(object) + " has no properties of its own");
        QObject* sub = property.read(object).value<QObject*>();
        if (sub == nullptr)
            FailAt(entry.line, "property " + Quoted(name) + " of " + ClassOf(object) + " holds no object");
        return sub;
    }

    void ConnectEvent(const LayoutEntry& entry, QObject* object, const QMetaMethod& signal) const
    {
        const std::string event = Quoted(signal.name()) + " of " + ClassOf(object);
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
                "event handler " + Quoted(handlerName) + " of " + ClassOf(root_) + " does not fit " +
                    signal.methodSignature().toStdString());
        FailAt(entry.line, "unknown event handler " + Quoted(handlerName) + " of " + ClassOf(root_));
    }

    void WriteProperty(const LayoutEntry& entry, QObject* object, const QMetaProperty& property) const
    {
        const std::string target = Quoted(std::string_view(property.name())) + " of " + ClassOf(object);
        if (!property.isWritable())
            FailAt(entry.line, "property " + target + " cannot be written");
        const QVariant value = Convert(entry, property, target);
        bool written = false;
        // A setter may refuse a value by raising an error, as a picture does with data it cannot
        // read; the error then names the line like any other.
        try {
            written = property.write(object, value);
        } catch (const ELayoutError&) {
            throw;
        } catch (const std::exception& error) {
            FailAt(entry.line, "property " + target + " refused the value: " + error.what());
        }
        if (!written)
            FailAt(entry.line, "property " + target + " did not take the value");
    }

    [[noreturn]] void FailKind(const LayoutEntry& entry, const std::string& target, const char* expected) const
    {
        FailAt(entry.line, target + " takes " + expected + ", not " + KindName(entry.value.kind));
    }

    void ExpectKind(
        const LayoutEntry& entry, const std::string& target, LayoutValue::Kind kind, const char* expected) const
    {
        if (entry.value.kind != kind)
            FailKind(entry, target, expected);
    }

    QVariant Convert(const LayoutEntry& entry, const QMetaProperty& property, const std::string& target) const
    {
        const LayoutValue& value = entry.value;
        if (property.isFlagType()) {
            ExpectKind(entry, target, LayoutValue::Kind::Set, "a set");
            const QMetaEnum flags = property.enumerator();
            int bits = 0;
            for (const QByteArray& member : value.members) {
                bool found = false;
                const int bit = flags.keyToValue(member.constData(), &found);
                if (!found)
                    FailAt(entry.line, "unknown member " + Quoted(member) + " in the set for " + target);
                bits |= bit;
            }
            return bits;
        }
        if (property.isEnumType()) {
            ExpectKind(entry, target, LayoutValue::Kind::Identifier, "a name");
            bool found = false;
            const int key = property.enumerator().keyToValue(value.bytes.constData(), &found);
            if (!found)
                FailAt(entry.line, "unknown value " + Quoted(value.bytes) + " for " + target);
            return key;
        }
        switch (property.metaType().id()) {
        case QMetaType::Bool:
            if (value.kind == LayoutValue::Kind::Identifier && (value.bytes == "True" || value.bytes == "False"))
                return value.bytes == "True";
            FailAt(entry.line, target + " takes True or False");
        case QMetaType::Int:
            if (value.kind != LayoutValue::Kind::Integer && value.kind != LayoutValue::Kind::Identifier)
                FailKind(entry, target, "an integer or a colour name");
            if (value.kind == LayoutValue::Kind::Identifier) {
                const std::optional<TColor> color = IdentToColor(value.bytes.toStdString());
                if (!color)
                    FailAt(entry.line, "unknown colour " + Quoted(value.bytes) + " for " + target);
                return *color;
            }
            return Integer<int>(entry, target);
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
        case QMetaType::QByteArray:
            if (value.kind != LayoutValue::Kind::String && value.kind != LayoutValue::Kind::Binary)
                FailKind(entry, target, "a string or binary data");
            return value.bytes;
        case QMetaType::QString: {
            ExpectKind(entry, target, LayoutValue::Kind::String, "a string");
            QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = decoder.decode(value.bytes);
            if (decoder.hasError())
                FailAt(entry.line, target + " takes text in UTF-8");
            return text;
        }
        default:
            FailAt(entry.line,
                target + " is of type " + Quoted(std::string_view(property.typeName())) +
                    ", which a layout cannot set");
        }
    }

    template <typename T>
    QVariant Integer(const LayoutEntry& entry, const std::string& target) const
    {
        ExpectKind(entry, target, LayoutValue::Kind::Integer, "an integer");
        const std::int64_t number = entry.value.integer;
        const bool fits = std::numeric_limits<T>::is_signed
            ? number >= std::int64_t(std::numeric_limits<T>::min()) &&
                number <= std::int64_t(std::numeric_limits<T>::max())
            : number >= 0 && std::uint64_t(number) <= std::uint64_t(std::numeric_limits<T>::max());
        if (!fits)
            FailAt(entry.line,
                "value " + std::to_string(number) + " out of range for " + target + " (" +
                    std::to_string(std::numeric_limits<T>::min()) + " to " +
                    std::to_string(std::numeric_limits<T>::max()) + ")");
        return QVariant::fromValue(static_cast<T>(number));
    }

    QObject* root_;
    QString layoutName_;
    const LayoutReader::InsertChildFunction& insertChild_;
    std::set<QByteArray> names_;
};

// How many layouts are being applied at this moment; a layout may create a form that reads its own.
int& ReadingDepth()
{
    static int depth = 0;
    return depth;
}

// Counts one layout as being applied for as long as it lives, errors included.
class ReadingScope {
public:
    ReadingScope() { ++ReadingDepth(); }
    ~ReadingScope() { --ReadingDepth(); }
    ReadingScope(const ReadingScope&) = delete;
    ReadingScope& operator=(const ReadingScope&) = delete;
};

} // namespace

ELayoutError::ELayoutError(const QString& layoutName, int line, const std::string& detail)
    : Exception(layoutName.toStdString() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + detail)
{
}

LayoutObject ParseLayout(const QByteArray& text, const QString& layoutName)
{
    return Parser(text, layoutName).Parse();
}

LayoutReader::LayoutReader(InsertChildFunction insertChild)
    : insertChild_(std::move(insertChild))
{
}

void LayoutReader::ReadResource(QObject* root, const QString& resourcePath) const
{
    const QString layoutName = QFileInfo(resourcePath).fileName();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ELayoutError(layoutName, 0, "cannot open the layout: " + file.errorString().toStdString());
    ReadBytes(root, file.readAll(), layoutName);
}

void LayoutReader::ReadBytes(QObject* root, const QByteArray& text, const QString& layoutName) const
{
    Apply(root, ParseLayout(text, layoutName), layoutName);
}

void LayoutReader::Apply(QObject* root, const LayoutObject& layout, const QString& layoutName) const
{
    const ReadingScope reading;
    Applier(root, layoutName, insertChild_).ApplyRoot(layout);
}

bool IsReadingLayout()
{
    return ReadingDepth() > 0;
}
