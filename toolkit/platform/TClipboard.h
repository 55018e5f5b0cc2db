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

private:
    std::string lastText_;
};

// The program's one clipboard object.
TClipboard& Clipboard();
