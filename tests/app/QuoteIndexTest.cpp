#include "LineIndex.h"
#include "QuoteFileModel.h"
#include "QuoteFixtures.h"
#include "QuoteSource.h"
#include "support/TableRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {

using tablerows::PrintTo;
using namespace std::chrono_literals;

// Draws quotation n of source through the clock, and answers what the label got.
std::string Draw(TQuoteSource& source, FakeHost& host, const std::optional<TimeOfDay>& reading)
{
    host.Time = reading.value();
    source.QuoteText.clear();
    source.ShowRandomQuote();
    return host.QuoteCaptions.back();
}

// Quotations of the shapes a file holds, enough of them for a few dozen checkpoints.
std::string ManyQuotations(const std::string& head, const std::string& lineEnd,
    const std::function<std::string(int, const std::string&)>& quotation, int count = 2500)
{
    std::string bytes = head;
    for (int k = 1; k <= count; ++k)
        bytes += quotation(k, lineEnd) + "%%" + lineEnd;
    return bytes;
}

std::string Plain(int k, const std::string& lineEnd)
{
    return "Saying " + std::to_string(k) + " with a few more words" + lineEnd + "and a second line" + lineEnd;
}

struct IndexedFileCase {
    const char* name;
    std::string bytes;
    // Whether the count can index the file, so that a late draw reads only part of it.
    bool indexed;
};

class IndexedDrawTest : public testing::TestWithParam<IndexedFileCase> {
protected:
    TempFolder folder;
    FakeHost host;
};

// Every quotation reads as the model reads it from the first byte, through the reader's buffer at
// its full size and through reads of a few bytes.
TEST_P(IndexedDrawTest, EveryQuotationReadsAsFromTheFirstByte)
{
    const std::string& bytes = GetParam().bytes;
    folder.Write("quotes.txt", bytes);
    const ModelCount expected = CountInModel(bytes);
    for (const std::size_t readSize : {TTextFile::BufferSize, std::size_t{7}}) {
        TQuoteSource source(host, folder.Path(), {.readSize = readSize, .settledAfter = 0ns, .indexedFrom = 0});
        source.CountQuotes();
        ASSERT_EQ(source.QuoteCount, expected.quoteCount);
        const auto readings = ReadingsByNumber(source.QuoteCount);
        for (std::int32_t n = 1; n < source.QuoteCount; ++n) {
            if (!readings[static_cast<std::size_t>(n)])
                continue;
            ASSERT_EQ(
                Draw(source, host, readings[static_cast<std::size_t>(n)]), QuoteInModel(bytes, expected.separator, n))
                << "quotation " << n << ", reads of " << readSize;
        }
        ASSERT_FALSE(source.QuoteFile.Failed());
        const std::int32_t last = source.QuoteCount - 1;
        Draw(source, host, ReadingFor(last, source.QuoteCount));
        if (GetParam().indexed) {
            EXPECT_LT(source.QuoteFile.BytesRead(), bytes.size() / 2) << "reads of " << readSize;
        } else {
            EXPECT_GT(source.QuoteFile.BytesRead(), bytes.size() / 2) << "reads of " << readSize;
        }
    }
}

const std::string LongLine(300, 'w');

INSTANTIATE_TEST_SUITE_P(Files, IndexedDrawTest,
    testing::Values(IndexedFileCase{"CrLf", ManyQuotations("%%\r\n", "\r\n", Plain), true},
        IndexedFileCase{"LfAlone", ManyQuotations("%%\n", "\n", Plain), true},
        IndexedFileCase{"CrAlone", ManyQuotations("%%\r", "\r", Plain), true},
        IndexedFileCase{"ByteOrderMark", ManyQuotations("\xEF\xBB\xBF%%\n", "\n", Plain), true},
        IndexedFileCase{"SecondLineIsASeparator", ManyQuotations("%%\r\n%%\r\n", "\r\n", Plain), true},
        IndexedFileCase{"CrLfAfterAFirstLf", ManyQuotations("%%\n", "\r\n", Plain), true},
        // A lone LF is inside a CR line, a lone CR inside a LF line: neither starts a separator.
        IndexedFileCase{"LoneLfBeforeAPercentLineInACrFile",
            ManyQuotations("%%\r", "\r", [](int k, const std::string&) { return "A" + std::to_string(k) + "\n%%\r"; }),
            true},
        IndexedFileCase{"LoneCrBeforeAPercentLineInALfFile",
            ManyQuotations("%%\n", "\n", [](int k, const std::string&) { return "A" + std::to_string(k) + "\r%%\n"; }),
            true},
        // Indented separators count but do not divide, so the count and the draws number apart.
        IndexedFileCase{"IndentedSeparatorsAndBlankLines",
            ManyQuotations("%%\r\n", "\r\n",
                [](int k, const std::string& end) {
                    return k % 3 == 0 ? "A" + end + end + " \t%%" + end + "B" + end : end + Plain(k, end) + end;
                }),
            true},
        // A separator past the 255 bytes of a long line is no line of its own.
        IndexedFileCase{"LinesCutAt255",
            ManyQuotations("%%\n", "\n",
                [](int k, const std::string& end) {
                    return k % 4 == 0 ? LongLine + "%%" + end + LongLine + end : std::to_string(k) + end;
                }),
            true},
        IndexedFileCase{"CtrlZHalfway",
            ManyQuotations("%%\r\n", "\r\n",
                [](int k, const std::string& end) {
                    return k == 1250 ? "half" + end + "%%" + end + "\x1a" + "gone" + end : Plain(k, end);
                }),
            true},
        // The draws divide at the first line, which the count never looks for.
        IndexedFileCase{"OtherSeparator",
            ManyQuotations("##\r\n", "\r\n", [](int k, const std::string& end) { return Plain(k, end) + "##" + end; }),
            false}),
    RowName());

