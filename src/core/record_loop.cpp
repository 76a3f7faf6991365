/*
 * Turns log lines into counted records in two steps and keeps the clock that decides when an hour,
 * day or month ends. parse_record checks one line and leaves its date, texts and index keys in a
 * parsed_record; count_record then takes that record, moves the clock on and hands it to the
 * tallies. The parse step writes only to its own work space and the buffers it is given, and reads
 * settings, the DNS state and core.epoch_day, so these must be in place beforehand and stay put
 * while it runs. count_record changes core and the node tables, and so must see the records in log
 * order.
 */
#include "core/record_loop.h"

#include <arpa/inet.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/cleanup.h"
#include "core/console_notes.h"
#include "core/lists.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/pipeline.h"
#include "core/record_tally.h"
#include "core/settings.h"
#include "dns/dns_cache.h"

CoreState core;
CoreHooks core_hooks;

void reset_core_state() { memset(&core, 0, sizeof core); }

// Only differences between two results carry meaning. The term (year + 4) / 4 already counts the
// current year's leap day, so January and February of a leap year take it off again: 29 February
// 2000 adds 29 + 31 - 1 = 59 and 1 March adds 1 + 59 = 60, one day apart. The month must be 1 to
// 12, as it indexes the table.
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
    // An empty text has no dot and returns here, before text[n - 1] is read. A text without a dot,
    // or with its only dot in front, counts as a page.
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
    // Stopping at 1 keeps the unsigned index from wrapping and leaves a leading dot uncounted.
    for (size_t i = n - 1; i >= 1; i--) {
        if (host[i] == '.' && ++dots == settings.group_domains + 1) return host + i + 1;
    }
    return host;
}

// Leaves the run-wide record counters and the log clock alone, since both carry on across a month
// change.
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
    // The slot array may not be allocated: reset_core_state leaves the pointer null.
    if (settings.top_countries && core.top_country_slots)
        for (int i = 0; i < settings.top_countries; i++) core.top_country_slots[i] = nullptr;
}

// ---------------------------------------------------------------------------
// Parse stage

void init_parse_space(parse_space* space)
{
    space->record = static_cast<log_record*>(calloc(1, sizeof(log_record)));
    space->line = static_cast<char*>(malloc(line_buffer_size + 1));
    space->line_copy = static_cast<char*>(malloc(line_buffer_size + 1));
    if (!space->record || !space->line || !space->line_copy) {
        fputs("out of memory\n", stderr);
        exit(1);
    }
}

// The pointers end up null, so a second call does nothing.
void free_parse_space(parse_space* space)
{
    free(space->record);
    free(space->line);
    free(space->line_copy);
    *space = parse_space{};
}

// An oversized line: the message, under Debug with the piece read and the
// pieces dropped after it.
static void report_oversized_line(const char* piece, const char* const* dropped,
                                  size_t dropped_count, console_notes* notes)
{
    if (settings.verbosity < 1) return;
    note_string(notes, stderr, msg(msg_error_skipping_oversized_log_record));
    if (!settings.debug) {
        note_text(notes, stderr, "\n", 1);
        return;
    }
    note_text(notes, stderr, ":\n", 2);
    note_string(notes, stderr, piece);
    for (size_t i = 0; i < dropped_count; i++) note_string(notes, stderr, dropped[i]);
    note_text(notes, stderr, "\n", 1);
}

// Chooses between ignored and bad for a line the parser rejected. Only the first line can be a
// header; line_copy is filled for that line and under Debug, the two cases in which it is read
// here.
static uint8_t report_bad_line(const parse_space* space, uint32_t line_number,
                               console_notes* notes)
{
    if (line_number == 1 && strncmp(space->line_copy, "format=", 7) == 0) {
        if (settings.verbosity == 2)
            note_printf(notes, stdout, "%s\n", msg(msg_skipping_netscape_header_record));
        return outcome_ignored;
    }
    if (settings.verbosity >= 1) {
        note_printf(notes, stderr, "%s (%lu)", msg(msg_skipping_bad_record),
                    static_cast<unsigned long>(line_number));
        if (settings.debug)
            note_printf(notes, stderr, ":\n%s\n", space->line_copy);
        else
            note_text(notes, stderr, "\n", 1);
    }
    return outcome_bad;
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
        // Tested before multiplying, so the signed value never overflows. Once set, the flag stays
        // and further digits are only stepped over.
        if (value > (LLONG_MAX - digit) / 10)
            overflow = true;
        else if (!overflow)
            value = value * 10 + digit;
    }
    // The narrowing keeps the low bits: with a 64-bit long and a 32-bit int, 4294967297 becomes 1,
    // and a positive overflow becomes -1.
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
        // A short field such as "7/" stops here at the slash and is read again by date_number,
        // giving 7.
        if (!is_digit_char(p[i])) return date_number(p);
        value = value * 10 + (p[i] - '0');
    }
    // One digit too many means the field is longer than expected; "123" at width 2 yields 123, not
    // 12, so the caller's range check sees the real number.
    return is_digit_char(p[width]) ? date_number(p) : value;
}

