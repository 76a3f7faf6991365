/*
 * Writes one month's report: the month's totals go into the history, the charts are drawn, then
 * the HTML page is written section by section. emit_month_report runs these steps in order and
 * walks report_kinds, a table of settings and function pointers that lets report_kind_tables serve
 * URLs, sites, referrers, search strings, users and agents with one code path. The table and dump
 * writers there take no page or array, so page_file, array_count and the kind's array are set in
 * the shared `report` before they are called. finish_month sums and closes the visits first,
 * because the history slot takes core.month_visits.
 */
#include "reports/month_report.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/run_status.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/charts.h"
#include "reports/countries.h"
#include "reports/dumps.h"
#include "reports/page_frame.h"
#include "reports/report_sort.h"
#include "reports/summary_tables.h"
#include "reports/top_tables.h"
#include "state/history.h"

// Starts zeroed, being static: no page and no arrays until a report is under way.
ReportState report;

int create_report_file(output_file* out, const char* name)
{
    if (open_output_file(out, name, 0) == 0) return 0;
    // Verbosity 0 silences the line only; the caller still gets 1.
    if (settings.verbosity != 0)
        fprintf(stderr, "%s %s!\n", msg(msg_error_unable_to_open_file), name);
    return 1;
}

int close_report_file(output_file* out) { return commit_output_file(out); }

// The 0 in the attribute says there are no arguments to check, only the format string, since the
// values arrive as a va_list.
__attribute__((format(printf, 1, 0))) static char* format_text_list(const char* format,
                                                                va_list values)
{
    va_list again;
    // The measuring call uses up `values`, so the writing call needs its own copy, taken
    // beforehand.
    va_copy(again, values);
    // With no buffer and size 0, vsnprintf only returns the length without the terminator: "abc"
    // gives 3, so 4 bytes are allocated.
    int length = vsnprintf(nullptr, 0, format, values);
    // A negative length, a formatting error, ends in the same null result as a failed malloc.
    char* text = length < 0 ? nullptr : static_cast<char*>(malloc(size_t(length) + 1));
    if (text)
        vsnprintf(text, size_t(length) + 1, format, again);
    else
        note_output_failure();
    va_end(again);
    return text;
}

char* format_text(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    char* text = format_text_list(format, values);
    va_end(values);
    return text;
}

int create_report_file_as(output_file* out, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    char* name = format_text_list(format, values);
    va_end(values);
    // format_text_list has already noted the failure; no console line is printed on this path.
    if (!name) return 1;
    int failed = create_report_file(out, name);
    // The name is released whether or not the open succeeded.
    free(name);
    return failed;
}

// Collectors: every node of the table, buckets 0..2047, each chain from its
// head. With a null array they only count. The chains are walked sixteen at
// a time so that their memory waits overlap: first their lengths, which give
// each chain its place in the array, then (with an array) their nodes, which
// the first walk has just brought into the cache.
enum { collect_lanes = 16 };
// A count that is no multiple of the lanes would make the last round read past the end of the
// bucket array.
static_assert(static_cast<int>(bucket_count) % static_cast<int>(collect_lanes) == 0);

// Works for any node type with a `next` pointer. The lanes only interleave the memory reads; the
// array still comes out bucket by bucket, because each lane writes into its own range.
template <typename Node>
static uint32_t collect_nodes(Node* const* bucket, void** array)
{
    uint32_t n = 0;
    for (int b = 0; b < bucket_count; b += collect_lanes) {
        Node* lane[collect_lanes];
        uint32_t place[collect_lanes];
        for (int i = 0; i < collect_lanes; i++) lane[i] = bucket[b + i], place[i] = 0;
        // Goes on until a round finds no lane with a node left, so the longest of the sixteen
        // chains sets the number of rounds.
        for (bool more = true; more;) {
            more = false;
            for (int i = 0; i < collect_lanes; i++)
                if (lane[i]) lane[i] = lane[i]->next, place[i]++, more = true;
        }
        // Turns lengths into starting places: with n at 0, lengths 2, 0, 3 become places 0, 2, 2
        // and n becomes 5.
        for (int i = 0; i < collect_lanes; i++) {
            uint32_t length = place[i];
            place[i] = n;
            n += length;
        }
        if (!array) continue;
        // The counting walk left the lanes null, so they go back to their chain heads.
        for (int i = 0; i < collect_lanes; i++) lane[i] = bucket[b + i];
        for (bool more = true; more;) {
            more = false;
            // place[i] climbs from its lane's start and stops where the next lane's range begins,
            // as the chain has just the length counted above.
            for (int i = 0; i < collect_lanes; i++)
                if (lane[i]) array[place[i]++] = lane[i], lane[i] = lane[i]->next, more = true;
        }
    }
    return n;
}

