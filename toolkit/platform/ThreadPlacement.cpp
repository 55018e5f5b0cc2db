#include "quolmes/toolkit/platform/ThreadPlacement_p.h"

#include <pthread.h>
#include <sched.h>

namespace quolmes {

void KeepOffCurrentProcessor(std::thread& thread)
{
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    const int current = sched_getcpu();
    if (current < 0 || CPU_COUNT(&allowed) < 2 || !CPU_ISSET(current, &allowed))
        return;
    CPU_CLR(current, &allowed);
    pthread_setaffinity_np(thread.native_handle(), sizeof allowed, &allowed);
}

} // namespace quolmes
