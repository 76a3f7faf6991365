#include "core/record_loop.h"

#include <arpa/inet.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/cleanup.h"
#include "core/lists.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "reports/month_report.h"

CoreState core;

void reset_core_state() { memset(&core, 0, sizeof core); }

int day_number(int day, int month, int year)
{
    static const int days_before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap_year = (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
    int leap = (leap_year && month <= 2) ? 1 : 0;
    return 365 * year + day + days_before[month - 1] + (year + 4) / 4 - year / 100 + year / 400 -
           leap + 5;
}

int is_page_url(const char* text)
{
    // One pass for the length; the last dot is then looked for from the end.
    size_t n = strlen(text);
    const char* dot = static_cast<const char*>(memrchr(text, '.', n));
    if (!dot || dot == text) return 1;
    if (text[n - 1] == '/') return 1;
    return match_nlist(settings.page_type, dot + 1) != nullptr;
}

const char* domain_suffix(const char* host)
{
    size_t n = strlen(host);
    if (n == 0) return host;
    if (host[n - 1] >= '0' && host[n - 1] <= '9') return nullptr;
    int dots = 0;
    for (size_t i = n - 1; i >= 1; i--) {
        if (host[i] == '.' && ++dots == settings.group_domains + 1) return host + i + 1;
    }
    return host;
}

void reset_month_counters()
{
    memset(core.response_counts, 0, sizeof core.response_counts);
    memset(core.day_hits, 0, sizeof core.day_hits);
    memset(core.day_files, 0, sizeof core.day_files);
    memset(core.day_pages, 0, sizeof core.day_pages);
    memset(core.day_sites, 0, sizeof core.day_sites);
    memset(core.day_visits, 0, sizeof core.day_visits);
    memset(core.day_bytes, 0, sizeof core.day_bytes);
    memset(core.hour_hits, 0, sizeof core.hour_hits);
    memset(core.hour_files, 0, sizeof core.hour_files);
    memset(core.hour_pages, 0, sizeof core.hour_pages);
    memset(core.hour_bytes, 0, sizeof core.hour_bytes);
    memset(core.country_counts, 0, sizeof core.country_counts);
    core.month_users = core.month_visits = core.month_pages = core.month_agents = 0;
    core.month_referrers = core.month_urls = core.month_sites = core.month_files = 0;
    core.month_hits = 0;
    core.month_bytes = 0;
    core.today_new_sites = 0;
    core.max_hour_hits = 0;
    core.last_day = 1;
    core.first_day = 1;
}

void clear_all_tables()
{
    clear_hnodes(&tables.day_host_table);
    clear_unodes(&tables.url_table);
    clear_hnodes(&tables.month_host_table);
    clear_rnodes(&tables.referrer_table);
    clear_anodes(&tables.agent_table);
    clear_snodes(&tables.search_table);
    clear_inodes(&tables.user_table);
}

void start_new_month()
{
    reset_month_counters();
    clear_all_tables();
    if (settings.top_countries && core.top_country_slots)
        for (int i = 0; i < settings.top_countries; i++) core.top_country_slots[i] = nullptr;
}

static char line_copy[line_buffer_size];

// Drops the rest of an oversized line: pieces are read until one ends with
// the newline or the log ends.
static void skip_oversized_line(const char* piece, size_t length)
{
    core.bad_records++;
    bool tell = settings.verbosity >= 1;
    if (tell) {
        fputs(msg(msg_error_skipping_oversized_log_record), stderr);
        if (settings.debug)
            fprintf(stderr, ":\n%s", piece);
        else
            fputs("\n", stderr);
    }
    bool ended = piece[length - 1] == '\n';
    size_t n;
    while (!ended && (piece = next_log_piece(&n))) {
        ended = n > 0 && piece[n - 1] == '\n';
        if (tell && settings.debug) fputs(piece, stderr);
    }
    if (tell && settings.debug) fputs("\n", stderr);
}

static void report_bad_line()
{
    if (core.total_records == 1 && strncmp(line_copy, "format=", 7) == 0) {
        if (settings.verbosity == 2) printf("%s\n", msg(msg_skipping_netscape_header_record));
        core.ignored_records++;
        return;
    }
    core.bad_records++;
    if (settings.verbosity >= 1) {
        fprintf(stderr, "%s (%lu)", msg(msg_skipping_bad_record),
                static_cast<unsigned long>(core.total_records));
        if (settings.debug)
            fprintf(stderr, ":\n%s\n", line_copy);
        else
            fputs("\n", stderr);
    }
}

// atoi of a number in the date field, without the library's locale and
// base handling: white space, a sign, digits; a value past the range of long
// is held at its end as strtol holds it, then narrowed to int as atoi does.
static int date_number(const char* p)
{
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    bool negative = false;
    if (*p == '-' || *p == '+') negative = *p++ == '-';
    long long value = 0;
    bool overflow = false;
    for (; *p >= '0' && *p <= '9'; p++) {
        int digit = *p - '0';
        if (value > (LLONG_MAX - digit) / 10)
            overflow = true;
        else if (!overflow)
            value = value * 10 + digit;
    }
    long result = overflow ? (negative ? LONG_MIN : LONG_MAX) : static_cast<long>(negative ? -value : value);
    return static_cast<int>(result);
}

static inline bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// date_number of a field that is usually exactly `width` digits (then read
// directly), else of whatever stands there.
static inline int date_field(const char* p, int width)
{
    int value = 0;
    for (int i = 0; i < width; i++) {
        if (!is_digit_char(p[i])) return date_number(p);
        value = value * 10 + (p[i] - '0');
    }
    return is_digit_char(p[width]) ? date_number(p) : value;
}

struct record_date {
    int year, month, day, hour, minute, second;
};

// Checks the bracketed time stamp and reads its fields; 0 for a bad date.
static int check_record_date(record_date* d)
{
    static const char months[12][4] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    char* date = record.date;
    for (int i = 4; i <= 6; i++)
        if (date[i] >= 'A' && date[i] <= 'Z') date[i] = static_cast<char>(date[i] - 'A' + 'a');
    d->month = 0;
    for (int m = 0; m < 12; m++)
        if (strncmp(date + 4, months[m], 3) == 0) {
            d->month = m + 1;
            break;
        }
    // The date field is a zero-filled fixed array, so reading at these fixed
    // positions stays inside it whatever its length.
    d->day = date_field(date + 1, 2);
    d->year = date_field(date + 8, 4);
    d->hour = date_field(date + 13, 2);
    d->minute = date_field(date + 16, 2);
    d->second = date_field(date + 19, 2);
    if (d->hour > 23) d->hour = 0;
    if (d->month == 0 || d->minute > 59 || d->second > 59 || d->year <= 1989) return 0;
    // Day and hour index the per-day and per-hour arrays; the year bound keeps
    // the day count inside int.
    if (d->day < 1 || d->day > 31 || d->hour < 0 || d->year > 9999) return 0;
    return 1;
}

static void report_bad_date()
{
    core.bad_records++;
    if (settings.verbosity >= 1) {
        fprintf(stderr, "%s: %s [%lu]", msg(msg_error_skipping_record_bad_date), record.date,
                static_cast<unsigned long>(core.total_records));
        if (settings.debug)
            fprintf(stderr, ":\n%s\n", line_copy);
        else
            fputs("\n", stderr);
    }
}

static void set_log_time_fields(const record_date& d)
{
    core.log_year = d.year;
    core.log_month = d.month;
    core.log_day = d.day;
    core.log_hour = d.hour;
    core.log_minute = d.minute;
    core.log_second = d.second;
}

// Changes of hour, day and month, before the record is filtered.
static void advance_clock(const record_date& d)
{
    if (core.log_month == 0) {
        set_log_time_fields(d);
        core.first_day = d.day;
    }
    if (d.day > core.last_day) core.last_day = d.day;
    core.log_second = d.second;
    core.log_minute = d.minute;
    if (d.hour != core.log_hour) {
        if (core.hour_hit_count > core.max_hour_hits) core.max_hour_hits = core.hour_hit_count;
        core.hour_hit_count = 0;
        core.log_hour = d.hour;
    }
    if (d.day != core.log_day) {
        if (core.log_day >= 1 && core.log_day <= 31) {
            core.day_sites[core.log_day - 1] = core.today_new_sites;
            core.day_visits[core.log_day - 1] = sum_visits(&tables.day_host_table);
        }
        core.today_new_sites = 0;
        clear_hnodes(&tables.day_host_table);
        core.log_day = d.day;
    }
    if (d.month != core.log_month) {
        core.month_visits = sum_visits(&tables.month_host_table);
        close_open_visits(core.previous_time);
        emit_month_report();
        start_new_month();
        core.log_month = d.month;
        core.log_year = d.year;
        core.first_day = d.day;
        core.last_day = d.day;
    }
}

static void normalise_host()
{
    if (dns_state.dns_cache_db && inet_addr(record.host) != INADDR_NONE)
        resolve_from_cache(&record);
    char* p = record.host;
    for (; *p; p++) {
        char c = *p;
        if (c >= 'A' && c <= 'Z') *p = c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) break;
    }
    *p = '\0';
    if (!record.host[0]) strcpy(record.host, "Unknown");
}