struct ChangeCase {
    const char* name;
    std::function<void(const TempFolder&, std::string&)> change;
    std::chrono::nanoseconds settledAfter;
};

void Rewrite(const TempFolder& folder, std::string& bytes, const std::string& newBytes)
{
    bytes = newBytes;
    folder.Write("quotes.txt", bytes);
}

// The same number of bytes with every quotation numbered anew.
std::string Renumbered(const std::string& bytes)
{
    std::string renumbered = bytes;
    for (char& byte : renumbered)
        if (byte >= '0' && byte <= '8')
            ++byte;
    return renumbered;
}

class ChangedIndexedFileTest : public testing::TestWithParam<ChangeCase> {
protected:
    TempFolder folder;
    FakeHost host;
};

// A file changed after the count reads from its first byte again, as the model reads the new bytes.
TEST_P(ChangedIndexedFileTest, DrawReadsTheNewBytes)
{
    std::string bytes = ManyQuotations("%%\r\n", "\r\n", Plain);
    folder.Write("quotes.txt", bytes);
    TQuoteSource source(host, folder.Path(), {.settledAfter = GetParam().settledAfter, .indexedFrom = 0});
    source.CountQuotes();
    GetParam().change(folder, bytes);
    for (const std::int32_t n : {1, 700, 1900, source.QuoteCount - 1})
        EXPECT_EQ(Draw(source, host, ReadingFor(n, source.QuoteCount)), QuoteInModel(bytes, "%%", n))
            << "quotation " << n;
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedIndexedFileTest,
    testing::Values(
        ChangeCase{"CutShort",
            [](const TempFolder& f, std::string& bytes) { Rewrite(f, bytes, bytes.substr(0, bytes.size() / 2)); }, 0ns},
        ChangeCase{"LinesAddedInFront",
            [](const TempFolder& f, std::string& bytes) { Rewrite(f, bytes, "%%\r\nNew\r\n" + bytes); }, 0ns},
        ChangeCase{"ReplacedByAnotherFileOfTheSameSize",
            [](const TempFolder& f, std::string& bytes) {
                bytes = Renumbered(bytes);
                f.Write("quotes.new", bytes);
                std::filesystem::rename(f.Path() / "quotes.new", f.Path() / "quotes.txt");
            },
            0ns},
        // A rewrite in place within the same tick of the file system's clock may leave the stamp
        // as it was; a file that fresh is never indexed.
        ChangeCase{"RewrittenInPlaceAtOnce",
            [](const TempFolder& f, std::string& bytes) { Rewrite(f, bytes, Renumbered(bytes)); },
            QuoteReading::SettledAfter}),
    RowName());

// A file opened through a shared writable mapping, whose pages are all written to as soon as it
// is made. A write to a page that is dirty already leaves the file's size and times as they are
// (on tmpfs always, on ext4 until the page is written back), so no stamp shows a change made
// through it later.
class DirtyMapping {
public:
    explicit DirtyMapping(const std::filesystem::path& path)
        : descriptor_(::open(path.c_str(), O_RDWR | O_CLOEXEC))
        , size_(static_cast<std::size_t>(std::filesystem::file_size(path)))
        , bytes_(::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, descriptor_, 0))
    {
        if (bytes_ == MAP_FAILED)
            throw std::runtime_error("cannot map the file");
        auto* dirty = static_cast<volatile char*>(bytes_);
        for (std::size_t i = 0; i < size_; i += 4096)
            dirty[i] = dirty[i];
    }
    ~DirtyMapping()
    {
        ::munmap(bytes_, size_);
        ::close(descriptor_);
    }
    DirtyMapping(const DirtyMapping&) = delete;
    DirtyMapping& operator=(const DirtyMapping&) = delete;

    // Writes bytes over the file's own, which must be as long.
    void Write(const std::string& bytes) { std::memcpy(bytes_, bytes.data(), std::min(bytes.size(), size_)); }
    std::optional<FileStamp> Stamp() const { return StampOf(descriptor_); }

