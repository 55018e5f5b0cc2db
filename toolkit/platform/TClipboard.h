#pragma once

#include <string>

// The desktop's clipboard as the program sees it. The program hands over its text as bytes with
// its own line ends; the desktop receives plain UTF-8 text with LF line ends, as other programs
// read it.
class TClipboard {
public:
    TClipboard();
    ~TClipboard();
    TClipboard(const TClipboard&) = delete;
    TClipboard& operator=(const TClipboard&) = delete;

    // Replaces what the clipboard holds by the text up to its terminating zero byte. The bytes are
    // read as program text (UTF-8 when valid, Windows-1252 otherwise), and CR LF and a lone CR
    // become LF.
    void SetTextBuf(const char* buffer);

    // The bytes of the last text handed over, before any conversion.
    const std::string& LastTextBuf() const { return lastText_; }

    // On the desktop a copy lives in the program that made it, so it would end with the program.
    // Called as the program ends, while the desktop is still there: when the program's copy is
    // still on the clipboard and no clipboard manager will save it, this starts the clipboard
    // keeper, a small program installed with this one that serves that text alone until another
    // program takes the clipboard, or for a day. Where a clipboard manager runs on X11, Qt hands
    // it the copy when the application ends, and no keeper is started. On X11 the keeper serves
    // the clipboard of the named display, the one the program's windows are on (the environment's
    // when the name is empty).
    void KeepAfterExit(const std::string& display);

private:
    std::string lastText_;
    bool copied_ = false;
    // The program's end of its line to the keeper: it stays open while the program runs, and the
    // keeper sees the program end when it closes.
    int keeperLine_ = -1;
};

namespace quolmes {

// The program's one clipboard object.
TClipboard& Clipboard();

} // namespace quolmes