// Checks the bracketed time stamp and reads its fields; 0 for a bad date.
static int check_record_date(char* date, record_date* d)
{
    static const char months[12][4] = {"jan", "feb", "mar", "apr", "may", "jun",
                                       "jul", "aug", "sep", "oct", "nov", "dec"};
    // Lower-cases the month in place so that one strncmp per name is enough. For
    // "[07/Mar/2021:14:05:09" the fixed positions below give day 7, month 3, year 2021 and time
    // 14:05:09.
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
    // An hour past 23 is counted as hour 0 and does not reject the record; a negative hour is
    // refused further down.
    if (d->hour > 23) d->hour = 0;
    if (d->month == 0 || d->minute > 59 || d->second > 59 || d->year <= 1989) return 0;
    // Day and hour index the per-day and per-hour arrays; the year bound keeps
    // the day count inside int.
    if (d->day < 1 || d->day > 31 || d->hour < 0 || d->year > 9999) return 0;
    return 1;
}

// The date is printed with its month already in small letters, as check_record_date left it; the
// Debug copy shows the line as read.
static void report_bad_date(const parse_space* space, uint32_t line_number, console_notes* notes)
{
    if (settings.verbosity >= 1) {
        note_printf(notes, stderr, "%s: %s [%lu]", msg(msg_error_skipping_record_bad_date),
                    space->record->date, static_cast<unsigned long>(line_number));
        if (settings.debug)
            note_printf(notes, stderr, ":\n%s\n", space->line_copy);
        else
            note_text(notes, stderr, "\n", 1);
    }
}

void normalise_host(char* host)
{
    char* p = host;
    for (; *p; p++) {
        char c = *p;
        // The test below looks at the lowered letter, so capitals do not end the host:
        // "Web-1.Example.com:80" becomes "web-1.example.com".
        if (c >= 'A' && c <= 'Z') *p = c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-')) break;
    }
    *p = '\0';
    // Writes eight bytes however short the text was, so the buffer must have that room.
    if (!host[0]) strcpy(host, "Unknown");
}

// Copies a text into the text area with at least `room` bytes for it; the
// key is worked out when `keyed` (the text as tallied: `as`).
static record_text place_text(char** area, const char* text, size_t room, bool keyed,
                              const char* as = nullptr)
{
    size_t n = strlen(text);
    record_text t;
    t.text = *area;
    memcpy(t.text, text, n + 1);
    *area += (n + 1 > room ? n + 1 : room);
    // An unkeyed text gets length 0. With `as`, the key belongs to a different text from the one
    // stored.
    t.key = keyed ? key_of(as ? as : t.text) : text_key{0, 0, -1};
    return t;
}