// These share one signature whatever the node type, so that report_kind can hold any of them as
// its `collect`.
static uint32_t collect_site_nodes(void** a) { return collect_nodes(tables.month_host_table.bucket, a); }
static uint32_t collect_url_nodes(void** a) { return collect_nodes(tables.url_table.bucket, a); }
static uint32_t collect_referrer_nodes(void** a) { return collect_nodes(tables.referrer_table.bucket, a); }
static uint32_t collect_agent_nodes(void** a) { return collect_nodes(tables.agent_table.bucket, a); }
static uint32_t collect_search_nodes(void** a) { return collect_nodes(tables.search_table.bucket, a); }
static uint32_t collect_user_nodes(void** a) { return collect_nodes(tables.user_table.bucket, a); }

// The typed forms for callers that hold an array of one node type.
uint32_t collect_sites(hnode** array) { return collect_site_nodes(reinterpret_cast<void**>(array)); }
uint32_t collect_urls(unode** array) { return collect_url_nodes(reinterpret_cast<void**>(array)); }
uint32_t collect_referrers(rnode** array) { return collect_referrer_nodes(reinterpret_cast<void**>(array)); }
uint32_t collect_agents(anode** array) { return collect_agent_nodes(reinterpret_cast<void**>(array)); }
uint32_t collect_search(snode** array) { return collect_search_nodes(reinterpret_cast<void**>(array)); }
uint32_t collect_users(inode** array) { return collect_user_nodes(reinterpret_cast<void**>(array)); }

// The readers take const void* so that has_groups can call them through report_kind without
// knowing the node type.
static int url_kind(const void* n) { return static_cast<const unode*>(n)->kind; }
static int site_kind(const void* n) { return static_cast<const hnode*>(n)->kind; }
static int referrer_kind(const void* n) { return static_cast<const rnode*>(n)->kind; }
static int user_kind(const void* n) { return static_cast<const inode*>(n)->kind; }
static int agent_kind(const void* n) { return static_cast<const anode*>(n)->kind; }

// Passed to select_top, which does not count hidden nodes towards the rows a table shows.
static bool url_hidden(const void* n) { return url_kind(n) == kind_hidden; }
static bool site_hidden(const void* n) { return site_kind(n) == kind_hidden; }
static bool referrer_hidden(const void* n) { return referrer_kind(n) == kind_hidden; }
static bool user_hidden(const void* n) { return user_kind(n) == kind_hidden; }
static bool agent_hidden(const void* n) { return agent_kind(n) == kind_hidden; }

// One table of a kind's report: its rows, the order it shows, what writes
// it; the first table of a kind also has the kind's dump, written in the
// same order.
struct report_table {
    const int* rows;  // Top setting: 0 writes no table, negative all rows
    // The number the table ranks by, larger first.
    double (*key)(const void*);
    // The same order as `key` with ties broken by text; the sorts fall back on it when they get no
    // memory for their entries.
    int (*compare)(const void*, const void*);
    void (*emit)();
};

// URLs fill all four places. The other kinds leave the rest zeroed, and their null `rows` marks
// them as absent.
enum { kind_table_count = 4 };

// A kind of node reported from a month's table, in the order the page
// shows the kinds.
struct report_kind {
    uint32_t (*collect)(void** array);
    // Held by address so that the driver can set and clear the typed pointer through one common
    // type.
    void*** array;  // the kind's array in `report`
    console_message_id no_memory;
    const char* array_name;
    // Like a dump, a full list needs the whole array in order, so either setting rules out sorting
    // only the head.
    const int* all_list;  // the kind's full-list page
    const int* dump;      // the kind's dump file
    void (*write_dump)();
    int (*kind_of)(const void*);  // null: the kind has no groups or hidden nodes
    bool (*hidden)(const void*);
    report_table table[kind_table_count];  // up to the first without rows
};

