/*
 * Wraps uname and times in small functions that turn the system's answers into fixed-size name
 * fields and a clock in hundredths of a second.
 */
#include "platform/platform.h"

#include <cstdio>
#include <cstring>
#include <sys/times.h>
#include <sys/utsname.h>
#include <unistd.h>

const char* const system_config_dir = TALLYROOK_CONFIG_DIR;

int get_system_facts(system_facts* facts)
{
    struct utsname u;
    // Cleared first, so a failed uname leaves empty strings.
    memset(facts, 0, sizeof *facts);
    if (uname(&u) != 0) return 1;
    snprintf(facts->system_name, sizeof facts->system_name, "%s", u.sysname);
    snprintf(facts->node_name, sizeof facts->node_name, "%s", u.nodename);
    snprintf(facts->release, sizeof facts->release, "%s", u.release);
    return 0;
}

uint32_t clock_ticks()
{
    struct tms t;
    clock_t now = times(&t);
    // Asked for once and kept; at 1000 ticks per second, 5000 ticks become 500 hundredths.
    static const long per_second = sysconf(_SC_CLK_TCK);
    // Scale the kernel's tick rate to hundredths of a second.
    return static_cast<uint32_t>(static_cast<unsigned long long>(now) * 100ULL /
                                 static_cast<unsigned long long>(per_second));
}