static bool is_ignored()
{
    const Settings& s = settings;
    if (match_nlist(s.include_site, record.host) || match_nlist(s.include_url, record.url) ||
        match_nlist(s.include_referrer, record.referrer) ||
        match_nlist(s.include_agent, record.agent) || match_nlist(s.include_user, record.user))
        return false;
    return match_nlist(s.ignore_site, record.host) || match_nlist(s.ignore_url, record.url) ||
           match_nlist(s.ignore_agent, record.agent) ||
           match_nlist(s.ignore_referrer, record.referrer) ||
           match_nlist(s.ignore_user, record.user);
}

static void tally_failed(console_message_id message, const char* text)
{
    if (settings.verbosity >= 1) fprintf(stderr, "%s %s\n", msg(message), text);
}

// The record's hits, files, pages and bytes in the month, day and hour counters.
static void count_record(const record_date& d, int status, double bytes, int page)
{
    core.month_hits++;
    core.hour_hit_count++;
    core.day_hits[d.day - 1]++;
    core.hour_hits[d.hour]++;
    core.month_bytes += bytes;
    core.day_bytes[d.day - 1] += bytes;
    core.hour_bytes[d.hour] += bytes;
    if (status == 200) {
        core.month_files++;
        core.day_files[d.day - 1]++;
        core.hour_files[d.hour]++;
    }
    if (page) {
        core.month_pages++;
        core.day_pages[d.day - 1]++;
        core.hour_pages[d.hour]++;
    }
}

