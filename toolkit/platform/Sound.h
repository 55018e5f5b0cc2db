#pragma once

#include <cstdint>

// Flags of sndPlaySound.
constexpr std::uint16_t SND_SYNC = 0x0000;
constexpr std::uint16_t SND_ASYNC = 0x0001;

// Plays a sound file through the desktop's event-sound service. The name is resolved against the
// current folder. Only a regular file plays: a missing or unreadable file, or one that is not a
// regular file (a FIFO, a device, a folder), plays nothing, and the result is false. With
// SND_ASYNC the call returns at once, true, and the sound plays on: whether a device took it is
// never reported. Otherwise the call returns when the sound has ended, true when it played. A null
// name stops every sound this program started. There is no default sound, and the sound library
// prints nothing. The sound library is loaded by a thread of its own at the first call, so that
// nothing waits for it before then. As the program ends it waits for that thread a second at most,
// so that a sound the library is stuck in does not keep the program from ending.
bool sndPlaySound(const char* soundName, std::uint16_t flags);
