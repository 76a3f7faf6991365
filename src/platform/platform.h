// What the program takes from the system: the configuration directory, the
// system's name facts (uname) and a run clock in hundredths of a second.
#pragma once
#include <cstdint>

#ifndef TALLYROOK_CONFIG_DIR
#define TALLYROOK_CONFIG_DIR "/etc"
#endif

// The directory searched for the configuration file when the current
// directory has none.
extern const char* const system_config_dir;

struct system_facts {
    char system_name[65];
    char node_name[65];
    char release[65];
};

// Fills the facts; returns 0 on success, non-zero when the system cannot tell.
int get_system_facts(system_facts* facts);

// A clock in hundredths of a second (wraps at 32 bits).
uint32_t clock_ticks();
