// Writing the incremental state file.
#include <cstdarg>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/output_file.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "state/run_state.h"

// The reader's line buffer has the same size, so a line that put_formatted accepts also fits there
// in one read.
enum { state_line_size = 10240 };

// Variadic arguments are not converted to match the format, so each 32-bit counter is widened by
// hand to the unsigned long that %lu expects.
typedef unsigned long ul;

// Formats one line, or one node's group of lines, and writes it with one
// write; 0 when it went out whole, 1 otherwise (a group that does not fit
// the buffer counts as a failed write rather than being cut).
static int put_formatted(FILE* out, const char* format, ...)
{
    static char buffer[state_line_size];
    va_list args;
    va_start(args, format);
    int length = vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needs, without its terminator. A group of 10239
    // characters still fits; one of 10240 has already been cut in the buffer and is refused before
    // anything is written.
    if (length < 0 || length >= static_cast<int>(sizeof buffer)) return 1;
    return fwrite(buffer, 1, static_cast<size_t>(length), out) == static_cast<size_t>(length) ? 0 : 1;
}

static int put_text(FILE* out, const char* text)
{
    return fputs(text, out) < 0 ? 1 : 0;
}

// read_head takes these lines by position alone: heading, log time, month totals, current day and
// hour, then 31 days, 24 hours and the response counts. A line added or moved here must be matched
// there.
static int write_head(FILE* out)
{
    const CoreState& c = core;
    // The date in this heading is not read back. The reader compares the first 17 characters,
    // which begin with "# Tallyrook V", and takes the time from the next line, where the year
    // comes first.
    if (put_formatted(out, "# Tallyrook V%s-%s Incremental Data - %02d/%02d/%04d %02d:%02d:%02d\n",
                      version, revision, c.log_month, c.log_day, c.log_year, c.log_hour,
                      c.log_minute, c.log_second))
        return 1;
    if (put_formatted(out, "%d %d %d %d %d %d\n", c.log_year, c.log_month, c.log_day, c.log_hour,
                      c.log_minute, c.log_second))
        return 1;
    // The byte total stands seventh, between agents and pages, and is written without decimals.
    if (put_formatted(out, "%lu %lu %lu %lu %lu %lu %.0f %lu %lu %lu\n", ul(c.month_hits),
                      ul(c.month_files), ul(c.month_sites), ul(c.month_urls),
                      ul(c.month_referrers), ul(c.month_agents), c.month_bytes, ul(c.month_pages),
                      ul(c.month_visits), ul(c.month_users)))
        return 1;
    if (put_formatted(out, "%lu %lu %lu %d %d\n", ul(c.today_new_sites), ul(c.hour_hit_count),
                      ul(c.max_hour_hits), c.first_day, c.last_day))
        return 1;
    // All 31 days are written whatever the length of the month, because the reader expects exactly
    // that many lines.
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

static int write_urls(FILE* out)
{
    // The space before the newline matters: the reader compares nine characters, the space
    // included.
    if (put_text(out, "# -urls- \n")) return 1;
    // Nodes go out bucket by bucket in chain order. The constant 0 holds the place of the files
    // count, so that the number line has the same six fields as those of hosts and users.
    for (int b = 0; b < bucket_count; b++)
        for (const unode* n = tables.url_table.bucket[b]; n; n = n->next)
            if (put_formatted(out, "%s\n%d %lu %lu %.0f %lu %lu\n", n->string, n->kind,
                              ul(n->hits), 0ul, n->bytes, ul(n->entries), ul(n->exits)))
                return 1;
    // Written even after an empty table: the reader treats a section without a complete end line,
    // newline included, as cut short.
    return put_text(out, "# End Of Table - urls\n");
}

// Each node takes three lines: name, numbers and last URL. A node without a last URL gets "-", and
// the reader takes any third line that starts with a dash as none. Visits are saved unchanged; the
// reader adds the 1 that the tally function's restore form needs.
static int write_hosts(FILE* out, const host_table* table, const char* start, const char* end)
{
    if (put_text(out, start)) return 1;
    for (int b = 0; b < bucket_count; b++)
        for (const hnode* n = table->bucket[b]; n; n = n->next)
            if (put_formatted(out, "%s\n%d %lu %lu %.0f %lu %lu\n%s\n", n->string, n->kind,
                              ul(n->hits), ul(n->files), n->bytes, ul(n->visits),
                              ul(n->last_time), n->last_url == empty_url ? "-" : n->last_url))
                return 1;
    return put_text(out, end);
}

static int write_referrers(FILE* out)
{
    if (put_text(out, "# -referrers- \n")) return 1;
    // With a month count of 0 the table is not walked, so nodes it may still hold are not saved.
    // The start and end lines are written regardless, since the reader demands both.
    if (core.month_referrers)
        for (int b = 0; b < bucket_count; b++)
            for (const rnode* n = tables.referrer_table.bucket[b]; n; n = n->next)
                if (put_formatted(out, "%s\n%d %lu\n", n->string, n->kind, ul(n->hits))) return 1;
    return put_text(out, "# End Of Table - referrers\n");
}

static int write_agents(FILE* out)
{
    if (put_text(out, "# -agents- \n")) return 1;
    // The same rule as for referrers: a count of 0 gives an empty section, not a missing one.
    if (core.month_agents)
        for (int b = 0; b < bucket_count; b++)
            for (const anode* n = tables.agent_table.bucket[b]; n; n = n->next)
                if (put_formatted(out, "%s\n%d %lu\n", n->string, n->kind, ul(n->hits))) return 1;
    return put_text(out, "# End Of Table - agents\n");
}

// These nodes have no kind, so their number line is the hit count alone and the reader parses it
// apart from the other sections.
static int write_search_strings(FILE* out)
{
    if (put_text(out, "# -search strings- \n")) return 1;
    for (int b = 0; b < bucket_count; b++)
        for (const snode* n = tables.search_table.bucket[b]; n; n = n->next)
            if (put_formatted(out, "%s\n%lu\n", n->string, ul(n->hits))) return 1;
    return put_text(out, "# End Of Table - search strings\n");
}

static int write_users(FILE* out)
{
    if (put_text(out, "# -usernames- \n")) return 1;
    // The number line matches that of a host, but no URL line follows, so a node takes two lines.
    for (int b = 0; b < bucket_count; b++)
        for (const inode* n = tables.user_table.bucket[b]; n; n = n->next)
            if (put_formatted(out, "%s\n%d %lu %lu %.0f %lu %lu\n", n->string, n->kind,
                              ul(n->hits), ul(n->files), n->bytes, ul(n->visits),
                              ul(n->last_time)))
                return 1;
    return put_text(out, "# End Of Table - usernames\n");
}

int write_run_data(FILE* out)
{
    if (write_head(out)) return 1;
    if (write_urls(out)) return 1;
    // The monthly hosts must come before the daily ones: the reader checks just "# -sites- " for
    // both and tells the two sections apart by their order.
    if (write_hosts(out, &tables.month_host_table, "# -sites- (monthly)\n",
                    "# End Of Table - sites (monthly)\n"))
        return 1;
    if (write_hosts(out, &tables.day_host_table, "# -sites- (daily)\n",
                    "# End Of Table - sites (daily)\n"))
        return 1;
    if (write_referrers(out)) return 1;
    if (write_agents(out)) return 1;
    if (write_search_strings(out)) return 1;
    return write_users(out);
}

// The state file is the only copy of the open month's counts. It is
// written to a temporary beside it, which takes its name only once every
// other output of the run has been written too (commit_run_data): a run
// that fails anywhere leaves the previous state, and the same run again
// gives the same files.
static output_file saved_state;

int save_run_data()
{
    // Drops a temporary still held from an earlier save, so that saved_state stands for one
    // pending file at most.
    abandon_output_file(&saved_state);
    if (open_output_file(&saved_state, settings.incremental_name, 1) != 0) return 1;
    if (settings.verbosity == 2) {
        char when[64];
        snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", core.log_month,
                 core.log_day, core.log_year, core.log_hour, core.log_minute, core.log_second);
        printf("%s [%s]\n", msg(msg_saving_current_run_data), when);
    }
    // The write result is recorded before the file is finished, so that one return value covers
    // the writing and the closing steps. The state file itself still has its previous content at
    // this point.
    saved_state.failed = write_run_data(saved_state.stream);
    return finish_output_file(&saved_state);
}

// Works on what save_run_data left in saved_state, so it has to follow a successful save.
int commit_run_data() { return rename_output_file(&saved_state); }

void abandon_run_data() { abandon_output_file(&saved_state); }