static void tally_record(const record_date& d)
{
    int status = record.status;
    double bytes = record.bytes;
    uint32_t file = (status == 200 || status == 206) ? 1 : 0;
    uint32_t t = core.record_time;
    int page = is_page_url(record.url);
    count_record(d, status, bytes, page);
    begin_record_tallies(page);

    if (status == 200 || status == 304 || status == 206) {
        if (tally_unode(record.url, kind_plain, 1, bytes, &core.month_urls, 0, 0, &tables.url_table))
            tally_failed(msg_error_adding_url_node_skipping, record.url);
        if (tally_inode(record.user, kind_plain, 1, file, bytes, &core.month_users, 0, t,
                        &tables.user_table))
            tally_failed(msg_error_adding_username_node_skipping, record.user);
    }
    if (settings.top_referrers && record.referrer[0])
        if (tally_rnode(record.referrer, kind_plain, 1, &core.month_referrers,
                        &tables.referrer_table))
            tally_failed(msg_error_adding_referrer_node_skipping, record.referrer);
    if (tally_hnode(record.host, kind_plain, 1, file, bytes, &core.today_new_sites, 0, t, "",
                    &tables.day_host_table))
        tally_failed(msg_error_adding_host_node_daily_skipping, record.host);
    if (tally_hnode(record.host, kind_plain, 1, file, bytes, &core.month_sites, 0, t, "",
                    &tables.month_host_table))
        tally_failed(msg_error_adding_host_node_monthly_skipping, record.host);
    if (settings.top_agents && record.agent[0])
        if (tally_anode(record.agent, kind_plain, 1, &core.month_agents, &tables.agent_table))
            tally_failed(msg_error_adding_user_agent_node_skipping, record.agent);

    if (page && settings.top_search) record_search_terms(record.search_tail);

    uint32_t group_file = status == 200 ? 1 : 0;
    char* name;
    if ((name = match_glist(settings.group_url, record.url)))
        if (tally_unode(name, kind_group, 1, bytes, &core.group_scratch, 0, 0, &tables.url_table))
            tally_failed(msg_error_adding_url_node_skipping, name);
    name = match_glist(settings.group_site, record.host);
    if (!name && settings.group_domains) name = const_cast<char*>(domain_suffix(record.host));
    if (name)
        if (tally_hnode(name, kind_group, 1, group_file, bytes, &core.group_scratch, 0, t, "",
                        &tables.month_host_table))
            tally_failed(msg_error_adding_host_node_monthly_skipping, name);
    if ((name = match_glist(settings.group_referrer, record.referrer)))
        if (tally_rnode(name, kind_group, 1, &core.group_scratch, &tables.referrer_table))
            tally_failed(msg_error_adding_referrer_node_skipping, name);
    if ((name = match_glist(settings.group_agent, record.agent)))
        if (tally_anode(name, kind_group, 1, &core.group_scratch, &tables.agent_table))
            tally_failed(msg_error_adding_user_agent_node_skipping, name);
    if ((name = match_glist(settings.group_user, record.user)))
        if (tally_inode(name, kind_group, 1, group_file, bytes, &core.group_scratch, 0, t,
                        &tables.user_table))
            tally_failed(msg_error_adding_username_node_skipping, name);
    end_record_tallies();
}