private:
    int descriptor_;
    std::size_t size_;
    void* bytes_;
};

// The file's bytes with the separator lines after quotations first to last, one of each the file
// holds, changed to "%#": the quotations between them become one.
std::string SeparatorsBroken(const std::string& bytes, int first, int last)
{
    std::string changed = bytes;
    std::size_t at = changed.find('\n');
    for (int k = 1; k <= last; ++k) {
        at = changed.find("\n%%\n", at);
        if (k >= first)
            changed[at + 2] = '#';
        at += 3;
    }
    return changed;
}

struct UnstampedChangeCase {
    const char* name;
    std::uint64_t indexedFrom;
    // The quotations drawn, each with the number of the quotation of the changed file it shows.
    std::vector<std::pair<std::int32_t, std::int32_t>> shown;
};

class UnstampedChangeTest : public testing::TestWithParam<UnstampedChangeCase> { };

// The separator lines after quotations 1000 to 1100 are rewritten through a mapping, so that
// quotations 1000 to 1101 become quotation 1000 and every later one moves down by 101. A small file
// is read from its first byte and every draw shows what the changed file holds. A large one, which
// keeps its index, shows the same up to the end of the change: a checkpoint inside it is no longer
// after a separator line and the draw reads from the first byte. An intact checkpoint after the
// change still numbers the quotations as the count did, so the draws there show the quotation
// that was counted under that number, the limit of what the index can see.
TEST_P(UnstampedChangeTest, DrawsTheChangedFileUpToTheLimitOfTheIndex)
{
    TempFolder folder;
    FakeHost host;
    const std::string bytes = ManyQuotations("%%\n", "\n", Plain);
    folder.Write("quotes.txt", bytes);
    DirtyMapping mapping(folder.Path() / "quotes.txt");
    TQuoteSource source(host, folder.Path(), {.settledAfter = 0ns, .indexedFrom = GetParam().indexedFrom});
    source.CountQuotes();
    const std::optional<FileStamp> counted = mapping.Stamp();

    const std::string changed = SeparatorsBroken(bytes, 1000, 1100);
    mapping.Write(changed);
    if (mapping.Stamp() != counted)
        GTEST_SKIP() << "the file system showed the change in the file's stamp";
    for (const auto& [n, shown] : GetParam().shown)
        EXPECT_EQ(Draw(source, host, ReadingFor(n, source.QuoteCount)), QuoteInModel(changed, "%%", shown))
            << "quotation " << n;
}

INSTANTIATE_TEST_SUITE_P(Files, UnstampedChangeTest,
    testing::Values(
        UnstampedChangeCase{"Small", QuoteReading::IndexedFrom,
            {{1, 1}, {999, 999}, {1000, 1000}, {1050, 1050}, {1101, 1101}, {1500, 1500}, {2400, 2400}, {2500, 2500}}},
        // Every quotation up to 1101 may lie after a checkpoint inside the change; 1500 and 2500
        // lie well after the first intact one beyond it.
        UnstampedChangeCase{"Large", 0,
            {{1, 1}, {999, 999}, {1000, 1000}, {1025, 1025}, {1050, 1050}, {1075, 1075}, {1101, 1101}, {1500, 1399},
                {2500, 2399}}}),
    RowName());

