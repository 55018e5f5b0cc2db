#include "FuzzRule.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

void Check(bool holds, const char* rule)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s: broken rule: %s\n", program_invocation_short_name, rule);
    std::abort();
}
