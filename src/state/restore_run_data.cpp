// Reading the incremental state file back into the month's counters and
// node tables.
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/output_file.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "state/run_state.h"

enum { state_line_size = 10240 };

static char line[state_line_size];

// The next line into `line`; 0 at the end of the file.
static int next_line(FILE* in)
{
    return fgets(line, sizeof line, in) != nullptr;
}

static int begins_with(const char* text, const char* prefix, size_t count)
{
    return strncmp(text, prefix, count) == 0;
}

// A line cut short by the end of the file (no newline) is no end line.
static int is_end_line(const char* text)
{
    return begins_with(text, "# End Of Table ", 15) && strchr(text + 15, '\n');
}

static int starts_with_digit(const char* text)
{
    return text[0] >= '0' && text[0] <= '9';
}

// Whether `line` ends the section. A text from the log (an agent, a user
// name, a search string) may itself read "# End Of Table ..."; such a node
// is followed by its number line, while a real end line is followed by the
// next section's start line or the end of the file.
static int at_section_end(FILE* in)
{
    if (!is_end_line(line)) return 0;
    long here = ftell(in);
    static char after[state_line_size];
    int node_follows = fgets(after, sizeof after, in) && starts_with_digit(after);
    if (here < 0 || fseek(in, here, SEEK_SET) != 0) return 1;
    return !node_follows;
}

// The next line of a section: 1 for a node's name line, 0 for the section's
// end line, -1 when the file ends first. Every section is closed by its end
// line, so a file that ends inside one was cut short.
static int next_node_line(FILE* in)
{
    if (!next_line(in)) return -1;
    return at_section_end(in) ? 0 : 1;
}

// A counter read with %lu fits its 32 bits (a negative number reads as a
// huge one); an amount read with %lf is finite; a number read with %ld fits
// an int.
static bool fits_counter(unsigned long value) { return value <= UINT32_MAX; }

static bool counters_fit(const unsigned long* values, int count)
{
    for (int i = 0; i < count; i++)
        if (!fits_counter(values[i])) return false;
    return true;
}

static bool fits_int(long value) { return value >= INT_MIN && value <= INT_MAX; }

// Copies the line without its newline into `name`, cut to `limit`.
static void take_name(char* name, size_t limit)
{
    size_t length = strcspn(line, "\n");
    if (length > limit) length = limit;
    memcpy(name, line, length);
    name[length] = '\0';
}

static void tally_failed(console_message_id message, const char* name)
{
    if (settings.verbosity != 0) fprintf(stderr, "%s %s\n", msg(message), name);
}

// Fields of one node's number line; fields the line lacks stay 0.
struct node_numbers {
    long kind;
    unsigned long hits, files, a, b;  // a, b: entries/exits or visits/last_time
    double bytes;
};

// Reads and converts a node's number line (`format` reads the fields in the
// order of node_numbers); 0 when it was there, began with a digit, holds a
// valid kind (when it has one) and numbers that fit their fields.
static int read_numbers(FILE* in, const char* format, node_numbers* n)
{
    *n = node_numbers{};
    if (!next_line(in) || !starts_with_digit(line)) return 1;
    sscanf(line, format, &n->kind, &n->hits, &n->files, &n->bytes, &n->a, &n->b);
    // The kind is one of three; anything else is a damaged file.
    if (n->kind < kind_plain || n->kind > kind_group) return 1;
    const unsigned long counters[] = {n->hits, n->files, n->a, n->b};
    return !counters_fit(counters, 4) || !std::isfinite(n->bytes);
}

