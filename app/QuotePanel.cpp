#include "QuotePanel.h"

TQuotePanel::TQuotePanel()
    : label_(nullptr)
{
    // The label of Unit1.layout, which a test holds this one to.
    label_.SetAutoSize(false);
    label_.SetBounds(40, 32, 265, 129);
    label_.SetParentFont(false);
    label_.Font()->SetName("MS Sans Serif");
    label_.Font()->SetHeight(-13);
    bitmap_.SetSize(1, 1);
    bitmap_.Canvas().Font().Assign(*label_.Font());
}

bool TQuotePanel::ShowsWhole(std::string_view quotation) const
{
    const std::size_t shown = quotation.find_last_not_of("\r \t");
    if (shown == std::string_view::npos)
        return true;
    TRect rect{0, 0, label_.Width(), label_.Height()};
    bitmap_.Canvas().DrawText(rect, quotation.substr(0, shown + 1), label_.DrawTextFlags() | DT_CALCRECT);
    return rect.Width() <= label_.Width() && rect.Height() <= label_.Height();
}
