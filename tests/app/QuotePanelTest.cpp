#include "QuotePanel.h"
#include "ProgramFixture.h"
#include "Unit1.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tablerows::PrintTo;

class QuotePanelTest : public testing::Test, protected ProgramFixture { };

// The import measures against a label of its own, which must be the main window's in all that
// lays text out.
TEST_F(QuotePanelTest, MeasuresAsTheMainWindowsLabel)
{
    StartForms();
    const TQuotePanel panel;
    const TLabel& label = *Form1->lblQuote;
    EXPECT_EQ(panel.Label().Font()->LogFont(), label.Font()->LogFont());
    EXPECT_EQ(panel.Label().Width(), label.Width());
    EXPECT_EQ(panel.Label().Height(), label.Height());
    EXPECT_EQ(panel.Label().DrawTextFlags(), label.DrawTextFlags());
}

struct FitCase {
    const char* name;
    std::string quotation;
    bool whole;
};

class ShowsWholeTest : public QuotePanelTest, public testing::WithParamInterface<FitCase> { };

TEST_P(ShowsWholeTest, FitsTheLabelsWidthAndHeight)
{
    const TQuotePanel panel;
    EXPECT_EQ(panel.ShowsWhole(GetParam().quotation), GetParam().whole);
}

// Lines as the label gets them, each followed by a CR.
std::string Lines(int count, const std::string& line = "Line")
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += line + "\r";
    return text;
}

// MS Sans Serif of 13 pixels is drawn in Liberation Sans, whose lines are 15 pixels apart: eight
// fit the label's 129 pixels, nine do not. Its W is about 12 pixels wide: twenty of them fit the
// label's 265 pixels, but not twice that, and thirty do not fit at all.
const std::string Twenty(20, 'W');

INSTANTIATE_TEST_SUITE_P(Rows, ShowsWholeTest,
    testing::Values(FitCase{"Nothing", "", true}, FitCase{"EightLines", Lines(8), true},
        FitCase{"NineLines", Lines(9), false}, FitCase{"BlankLinesAfterTheEighth", Lines(8) + "\r\r  \r", true},
        FitCase{"BlankLineBeforeTheEighth", "\r" + Lines(8), false},
        FitCase{
            "WrappedIntoEightLines", Lines(1, Twenty + " " + Twenty + " " + Twenty + " " + Twenty) + Lines(4), true},
        FitCase{
            "WrappedIntoNineLines", Lines(1, Twenty + " " + Twenty + " " + Twenty + " " + Twenty) + Lines(5), false},
        FitCase{"WordWiderThanTheLabel", Lines(1, std::string(30, 'W')), false}),
    RowName());

} // namespace
