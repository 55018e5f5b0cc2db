#include "quolmes/toolkit/graphics/LogFont.h"
#include "support/ScopedSetting.h"
#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/LogFont_p.h"
#include "quolmes/toolkit/graphics/QtFont_p.h"
#include "quolmes/toolkit/graphics/TFont.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// Lowers the number of font objects that may live for the length of a test.
class ScopedFontLimit : public ScopedSetting<int> {
public:
    explicit ScopedFontLimit(int limit)
        : ScopedSetting(SetFontObjectLimit, limit, FontObjectLimit())
    {
    }
};

TLogFont Turned(const char* face, std::int16_t escapement)
{
    TLogFont description;
    description.lfHeight = -21;
    description.lfEscapement = escapement;
    description.lfWeight = FW_BOLD;
    description.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    SetFaceName(description, face);
    return description;
}

TEST(LogFontTest, AFontObjectKeepsItsDescriptionUntilDeleted)
{
    const int before = LiveFontCount();
    const TLogFont description = Turned("Times New Roman", 300);
    const HFONT font = CreateFontIndirect(description);
    ASSERT_NE(font, HFONT{0});
    EXPECT_EQ(LiveFontCount(), before + 1);
    TLogFont read;
    EXPECT_EQ(GetObject(font, read), static_cast<int>(sizeof(TLogFont)));
    EXPECT_EQ(read, description);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(LiveFontCount(), before);
    EXPECT_FALSE(DeleteObject(font)) << "a handle is deleted once";
    TLogFont untouched = Turned("Arial", 0);
    EXPECT_EQ(GetObject(font, untouched), 0);
    EXPECT_EQ(untouched, Turned("Arial", 0));
    EXPECT_FALSE(DeleteObject(HFONT{0}));
}

TEST(LogFontTest, FaceNamesAreCutToLeaveRoomForTheTerminatingZero)
{
    TLogFont description;
    const std::string longName(40, 'F');
    SetFaceName(description, longName.c_str());
    EXPECT_EQ(std::string(FaceName(description)), longName.substr(0, LF_FACESIZE - 1));
    description.lfFaceName.fill('x');
    EXPECT_STREQ(FaceName(description), "") << "a record without a terminating zero names no face";
}

TEST(LogFontTest, CreationFailsBeyondTheLimit)
{
    const ScopedFontLimit limit(LiveFontCount());
    EXPECT_EQ(CreateFontIndirect(TLogFont{}), HFONT{0});
}

TEST(TFontHandleTest, DescribesItsAttributes)
{
    TFont font;
    font.SetName("MS Sans Serif");
    font.SetHeight(-11);
    font.SetStyle(TFont::TFontStyles(TFont::fsBold | TFont::fsUnderline));
    const TLogFont& description = font.LogFont();
    EXPECT_STREQ(FaceName(description), "MS Sans Serif");
    EXPECT_EQ(description.lfHeight, -11);
    EXPECT_EQ(description.lfWeight, FW_BOLD);
    EXPECT_EQ(description.lfUnderline, 1);
    EXPECT_EQ(description.lfItalic, 0);
    EXPECT_EQ(description.lfEscapement, 0);
    EXPECT_EQ(description.lfOutPrecision, OUT_DEFAULT_PRECIS);
}

TEST(TFontHandleTest, MakesItsFontObjectOnceAndReleasesItWithItself)
{
    const int before = LiveFontCount();
    {
        TFont font;
        const HFONT handle = font.Handle();
        ASSERT_NE(handle, HFONT{0});
        EXPECT_EQ(font.Handle(), handle);
        EXPECT_EQ(LiveFontCount(), before + 1);
        TLogFont read;
        ASSERT_NE(GetObject(handle, read), 0);
        EXPECT_EQ(read, font.LogFont());
    }
    EXPECT_EQ(LiveFontCount(), before);
}

TEST(TFontHandleTest, TakesOverAHandedFontAndReleasesTheOneItHeld)
{
    const int before = LiveFontCount();
    TFont font;
    font.SetColor(clYellow);
    font.Handle();
    int changes = 0;
    font.OnChange = [&changes] { ++changes; };
    const HFONT turned = CreateFontIndirect(Turned("Times New Roman", 900));
    font.SetHandle(turned);
    EXPECT_EQ(LiveFontCount(), before + 1) << "the font it held is released";
    EXPECT_EQ(font.Handle(), turned);
    EXPECT_EQ(font.LogFont(), Turned("Times New Roman", 900));
    EXPECT_EQ(font.Name(), "Times New Roman");
    EXPECT_EQ(font.Height(), -21);
    EXPECT_EQ(font.Style(), TFont::TFontStyles(TFont::fsBold));
    EXPECT_EQ(font.Color(), clYellow) << "the colour stays";
    EXPECT_EQ(changes, 1);

    font.SetHandle(turned);
    EXPECT_EQ(changes, 1) << "the same handle again changes nothing";
}

