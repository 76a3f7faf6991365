// The country section of the monthly page.
#pragma once
#include <cstdint>

#include "catalogue/catalogue.h"

// Places the month's hosts into the country counters, ranks them into
// core.top_country_slots, draws the country pie and writes the section to
// the page being written.
void emit_top_countries();

// The country entry of a host name: by its top-level domain, entry 0 for
// addresses, names without a domain and unknown domains.
int country_of_host(const char* host);

// The pie chart's data: the hits and names of the first ten places (counts 0
// and empty names past the last place).
void country_chart_data(uint32_t counts[10], const char* names[10]);
