#pragma once

#include "quolmes/toolkit/graphics/TBitmap.h"
#include "quolmes/toolkit/widgets/TLabel.h"

#include <string_view>

// The main window's quotation label, lblQuote, as a quotation is measured against it away from the
// window: a label of the same font and size, which lays its text out as that one does. It needs the
// application object.
class TQuotePanel {
public:
    TQuotePanel();

    const TLabel& Label() const { return label_; }

    // Whether a quotation as the label gets it (each line followed by a CR, at most 255 bytes)
    // shows whole there: laid out in the label's font and with its flags, every line that shows
    // anything fits the label's width, and all of them its height. Blank lines at the end show
    // nothing, so they may fall below it.
    bool ShowsWhole(std::string_view quotation) const;

private:
    TLabel label_;
    // The canvas the text is measured on.
    mutable TBitmap bitmap_;
};