// The fields set first are valid for every outcome; the date, time and texts are filled only for
// outcome_dated. The early returns leave *text_area where it was, so a rejected line takes no room
// there.
void parse_record(parse_space* space, const char* piece, size_t length, uint32_t line_number,
                  const char* const* dropped, size_t dropped_count, parsed_record* out,
                  char** text_area, console_notes* notes)
{
    out->line_number = line_number;
    out->notes_from = mark_notes(notes);
    out->search = nullptr;
    out->search_start = -1;
    out->lane_in_order = 0;
    out->counted = 0;
    // A piece this long has filled the read buffer, so the line is taken as oversized. Shorter
    // ones fit space->line with their terminator.
    if (length >= line_buffer_size - 1) {
        report_oversized_line(piece, dropped, dropped_count, notes);
        out->outcome = outcome_bad;
        out->notes_clean = out->notes_to = mark_notes(notes);
        return;
    }
    char* line = space->line;
    memcpy(line, piece, length);
    line[length] = '\0';
    // The copy is read only for the header check of the first line and by
    // the Debug messages that print a bad line as it was read.
    if (settings.debug || line_number == 1) memcpy(space->line_copy, line, length + 1);

    log_record* r = space->record;
    r->line_number = line_number;
    r->notes = notes;
    record_date d;
    if (!parse_log_line(line, r)) {
        out->outcome = report_bad_line(space, line_number, notes);
    } else if (!check_record_date(r->date, &d)) {
        report_bad_date(space, line_number, notes);
        out->outcome = outcome_bad;
    } else {
        out->outcome = outcome_dated;
    }
    // Splits the notes in two: those up to here are printed for any outcome, those from the
    // clean-up only once count_record has accepted the record's time. For a rejected line the
    // second range is empty.
    out->notes_clean = mark_notes(notes);
    if (out->outcome != outcome_dated) {
        out->notes_to = out->notes_clean;
        return;
    }
    out->date = d;
    // Two days after core.epoch_day at 01:02:03 this gives 172800 + 3723 = 176523.
    out->time = static_cast<uint32_t>(day_number(d.day, d.month, d.year) - core.epoch_day) * 86400u +
                static_cast<uint32_t>(d.hour) * 3600u + static_cast<uint32_t>(d.minute) * 60u +
                static_cast<uint32_t>(d.second);
    out->status = r->status;
    out->bytes = r->bytes;

    clean_record_fields(r);
    out->notes_to = mark_notes(notes);
    // Such a host stays as read and unkeyed, because count_record replaces it with what the cache
    // gives and only then normalises and keys it.
    out->resolve = dns_state.dns_cache_db && inet_addr(r->host) != INADDR_NONE;
    if (!out->resolve) normalise_host(r->host);
    out->page = static_cast<uint8_t>(is_page_url(r->url));

    // Each text as the tallies will take it; a host still to be resolved
    // gets the room of a host field and its key later.
    char* area = *text_area;
    out->host = place_text(&area, r->host, host_size, !out->resolve);
    out->url = place_text(&area, r->url, 0, true);
    bool referrer_counted = settings.top_referrers && r->referrer[0];
    // A referrer starting with "-" is stored as read but keyed as direct_request, and at least
    // direct_request_size bytes are set aside for it.
    const char* referrer_as = r->referrer[0] == '-' ? direct_request : r->referrer;
    out->referrer = place_text(&area, r->referrer, direct_request_size, referrer_counted,
                               referrer_as);
    // Agents and users that are empty or start with "-" get no key.
    out->agent = place_text(&area, r->agent, 0, settings.top_agents && r->agent[0] && r->agent[0] != '-');
    out->user = place_text(&area, r->user, 0, r->user[0] && r->user[0] != '-');
    if (out->page && settings.top_search) {
        // The engine list sees the referrer as the referrer tally has left it.
        char text[search_tail_size];
        // A negative start means no search string was found, and out->search stays null.
        int start = find_search_string(referrer_counted ? referrer_as : r->referrer,
                                       r->search_tail, text, static_cast<int>(sizeof text));
        if (start >= 0) {
            out->search = place_text(&area, text, 0, false).text;
            out->search_start = start;
            // A string over the limit is cut with a warning.
            out->lane_in_order = strlen(text + start) > search_limit;
        }
    }
    *text_area = area;
}

// ---------------------------------------------------------------------------
// In-order stage

static void set_log_time_fields(const record_date& d)
{
    core.log_year = d.year;
    core.log_month = d.month;
    core.log_day = d.day;
    core.log_hour = d.hour;
    core.log_minute = d.minute;
    core.log_second = d.second;
}

// The log's clock as a record date: the previous record's date.
static record_date log_clock()
{
    return record_date{core.log_year, core.log_month,  core.log_day,
                       core.log_hour, core.log_minute, core.log_second};
}

// The open day's sites and visits into the month's day counters.
static void close_open_day()
{
    // Before the first dated record log_day is 0, which would index before the arrays; an empty
    // log therefore writes nothing.
    if (core.log_day >= 1 && core.log_day <= 31) {
        core.day_sites[core.log_day - 1] = core.today_new_sites;
        core.day_visits[core.log_day - 1] = sum_visits(&tables.day_host_table);
    }
}

