#pragma once

#include "quolmes/toolkit/text/DrawTextFlags.h"

#include <QString>

#include <vector>

namespace quolmes {

// Answers the measurements a layout needs, in the font the text is drawn with.
class TextMeasurer {
public:
    TextMeasurer() = default;
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;
    virtual ~TextMeasurer();

    // The advance width of characters drawn in one run.
    virtual int Width(const QString& text) const = 0;
    // The distance from one line to the next.
    virtual int LineHeight() const = 0;
    // The average width of a character; tab stops lie every eight of them.
    virtual int AverageCharWidth() const = 0;
};

// Characters drawn in one run, x pixels right of the start of their line. A tab never belongs to
// a piece: it only moves the next piece to the next tab stop.
struct TextPiece {
    QString text;
    int x = 0;
    int width = 0;
    // The access-key character that an "&" marked: it is drawn underlined.
    bool underlined = false;

    friend bool operator==(const TextPiece&, const TextPiece&) = default;
};

// One line of laid-out text; x and y are relative to the top-left corner of the rectangle.
struct TextLine {
    std::vector<TextPiece> pieces;
    int x = 0;
    int y = 0;
    int width = 0;

    // The characters of the line, the pieces joined.
    QString Text() const;
};

struct TextLayout {
    std::vector<TextLine> lines;
    int lineHeight = 0;
    // The width of the widest line and the height of all lines together.
    int width = 0;
    int height = 0;
};

// Lays text out in a rectangle width pixels wide, as text drawn in a rectangle shows it, by the
// rules of the flags (DrawTextFlags.h).
TextLayout LayOutText(const QString& text, int width, unsigned flags, const TextMeasurer& measurer);

} // namespace quolmes
