// The record loop and the month counters.
#pragma once
#include <cstdint>

#include "catalogue/catalogue.h"

// A country entry's share of the month, summed from the host table when the
// month's page is written.
struct country_counter {
    uint32_t hits;
    uint32_t files;
    double bytes;
};

struct CoreState {
    // Run-wide counters of main.
    uint32_t total_records;    // lines read, every kind
    uint32_t ignored_records;
    uint32_t bad_records;
    int valid_record_seen;

    // Month counters.
    uint32_t month_hits, month_files, month_pages, month_visits, month_sites;
    uint32_t month_urls, month_referrers, month_agents, month_users;
    double month_bytes;
    uint32_t day_hits[31], day_files[31], day_pages[31], day_sites[31], day_visits[31];
    double day_bytes[31];
    uint32_t hour_hits[24], hour_files[24], hour_pages[24];
    double hour_bytes[24];
    int first_day, last_day;
    uint32_t today_new_sites;
    uint32_t hour_hit_count;
    uint32_t max_hour_hits;
    uint32_t group_scratch;
    uint32_t response_counts[response_count];    // records per response entry
    country_counter country_counts[country_count];
    country_counter** top_country_slots;  // top_countries slots, allocated at start-up

    // Time of the log.
    int log_year, log_month, log_day, log_hour, log_minute, log_second;
    uint32_t log_time;
    uint32_t record_time;
    uint32_t previous_time;
    int skip_old_records;
    int epoch_day;
};

extern CoreState core;

// Zeroes everything above (frees nothing); for start-up and tests.
void reset_core_state();

int day_number(int day, int month, int year);
int is_page_url(const char* text);
// Group name that GroupDomains gives a host, or null. Returns a pointer into
// the host text.
const char* domain_suffix(const char* host);
void reset_month_counters();
void clear_all_tables();
void start_new_month();
// Handles one line that fits the line buffer: parse, date check, clean-up,
// changes of hour, day and month, filters and tallies.
void process_log_line(char* line);
// Reads the open log to its end, counting every line.
void run_record_loop();