static int read_head(FILE* in)
{
    CoreState& c = core;

    if (!next_line(in)) return 1;
    char expected[64];
    snprintf(expected, sizeof expected, "# Tallyrook V%s    ", version);
    if (!begins_with(line, expected, 17)) return 99;

    if (!next_line(in)) return 2;
    long t[6] = {c.log_year, c.log_month, c.log_day, c.log_hour, c.log_minute, c.log_second};
    sscanf(line, "%ld %ld %ld %ld %ld %ld", &t[0], &t[1], &t[2], &t[3], &t[4], &t[5]);
    for (long value : t)
        if (!fits_int(value)) return 2;
    c.log_year = static_cast<int>(t[0]), c.log_month = static_cast<int>(t[1]);
    c.log_day = static_cast<int>(t[2]), c.log_hour = static_cast<int>(t[3]);
    c.log_minute = static_cast<int>(t[4]), c.log_second = static_cast<int>(t[5]);
    // The log time indexes the day and hour arrays and names the month: a
    // date the record loop would not accept marks a damaged file.
    if (c.log_month < 1 || c.log_month > 12 || c.log_day < 1 || c.log_day > 31 ||
        c.log_hour < 0 || c.log_hour > 23 || c.log_minute < 0 || c.log_minute > 59 ||
        c.log_second < 0 || c.log_second > 59 || c.log_year <= 1989 || c.log_year > 9999)
        return 2;
    c.log_time = static_cast<uint32_t>(day_number(c.log_day, c.log_month, c.log_year) -
                                       c.epoch_day) * 86400u +
                 static_cast<uint32_t>(c.log_hour) * 3600u +
                 static_cast<uint32_t>(c.log_minute) * 60u + static_cast<uint32_t>(c.log_second);

    if (!next_line(in)) return 3;
    unsigned long v[10] = {c.month_hits, c.month_files, c.month_sites, c.month_urls,
                           c.month_referrers, c.month_agents, c.month_pages, c.month_visits,
                           c.month_users, 0};
    sscanf(line, "%lu %lu %lu %lu %lu %lu %lf %lu %lu %lu", &v[0], &v[1], &v[2], &v[3], &v[4],
           &v[5], &c.month_bytes, &v[6], &v[7], &v[8]);
    if (!counters_fit(v, 9) || !std::isfinite(c.month_bytes)) return 3;
    c.month_hits = v[0], c.month_files = v[1], c.month_sites = v[2], c.month_urls = v[3];
    c.month_referrers = v[4], c.month_agents = v[5], c.month_pages = v[6];
    c.month_visits = v[7], c.month_users = v[8];

    if (!next_line(in)) return 4;
    v[0] = c.today_new_sites, v[1] = c.hour_hit_count, v[2] = c.max_hour_hits;
    long first = c.first_day, last = c.last_day;
    sscanf(line, "%lu %lu %lu %ld %ld", &v[0], &v[1], &v[2], &first, &last);
    if (!counters_fit(v, 3) || !fits_int(first) || !fits_int(last)) return 4;
    c.today_new_sites = v[0], c.hour_hit_count = v[1], c.max_hour_hits = v[2];
    c.first_day = static_cast<int>(first), c.last_day = static_cast<int>(last);
    if (c.first_day < 1 || c.first_day > 31 || c.last_day < 1 || c.last_day > 31) return 4;

    for (int i = 0; i < 31; i++) {
        if (!next_line(in)) return 5;
        v[0] = c.day_hits[i], v[1] = c.day_files[i], v[2] = c.day_sites[i];
        v[3] = c.day_pages[i], v[4] = c.day_visits[i];
        sscanf(line, "%lu %lu %lf %lu %lu %lu", &v[0], &v[1], &c.day_bytes[i], &v[2], &v[3],
               &v[4]);
        if (!counters_fit(v, 5) || !std::isfinite(c.day_bytes[i])) return 5;
        c.day_hits[i] = v[0], c.day_files[i] = v[1], c.day_sites[i] = v[2];
        c.day_pages[i] = v[3], c.day_visits[i] = v[4];
    }
    for (int i = 0; i < 24; i++) {
        if (!next_line(in)) return 6;
        v[0] = c.hour_hits[i], v[1] = c.hour_files[i], v[2] = c.hour_pages[i];
        sscanf(line, "%lu %lu %lf %lu", &v[0], &v[1], &c.hour_bytes[i], &v[2]);
        if (!counters_fit(v, 3) || !std::isfinite(c.hour_bytes[i])) return 6;
        c.hour_hits[i] = v[0], c.hour_files[i] = v[1], c.hour_pages[i] = v[2];
    }
    for (int i = 0; i < response_count; i++) {
        if (!next_line(in)) return 7;
        v[0] = c.response_counts[i];
        sscanf(line, "%lu", &v[0]);
        if (!fits_counter(v[0])) return 7;
        c.response_counts[i] = v[0];
    }
    return 0;
}

static int read_urls(FILE* in)
{
    // A file of the older form has 40 response counts: its last "count" line
    // is already the start of the URL section.
    if (begins_with(line, "# -urls- ", 9)) {
        core.response_counts[response_count - 1] = 0;
    } else if (!next_line(in) || !begins_with(line, "# -urls- ", 9)) {
        return 10;
    }
    static char name[state_line_size];
    uint32_t counter = 0;
    node_numbers n;
    int more;
    while ((more = next_node_line(in)) > 0) {
        take_name(name, url_limit);
        if (read_numbers(in, "%ld %lu %lu %lf %lu %lu", &n)) return 10;
        if (tally_unode(name, n.kind, n.hits, n.bytes, &counter, n.a, n.b, &tables.url_table))
            tally_failed(msg_error_adding_url_node_skipping, name);
    }
    return more < 0 ? 10 : 0;
}

