// The record loop and the month counters.
//
// The loop has two stages. The parse stage turns a line into a
// parsed_record: split, parse, date check, clean-up of every field, host
// normalisation, page test, search string and the index keys of every text
// a table looks up. Nothing in it depends on earlier lines, so it runs on
// worker threads over blocks of lines (core/pipeline.h). The in-order stage
// takes the records in log order on the main thread: skip-old test, hour
// folding, changes of hour, day and month, Include/Ignore lists, tallies
// and visits.
#pragma once
#include <cstddef>
#include <cstdint>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"

struct console_notes;
struct log_record;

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

// What the loop calls out to. main installs finish_month, the step that
// writes out a finished month (its visits closed by `time`, its report);
// without it a month change only clears the month.
struct CoreHooks {
    void (*finish_month)(uint32_t time);
    // Set by the pipeline while the lane part of earlier records may still be
    // counting on a thread of its own: completes it, before the month's
    // tables are read or cleared.
    void (*settle_tallies)();
};

extern CoreHooks core_hooks;

struct record_date {
    int year, month, day, hour, minute, second;
};

enum record_outcome : uint8_t {
    outcome_dated,      // passed the date check
    outcome_bad,        // oversized, rejected by the parser, or a bad date
    outcome_ignored,    // a header line that starts the log
};

// A text of the record in its final form, with its index key (key.len is 0
// for a text no table looks up as it stands).
struct record_text {
    char* text;
    text_key key;
};

// One line as the parse stage leaves it for the in-order stage. The texts
// live in the block the line came in.
struct parsed_record {
    uint32_t line_number;
    uint8_t outcome;
    uint8_t page;     // the URL passes the page test
    uint8_t resolve;  // the host is an IPv4 address for the DNS cache
    uint8_t lane_in_order;  // the lane part's tallies may print: count it in its turn
    uint8_t counted;  // set by the in-order stage once the record's main part is tallied
    uint32_t tally_time;  // the time the tallies take (after hour folding)
    record_date date;
    uint32_t time;    // seconds since 1970 of the date
    int32_t status;
    uint32_t bytes;
    record_text host, url, referrer, agent, user;
    char* search;     // the search string read from the referrer's query, or null
    int search_start; // where the string starts in `search` after leading white space
    // The parse stage's console lines: [notes_from, notes_clean) before the
    // date check is passed, [notes_clean, notes_to) from the clean-up,
    // printed only for a record past the skip-old test.
    size_t notes_from, notes_clean, notes_to;
};

// Room a parsed record's texts take at most in a block's text area: host
// (a whole host field, for a cached name), URL, referrer, agent, user and
// search string, each with its terminator.
enum { record_text_room = 128 + 1024 + 128 + 64 + 64 + 256 };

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
// Normalises a host in place: small letters, cut at the first character
// that is not a letter, digit, "." or "-"; empty becomes "Unknown".
void normalise_host(char* host);

// Work space of one parse-stage thread.
struct parse_space {
    log_record* record;      // scratch record of full field sizes
    char* line;              // the line being parsed (line_buffer_size)
    char* line_copy;         // the line as read, for messages
};
void init_parse_space(parse_space* space);
void free_parse_space(parse_space* space);

// Parse stage of one piece of the log: `piece` is a line as read (`length`
// bytes) numbered `line_number`; `dropped` the further pieces of an
// oversized line (`dropped_count` of them, each terminated). The record's
// texts go to `*text_area` (advanced past them), its console lines to
// `notes`.
void parse_record(parse_space* space, const char* piece, size_t length, uint32_t line_number,
                  const char* const* dropped, size_t dropped_count, parsed_record* out,
                  char** text_area, console_notes* notes);

// In-order stage of one record, with the notes its parse stage kept. With
// `lane_later` only the main part of its tallies is counted here.
void count_record(parsed_record* r, const console_notes* notes, bool lane_later = false);

// Completes the open day's and month's sums at the end of a run.
void complete_open_day();

// Reads the open log to its end, counting every line.
void run_record_loop();