// Changes of hour, day and month, before the record is filtered.
static void advance_clock(const record_date& d)
{
    // Month 0 marks a clock not yet set. Copying the whole date makes the comparisons below see no
    // change for the first record.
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
        // Must come before the table is cleared and log_day moves on: it sums visits from that
        // table and files them under the old day.
        close_open_day();
        core.today_new_sites = 0;
        clear_hnodes(&tables.day_host_table);
        core.log_day = d.day;
    }
    if (d.month != core.log_month) {
        // The lane may still be counting earlier records, so it is completed before finish_month
        // reads the tables and start_new_month empties them.
        if (core_hooks.settle_tallies) core_hooks.settle_tallies();
        // previous_time is the log time before this record, so the month is closed at its own last
        // time and not at the new month's.
        if (core_hooks.finish_month) core_hooks.finish_month(core.previous_time);
        start_new_month();
        core.log_month = d.month;
        core.log_year = d.year;
        // start_new_month has set both days to 1; the month really begins at this record's day.
        core.first_day = d.day;
        core.last_day = d.day;
    }
}

static bool is_ignored(const parsed_record* r)
{
    const Settings& s = settings;
    const char *host = r->host.text, *url = r->url.text, *referrer = r->referrer.text;
    const char *agent = r->agent.text, *user = r->user.text;
    // The Include lists are asked first, so one match there keeps a record that an Ignore list
    // would drop.
    if (match_nlist(s.include_site, host) || match_nlist(s.include_url, url) ||
        match_nlist(s.include_referrer, referrer) || match_nlist(s.include_agent, agent) ||
        match_nlist(s.include_user, user))
        return false;
    return match_nlist(s.ignore_site, host) || match_nlist(s.ignore_url, url) ||
           match_nlist(s.ignore_agent, agent) || match_nlist(s.ignore_referrer, referrer) ||
           match_nlist(s.ignore_user, user);
}

void count_record(parsed_record* r, const console_notes* notes, bool lane_later)
{
    // Assigned, not added: line numbers arrive in order, so the latest one is the number of lines
    // so far.
    core.total_records = r->line_number;
    if (notes) print_notes(notes, r->notes_from, r->notes_clean);
    if (r->outcome != outcome_dated) {
        if (r->outcome == outcome_ignored)
            core.ignored_records++;
        else
            core.bad_records++;
        return;
    }
    record_date d = r->date;
    core.valid_record_seen = 1;
    core.previous_time = core.log_time;
    core.record_time = r->time;

    // Drops records up to and including the time already reached. The first later one switches the
    // test off for the rest of the run.
    if (core.skip_old_records) {
        if (core.record_time <= core.log_time) {
            core.ignored_records++;
            return;
        }
        core.skip_old_records = 0;
        // The month is dropped without calling finish_month, and the clock is set here so that
        // advance_clock does not see a month change and report it.
        if (d.month != core.log_month) {
            if (core_hooks.settle_tallies) core_hooks.settle_tallies();
            start_new_month();
            set_log_time_fields(d);
            core.log_time = core.record_time;
            core.first_day = core.last_day = d.day;
        }
    }
    // Compares whole hours. After 10:05, a record of 09:59 falls in hour 9 and is counted at
    // 10:05, while one of 10:01 shares hour 10 and keeps its own time, moving log_time slightly
    // back.
    if (core.record_time / 3600 < core.log_time / 3600) {
        d = log_clock();  // an hour back in time counts at the previous record's date
        core.record_time = core.log_time;
    }
    core.log_time = core.record_time;

    if (notes) print_notes(notes, r->notes_clean, r->notes_to);
    // Runs before the filter, so even a record that is then ignored can close an hour, day or
    // month.
    advance_clock(d);
    if (r->resolve) {
        resolve_from_cache(r->host.text);
        normalise_host(r->host.text);
        // The key must follow the final text, and is_ignored below must see the resolved name as
        // well.
        r->host.key = key_of(r->host.text);
    }
    if (is_ignored(r)) {
        core.ignored_records++;
        return;
    }
    core.response_counts[response_index(r->status)]++;
    r->tally_time = core.record_time;
    if (lane_later) {
        tally_main_part(r, d);
        // Marks that the lane part is still to be counted; records dropped above keep the 0 from
        // parse_record.
        r->counted = 1;
    } else {
        tally_record(r, d);
    }
}

void complete_open_day()
{
    // Sums are assigned and no counter is cleared, so a repeated call gives the same result.
    close_open_day();
    core.month_visits = sum_visits(&tables.month_host_table);
    // advance_clock compares an hour's hits with the maximum only when the hour changes, so the
    // last hour is compared here.
    if (core.hour_hit_count > core.max_hour_hits) core.max_hour_hits = core.hour_hit_count;
}

void run_record_loop() { run_pipeline(); }
