// One month of month_history, for tests that fill or check the table.
#pragma once
#include <cstdint>

#include "state/history.h"

struct Month {
    int month, year;
    uint32_t hits, files, sites;
    double kbytes;
    int first_day, last_day;
    uint32_t pages, visits;
};

// Files the month at index month - 1, so April (4) lands in entry 3. The index is not checked, so
// month must be 1 to 12. Whatever the slot held before is overwritten in all ten fields.
inline void store(const Month& m)
{
    int i = m.month - 1;
    month_history.month[i] = m.month;
    month_history.year[i] = m.year;
    month_history.hits[i] = m.hits;
    month_history.files[i] = m.files;
    month_history.sites[i] = m.sites;
    month_history.kbytes[i] = m.kbytes;
    month_history.first_day[i] = m.first_day;
    month_history.last_day[i] = m.last_day;
    month_history.pages[i] = m.pages;
    month_history.visits[i] = m.visits;
}
