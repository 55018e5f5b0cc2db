#include "LineIndex.h"

#include <algorithm>
#include <ctime>
#include <string>

#include <sys/stat.h>

namespace {

std::int64_t Nanoseconds(const timespec& time)
{
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

std::int64_t NowNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return Nanoseconds(now);
}

} // namespace

std::optional<FileStamp> StampOf(int descriptor)
{
    struct stat status { };
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0)
        return std::nullopt;
    return FileStamp{
        status.st_dev, status.st_ino, status.st_size, Nanoseconds(status.st_ctim), Nanoseconds(status.st_mtim)};
}

void TLineIndex::Begin(const FileStamp& stamp, std::int64_t linesPassed)
{
    Clear();
    stamp_ = stamp;
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(stamp.size, 0));
    spacing_ = std::max(MinSpacing, size / MaxCheckpoints + 1);
    nextOffset_ = 0;
    linesPassed_ = linesPassed;
    checkpoints_.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(size / spacing_ + 1, MaxCheckpoints)));
}

void TLineIndex::Clear()
{
    stamp_.reset();
    nextOffset_ = UINT64_MAX;
    linesPassed_ = 0;
    checkpoints_.clear();
    checkpoints_.shrink_to_fit();
}

void TLineIndex::Finish(const std::optional<FileStamp>& stamp, std::chrono::nanoseconds settled)
{
    const bool unchanged = stamp_ && stamp == stamp_;
    if (!unchanged || NowNanoseconds() - stamp_->changedNanoseconds < settled.count())
        Clear();
    nextOffset_ = UINT64_MAX;
}

std::optional<TLineIndex::Checkpoint> TLineIndex::Before(std::int64_t n, const std::optional<FileStamp>& stamp) const
{
    if (!stamp_ || stamp != stamp_)
        return std::nullopt;
    const auto after = std::ranges::upper_bound(
        checkpoints_, n, {}, [](const Checkpoint& checkpoint) -> std::int64_t { return checkpoint.linesPassed; });
    if (after == checkpoints_.begin())
        return std::nullopt;
    return *std::prev(after);
}

std::string TLineIndex::LineBefore(const Checkpoint& checkpoint, std::string_view separator) const
{
    const std::string_view lineEnd = lineFeeds_ ? "\n" : "\r";
    std::string bytes(checkpoint.crLfBefore ? "\r\n" : lineEnd);
    bytes += separator;
    bytes += checkpoint.crLfAfter ? "\r\n" : lineEnd;
    return bytes;
}

void TLineIndex::Keep(std::uint64_t offset, bool lineFeeds, LineEndsAround lineEnds)
{
    // A file that grew while it was counted could pass the bound; the stamp then drops it all.
    if (checkpoints_.size() >= MaxCheckpoints)
        return;
    lineFeeds_ = lineFeeds;
    checkpoints_.push_back({offset, linesPassed_, lineEnds.crLfAfter, lineEnds.crLfBefore});
    nextOffset_ = offset + spacing_;
}
