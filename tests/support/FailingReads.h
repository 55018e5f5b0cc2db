#pragma once

#include <sys/types.h>

// Reads that fail as a disk that goes bad in the middle of a file. A program that uses this is
// linked with --wrap=read, so that every read of the code it links itself (not of the system's
// libraries) comes here. While an object of this class lives, a read gives the bytes of its file
// up to the offset and then fails with EIO; before and after, reads are the system's own.
class ReadsFailingFrom {
public:
    explicit ReadsFailingFrom(off_t offset);
    ~ReadsFailingFrom();
    ReadsFailingFrom(const ReadsFailingFrom&) = delete;
    ReadsFailingFrom& operator=(const ReadsFailingFrom&) = delete;
};
