// The history file of monthly totals.
#pragma once
#include <cstdint>
#include <cstdio>

// Twelve slots, one per month number (index month - 1), as parallel arrays
// so that one field's twelve values can be charted as one array.
struct MonthHistory {
    int month[12];  // 0 for an empty slot
    int year[12];
    uint32_t hits[12];
    uint32_t files[12];
    uint32_t sites[12];
    double kbytes[12];
    int first_day[12];
    int last_day[12];
    uint32_t pages[12];
    uint32_t visits[12];
};

extern MonthHistory month_history;

// Loads the history file; 0 when it was read or is missing, 1 when it is
// not a regular file (reported; the run cannot go on without its history).
int read_history();
// Replaces the history file by way of a temporary file beside it, so that a
// failed write leaves the previous history in place; 0 when it was written,
// 1 when not (reported).
int write_history();

// Loads one history line into its month's slot; 0 when it was taken, 1 when
// its month number was invalid (reported on standard error).
int load_history_line(const char* line);
// Writes the lines of the non-empty slots, January first; 0 when every line
// was written, 1 when a write failed.
int write_history_lines(FILE* out);
