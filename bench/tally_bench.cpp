// tally_bench LOGFILE: feeds the hosts, URLs, users, referrers and agents of a
// combined log through the node tables the way the record loop does (day
// and month host tables, visits, day changes) and prints the rate.
// The log is read into memory first so that only splitting and tallying
// are timed.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/line_buffer.h"
#include "core/lists.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/record_loop.h"
#include "core/settings.h"

// The monotonic clock is not moved by changes to the system time, so the difference between two
// readings is elapsed time.
static double now_seconds()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Copies the next field ending at `stop` into out (at most size - 1 bytes)
// and returns the position after the stop character, or null.
// The line being fed, and the request its host and user tallies follow.
static log_record record;
static visit_request request = {record.url, {0, 0, -1}, -1, false, false, nullptr};

static char* take(char* p, char stop, char* out, size_t size)
{
    size_t n = 0;
    while (*p && *p != stop) {
        // An overlong field is cut, yet the input is still read up to the stop character, so the
        // next field starts in the right place.
        if (n + 1 < size) out[n++] = *p;
        p++;
    }
    out[n] = '\0';
    // Null means the line ended before the stop character; out is terminated in either case.
    return *p ? p + 1 : nullptr;
}

// Splits one combined-log line into the record; 0 for a line it cannot use.
static int split_line(char* line, int* day, int* month, uint32_t* time)
{
    // The record is reused from line to line and these two fields are optional, so a line without
    // them would otherwise keep the previous line's texts.
    record.referrer[0] = record.agent[0] = '\0';
    char skip[64], date[64], request_line[8192], status[16], bytes[32];
    char* p = take(line, ' ', record.host, sizeof record.host);
    if (p) p = take(p, ' ', skip, sizeof skip);
    if (p) p = take(p, ' ', record.user, sizeof record.user);
    if (p && *p == '[') p = take(p + 1, ']', date, sizeof date);
    else return 0;
    if (p && *p == ' ' && p[1] == '"')
        p = take(p + 2, '"', request_line, sizeof request_line);
    else
        return 0;
    if (p && *p == ' ') p = take(p + 1, ' ', status, sizeof status);
    if (p) p = take(p, ' ', bytes, sizeof bytes);
    if (p && *p == '"') p = take(p + 1, '"', record.referrer, sizeof record.referrer);
    if (p && *p == ' ' && p[1] == '"') take(p + 2, '"', record.agent, sizeof record.agent);
    // The request holds method, URL and protocol: "GET /a.html HTTP/1.0" leaves /a.html. A missing
    // protocol is accepted, a missing URL is not.
    char* url = strchr(request_line, ' ');
    if (!url) return 0;
    url++;
    char* end = strchr(url, ' ');
    if (end) *end = '\0';
    snprintf(record.url, 1024, "%s", url);
    record.status = atoi(status);
    record.bytes = static_cast<uint32_t>(strtoul(bytes, nullptr, 10));
    // What follows reads fixed positions: 01/Mar/2024:13:55:36 is 20 characters, with the month at
    // 3, year at 7, hour at 12, minute at 15 and second at 18.
    if (strlen(date) < 20) return 0;
    static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
    char name[4] = {date[3], date[4], date[5], 0};
    const char* m = strstr(months, name);
    if (!m) return 0;
    // Each name is three letters, so Apr at offset 9 gives 9 / 3 + 1 = 4.
    int mon = static_cast<int>(m - months) / 3 + 1;
    *month = mon;
    *day = atoi(date);
    // The zone after the seconds is not read, so the time is the log's own clock counted from
    // 1970.
    int year = atoi(date + 7);
    *time = static_cast<uint32_t>((day_number(*day, mon, year) - day_number(1, 1, 1970)) * 86400 +
                                  atoi(date + 12) * 3600 + atoi(date + 15) * 60 + atoi(date + 18));
    return 1;
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: tally_bench LOGFILE\n");
        return 2;
    }
    FILE* f = fopen(argv[1], "r");
    if (!f) {
        fprintf(stderr, "tally_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    reset_settings();
    reset_core_state();
    settings.verbosity = 0;
    for (const char* t : {"htm*", "php", "shtml", "cgi"}) append_nlist(t, &settings.page_type);

    // Each line needs its own copy because buf is reused; the copies are freed at the end. A line
    // longer than buf becomes several entries.
    std::vector<char*> lines;
    char buf[line_buffer_size];
    while (fgets(buf, sizeof buf, f)) lines.push_back(strdup(buf));
    fclose(f);

    // Splitting alone, to tell its share from the tallies'.
    double start = now_seconds();
    size_t split = 0;
    // split_line cuts only its own copies of the fields, so the lines stay intact for the second
    // pass, which splits them again.
    for (char* line : lines) {
        int day, month;
        uint32_t time;
        split += static_cast<size_t>(split_line(line, &day, &month, &time));
    }
    double split_time = now_seconds() - start;

    start = now_seconds();
    uint32_t month_urls = 0, month_users = 0, month_refs = 0, month_agents = 0;
    uint32_t month_sites = 0, day_sites = 0;
    int log_day = 0, log_month = 0;
    uint32_t previous_time = 0;
    size_t counted = 0;
    for (char* line : lines) {
        int day, month;
        uint32_t time;
        if (!split_line(line, &day, &month, &time)) continue;
        // log_day starts at 0, so the first record comes through here too. When day and month
        // change together, the day table is dealt with first.
        if (day != log_day) {
            sum_visits(&tables.day_host_table);
            clear_hnodes(&tables.day_host_table);
            log_day = day;
        }
        if (month != log_month) {
            if (log_month) {
                sum_visits(&tables.month_host_table);
                close_open_visits(previous_time);
                clear_all_tables();
            }
            log_month = month;
        }
        // Set only after the month check, so that close_open_visits gets the time of the old
        // month's last record.
        previous_time = time;
        counted++;
        set_visit_request(&request);
        double bytes = record.bytes;
        uint32_t file = record.status == 200 || record.status == 206;
        // URLs and users count only for 200, 206 and 304, while the host tables below take each
        // usable record, errors included.
        if (record.status == 200 || record.status == 304 || record.status == 206) {
            tally_unode(record.url, kind_plain, 1, bytes, &month_urls, 0, 0, &tables.url_table);
            tally_inode(record.user, kind_plain, 1, file, bytes, &month_users, 0, time,
                        &tables.user_table);
        }
        if (record.referrer[0])
            tally_rnode(record.referrer, kind_plain, 1, &month_refs, &tables.referrer_table);
        tally_hnode(record.host, kind_plain, 1, file, bytes, &day_sites, 0, time, "",
                    &tables.day_host_table);
        tally_hnode(record.host, kind_plain, 1, file, bytes, &month_sites, 0, time, "",
                    &tables.month_host_table);
        if (record.agent[0])
            tally_anode(record.agent, kind_plain, 1, &month_agents, &tables.agent_table);
    }
    double elapsed = now_seconds() - start;
    // Taken after the clock was read, so this sum is not part of the timing.
    uint32_t visits = sum_visits(&tables.month_host_table);
    // The second pass includes splitting, so the first pass's time is taken off: 2.0 s less 0.5 s
    // leaves 1.5 s. Timing noise could make the difference negative, hence the floor of 0.
    double tally_time = elapsed > split_time ? elapsed - split_time : 0.0;
    printf("tally_bench: %zu records in %.2f s, %.0f records/s (splitting %.2f s of it; "
           "tallies alone %.0f records/s)\n",
           counted, elapsed, elapsed > 0 ? static_cast<double>(counted) / elapsed : 0.0,
           split_time, tally_time > 0 ? static_cast<double>(split) / tally_time : 0.0);
    printf("tally_bench: %u sites, %u URLs, %u referrers, %u agents, %u users, %u visits\n",
           month_sites, month_urls, month_refs, month_agents, month_users, visits);
    for (char* line : lines) free(line);
    return 0;
}
