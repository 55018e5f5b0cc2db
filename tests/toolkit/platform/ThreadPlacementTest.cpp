#include "quolmes/toolkit/platform/ThreadPlacement_p.h"

#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <future>
#include <set>
#include <thread>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

using Processors = std::set<int>;

Processors AllowedProcessors()
{
    cpu_set_t allowed;
    Processors processors;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) {
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &allowed))
                processors.insert(processor);
        }
    }
    return processors;
}

cpu_set_t SetOf(const Processors& processors)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int processor : processors)
        CPU_SET(processor, &set);
    return set;
}

Processors ProcessorsOf(std::thread& thread)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    Processors processors;
    if (pthread_getaffinity_np(thread.native_handle(), sizeof set, &set) == 0) {
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &set))
                processors.insert(processor);
        }
    }
    return processors;
}

// Where a thread made by a maker that may run on the given processors may run once kept off, and
// the processor the maker ran on meanwhile (-1 when it moved during the call).
struct Placement {
    Processors made;
    int makerProcessor = -1;
};

Placement PlaceFrom(const Processors& makerProcessors)
{
    Placement placement;
    std::thread maker([&] {
        const cpu_set_t set = SetOf(makerProcessors);
        if (sched_setaffinity(0, sizeof set, &set) != 0)
            return;
        std::promise<void> checked;
        std::thread made([done = checked.get_future()]() mutable { done.wait(); });
        const int before = sched_getcpu();
        KeepOffCurrentProcessor(made);
        const int after = sched_getcpu();
        placement.made = ProcessorsOf(made);
        placement.makerProcessor = before == after ? before : -1;
        checked.set_value();
        made.join();
    });
    maker.join();
    return placement;
}

struct PlacementCase {
    const char* name;
    std::size_t makerProcessors;
};

class ThreadPlacementTest : public testing::TestWithParam<PlacementCase> { };

TEST_P(ThreadPlacementTest, TheThreadMayRunOnEveryProcessorOfItsMakerButTheOneItsMakerRunsOn)
{
    const Processors allowed = AllowedProcessors();
    if (allowed.size() < GetParam().makerProcessors)
        GTEST_SKIP() << "the process may run on " << allowed.size() << " processors only";
    const Processors maker(allowed.begin(), std::next(allowed.begin(), GetParam().makerProcessors));

    // The maker may move between its processors during the call; then the call is tried again.
    Placement placement;
    for (int attempt = 0; attempt < 100 && placement.makerProcessor < 0; ++attempt)
        placement = PlaceFrom(maker);
    ASSERT_GE(placement.makerProcessor, 0);

    Processors expected = maker;
    if (maker.size() > 1)
        expected.erase(placement.makerProcessor);
    EXPECT_EQ(placement.made, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ThreadPlacementTest,
    testing::Values(PlacementCase{"OneProcessorIsKept", 1}, PlacementCase{"TwoProcessorsLeaveTheOther", 2},
        PlacementCase{"ThreeProcessorsLeaveTwo", 3}),
    RowName());

} // namespace
