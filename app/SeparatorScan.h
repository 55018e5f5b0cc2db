#pragma once

#include <cstddef>
#include <cstdint>

// What a scan of the buffer for "%%" lines passed: where it stopped and how many it counted.
struct SeparatorScan {
    const char* stop;
    std::int64_t counted;
};

// Counts, from begin on, the "%%" lines in their plain shape: right after a line end and followed
// by one, line ends as lineFeeds tells (LF, with a CR before it belonging to it; or CR, with a LF
// after it). It stops before the first stretch of the processor's vector width that holds a '%'
// after a line end or a blank in any other shape, which the caller settles byte by byte, or that
// reaches due; and a few bytes before end, whose last bytes it needs for the line ends. The two
// bytes before begin must be readable.
SeparatorScan ScanPlainSeparators(const char* begin, const char* end, const char* due, bool lineFeeds);
