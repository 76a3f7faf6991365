/*
 * Keeps the totals of twelve months in month_history and moves them between memory and a text file
 * with one line per month. read_history clears the slots and hands the file's lines one at a time
 * to load_history_line, which checks a line as a whole before it stores anything in the month's
 * slot. write_history sends the filled slots through write_history_lines into an output_file and
 * then commits it. Both directions share one field order, so the sscanf and fprintf formats must
 * change together.
 */
#include "state/history.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/output_file.h"
#include "core/settings.h"

MonthHistory month_history;

static int invalid_record(long month)
{
    // The message prints an int, so a month beyond that range is clamped to the nearest limit
    // instead of being cut to unrelated digits.
    int m = month < INT_MIN ? INT_MIN : month > INT_MAX ? INT_MAX : static_cast<int>(month);
    if (settings.verbosity)
        fprintf(stderr, "%s (mth=%d)\n", msg(msg_error_ignoring_invalid_history_record), m);
    return 1;
}

int load_history_line(const char* line)
{
    // Text that does not begin with a number gives 0, so a blank line is refused just as month 13
    // is.
    long m = strtol(line, nullptr, 10);
    if (m < 1 || m > 12) return invalid_record(m);
    long month = 0, year = 0, first_day = 0, last_day = 0;
    unsigned long hits = 0, files = 0, sites = 0, pages = 0, visits = 0;
    double kbytes = 0;
    // n counts the converted fields: "3 2024 500" gives 3, so slot 2 takes its month, year and
    // hits and keeps its other seven values. Variables that were not reached stay 0 and pass the
    // range tests.
    int n = sscanf(line, "%ld %ld %lu %lu %lu %lf %ld %ld %lu %lu", &month, &year, &hits, &files,
                   &sites, &kbytes, &first_day, &last_day, &pages, &visits);
    // A number that is not finite or does not fit its field (a counter of 32
    // bits, where a negative number reads as a huge one) spoils the record.
    const long ints[] = {year, first_day, last_day};
    for (long v : ints)
        if (v < INT_MIN || v > INT_MAX) return invalid_record(m);
    const unsigned long counters[] = {hits, files, sites, pages, visits};
    for (unsigned long v : counters)
        if (v > UINT32_MAX) return invalid_record(m);
    if (!std::isfinite(kbytes)) return invalid_record(m);

    // Only the fields that converted replace what the slot holds.
    MonthHistory& h = month_history;
    int i = m - 1;
    if (n >= 1) h.month[i] = static_cast<int>(month);
    if (n >= 2) h.year[i] = static_cast<int>(year);
    if (n >= 3) h.hits[i] = static_cast<uint32_t>(hits);
    if (n >= 4) h.files[i] = static_cast<uint32_t>(files);
    if (n >= 5) h.sites[i] = static_cast<uint32_t>(sites);
    if (n >= 6) h.kbytes[i] = kbytes;
    if (n >= 7) h.first_day[i] = static_cast<int>(first_day);
    if (n >= 8) h.last_day[i] = static_cast<int>(last_day);
    if (n >= 9) h.pages[i] = static_cast<uint32_t>(pages);
    if (n >= 10) h.visits[i] = static_cast<uint32_t>(visits);
    // The older eight-field form has no pages and visits.
    if (n == 8) h.pages[i] = h.visits[i] = 0;
    return 0;
}

int read_history()
{
    // Cleared before the file is opened, so a refused or missing file leaves empty slots.
    month_history = MonthHistory{};

    int refused;
    FILE* in = open_input_file(settings.history_name, &refused);
    if (refused) return 1;
    if (!in) {
        if (settings.verbosity == 2) printf("%s\n", msg(msg_history_file_not_found));
        return 0;
    }
    if (settings.verbosity == 2)
        printf("%s %s\n", msg(msg_reading_history_file), settings.history_name);

    // The result of each line is ignored: a bad line is skipped and reading goes on. When a month
    // occurs twice, the later line overwrites the fields it holds.
    static char buffer[10240];
    while (fgets(buffer, sizeof buffer, in)) load_history_line(buffer);
    fclose(in);
    return 0;
}

int write_history_lines(FILE* out)
{
    const MonthHistory& h = month_history;
    for (int i = 0; i < 12; i++) {
        // A filled slot with no hits is left out too, so that month is gone from the file once it
        // is rewritten.
        if (h.month[i] == 0 || h.hits[i] == 0) continue;
        // Kilobytes are rounded to a whole number: 1536.7 is saved as 1537.
        if (fprintf(out, "%d %d %lu %lu %lu %.0f %d %d %lu %lu\n", h.month[i], h.year[i],
                    static_cast<unsigned long>(h.hits[i]), static_cast<unsigned long>(h.files[i]),
                    static_cast<unsigned long>(h.sites[i]), h.kbytes[i], h.first_day[i],
                    h.last_day[i], static_cast<unsigned long>(h.pages[i]),
                    static_cast<unsigned long>(h.visits[i])) < 0)
            return 1;
    }
    return 0;
}

int write_history()
{
    const char* name = settings.history_name;
    output_file out;
    if (open_output_file(&out, name, 1) != 0) {
        if (settings.verbosity)
            fprintf(stderr, "%s %s\n", msg(msg_error_unable_to_write_history_file), name);
        return 1;
    }
    if (settings.verbosity == 2) printf("%s\n", msg(msg_saving_history_information));

    out.failed = write_history_lines(out.stream);
    if (commit_output_file(&out) != 0) {
        if (settings.verbosity)
            fprintf(stderr, "%s %s\n", msg(msg_error_unable_to_write_history_file), name);
        return 1;
    }
    return 0;
}
