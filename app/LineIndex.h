#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

// What the system tells of a file that a rewrite changes: which file it is, its size and the times
// of its last change and of its last write.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t changedNanoseconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of an open file, or nothing when the system cannot tell it.
std::optional<FileStamp> StampOf(int descriptor);

// Places in one file where a reader may start instead of its first byte: the read position right
// after a separator line, with the number of separator lines from the first byte up to and
// including it. Checkpoints lie at least a spacing apart, chosen from the file's size so that the
// index never takes more than about 1 MiB, and belong to the file of one stamp only.
class TLineIndex {
public:
    struct Checkpoint {
        std::uint64_t offset = 0;
        // Bit fields keep a checkpoint at 16 bytes, so that 64 Ki of them fit in 1 MiB.
        std::int64_t linesPassed : 62 = 0;
        // Whether the separator line before offset ends in CR LF rather than in the one byte that
        // ends the file's lines, and whether the line before it does; in a file of LF line ends
        // only the LF of that one counts, as only it tells where the separator line starts.
        bool crLfAfter : 1 = false;
        bool crLfBefore : 1 = false;
    };
    // How the lines end around a separator line the reader passes, as a checkpoint keeps them.
    struct LineEndsAround {
        bool crLfBefore = false;
        bool crLfAfter = false;
    };

    static constexpr std::size_t MaxBytes = std::size_t{1} << 20;
    static constexpr std::size_t MaxCheckpoints = MaxBytes / sizeof(Checkpoint) - 1;
    // Below this a draw reads the gap within one read of the reader anyway.
    static constexpr std::uint64_t MinSpacing = 4096;

    // Starts an empty index for the file of this stamp, whose first linesPassed separator lines the
    // reader has passed already.
    void Begin(const FileStamp& stamp, std::int64_t linesPassed);
    // Counts one more separator line, after which the reader stands at offset, and keeps it when
    // it lies far enough past the last one kept. lineFeeds tells how the file's lines end.
    void Passed(std::uint64_t offset, bool lineFeeds, LineEndsAround lineEnds)
    {
        ++linesPassed_;
        if (offset >= nextOffset_)
            Keep(offset, lineFeeds, lineEnds);
    }
    // Counts separator lines that all end before NextOffset, so that none of them is kept.
    void PassedBefore(std::int64_t count) { linesPassed_ += count; }
    // The offset from which on the next separator line passed is kept.
    std::uint64_t NextOffset() const { return nextOffset_; }
    // Forgets everything: no draw starts anywhere but at the first byte.
    void Clear();
    // Keeps the index only when the file still has the stamp it began with, and when that stamp
    // is settled, older than the clock's reading by at least settled; a newer one may not show a
    // rewrite made within the same tick of the file system's clock.
    void Finish(const std::optional<FileStamp>& stamp, std::chrono::nanoseconds settled);

    // The checkpoint with the most separator lines passed, at most n, in the file of this stamp;
    // nothing when the stamp differs or no checkpoint lies that early.
    std::optional<Checkpoint> Before(std::int64_t n, const std::optional<FileStamp>& stamp) const;
    // How the lines of the indexed file end: true for LF, false for CR.
    bool LineFeeds() const { return lineFeeds_; }
    // The bytes the count passed right before the checkpoint, separator being the line it counted:
    // the line end before the separator line, the line, and its own line end.
    std::string LineBefore(const Checkpoint& checkpoint, std::string_view separator) const;
    std::size_t Size() const { return checkpoints_.size(); }

private:
    void Keep(std::uint64_t offset, bool lineFeeds, LineEndsAround lineEnds);

    std::optional<FileStamp> stamp_;
    bool lineFeeds_ = false;
    std::uint64_t spacing_ = MinSpacing;
    std::uint64_t nextOffset_ = UINT64_MAX;
    std::int64_t linesPassed_ = 0;
    std::vector<Checkpoint> checkpoints_;
};
