#pragma once

#include "QuoteSource.h"
#include "quolmes/controls/FountainFill.h"
#include "quolmes/toolkit/kernel/TForm.h"
#include "quolmes/toolkit/widgets/TBevel.h"
#include "quolmes/toolkit/widgets/TButton.h"
#include "quolmes/toolkit/widgets/TImage.h"
#include "quolmes/toolkit/widgets/TLabel.h"
#include "quolmes/toolkit/widgets/TPanel.h"

#include <cstdint>
#include <string>
#include <vector>

// The main window: a quotation drawn at random from "quotes.txt" in a white panel between two
// gradients, with buttons to draw another, copy it, show the About box and close the program. The
// quotation logic is the window's own: it is the host of its quote source, which writes the
// quotation into lblQuote and, in debug mode, the drawn number into the window's caption.
class TForm1 : public TForm, private QuoteHost, private TQuoteSource {
    Q_OBJECT
    Q_PROPERTY(TPanel* Panel1 MEMBER Panel1)
    Q_PROPERTY(TBevel* Bevel1 MEMBER Bevel1)
    Q_PROPERTY(TButton* btnClose MEMBER btnClose)
    Q_PROPERTY(TButton* btnAgain MEMBER btnAgain)
    Q_PROPERTY(TImage* Image1 MEMBER Image1)
    Q_PROPERTY(TButton* btnAbout MEMBER btnAbout)
    Q_PROPERTY(TButton* btnClipbrd MEMBER btnClipbrd)
    Q_PROPERTY(TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(TLabel* lblQuote MEMBER lblQuote)
    Q_PROPERTY(TLabel* lblCaption MEMBER lblCaption)
    Q_PROPERTY(TFountainFill* FountainFill1 MEMBER FountainFill1)
    Q_PROPERTY(TFountainFill* FountainFill2 MEMBER FountainFill2)

public:
    explicit TForm1(QObject* owner);
    ~TForm1() override;

    TPanel* Panel1 = nullptr;
    TBevel* Bevel1 = nullptr;
    TButton* btnClose = nullptr;
    TButton* btnAgain = nullptr;
    TImage* Image1 = nullptr;
    TButton* btnAbout = nullptr;
    TButton* btnClipbrd = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* lblQuote = nullptr;
    TLabel* lblCaption = nullptr;
    TFountainFill* FountainFill1 = nullptr;
    TFountainFill* FountainFill2 = nullptr;

    Q_INVOKABLE void btnCloseClick(QObject* Sender);
    Q_INVOKABLE void btnAgainClick(QObject* Sender);
    Q_INVOKABLE void btnAboutClick(QObject* Sender);
    Q_INVOKABLE void btnClipbrdClick(QObject* Sender);
    Q_INVOKABLE void FormCreate(QObject* Sender);

    // What the count at creation found, for a word at start when there is nothing to show: one
    // more than the number of "%%" lines, and whether quotes.txt could not be read.
    std::int32_t CountedQuotes() const { return QuoteCount; }
    bool QuoteFileFailed() const { return QuoteFile.Failed(); }

private:
    TimeOfDay CurrentTime() override;
    std::vector<std::string> CommandLineArguments() override;
    void SetQuoteCaption(const quolmes::ShortString& caption) override;
    void SetFormCaption(const quolmes::ShortString& caption) override;

    LocalClock clock_;
};

// The main window while the program runs.
extern TForm1* Form1;
