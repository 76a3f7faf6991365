// The incremental state file: the open month's counters and node tables,
// saved at the end of a run and read back at the start of the next.
//
// The file is text, one value group per line. A head of 100 lines (the
// version line; the log's date and time; the month totals; today's new
// sites, the hour's hits, the busiest hour, the first and last day; 31 day
// lines; 24 hour lines; 41 response counts) is followed by seven sections,
// one per node table, in the order of state_sections: a start line, each
// node as its name line, its number line and, for hosts, its last URL line,
// and an end line.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "catalogue/catalogue.h"

// restore_run_data's results: 0, or the first fault found. The numbers are
// what "Unable to restore run data" prints, so they never change.
enum restore_code {
    restore_done = 0,
    restore_no_version_line = 1,  // also a state file that is not a regular file
    restore_log_time_line = 2,
    restore_totals_line = 3,
    restore_day_state_line = 4,   // today's new sites, the hour, the first and last day
    restore_day_lines = 5,
    restore_hour_lines = 6,
    restore_response_lines = 7,
    restore_month_hosts = 8,
    restore_day_hosts = 9,
    restore_urls = 10,
    restore_referrers = 11,
    restore_agents = 12,
    restore_search_strings = 13,
    restore_users = 14,
    restore_other_version = 99,
};

// One node as a section holds it. `a` and `b` are the entries and exits of
// a URL, the visits and last visit time of a host or user; `last_url` is a
// host's last page, "-" for none.
struct state_record {
    const char* name;
    int kind;
    unsigned long hits, files, a, b;
    double bytes;
    const char* last_url;
};

// The number line of a section's nodes.
enum state_numbers {
    numbers_full,       // "%d %lu %lu %.0f %lu %lu": kind, hits, files, bytes, a, b
    numbers_kind_hits,  // "%d %lu"
    numbers_hits,       // "%lu"
};

// A section of the state file and the node table behind it: what the writer
// writes, what the reader requires, and how a node is read out of its table
// and put back.
struct state_section {
    const char* start;     // start line, as written
    size_t compared;       // its leading characters that the reader requires
    const char* end;       // end line, as written
    restore_code code;     // the reader's result for a fault in the section
    size_t name_limit;     // a name line is cut to this many characters
    state_numbers numbers;
    bool last_url;         // a last URL line follows the number line
    const uint32_t* only_if;  // nodes are written only when this count is not 0
    console_message_id not_added;  // printed with the name when a node cannot be put back
    // The first node of a bucket's chain; the node's values and the next node.
    const void* (*chain)(int bucket);
    const void* (*take)(const void* node, state_record* record);
    // Puts a node back through the table's tally function; non-zero when it
    // could not (out of memory).
    int (*put_back)(char* name, const state_record& record, uint32_t* counter);
};

enum { state_section_count = 7 };
extern const state_section state_sections[state_section_count];

// Writes the state to a temporary beside the file named by IncrementalName;
// 0 when it was written whole, 1 when it could not be (the temporary is
// then gone). The temporary replaces the file only at commit_run_data, so a
// failed or abandoned save never touches the previous state.
int save_run_data();
// Renames the saved temporary over the state file; 0 when it took its
// place, 1 when not (reported) or when nothing was saved.
int commit_run_data();
// Removes the saved temporary, if any; the previous state file stays.
void abandon_run_data();

// Reads the state file back into the cleared counters and tables and sets
// skip_old_records. restore_done on success or when there is no state file;
// otherwise the restore_code of the first fault.
int restore_run_data();

// The body of the state file, head and seven sections, to an open stream;
// 0 when every write succeeded, 1 at the first failed write.
int write_run_data(FILE* out);

// Reads a state file body from an open stream; the same codes as
// restore_run_data, without the console messages and the file handling.
int read_run_data(FILE* in);