// The lambdas capture nothing and so convert to plain function pointers; they fix the argument
// that picks one of two tables sharing an emitter.
static const report_kind report_kinds[] = {
    {collect_url_nodes, reinterpret_cast<void***>(&report.u_array), msg_no_memory_top_urls,
     "u_array", &settings.all_urls, &settings.dump_urls, write_url_dump, url_kind, url_hidden,
     {{&settings.top_urls, url_hits, cmp_url_hits, [] { emit_top_urls(0); }},
      {&settings.top_k_urls, url_kbytes, cmp_url_kbytes, [] { emit_top_urls(1); }},
      {&settings.top_entry, url_entries, cmp_url_entries, [] { emit_top_entry_exit(0); }},
      {&settings.top_exit, url_exits, cmp_url_exits, [] { emit_top_entry_exit(1); }}}},
    {collect_site_nodes, reinterpret_cast<void***>(&report.h_array), msg_no_memory_top_sites,
     "h_array", &settings.all_sites, &settings.dump_sites, write_site_dump, site_kind,
     site_hidden,
     {{&settings.top_sites, site_hits, cmp_site_hits, [] { emit_top_sites(0); }},
      {&settings.top_k_sites, site_kbytes, cmp_site_kbytes, [] { emit_top_sites(1); }}}},
    {collect_referrer_nodes, reinterpret_cast<void***>(&report.r_array),
     msg_no_memory_top_referrers, "r_array", &settings.all_referrers, &settings.dump_referrers,
     write_referrer_dump, referrer_kind, referrer_hidden,
     {{&settings.top_referrers, referrer_hits, cmp_referrer_hits, emit_top_referrers}}},
    // Search strings are never grouped, and each text is held once.
    {collect_search_nodes, reinterpret_cast<void***>(&report.s_array), msg_no_memory_top_search,
     "s_array", &settings.all_search_str, &settings.dump_search_str, write_search_dump, nullptr,
     nullptr, {{&settings.top_search, search_hits, cmp_search_hits, emit_top_search}}},
    {collect_user_nodes, reinterpret_cast<void***>(&report.i_array), msg_no_memory_top_users,
     "i_array", &settings.all_users, &settings.dump_users, write_user_dump, user_kind,
     user_hidden, {{&settings.top_users, user_hits, cmp_user_hits, emit_top_users}}},
    {collect_agent_nodes, reinterpret_cast<void***>(&report.a_array), msg_no_memory_top_agents,
     "a_array", &settings.all_agents, &settings.dump_agents, write_agent_dump, agent_kind,
     agent_hidden, {{&settings.top_agents, agent_hits, cmp_agent_hits, emit_top_agents}}},
};

// Whether a kind's array holds a group node.
static bool has_groups(const report_kind& k, void* const* array, uint32_t count)
{
    // Without a kind reader there are no groups to look for.
    if (!k.kind_of) return false;
    for (uint32_t i = 0; i < count; i++)
        if (k.kind_of(array[i]) == kind_group) return true;
    return false;
}

// Whether table t is written (the first also for the dump).
static bool table_wanted(const report_kind& k, int t)
{
    // The null test must come before `rows` is read. With top_urls 0 and dump_urls on, table 0
    // still counts as wanted, because the dump needs its order.
    const report_table& table = k.table[t];
    if (!table.rows) return false;
    return *table.rows != 0 || (t == 0 && *k.dump);
}

// Collects the kind's nodes into an array with exactly their room and
// writes the kind's tables and dump, each table in its own order. When no
// full list or dump reads the whole array (and there are no groups), each
// table orders only the head it shows.
static void report_kind_tables(const report_kind& k)
{
    // The first call only counts, to size the array; a kind without nodes writes nothing at all.
    report.array_count = k.collect(nullptr);
    if (report.array_count == 0) return;
    void** array = static_cast<void**>(malloc(sizeof(void*) * report.array_count));
    if (!array) {
        // Only this kind is skipped; the caller goes on with the next one.
        if (settings.verbosity != 0) fprintf(stderr, "%s [%s]\n", msg(k.no_memory), k.array_name);
        return;
    }
    *k.array = array;
    uint32_t n = report.array_count = k.collect(array);
    // A group may share its text with another node, which would leave select_top's order
    // incomplete, so groups force the full sort.
    bool head_only = !*k.dump && !*k.all_list && !has_groups(k, array, n);
    int sorts = 0;
    for (int t = 0; t < kind_table_count; t++) sorts += table_wanted(k, t);
    // Ranking the texts pays only when several full sorts share it. Passing 0 for head_only gives
    // null entries and costs nothing.
    ranked_array ranked = rank_texts(array, n, head_only ? 0 : sorts);
    for (int t = 0; t < kind_table_count; t++) {
        if (!table_wanted(k, t)) continue;
        const report_table& table = k.table[t];
        // A setting of -1 casts to 4294967295, which is at least the node count, so select_top
        // sorts everything.
        if (head_only)  // a negative Top setting shows every row
            select_top(array, n, table.key, k.hidden, static_cast<uint32_t>(*table.rows),
                       table.compare);
        else
            sort_ranked(&ranked, array, table.key, table.compare);
        // Rows can be 0 here when only the dump wanted this order.
        if (*table.rows) table.emit();
        // Must happen before the next table reorders the array, since the dump follows the first
        // table's order.
        if (t == 0 && *k.dump) k.write_dump();
    }
    // May be null, which free accepts.
    free(ranked.entries);
    // The pointer in `report` is cleared along with it, so that it does not outlive the array.
    free(array);
    *k.array = nullptr;
}

