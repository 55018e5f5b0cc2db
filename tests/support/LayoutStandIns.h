#pragma once

#include <QByteArray>
#include <QObject>

// Published classes that stand in for the toolkit's own in the tests and the fuzz target of the
// stored-layout reader, so that what they check does not hang on a real class.

// A sub-object reached through a dotted path, as a font is.
class TTestFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QByteArray Name READ Name WRITE SetName)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    enum TFontStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    using QObject::QObject;

    QByteArray Name() const { return name_; }
    void SetName(const QByteArray& name) { name_ = name; }
    int Height() const { return height_; }
    void SetHeight(int height) { height_ = height; }
    int Color() const { return color_; }
    void SetColor(int color) { color_ = color; }
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style) { style_ = style; }

private:
    QByteArray name_ = "Arial";
    int height_ = -11;
    int color_ = 0;
    TFontStyles style_ = fsItalic;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TTestFont::TFontStyles)