static int read_hosts(FILE* in, host_table* table, int code, console_message_id message)
{
    if (!next_line(in) || !begins_with(line, "# -sites- ", 10)) return code;
    static char name[state_line_size];
    uint32_t counter = 0;
    node_numbers n;
    int more;
    while ((more = next_node_line(in)) > 0) {
        take_name(name, host_limit);
        if (read_numbers(in, "%ld %lu %lu %lf %lu %lu", &n)) return code;
        if (!next_line(in)) return code;
        const char* last_url = empty_url;
        if (line[0] != '-') {
            line[strcspn(line, "\n")] = '\0';
            last_url = lookup_url_string(line);
        }
        if (tally_hnode(name, n.kind, n.hits, n.files, n.bytes, &counter,
                        static_cast<uint32_t>(n.a) + 1, static_cast<uint32_t>(n.b), last_url,
                        table))
            tally_failed(message, name);
    }
    return more < 0 ? code : 0;
}

static int read_referrers(FILE* in)
{
    if (!next_line(in) || !begins_with(line, "# -referrers- ", 14)) return 11;
    static char name[state_line_size];
    uint32_t counter = 0;
    node_numbers n;
    int more;
    while ((more = next_node_line(in)) > 0) {
        take_name(name, referrer_limit);
        if (read_numbers(in, "%ld %lu", &n)) return 11;
        if (tally_rnode(name, n.kind, n.hits, &counter, &tables.referrer_table))
            tally_failed(msg_error_adding_referrer_node_skipping, name);
    }
    return more < 0 ? 11 : 0;
}

static int read_agents(FILE* in)
{
    if (!next_line(in) || !begins_with(line, "# -agents- ", 11)) return 12;
    static char name[state_line_size];
    uint32_t counter = 0;
    node_numbers n;
    int more;
    while ((more = next_node_line(in)) > 0) {
        take_name(name, agent_limit);
        if (read_numbers(in, "%ld %lu", &n)) return 12;
        if (tally_anode(name, n.kind, n.hits, &counter, &tables.agent_table))
            tally_failed(msg_error_adding_user_agent_node_skipping, name);
    }
    return more < 0 ? 12 : 0;
}

static int read_search_strings(FILE* in)
{
    if (!next_line(in) || !begins_with(line, "# -search string", 16)) return 13;
    static char name[state_line_size];
    int more;
    while ((more = next_node_line(in)) > 0) {
        // Longer than a search string may be: the tally function cuts it.
        take_name(name, 255);
        unsigned long hits = 0;
        if (!next_line(in) || !starts_with_digit(line)) return 13;
        sscanf(line, "%lu", &hits);
        if (!fits_counter(hits)) return 13;
        if (tally_snode(name, static_cast<uint32_t>(hits), &tables.search_table))
            tally_failed(msg_error_adding_search_string_node, name);
    }
    return more < 0 ? 13 : 0;
}

static int read_users(FILE* in)
{
    if (!next_line(in) || !begins_with(line, "# -usernames- ", 10)) return 14;
    static char name[state_line_size];
    uint32_t counter = 0;
    node_numbers n;
    int more;
    while ((more = next_node_line(in)) > 0) {
        take_name(name, user_limit);
        if (read_numbers(in, "%ld %lu %lu %lf %lu %lu", &n)) return 14;
        if (tally_inode(name, n.kind, n.hits, n.files, n.bytes, &counter,
                        static_cast<uint32_t>(n.a) + 1, static_cast<uint32_t>(n.b),
                        &tables.user_table))
            tally_failed(msg_error_adding_username_node_skipping, name);
    }
    return more < 0 ? 14 : 0;
}

int read_run_data(FILE* in)
{
    int code = read_head(in);
    if (!code) code = read_urls(in);
    if (!code)
        code = read_hosts(in, &tables.month_host_table, 8,
                          msg_error_adding_host_node_monthly_skipping);
    if (!code)
        code = read_hosts(in, &tables.day_host_table, 9, msg_error_adding_host_node_daily_skipping);
    if (!code) code = read_referrers(in);
    if (!code) code = read_agents(in);
    if (!code) code = read_search_strings(in);
    if (!code) code = read_users(in);
    return code;
}

int restore_run_data()
{
    const char* name = settings.incremental_name;
    int refused;
    FILE* in = open_input_file(name, &refused);
    if (refused) return 1;  // nothing can be read from it
    if (!in) {
        if (settings.verbosity == 2) printf("%s\n", msg(msg_previous_run_data_not_found));
        return 0;
    }
    if (settings.verbosity == 2) printf("%s %s\n", msg(msg_reading_previous_run_data), name);
    int code = read_run_data(in);
    fclose(in);
    if (code == 0) core.skip_old_records = 1;
    return code;
}
