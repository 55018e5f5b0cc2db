#include "quolmes/toolkit/graphics/Palette.h"
#include "support/TableRows.h"
#include "quolmes/toolkit/graphics/Palette_p.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quolmes;

namespace {

using tablerows::PrintTo;

TLogPalette Record(std::uint16_t count)
{
    TLogPalette record;
    record.palVersion = PaletteVersion;
    record.palNumEntries = count;
    for (std::uint16_t k = 0; k < count; ++k)
        record.palPalEntry.push_back(TPaletteEntry{static_cast<std::uint8_t>(k), 2, 3, 0});
    return record;
}

// Restores the object limit a test lowers.
class PaletteTest : public testing::Test {
protected:
    void TearDown() override { SetPaletteObjectLimit(limit_); }

private:
    int limit_ = PaletteObjectLimit();
};

TEST_F(PaletteTest, CreatedPalettesAreCountedUntilDeletedAndHoldTheirEntries)
{
    const int before = LivePaletteCount();
    const HPALETTE first = CreatePalette(Record(3));
    const HPALETTE second = CreatePalette(Record(2));
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(LivePaletteCount(), before + 2);

    const std::vector<TPaletteEntry> entries = GetPaletteEntries(first);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[2], (TPaletteEntry{2, 2, 3, 0}));

    EXPECT_TRUE(DeleteObject(first));
    EXPECT_FALSE(DeleteObject(first)) << "a deleted handle is no longer an object";
    EXPECT_TRUE(GetPaletteEntries(first).empty());
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_EQ(LivePaletteCount(), before);
}

TEST_F(PaletteTest, OnlyTheCountedEntriesAreKept)
{
    TLogPalette record = Record(4);
    record.palNumEntries = 2;
    const HPALETTE palette = CreatePalette(record);
    EXPECT_EQ(GetPaletteEntries(palette).size(), 2u);
    DeleteObject(palette);
}

struct InvalidRecord {
    const char* name;
    TLogPalette record;
};

class InvalidPaletteTest : public testing::TestWithParam<InvalidRecord> { };

TEST_P(InvalidPaletteTest, IsRefusedWithoutLeavingAnObject)
{
    const int before = LivePaletteCount();
    EXPECT_EQ(CreatePalette(GetParam().record), 0);
    EXPECT_EQ(LivePaletteCount(), before);
}

TLogPalette WithVersion(std::uint16_t version)
{
    TLogPalette record = Record(2);
    record.palVersion = version;
    return record;
}

TLogPalette CountingMoreThanItHolds()
{
    TLogPalette record = Record(2);
    record.palNumEntries = 3;
    return record;
}

INSTANTIATE_TEST_SUITE_P(Rows, InvalidPaletteTest,
    testing::Values(InvalidRecord{"NoEntries", Record(0)}, InvalidRecord{"WrongVersion", WithVersion(0x0200)},
        InvalidRecord{"ZeroVersion", WithVersion(0)},
        InvalidRecord{"CountsMoreThanItHolds", CountingMoreThanItHolds()}),
    RowName());

TEST_F(PaletteTest, CreationFailsBeyondTheObjectLimit)
{
    SetPaletteObjectLimit(LivePaletteCount() + 1);
    const HPALETTE allowed = CreatePalette(Record(2));
    EXPECT_NE(allowed, 0);
    EXPECT_EQ(CreatePalette(Record(2)), 0);
    DeleteObject(allowed);
    const HPALETTE again = CreatePalette(Record(2));
    EXPECT_NE(again, 0) << "deleting an object makes room for another";
    DeleteObject(again);
}

TEST_F(PaletteTest, HandlesStayDistinctWhenTheHandleSpaceWrapsAround)
{
    // More creations than there are handles, with one palette kept all along: every new handle
    // must differ from the kept one, from 0 and from the stock palette.
    const HPALETTE kept = CreatePalette(Record(1));
    for (int n = 0; n < 70000; ++n) {
        const HPALETTE palette = CreatePalette(Record(1));
        ASSERT_NE(palette, 0);
        ASSERT_NE(palette, kept);
        ASSERT_NE(palette, DefaultPalette());
        DeleteObject(palette);
    }
    DeleteObject(kept);
}

TEST_F(PaletteTest, TheStockPaletteIsNeitherCountedNorDeleted)
{
    const int before = LivePaletteCount();
    EXPECT_NE(DefaultPalette(), 0);
    EXPECT_FALSE(DeleteObject(DefaultPalette()));
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_EQ(LivePaletteCount(), before);
}

} // namespace
