// Writing the incremental state file.
#include <cstdarg>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "core/line_buffer.h"
#include "core/node_tables.h"
#include "core/output_file.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "state/run_state.h"

typedef unsigned long ul;

// Formats one line, or one node's group of lines, and writes it with one
// write; 0 when it went out whole, 1 otherwise (a group that does not fit
// the buffer counts as a failed write rather than being cut).
__attribute__((format(printf, 2, 3))) static int put_formatted(FILE* out, const char* format, ...)
{
    static char buffer[line_buffer_size];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) return 1;
    return fwrite(buffer, 1, static_cast<size_t>(length), out) == static_cast<size_t>(length) ? 0 : 1;
}

static int put_text(FILE* out, const char* text)
{
    return fputs(text, out) < 0 ? 1 : 0;
}

static int write_head(FILE* out)
{
    const CoreState& c = core;
    if (put_formatted(out, "# Tallyrook V%s-%s Incremental Data - %02d/%02d/%04d %02d:%02d:%02d\n",
                      version, revision, c.log_month, c.log_day, c.log_year, c.log_hour,
                      c.log_minute, c.log_second))
        return 1;
    if (put_formatted(out, "%d %d %d %d %d %d\n", c.log_year, c.log_month, c.log_day, c.log_hour,
                      c.log_minute, c.log_second))
        return 1;
    if (put_formatted(out, "%lu %lu %lu %lu %lu %lu %.0f %lu %lu %lu\n", ul(c.month_hits),
                      ul(c.month_files), ul(c.month_sites), ul(c.month_urls),
                      ul(c.month_referrers), ul(c.month_agents), c.month_bytes, ul(c.month_pages),
                      ul(c.month_visits), ul(c.month_users)))
        return 1;
    if (put_formatted(out, "%lu %lu %lu %d %d\n", ul(c.today_new_sites), ul(c.hour_hit_count),
                      ul(c.max_hour_hits), c.first_day, c.last_day))
        return 1;
    for (int i = 0; i < 31; i++)
        if (put_formatted(out, "%lu %lu %.0f %lu %lu %lu\n", ul(c.day_hits[i]), ul(c.day_files[i]),
                          c.day_bytes[i], ul(c.day_sites[i]), ul(c.day_pages[i]),
                          ul(c.day_visits[i])))
            return 1;
    for (int i = 0; i < 24; i++)
        if (put_formatted(out, "%lu %lu %.0f %lu\n", ul(c.hour_hits[i]), ul(c.hour_files[i]),
                          c.hour_bytes[i], ul(c.hour_pages[i])))
            return 1;
    for (int i = 0; i < response_count; i++)
        if (put_formatted(out, "%lu\n", ul(c.response_counts[i]))) return 1;
    return 0;
}

// One node's group of lines, formatted as its section writes it.
static int put_record(FILE* out, const state_section& s, const state_record& r)
{
    switch (s.numbers) {
    case numbers_kind_hits:
        return put_formatted(out, "%s\n%d %lu\n", r.name, r.kind, r.hits);
    case numbers_hits:
        return put_formatted(out, "%s\n%lu\n", r.name, r.hits);
    case numbers_full:
        break;
    }
    if (s.last_url)
        return put_formatted(out, "%s\n%d %lu %lu %.0f %lu %lu\n%s\n", r.name, r.kind, r.hits,
                             r.files, r.bytes, r.a, r.b, r.last_url);
    return put_formatted(out, "%s\n%d %lu %lu %.0f %lu %lu\n", r.name, r.kind, r.hits, r.files,
                         r.bytes, r.a, r.b);
}

// Every node of the section's table, of every kind, in table order.
static int write_section(FILE* out, const state_section& s)
{
    if (put_text(out, s.start)) return 1;
    if (!s.only_if || *s.only_if)
        for (int b = 0; b < bucket_count; b++)
            for (const void* n = s.chain(b); n;) {
                state_record r;
                n = s.take(n, &r);
                if (put_record(out, s, r)) return 1;
            }
    return put_text(out, s.end);
}

int write_run_data(FILE* out)
{
    if (write_head(out)) return 1;
    for (const state_section& s : state_sections)
        if (write_section(out, s)) return 1;
    return 0;
}

// The state file is the only copy of the open month's counts. It is
// written to a temporary beside it, which takes its name only once every
// other output of the run has been written too (commit_run_data): a run
// that fails anywhere leaves the previous state, and the same run again
// gives the same files.
static output_file saved_state;

int save_run_data()
{
    abandon_output_file(&saved_state);
    if (open_output_file(&saved_state, settings.incremental_name, 1) != 0) return 1;
    if (settings.verbosity == 2) {
        char when[64];
        snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", core.log_month,
                 core.log_day, core.log_year, core.log_hour, core.log_minute, core.log_second);
        printf("%s [%s]\n", msg(msg_saving_current_run_data), when);
    }
    saved_state.failed = write_run_data(saved_state.stream);
    return finish_output_file(&saved_state);
}

int commit_run_data() { return rename_output_file(&saved_state); }

void abandon_run_data() { abandon_output_file(&saved_state); }
