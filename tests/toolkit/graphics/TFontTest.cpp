#include "quolmes/toolkit/graphics/TFont.h"
#include "support/TableRows.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tablerows::PrintTo;

TEST(TFontTest, StartsAsTheSystemFontAtTenPoints)
{
    const TFont font;
    EXPECT_EQ(font.Name(), "System");
    EXPECT_EQ(font.Height(), -13);
    EXPECT_EQ(font.Size(), 10);
    EXPECT_EQ(font.Color(), clWindowText);
    EXPECT_EQ(font.Style(), TFont::TFontStyles());
}

struct SizeCase {
    const char* name;
    int pixelsPerInch;
    int size;
    int height;
};

// The height is -(size × pixels per inch / 72), rounded.
const std::vector<SizeCase> SizeCases = {
    {"Size20", 96, 20, -27},
    {"Size10", 96, 10, -13},
    {"Size8", 96, 8, -11},
    {"Size16", 96, 16, -21},
    {"Size10At120", 120, 10, -17},
    {"Size12At120", 120, 12, -20},
    {"Size10At144", 144, 10, -20},
    {"Size8At144", 144, 8, -16},
    {"Size8At192", 192, 8, -21},
};

class FontSizeTest : public testing::TestWithParam<SizeCase> { };

TEST_P(FontSizeTest, SizeAndHeightConvertByTheFontsPixelsPerInch)
{
    TFont font;
    font.SetPixelsPerInch(GetParam().pixelsPerInch);
    font.SetSize(GetParam().size);
    EXPECT_EQ(font.Height(), GetParam().height);
    EXPECT_EQ(font.Size(), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Rows, FontSizeTest, testing::ValuesIn(SizeCases), RowName());

TEST(TFontTest, ReadsThePointSizeOfAPixelHeight)
{
    TFont font;
    font.SetHeight(-11);
    EXPECT_EQ(font.Size(), 8);
    font.SetHeight(-21);
    EXPECT_EQ(font.Size(), 16);
}

TEST(TFontTest, NotifiesEveryChangeAndNothingElse)
{
    TFont font;
    int changes = 0;
    font.OnChange = [&changes] { ++changes; };
    font.SetName("System");
    font.SetHeight(-13);
    font.SetColor(clWindowText);
    EXPECT_EQ(changes, 0);

    font.SetName("Times New Roman");
    font.SetSize(20);
    font.SetColor(clGray);
    font.SetStyle(TFont::fsBold);
    EXPECT_EQ(changes, 4);

    TFont copy;
    copy.Assign(font);
    EXPECT_EQ(copy.Name(), "Times New Roman");
    EXPECT_EQ(copy.Height(), -27);
    EXPECT_EQ(copy.Color(), clGray);
    EXPECT_EQ(copy.Style(), TFont::fsBold);

    font.Assign(copy);
    EXPECT_EQ(changes, 4) << "assigning equal values is no change";
}

TEST(TFontTest, PropertiesCanBeSetByName)
{
    TFont font;
    EXPECT_TRUE(font.setProperty("Name", QByteArray("MS Sans Serif")));
    EXPECT_TRUE(font.setProperty("Height", -11));
    EXPECT_TRUE(font.setProperty("Color", int{clBlack}));
    EXPECT_TRUE(font.setProperty("Style", int{TFont::fsBold | TFont::fsItalic}));
    EXPECT_EQ(font.Name(), "MS Sans Serif");
    EXPECT_EQ(font.Height(), -11);
    EXPECT_EQ(font.Color(), clBlack);
    EXPECT_EQ(font.Style(), TFont::fsBold | TFont::fsItalic);

    EXPECT_TRUE(font.setProperty("Style", "fsUnderline|fsStrikeOut"));
    EXPECT_EQ(font.Style(), TFont::fsUnderline | TFont::fsStrikeOut);
}

} // namespace
