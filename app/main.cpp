#include "QuoteSource.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <utility>

namespace {

// Stands in for the main window: the clock is the local one, and the two captions go to the
// standard output, the window's caption first, as the quotation is drawn.
class ConsoleHost : public QuoteHost {
public:
    explicit ConsoleHost(std::string commandLine)
        : commandLine_(std::move(commandLine))
    {
    }

    TimeOfDay CurrentTime() override { return clock_.CurrentTime(); }
    std::string CommandLine() override { return commandLine_; }

    void SetQuoteCaption(const ShortString& caption) override
    {
        std::string text = caption.str();
        std::ranges::replace(text, '\r', '\n');
        std::cout << text;
    }

    void SetFormCaption(const ShortString& caption) override { std::cout << caption.view() << '\n'; }

private:
    LocalClock clock_;
    std::string commandLine_;
};

} // namespace

int main(int argc, char* argv[])
{
    ConsoleHost host(CommandLineFromArguments(argc, argv));
    TQuoteSource quotes(host, ".");
    quotes.CountQuotes();
    quotes.ShowRandomQuote();
    return 0;
}
