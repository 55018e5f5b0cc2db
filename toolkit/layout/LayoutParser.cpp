#include "quolmes/toolkit/layout/LayoutParser_p.h"

#include "quolmes/toolkit/base/ByteArray_p.h"

#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

namespace quolmes {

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
            FailAt(open_.back()->line, "object " + LayoutQuoted(open_.back()->name) + " not closed by \"end\"");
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
            Fail("expected ':' after the object name " + LayoutQuoted(name));
        ++pos_;
        SkipBlanks();
        const std::string_view className = ReadIdent();
        if (className.empty())
            Fail("expected a class name after " + LayoutQuoted(name) + ":");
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
            Fail("expected '=' after " + LayoutQuoted(path));
        ++pos_;
        SkipBlanks();
        if (!object.children.empty())
            Fail("entry " + LayoutQuoted(path) + " after a nested object; entries come first");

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

} // namespace

ELayoutError::ELayoutError(const QString& layoutName, int line, const std::string& detail)
    : Exception(layoutName.toStdString() + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + detail)
{
}

LayoutObject ParseLayout(const QByteArray& text, const QString& layoutName)
{
    return Parser(text, layoutName).Parse();
}

std::string LayoutQuoted(std::string_view text)
{
    return '"' + std::string(text) + '"';
}

std::string LayoutQuoted(const QByteArray& text)
{
    return LayoutQuoted(ByteView(text));
}

} // namespace quolmes
