#include "quolmes/toolkit/platform/TClipboard.h"
#include "support/TableRows.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

// Bytes the program hands over and the text the desktop receives, as UTF-8.
struct ClipboardCase {
    const char* name;
    std::string bytes;
    std::string text;
};

class ClipboardTest : public testing::TestWithParam<ClipboardCase> { };

TEST_P(ClipboardTest, HandsTheDesktopUtf8TextWithLineFeeds)
{
    const ClipboardCase& row = GetParam();
    Clipboard().SetTextBuf(row.bytes.c_str());
    EXPECT_EQ(Clipboard().LastTextBuf(), row.bytes) << "the program's own bytes, as it gave them";
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClipboardTest,
    testing::Values(ClipboardCase{"TwoLinesEndedByCr", "Still waters\rrun deep.\r", "Still waters\nrun deep.\n"},
        ClipboardCase{"CrLfBecomesOneLf", "one\r\ntwo\r\n", "one\ntwo\n"},
        ClipboardCase{"LoneLfStays", "one\ntwo", "one\ntwo"}, ClipboardCase{"BlankLine", "a\r\rb\r", "a\n\nb\n"},
        ClipboardCase{"Empty", "", ""}, ClipboardCase{"Utf8", "Caf\xC3\xA9\r", "Caf\xC3\xA9\n"},
        ClipboardCase{"Windows1252", "Caf\xE9 \x80\r", "Caf\xC3\xA9 \xE2\x82\xAC\n"},
        ClipboardCase{"AmpersandsAsTheyStand", "Fish & chips\r", "Fish & chips\n"}),
    RowName());

TEST(ClipboardBufferTest, TheTextEndsAtItsZeroByte)
{
    const char buffer[] = "before\0after";
    Clipboard().SetTextBuf(buffer);
    EXPECT_EQ(Clipboard().LastTextBuf(), "before");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    Clipboard().SetTextBuf(nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "");
}

} // namespace
