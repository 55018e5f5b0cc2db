#include "FailingReads.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>

#include <unistd.h>

namespace {

std::optional<off_t> failingFrom;

} // namespace

extern "C" ssize_t __real_read(int descriptor, void* buffer, std::size_t size);

extern "C" ssize_t __wrap_read(int descriptor, void* buffer, std::size_t size)
{
    // Only files fail; a pipe or a terminal has no offset.
    const off_t offset = failingFrom ? lseek(descriptor, 0, SEEK_CUR) : -1;
    if (offset >= 0) {
        if (offset >= *failingFrom) {
            errno = EIO;
            return -1;
        }
        size = std::min(size, static_cast<std::size_t>(*failingFrom - offset));
    }
    return __real_read(descriptor, buffer, size);
}

ReadsFailingFrom::ReadsFailingFrom(off_t offset)
{
    failingFrom = offset;
}

ReadsFailingFrom::~ReadsFailingFrom()
{
    failingFrom.reset();
}
