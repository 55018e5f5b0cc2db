#pragma once

#include <cstdint>

// Flags of sndPlaySound.
constexpr std::uint16_t SND_SYNC = 0x0000;
constexpr std::uint16_t SND_ASYNC = 0x0001;

// Plays a sound file through the desktop's event-sound service. The name is resolved against the
// current folder. With SND_ASYNC the call returns at once and the sound plays on; otherwise it
// returns when the sound has ended. A null name stops every sound this program started. There is
// no default sound: without a sound device, or with a missing or unreadable file, nothing is heard
// and nothing is reported, and the result is false.
bool sndPlaySound(const char* soundName, std::uint16_t flags);
