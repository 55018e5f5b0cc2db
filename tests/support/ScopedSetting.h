#pragma once

#include <utility>

// Gives a process-wide setting a value of the test's for the length of a scope and writes restore
// back at its end, on a failed assertion too: the one shape of the tests' guards over the toolkit's
// seams (an object limit, an allocator).
template <typename Value>
class ScopedSetting {
public:
    using Setter = void (*)(Value);

    ScopedSetting(Setter set, Value value, Value restore)
        : set_(set)
        , restore_(std::move(restore))
    {
        set_(std::move(value));
    }
    ~ScopedSetting() { set_(std::move(restore_)); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    Setter set_;
    Value restore_;
};
