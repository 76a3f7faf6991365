// Shared set-up of the fuzz harnesses: a scratch directory to write into,
// and the process-wide state put back to its start between inputs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Creates a scratch directory under /tmp and makes it the current one; also
// fixes the time zone so that Squid time stamps convert the same everywhere.
void enter_scratch_directory();

// Frees what the settings own (lists and copied texts) and restores the
// defaults, then clears counters, node tables, history and the readers.
void reset_fuzz_state();

// Start-up as the program does it once the options are read: index alias,
// page types, search engines, top-country slots and the day epoch.
void settle_derived_settings();

// Quiet unless TALLYROOK_FUZZ_VERBOSE is set, which turns on verbosity 2 and
// Debug to reach the message paths (run those with -close_fd_mask=3).
void apply_fuzz_verbosity();

// The report settings that the harnesses' control bits pick: charts (they
// cost the most time, so they are off unless asked for), dump files and
// full lists, Top tables of one or two rows, GMT time.
void apply_report_switches(bool charts, bool lists, bool small_tables, bool gmt_time);

// Writes the bytes to a file in the scratch directory and returns its name.
std::string write_scratch_file(const char* name, const uint8_t* data, size_t size);