// About 256 MB of quotations; the draws read about 1 MiB at most, wherever the quotation lies.
TEST(LargeIndexedFileTest, DrawReadsAroundItsQuotationOnly)
{
    TempFolder folder;
    FakeHost host;
    const std::string block = [] {
        std::string quotations;
        for (int k = 0; k < 4096; ++k)
            quotations += "A saying of some length, as many sayings are, ending here.\r\n%%\r\n";
        return quotations;
    }();
    const std::filesystem::path path = folder.Path() / "quotes.txt";
    std::int32_t quotations = 0;
    {
        std::ofstream out(path, std::ios::binary);
        out << "%%\r\n";
        while (out.tellp() < (std::streamoff{256} << 20)) {
            out << block;
            quotations += 4096;
        }
        out << "The last one\r\n%%\r\n";
        ++quotations;
    }
    TQuoteSource source(host, folder.Path(), {.settledAfter = 0ns});
    source.CountQuotes();
    ASSERT_EQ(source.QuoteCount, std::min<std::int64_t>(quotations + 1, INT32_MAX));

    constexpr std::uint64_t AboutOneMebibyte = (std::uint64_t{1} << 20) + TTextFile::BufferSize;
    for (const std::int32_t n : {1, 17, quotations / 2, quotations - 1, quotations}) {
        const std::string text = Draw(source, host, ReadingFor(n, source.QuoteCount));
        EXPECT_EQ(
            text, n == quotations ? "The last one\r" : "A saying of some length, as many sayings are, ending here.\r")
            << "quotation " << n;
        EXPECT_LE(source.QuoteFile.BytesRead(), AboutOneMebibyte) << "quotation " << n;
    }
}

struct IndexSizeCase {
    const char* name;
    std::int64_t fileSize;
    std::int64_t separatorEvery;
};

class LineIndexSizeTest : public testing::TestWithParam<IndexSizeCase> { };

// The index stays under 1 MiB, and the checkpoint before any separator line lies at most about
// 1 MiB in front of it, up to files of 64 GB.
TEST_P(LineIndexSizeTest, StaysSmallAndDense)
{
    const FileStamp stamp{1, 2, GetParam().fileSize, 3, 4};
    TLineIndex index;
    index.Begin(stamp, 1);
    const auto every = static_cast<std::uint64_t>(GetParam().separatorEvery);
    for (std::uint64_t offset = every; offset <= static_cast<std::uint64_t>(GetParam().fileSize); offset += every)
        index.Passed(offset, false, {});
    index.Finish(stamp, 0ns);
    EXPECT_LE(index.Size() * sizeof(TLineIndex::Checkpoint), TLineIndex::MaxBytes);

    for (std::int64_t n = 2; n <= GetParam().fileSize / GetParam().separatorEvery + 1; n += 997) {
        const std::optional<TLineIndex::Checkpoint> checkpoint = index.Before(n, stamp);
        ASSERT_TRUE(checkpoint.has_value()) << "separator " << n;
        EXPECT_LE(checkpoint->linesPassed, n);
        const std::uint64_t offsetOfN = static_cast<std::uint64_t>(n - 1) * every;
        EXPECT_LE(offsetOfN - checkpoint->offset, std::uint64_t{1} << 20) << "separator " << n;
        EXPECT_EQ(checkpoint->offset, static_cast<std::uint64_t>(checkpoint->linesPassed - 1) * every);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LineIndexSizeTest,
    testing::Values(IndexSizeCase{"SmallFile", 100'000, 40}, IndexSizeCase{"QuarterGigabyte", 256'000'000, 150},
        IndexSizeCase{"SixtyFourGigabytes", 64'000'000'000, 40'000}),
    RowName());

TEST(LineIndexTest, AnswersOnlyForTheStampItWasMadeFor)
{
    const FileStamp stamp{1, 2, 1'000'000, 3, 4};
    TLineIndex index;
    index.Begin(stamp, 1);
    index.Passed(5000, true, {});
    index.Finish(stamp, 0ns);
    ASSERT_TRUE(index.Before(2, stamp).has_value());
    EXPECT_TRUE(index.LineFeeds());
    EXPECT_FALSE(index.Before(1, stamp).has_value());
    for (const FileStamp& other : {FileStamp{9, 2, 1'000'000, 3, 4}, FileStamp{1, 9, 1'000'000, 3, 4},
             FileStamp{1, 2, 1'000'001, 3, 4}, FileStamp{1, 2, 1'000'000, 9, 4}, FileStamp{1, 2, 1'000'000, 3, 9}})
        EXPECT_FALSE(index.Before(2, other).has_value());
    EXPECT_FALSE(index.Before(2, std::nullopt).has_value());

    // A stamp that changed during the count, or one too fresh to trust, leaves nothing.
    index.Begin(stamp, 1);
    index.Passed(5000, true, {});
    index.Finish(FileStamp{1, 2, 1'000'000, 5, 4}, 0ns);
    EXPECT_EQ(index.Size(), 0u);
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const FileStamp fresh{1, 2, 1'000'000, std::chrono::duration_cast<std::chrono::nanoseconds>(now).count(), 4};
    index.Begin(fresh, 1);
    index.Passed(5000, true, {});
    index.Finish(fresh, 1h);
    EXPECT_FALSE(index.Before(2, fresh).has_value());
}

} // namespace
