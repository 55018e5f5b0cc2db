#pragma once

#include "QuoteSource.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Supplies a fixed clock reading and arguments, and records every caption it is given.
class FakeHost : public QuoteHost {
public:
    TimeOfDay CurrentTime() override { return Time; }
    std::vector<std::string> CommandLineArguments() override { return Arguments; }
    void SetQuoteCaption(const quolmes::ShortString& caption) override { QuoteCaptions.push_back(caption.str()); }
    void SetFormCaption(const quolmes::ShortString& caption) override { FormCaptions.push_back(caption.str()); }

    TimeOfDay Time;
    std::vector<std::string> Arguments;
    std::vector<std::string> QuoteCaptions;
    std::vector<std::string> FormCaptions;
};

// The first time of day, in the order of the clock, whose draw gives quotation n.
std::optional<TimeOfDay> ReadingFor(std::int32_t n, std::int32_t quoteCount);
// Indexed by quotation number (index 0 stays empty): the first time of day that draws it, if any.
std::vector<std::optional<TimeOfDay>> ReadingsByNumber(std::int32_t quoteCount);
