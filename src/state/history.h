// The history file of monthly totals.
#pragma once
#include <cstdint>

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

void read_history();
void write_history();
