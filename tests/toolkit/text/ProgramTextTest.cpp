#include "support/TableRows.h"
#include "quolmes/toolkit/text/ProgramText_p.h"

#include <gtest/gtest.h>

#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u16string expected;
};

class DecodeProgramTextTest : public testing::TestWithParam<DecodeCase> { };

TEST_P(DecodeProgramTextTest, ReadsUtf8WhenValidAndWindows1252Otherwise)
{
    // Built unit by unit, since the usual conversions from UTF-16 drop a byte order mark.
    const std::u16string& expected = GetParam().expected;
    EXPECT_EQ(DecodeProgramText(GetParam().bytes),
        QString(reinterpret_cast<const QChar*>(expected.data()), static_cast<qsizetype>(expected.size())));
}

INSTANTIATE_TEST_SUITE_P(Rows, DecodeProgramTextTest,
    testing::Values(DecodeCase{"Ascii", "What would your Quolmes say?", u"What would your Quolmes say?"},
        DecodeCase{"Empty", "", u""},
        DecodeCase{"Utf8", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", u"caf\u00E9 \u20AC \U0001F600"},
        DecodeCase{"Latin1Letter", "caf\xE9", u"caf\u00E9"},
        DecodeCase{"EuroAndQuotes", "\x80 \x93quoted\x94", u"\u20AC \u201Cquoted\u201D"},
        DecodeCase{"WholeHighControlRange",
            "\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x95\x96\x97"
            "\x98\x99\x9A\x9B\x9C\x9E\x9F",
            u"\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030\u0160\u2039\u0152\u017D\u2018\u2019\u2022\u2013"
            u"\u2014\u02DC\u2122\u0161\u203A\u0153\u017E\u0178"},
        DecodeCase{"UnassignedBytesStayControls", "\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        DecodeCase{"OverlongIsNotUtf8", "\xC0\xAF", u"\u00C0\u00AF"},
        DecodeCase{"SurrogateIsNotUtf8", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeCase{"IncompleteSequenceInAShortText", "caf\xC3", u"caf\u00C3"},
        DecodeCase{"ByteOrderMarkStays", "\xEF\xBB\xBFx", u"\uFEFFx"}),
    RowName());

// A text of 255 bytes, ASCII letters and then the bytes of a row: only a sequence that valid UTF-8
// could complete is taken for one that the cut left incomplete and dropped; bytes that begin no
// valid sequence make the text Windows-1252.
struct CutCase {
    const char* name;
    std::string tail;
    std::u16string shownTail;
};

class DecodeProgramTextCutTest : public testing::TestWithParam<CutCase> { };

TEST_P(DecodeProgramTextCutTest, DropsOnlyASequenceThatTheCutLeftIncomplete)
{
    const CutCase& row = GetParam();
    const std::string text = std::string(255 - row.tail.size(), 'a') + row.tail;
    const QString expected = QString(static_cast<qsizetype>(255 - row.tail.size()), u'a') +
        QString::fromUtf16(row.shownTail.data(), static_cast<qsizetype>(row.shownTail.size()));
    EXPECT_EQ(DecodeProgramText(text), expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DecodeProgramTextCutTest,
    testing::Values(CutCase{"EuroSignCutAfterTwoBytes", "\xE2\x82", u""}, CutCase{"LeadByteAlone", "\xF0", u""},
        CutCase{"FourByteSequenceCutAfterThree", "\xF0\x9F\x98", u""},
        CutCase{"NarrowedSecondByteThatFits", "\xE0\xA0", u""}, CutCase{"CompleteLastCharacter", "\xC3\xA9", u"\u00E9"},
        // These second bytes lie outside what valid UTF-8 allows after their lead byte.
        CutCase{"OverlongThreeByteStart", "\xE0\x80", u"\u00E0\u20AC"},
        CutCase{"SurrogateStart", "\xED\xA0", u"\u00ED\u00A0"},
        CutCase{"OverlongFourByteStart", "\xF0\x80", u"\u00F0\u20AC"},
        CutCase{"BeyondTheLastCodePoint", "\xF4\x90\x80", u"\u00F4\u0090\u20AC"},
        CutCase{"ByteThatStartsNoSequence", "\xF5", u"\u00F5"}),
    RowName());

TEST(DecodeProgramTextCutFaultTest, ACutTextWithAnotherFaultIsWindows1252Whole)
{
    const std::string cut = "\xFF" + std::string(252, 'a') + "\xE2\x82";
    ASSERT_EQ(cut.size(), 255u);
    const QString text = DecodeProgramText(cut);
    EXPECT_EQ(text.size(), 255);
    EXPECT_EQ(text.front(), u'\u00FF');
    EXPECT_EQ(text.back(), u'\u201A');
}

TEST(DecodeProgramTextTest, TakesQByteArrayAlike)
{
    EXPECT_EQ(DecodeProgramText(QByteArray("\xE9t\xE9")), QString::fromUtf16(u"\u00E9t\u00E9"));
}

} // namespace
