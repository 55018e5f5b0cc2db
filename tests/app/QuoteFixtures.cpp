#include "QuoteFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace {

// Calls visit for every reading of the clock, in order, until it answers true.
template <typename Visit>
void ForEachReading(Visit visit)
{
    for (int hour = 0; hour < 24; ++hour)
        for (int minute = 0; minute < 60; ++minute)
            for (int second = 0; second < 60; ++second)
                for (int hundredths = 0; hundredths < 100; ++hundredths)
                    if (visit(TimeOfDay{hour, minute, second, hundredths}))
                        return;
}

std::int32_t NumberAt(const TimeOfDay& time, std::int32_t quoteCount)
{
    return DrawQuoteNumber(AdvanceSeed(SeedFromClock(time)), quoteCount);
}

} // namespace

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "quote-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::Write(std::string_view name, std::string_view bytes) const
{
    std::ofstream out(path_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write a test file");
}

std::optional<TimeOfDay> ReadingFor(std::int32_t n, std::int32_t quoteCount)
{
    std::optional<TimeOfDay> found;
    ForEachReading([&](const TimeOfDay& time) {
        if (NumberAt(time, quoteCount) == n)
            found = time;
        return found.has_value();
    });
    return found;
}

std::vector<std::optional<TimeOfDay>> ReadingsByNumber(std::int32_t quoteCount)
{
    std::vector<std::optional<TimeOfDay>> readings(static_cast<std::size_t>(std::max(quoteCount, 2)));
    ForEachReading([&](const TimeOfDay& time) {
        auto& slot = readings[static_cast<std::size_t>(NumberAt(time, quoteCount))];
        if (!slot)
            slot = time;
        return false;
    });
    return readings;
}
