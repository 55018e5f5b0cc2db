#include "QuoteFixtures.h"

#include <algorithm>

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
