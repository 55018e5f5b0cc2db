#include "Unit1.h"

#include "Unit2.h"
#include "quolmes/toolkit/kernel/TApplication.h"
#include "quolmes/toolkit/platform/Sound.h"
#include "quolmes/toolkit/platform/TClipboard.h"
#include "quolmes/toolkit/text/AccessKeyMarks.h"

#include <string>

TForm1* Form1 = nullptr;

TForm1::TForm1(QObject* owner)
    : TForm(owner, ":/layouts/Unit1.layout")
    , TQuoteSource(static_cast<QuoteHost&>(*this), ".")
{
}

TForm1::~TForm1() = default;

void TForm1::FormCreate(QObject*)
{
    // Each new quotation is read out as it is drawn, without the user going to look for it.
    lblQuote->SetAnnounceChanges(true);
    CountQuotes();
    sndPlaySound("quolmes.wav", SND_ASYNC);
    ShowRandomQuote();
}

void TForm1::btnAgainClick(QObject*)
{
    QuoteText.clear();
    lblQuote->SetCaption("");
    ShowRandomQuote();
}

void TForm1::btnClipbrdClick(QObject*)
{
    // The user copies what they see: the label's access-key marks are not part of the quotation,
    // and neither are the line ends after its last line, which the panel does not show and which
    // would run a quotation pasted into a terminal as a command.
    const quolmes::ShortString caption = lblQuote->Caption();
    std::string shown = lblQuote->ShowAccelChar() ? quolmes::ShownCaption(caption.view()) : caption.str();
    while (!shown.empty() && (shown.back() == '\r' || shown.back() == '\n'))
        shown.pop_back();
    quolmes::Clipboard().SetTextBuf(shown.c_str());
}

void TForm1::btnAboutClick(QObject*)
{
    AboutBox->ShowModal();
}

void TForm1::btnCloseClick(QObject*)
{
    Application->Terminate();
}

TimeOfDay TForm1::CurrentTime()
{
    return clock_.CurrentTime();
}

std::vector<std::string> TForm1::CommandLineArguments()
{
    return Application->Arguments();
}

void TForm1::SetQuoteCaption(const quolmes::ShortString& caption)
{
    lblQuote->SetCaption(caption.view());
}

void TForm1::SetFormCaption(const quolmes::ShortString& caption)
{
    SetCaption(caption.view());
}
