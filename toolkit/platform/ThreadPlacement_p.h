#pragma once

#include <thread>

namespace quolmes {

// Keeps a thread just made off the processor of the thread that made it. The scheduler was seen
// to start a new thread on its maker's processor and to leave both there, taking turns, for a tick
// of some milliseconds, while other processors stood idle; kept off, the two run side by side from
// the start. With a single processor to run on, the thread is left as it is.
void KeepOffCurrentProcessor(std::thread& thread);

} // namespace quolmes