// Files the month under its number less one, so March goes to index 2 and replaces whatever that
// slot held, such as last year's March. It relies on the caller having checked that the month is 1
// to 12.
static void store_history_slot()
{
    int i = core.log_month - 1;
    month_history.month[i] = core.log_month;
    month_history.year[i] = core.log_year;
    month_history.hits[i] = core.month_hits;
    month_history.files[i] = core.month_files;
    month_history.sites[i] = core.month_sites;
    // Bytes to kilobytes: 2048 bytes become 2.
    month_history.kbytes[i] = core.month_bytes * (1.0 / 1024.0);
    month_history.first_day[i] = core.first_day;
    month_history.last_day[i] = core.last_day;
    month_history.pages[i] = core.month_pages;
    month_history.visits[i] = core.month_visits;
}

int emit_month_report()
{
    // Only a damaged restored state can name no month; there is nothing to
    // file such a month under.
    if (core.log_month < 1 || core.log_month > 12) return 1;

    const char* month_name = catalogue.long_month_names[core.log_month - 1];
    if (settings.verbosity > 1) {
        // The console may have its own month names; without them the page's names serve.
        const char* console_name = catalogue.console_month_names
                                       ? catalogue.console_month_names[core.log_month - 1]
                                       : month_name;
        printf("%s %s %d\n", msg(msg_generating_report_for), console_name, core.log_year);
    }

    // Done before the page is opened, so the history has the month even when the page cannot be
    // written.
    store_history_slot();

    // These names are used twice, for the chart files and for the page's IMG tags: March 2024
    // gives daily_usage_202403.png.
    char day_chart[64], hour_chart[64];
    snprintf(day_chart, sizeof day_chart, "daily_usage_%04d%02d.png", core.log_year,
             core.log_month);
    snprintf(hour_chart, sizeof hour_chart, "hourly_usage_%04d%02d.png", core.log_year,
             core.log_month);

    // snprintf cuts a long title at 127 characters rather than overrunning the buffer.
    char day_title[128], hour_title[128];
    snprintf(day_title, sizeof day_title, "%s %s %d", label(lbl_daily_usage_for), month_name,
             core.log_year);
    snprintf(hour_title, sizeof hour_title, "%s %s %d", label(lbl_hourly_usage_for),
             month_name, core.log_year);
    if (settings.daily_graph)
        draw_day_chart(day_chart, day_title, core.log_month, core.log_year, core.day_hits,
                       core.day_files, core.day_sites, core.day_bytes, core.day_pages,
                       core.day_visits);
    if (settings.hourly_graph)
        draw_hour_chart(hour_chart, hour_title, core.hour_hits, core.hour_files,
                        core.hour_pages);

    output_file page;
    if (create_report_file_as(&page, "usage_%04d%02d.%s", core.log_year, core.log_month,
                              settings.html_extension))
        return 1;
    // The sections below print through this shared stream, so it must be set before the first of
    // them runs.
    report.page_file = page.stream;

    char period[128];
    snprintf(period, sizeof period, "%s %d", month_name, core.log_year);
    emit_page_header(period, report.page_file);

    emit_section_menu();
    emit_month_summary();

    // The anchor is written when either the chart or the table is on. The IMG tag depends on the
    // same setting that had the chart drawn.
    if (settings.daily_graph || settings.daily_stats) {
        fprintf(report.page_file, "<A NAME=\"DAYSTATS\"></A>\n");
        if (settings.daily_graph)
            fprintf(report.page_file, "<IMG SRC=\"%s\" ALT=\"%s\" HEIGHT=400 WIDTH=512><P>\n",
                    day_chart, day_title);
        if (settings.daily_stats) emit_day_table();
    }
    if (settings.hourly_graph || settings.hourly_stats) {
        fprintf(report.page_file, "<A NAME=\"HOURSTATS\"></A>\n");
        if (settings.hourly_graph)
            fprintf(report.page_file, "<IMG SRC=\"%s\" ALT=\"%s\" HEIGHT=256 WIDTH=512><P>\n",
                    hour_chart, hour_title);
        if (settings.hourly_stats) emit_hour_table();
    }

    // One kind at a time: its array is freed before the next kind is collected, so only one kind's
    // array is held at once.
    for (const report_kind& k : report_kinds) report_kind_tables(k);

    if (settings.top_countries) emit_top_countries();

    emit_page_footer(report.page_file);
    // Cleared before the file is committed, so `report` does not keep a stream that is finished
    // with. The commit's result becomes the month's result.
    report.page_file = nullptr;
    return close_report_file(&page);
}

void finish_month(uint32_t time)
{
    // Must precede the report, whose history slot copies this sum.
    core.month_visits = sum_visits(&tables.month_host_table);
    close_open_visits(time);
    emit_month_report();
}
