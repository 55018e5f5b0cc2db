#include "quolmes/toolkit/platform/TClipboard.h"

#include "quolmes/toolkit/text/ProgramText_p.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace {

QString ClipboardText(const std::string& bytes)
{
    QString text = DecodeProgramText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TClipboard::TClipboard() = default;

TClipboard::~TClipboard() = default;

void TClipboard::SetTextBuf(const char* buffer)
{
    lastText_ = buffer != nullptr ? buffer : "";
    // Without a desktop there is no clipboard; the program does not notice.
    if (qGuiApp == nullptr)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(ClipboardText(lastText_), QClipboard::Clipboard);
}

TClipboard& Clipboard()
{
    static TClipboard clipboard;
    return clipboard;
}