void process_log_line(char* line)
{
    // The copy is read only for the header check of the first line and by
    // the Debug messages that print a bad line as it was read.
    if (settings.debug || core.total_records == 1) memcpy(line_copy, line, strlen(line) + 1);
    if (!parse_log_line(line)) {
        report_bad_line();
        return;
    }
    record_date d;
    if (!check_record_date(&d)) {
        report_bad_date();
        return;
    }
    core.valid_record_seen = 1;
    core.previous_time = core.log_time;
    core.record_time =
        static_cast<uint32_t>(day_number(d.day, d.month, d.year) - core.epoch_day) * 86400u +
        static_cast<uint32_t>(d.hour) * 3600u + static_cast<uint32_t>(d.minute) * 60u +
        static_cast<uint32_t>(d.second);

    if (core.skip_old_records) {
        if (core.record_time <= core.log_time) {
            core.ignored_records++;
            return;
        }
        core.skip_old_records = 0;
        if (d.month != core.log_month) {
            start_new_month();
            set_log_time_fields(d);
            core.log_time = core.record_time;
            core.first_day = core.last_day = d.day;
        }
    }
    if (core.record_time / 3600 < core.log_time / 3600) {
        d.year = core.log_year;
        d.month = core.log_month;
        d.day = core.log_day;
        d.hour = core.log_hour;
        d.minute = core.log_minute;
        d.second = core.log_second;
        core.record_time = core.log_time;
    }
    core.log_time = core.record_time;

    clean_record_fields();
    // The index slots of the record's lookups are fetched while the rest of
    // the record is handled.
    prepare_record_texts();
    advance_clock(d);
    normalise_host();
    prepare_record_host();
    if (is_ignored()) {
        end_record_tallies();
        core.ignored_records++;
        return;
    }
    core.response_counts[response_index(record.status)]++;
    tally_record(d);
}

void run_record_loop()
{
    reset_log_reader();
    size_t length;  // bytes read: a NUL byte in the line does not shorten it
    while (char* line = next_log_piece(&length)) {
        core.total_records++;
        if (length >= line_buffer_size - 1) {
            skip_oversized_line(line, length);
            continue;
        }
        process_log_line(line);
    }
}