TEST(TFontHandleTest, AnAttributeChangeDescribesTheAttributesAfresh)
{
    TFont font;
    font.SetHandle(CreateFontIndirect(Turned("Times New Roman", 900)));
    const int held = LiveFontCount();
    font.SetHeight(-13);
    EXPECT_EQ(font.LogFont().lfEscapement, 0);
    EXPECT_EQ(font.LogFont().lfOutPrecision, OUT_DEFAULT_PRECIS);
    EXPECT_EQ(font.LogFont().lfHeight, -13);
    EXPECT_EQ(LiveFontCount(), held - 1) << "the stale font object is released";
}

TEST(TFontHandleTest, AHandleThatNamesNoFontLeavesTheAttributes)
{
    TFont font;
    font.SetName("Arial");
    font.SetHandle(HFONT{0});
    EXPECT_EQ(font.Name(), "Arial");
    EXPECT_STREQ(FaceName(font.LogFont()), "Arial");
}

TEST(TFontHandleTest, AssignCopiesTheDescriptionButNotTheHandle)
{
    TFont turned;
    turned.SetColor(clRed);
    turned.SetHandle(CreateFontIndirect(Turned("Arial", 450)));
    TFont copy;
    int changes = 0;
    copy.OnChange = [&changes] { ++changes; };
    copy.Assign(turned);
    EXPECT_EQ(copy.LogFont(), turned.LogFont());
    EXPECT_EQ(copy.Color(), clRed);
    EXPECT_NE(copy.Handle(), turned.Handle());
    EXPECT_EQ(changes, 1);
    copy.Assign(turned);
    EXPECT_EQ(changes, 1);
}

struct FaceCase {
    const char* name;
    const char* face;
    const char* family;
};

const std::vector<FaceCase> FaceCases = {
    {"MSSansSerif", "MS Sans Serif", "Liberation Sans"},
    {"System", "System", "Liberation Sans"},
    {"Arial", "Arial", "Liberation Sans"},
    {"TimesNewRoman", "Times New Roman", "Liberation Serif"},
    {"CourierNew", "Courier New", "Liberation Mono"},
};

class QtFontFaceTest : public testing::TestWithParam<FaceCase> { };

TEST_P(QtFontFaceTest, ClassicFacesResolveToTheirLiberationStandIns)
{
    TFont font;
    font.SetName(GetParam().face);
    EXPECT_EQ(ToQFont(font).family(), QString::fromLatin1(GetParam().family));
    EXPECT_EQ(QFontInfo(ToQFont(font)).family(), QString::fromLatin1(GetParam().family)) << "the face is installed";
}

INSTANTIATE_TEST_SUITE_P(Rows, QtFontFaceTest, testing::ValuesIn(FaceCases), RowName());

TEST(QtFontTest, TakesHeightsStylesAndPrecisionFromTheDescription)
{
    TFont font;
    font.SetName("Times New Roman");
    font.SetHeight(-21);
    font.SetStyle(TFont::TFontStyles(TFont::fsItalic | TFont::fsStrikeOut));
    QFont qfont = ToQFont(font);
    EXPECT_EQ(qfont.pixelSize(), 21);
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.strikeOut());
    EXPECT_FALSE(qfont.underline());
    EXPECT_EQ(qfont.weight(), QFont::Normal);

    font.SetHeight(16);
    qfont = ToQFont(font);
    EXPECT_NEAR(QFontMetrics(qfont).height(), 16, 1) << "a positive height is the height of the cell";

    EXPECT_EQ(ToQFont(Turned("Arial", 300)).styleStrategy() & QFont::ForceOutline, QFont::ForceOutline);
}

TEST(QtFontTest, TheSystemFaceIsBold)
{
    const TFont font;
    EXPECT_EQ(font.Name(), "System");
    EXPECT_EQ(ToQFont(font).weight(), QFont::Bold);
    EXPECT_EQ(ToQFont(font).pixelSize(), 13);
}

} // namespace
