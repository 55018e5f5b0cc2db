#pragma once

#include "quolmes/toolkit/base/TColor.h"
#include "quolmes/toolkit/graphics/LogFont.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// The description of a font: face name, height, colour and style. It holds data only and tells its
// owner of every change; the surface that draws text turns it into a real font. Beside the
// attributes it keeps a logical description, which a font handle can carry further (a turned text
// line, a TrueType-only request); changing an attribute makes the description afresh from the
// attributes alone.
class TFont : public QObject {
    Q_OBJECT
    // The face name is bytes, like all program text; the property speaks QByteArray so that a stored
    // layout can set it.
    Q_PROPERTY(QByteArray Name READ NameBytes WRITE SetNameBytes)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(TFontStyles Style READ Style WRITE SetStyle)

public:
    enum TFontStyle {
        fsBold = 0x1,
        fsItalic = 0x2,
        fsUnderline = 0x4,
        fsStrikeOut = 0x8,
    };
    Q_DECLARE_FLAGS(TFontStyles, TFontStyle)
    Q_FLAG(TFontStyles)

    explicit TFont(QObject* parent = nullptr);
    ~TFont() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string_view name);

    // A negative height is the height of the characters in pixels, a positive one the height of
    // the character cell.
    std::int16_t Height() const { return height_; }
    void SetHeight(int height);

    // The size in points, derived from the height by PixelsPerInch: Size 20 is Height -27 at 96
    // pixels per inch and Height -40 at 144.
    int Size() const;
    void SetSize(int size);

    // The resolution through which a point size turns into a pixel height: the screen's, as
    // ScreenPixelsPerInch reports it when the font is made. Changing it changes no attribute.
    int PixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int pixelsPerInch);

    TColor Color() const { return color_; }
    void SetColor(TColor color);

    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles style);

    // Takes every attribute and the logical description of source, with one change notification
    // when anything differs.
    void Assign(const TFont& source);

    // The logical description that text is drawn with.
    const TLogFont& LogFont() const { return description_; }

    // The font object of the description, made when first asked for and owned by this font; 0 when
    // no font object can be made.
    HFONT Handle();

    // Hands a font object to this font, which owns it from then on and deletes the one it held.
    // Name, height and style are read from its description; the colour stays. A handle that names
    // no live font object leaves the font with the description of its attributes.
    void SetHandle(HFONT handle);

    // Called after every change of an attribute.
    std::function<void()> OnChange;

private:
    QByteArray NameBytes() const;
    void SetNameBytes(const QByteArray& name);
    void Changed();
    void ReleaseHandle();
    void DescribeAttributes();

    std::string name_;
    std::int16_t height_;
    TColor color_;
    TFontStyles style_;
    int pixelsPerInch_;
    TLogFont description_;
    HFONT handle_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFont::TFontStyles)
