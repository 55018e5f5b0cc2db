#pragma once

// The flags of text drawn in a rectangle, which TCanvas::DrawText takes. Lines break at CR, LF and
// CR LF unless DT_SINGLELINE is given. With DT_WORDBREAK a line also breaks between words so that
// it fits the width; the blanks at such a break are dropped, and a word wider than the width stays
// whole on a line of its own. DT_EXPANDTABS moves the text after a tab to the next stop, every
// eight average character widths from the line's start. Unless DT_NOPREFIX is given, an "&" is
// hidden and marks the next character as underlined, and "&&" stands for one "&". Each line is
// placed at the left, in the middle or at the right of the width (DT_LEFT, DT_CENTER, DT_RIGHT),
// the first at the top. The text is clipped to the rectangle unless DT_NOCLIP is given; with
// DT_CALCRECT nothing is drawn.
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;
