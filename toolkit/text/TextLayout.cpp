#include "quolmes/toolkit/text/TextLayout_p.h"

#include "quolmes/toolkit/text/AccessKeyMarks.h"

#include <algorithm>

namespace quolmes {

namespace {

// A character with the mark an "&" may have put on it.
struct MarkedChar {
    QChar character;
    bool underlined = false;
};

using MarkedText = std::vector<MarkedChar>;

MarkedText MarkPrefixes(const QString& text, bool prefixes)
{
    MarkedText marked;
    marked.reserve(static_cast<std::size_t>(text.size()));
    if (!prefixes) {
        for (const QChar c : text)
            marked.push_back({c, false});
        return marked;
    }
    const std::u16string_view units(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()));
    ForEachShownUnit(units, [&marked](char16_t unit, bool underlined) {
        const QChar c(unit);
        // A character beyond the basic plane is underlined whole.
        if (c.isLowSurrogate() && !marked.empty() && marked.back().underlined &&
            marked.back().character.isHighSurrogate())
            underlined = true;
        marked.push_back({c, underlined});
    });
    return marked;
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

class LineBuilder {
public:
    LineBuilder(const MarkedText& text, unsigned flags, const TextMeasurer& measurer)
        : text_(text)
        , expandTabs_((flags & DT_EXPANDTABS) != 0)
        , tabWidth_(std::max(1, 8 * measurer.AverageCharWidth()))
        , measurer_(measurer)
    {
    }

    // The pieces of the characters [begin, end) on one line.
    TextLine Build(std::size_t begin, std::size_t end) const
    {
        TextLine line;
        int x = 0;
        std::size_t i = begin;
        while (i < end) {
            if (expandTabs_ && text_[i].character == u'\t') {
                x = (x / tabWidth_ + 1) * tabWidth_;
                ++i;
                continue;
            }
            TextPiece piece;
            piece.x = x;
            piece.underlined = text_[i].underlined;
            while (i < end && text_[i].underlined == piece.underlined && !(expandTabs_ && text_[i].character == u'\t'))
                piece.text.append(text_[i++].character);
            piece.width = measurer_.Width(piece.text);
            x += piece.width;
            line.pieces.push_back(std::move(piece));
        }
        line.width = x;
        return line;
    }

    int Width(std::size_t begin, std::size_t end) const { return Build(begin, end).width; }

private:
    const MarkedText& text_;
    bool expandTabs_;
    int tabWidth_;
    const TextMeasurer& measurer_;
};

// The end of the word that starts at from, the blanks before it included.
std::size_t WordEnd(const MarkedText& text, std::size_t from, std::size_t end)
{
    while (from < end && IsBlank(text[from].character))
        ++from;
    while (from < end && !IsBlank(text[from].character))
        ++from;
    return from;
}

// The lines of one paragraph [begin, end), broken between words so that each fits the width; the
// first word of a line stays, fitting or not. A line breaks before the first word with which it,
// measured whole, would be wider than the width. Measuring the line whole for every word would
// take time in the square of its length, so the words are measured one by one, each with the
// blanks before it, and their sum tells where the line about breaks. Kerning and rounding make a
// line measured whole differ a little from that sum, so the break is then settled on whole lines:
// the line up to the last word taken fits, and with the next word it does not. A line never gets
// narrower when a word is added, so that is the same break as trying every word in turn.
void BreakParagraph(const MarkedText& text, std::size_t begin, std::size_t end, int width, const LineBuilder& builder,
    std::vector<TextLine>& lines)
{
    std::vector<std::size_t> wordEnds;
    std::size_t start = begin;
    for (;;) {
        wordEnds.clear();
        int sum = 0;
        for (std::size_t scan = start; scan < end;) {
            const std::size_t wordEnd = WordEnd(text, scan, end);
            const int wordWidth = builder.Width(scan, wordEnd);
            if (!wordEnds.empty() && sum + wordWidth > width)
                break;
            sum += wordWidth;
            wordEnds.push_back(wordEnd);
            scan = wordEnd;
        }

        std::size_t taken = wordEnds.size();
        std::size_t lineEnd = taken > 0 ? wordEnds[taken - 1] : start;
        TextLine line = builder.Build(start, lineEnd);
        bool fewer = false;
        while (taken > 1 && line.width > width) {
            fewer = true;
            lineEnd = wordEnds[--taken - 1];
            line = builder.Build(start, lineEnd);
        }
        while (!fewer && lineEnd < end) {
            const std::size_t wordEnd = WordEnd(text, lineEnd, end);
            TextLine longer = builder.Build(start, wordEnd);
            if (longer.width > width)
                break;
            line = std::move(longer);
            lineEnd = wordEnd;
        }

        std::size_t next = lineEnd;
        while (next < end && IsBlank(text[next].character))
            ++next;
        // The blanks after the last word of a paragraph stay on its last line.
        if (next == end && lineEnd != end) {
            lineEnd = end;
            line = builder.Build(start, lineEnd);
        }
        lines.push_back(std::move(line));
        if (next == end)
            return;
        start = next;
    }
}

} // namespace

TextMeasurer::~TextMeasurer() = default;

QString TextLine::Text() const
{
    QString text;
    for (const TextPiece& piece : pieces)
        text += piece.text;
    return text;
}

TextLayout LayOutText(const QString& text, int width, unsigned flags, const TextMeasurer& measurer)
{
    const MarkedText marked = MarkPrefixes(text, (flags & DT_NOPREFIX) == 0);
    const LineBuilder builder(marked, flags, measurer);
    const bool singleLine = (flags & DT_SINGLELINE) != 0;
    const bool wordBreak = (flags & DT_WORDBREAK) != 0 && !singleLine;

    TextLayout layout;
    layout.lineHeight = measurer.LineHeight();
    std::size_t begin = 0;
    while (begin < marked.size()) {
        std::size_t end = begin;
        while (
            end < marked.size() && (singleLine || (marked[end].character != u'\r' && marked[end].character != u'\n')))
            ++end;
        if (wordBreak)
            BreakParagraph(marked, begin, end, width, builder, layout.lines);
        else
            layout.lines.push_back(builder.Build(begin, end));
        // CR LF is one line end; a line end at the very end of the text starts no further line.
        if (end < marked.size() && marked[end].character == u'\r' && end + 1 < marked.size() &&
            marked[end + 1].character == u'\n')
            ++end;
        begin = end + 1;
    }

    const unsigned alignment = flags & (DT_CENTER | DT_RIGHT);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        TextLine& line = layout.lines[i];
        line.y = static_cast<int>(i) * layout.lineHeight;
        if (alignment == DT_RIGHT)
            line.x = width - line.width;
        else if (alignment == DT_CENTER)
            line.x = (width - line.width) / 2;
        layout.width = std::max(layout.width, line.width);
    }
    layout.height = static_cast<int>(layout.lines.size()) * layout.lineHeight;
    return layout;
}

} // namespace quolmes
