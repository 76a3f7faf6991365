// The ranked tables of the monthly page. Every text taken from the log is
// written escaped, and a referrer or absolute URL becomes a link only when
// its scheme is a harmless one; group names come from the configuration and
// are written as they are.
#include "reports/top_tables.h"

#include <cstring>

#include "catalogue/catalogue.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/html.h"
#include "reports/listings.h"
#include "reports/month_report.h"

static const column_head site_columns[] = {
    {hits_colour, lbl_hits}, {files_colour, lbl_files},
    {kbytes_colour, lbl_kbytes}, {visits_colour, lbl_visits}};
static const column_head url_columns[] = {{hits_colour, lbl_hits}, {kbytes_colour, lbl_kbytes}};
static const column_head hits_column[] = {{hits_colour, lbl_hits}};
static const column_head entry_columns[] = {{hits_colour, lbl_hits}, {visits_colour, lbl_visits}};

// The bytes percentage takes the node's bytes at single precision.
static double bytes_percent(double bytes)
{
    return percent((double)(float)bytes, core.month_bytes);
}

static void write_row_start(FILE* out, int kind)
{
    if (settings.group_shading && kind == kind_group)
        fprintf(out, "<TR BGCOLOR=\"%s\">\n", group_colour);
    else
        fputs("<TR>\n", out);
}

static void write_name_end(FILE* out) { fputs("</FONT></TD></TR>\n", out); }

// Name cell of sites, agents and usernames: a group name as configured, any
// other text escaped.
static void write_name_cell(FILE* out, const char* text, int kind)
{
    write_name_start(out);
    if (kind == kind_group) {
        if (settings.group_highlight)
            fprintf(out, "<STRONG>%s</STRONG>", text);
        else
            fputs(text, out);
    } else {
        write_html_text(out, text);
    }
    write_name_end(out);
}

// What follows "<A HREF=\"" and the target's prefix: the text as the rest
// of the target and as the words shown.
static void write_link_end(FILE* out, const char* text)
{
    write_html_text(out, text);
    fputs("\">", out);
    write_html_text(out, text);
    fputs("</A>", out);
}

// Name cell of a URL that is not a group: an absolute URL links to itself
// when its scheme is safe, a path links through the report's host. A text
// that is not a path ("@other.host/") would make the link name another host,
// so it is written as text.
static void write_url_cell(FILE* out, const char* text, int link_paths)
{
    write_name_start(out);
    if (strstr(text, "://")) {
        if (is_safe_link(text)) {
            fputs("<A HREF=\"", out);
            write_link_end(out, text);
        } else {
            write_html_text(out, text);
        }
    } else if (!link_paths || text[0] != '/') {
        write_html_text(out, text);
    } else {
        fprintf(out, "<A HREF=\"%s://%s", settings.use_https ? "https" : "http",
                settings.host_name ? settings.host_name : "");
        write_link_end(out, text);
    }
    write_name_end(out);
}

// "- (Direct Request)" and any referrer of a doubtful scheme are text.
static void write_referrer_cell(FILE* out, const char* text)
{
    write_name_start(out);
    if (text[0] == '-' || !is_safe_link(text)) {
        write_html_text(out, text);
    } else {
        fputs("<A HREF=\"", out);
        write_link_end(out, text);
    }
    write_name_end(out);
}

// A row writer writes one shown item as row number row; total is the base
// of its hits or visits share where that is not the month's.
typedef void (*row_writer)(FILE* out, int row, const report_item& item, double total);

static void write_four_value_row(FILE* out, int row, const report_item& item, double)
{
    write_row_start(out, item.kind);
    write_rank_cell(out, row);
    write_count_cells(out, item.hits, percent(item.hits, core.month_hits));
    write_count_cells(out, item.files, percent(item.files, core.month_files));
    write_kbytes_cells(out, item.bytes, bytes_percent(item.bytes));
    write_count_cells(out, item.visits, percent(item.visits, core.month_visits));
    write_name_cell(out, item.string, item.kind);
}

static void write_url_row(FILE* out, int row, const report_item& item, double)
{
    write_row_start(out, item.kind);
    write_rank_cell(out, row);
    write_count_cells(out, item.hits, percent(item.hits, core.month_hits));
    write_kbytes_cells(out, item.bytes, bytes_percent(item.bytes));
    if (item.kind == kind_group)
        write_name_cell(out, item.string, item.kind);
    else
        write_url_cell(out, item.string, settings.log_type != log_type_ftp);
}

static void write_entry_exit_row(FILE* out, int row, const report_item& item, uint32_t visits,
                                 double total)
{
    fputs("<TR>\n", out);
    write_rank_cell(out, row);
    write_count_cells(out, item.hits, percent(item.hits, core.month_hits));
    write_count_cells(out, visits, percent(visits, total));
    write_url_cell(out, item.string, 1);
}

static void write_entry_row(FILE* out, int row, const report_item& item, double total)
{
    write_entry_exit_row(out, row, item, item.entries, total);
}

static void write_exit_row(FILE* out, int row, const report_item& item, double total)
{
    write_entry_exit_row(out, row, item, item.exits, total);
}

static void write_hits_cells(FILE* out, int row, const report_item& item, double total)
{
    write_row_start(out, item.kind);
    write_rank_cell(out, row);
    write_count_cells(out, item.hits, percent(item.hits, total));
}

static void write_referrer_row(FILE* out, int row, const report_item& item, double total)
{
    write_hits_cells(out, row, item, total);
    if (item.kind == kind_group)
        write_name_cell(out, item.string, item.kind);
    else
        write_referrer_cell(out, item.string);
}

// Agents and search strings (which are never groups).
static void write_hits_row(FILE* out, int row, const report_item& item, double total)
{
    write_hits_cells(out, row, item, total);
    write_name_cell(out, item.string, item.kind);
}

static uint32_t smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

// What sets the table of one kind apart from the others.
struct top_layout {
    int table;
    const column_head* columns;
    int column_count;
    report_label_id item_label;
    row_writer write_row;
    const char* anchor;
    report_label_id total_label;
    // The full list: its page name, the link's label and its writer.
    const char* page;
    report_label_id link_label;
    int (*emit_listing)(uint32_t, uint32_t);
};

static const top_layout site_layout = {
    .table = table_sites, .columns = site_columns, .column_count = 4,
    .item_label = lbl_hostname, .write_row = write_four_value_row, .anchor = "TOPSITES",
    .total_label = lbl_total_sites, .page = "site", .link_label = lbl_view_all_sites,
    .emit_listing = emit_site_listing};
static const top_layout user_layout = {
    .table = table_users, .columns = site_columns, .column_count = 4,
    .item_label = lbl_username, .write_row = write_four_value_row, .anchor = "TOPUSERS",
    .total_label = lbl_total_usernames, .page = "user", .link_label = lbl_view_all_usernames,
    .emit_listing = emit_user_listing};
static const top_layout url_layout = {
    .table = table_urls, .columns = url_columns, .column_count = 2, .item_label = lbl_url,
    .write_row = write_url_row, .anchor = "TOPURLS", .total_label = lbl_total_urls,
    .page = "url", .link_label = lbl_view_all_urls, .emit_listing = emit_url_listing};
static const top_layout referrer_layout = {
    .table = table_referrers, .columns = hits_column, .column_count = 1,
    .item_label = lbl_referrer, .write_row = write_referrer_row, .anchor = "TOPREFS",
    .total_label = lbl_total_referrers, .page = "ref", .link_label = lbl_view_all_referrers,
    .emit_listing = emit_referrer_listing};
static const top_layout agent_layout = {
    .table = table_agents, .columns = hits_column, .column_count = 1,
    .item_label = lbl_user_agent, .write_row = write_hits_row, .anchor = "TOPAGENTS",
    .total_label = lbl_total_user_agents, .page = "agent",
    .link_label = lbl_view_all_user_agents, .emit_listing = emit_agent_listing};
static const top_layout search_layout = {
    .table = table_search, .columns = hits_column, .column_count = 1,
    .item_label = lbl_search_string, .write_row = write_hits_row, .anchor = "TOPSEARCH",
    .total_label = lbl_total_search_strings, .page = "search",
    .link_label = lbl_view_all_search_strings, .emit_listing = emit_search_listing};
static const top_layout entry_layout = {
    .table = table_urls, .columns = entry_columns, .column_count = 2, .item_label = lbl_url,
    .write_row = write_entry_row, .anchor = "TOPENTRY", .total_label = lbl_total_entry_pages,
    .page = nullptr, .link_label = lbl_url, .emit_listing = nullptr};
static const top_layout exit_layout = {
    .table = table_urls, .columns = entry_columns, .column_count = 2, .item_label = lbl_url,
    .write_row = write_exit_row, .anchor = "TOPEXIT", .total_label = lbl_total_exit_pages,
    .page = nullptr, .link_label = lbl_url, .emit_listing = nullptr};

static int colspan_of(const top_layout& layout) { return 2 * layout.column_count + 2; }

// Writes the table head (anchored when anchored is set) and the first rows
// items that are not hidden; total goes to the row writer.
static void write_top_rows(FILE* out, const top_layout& layout, int anchored, uint32_t rows,
                           uint32_t count, int by_kbytes, double total)
{
    write_table_start(out, anchored ? layout.anchor : nullptr);
    write_title(out, colspan_of(layout), rows, count, layout.total_label, by_kbytes);
    write_column_heads(out, layout.columns, layout.column_count, layout.item_label);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        report_item item = report_item_at(layout.table, i);
        if (item.kind == kind_hidden) continue;
        row++;
        layout.write_row(out, (int)row, item, total);
    }
    write_spacer(out);
}

// Ends the table, with the "View All" row linking to the full list when it
// was written.
static void write_top_end(FILE* out, const top_layout& layout, int listed)
{
    if (listed) {
        fprintf(out, "<TR BGCOLOR=\"%s\"><TD COLSPAN=%d ALIGN=\"center\">\n<FONT SIZE=\"-1\">",
                group_colour, colspan_of(layout));
        fprintf(out, "<A HREF=\"./%s_%04d%02d.%s\">%s</A></TD></TR>\n", layout.page,
                core.log_year, core.log_month,
                settings.html_extension ? settings.html_extension : "", label(layout.link_label));
    }
    write_table_end(out);
}

// The table of a node kind, its rows shares of the month's hits: at most
// limit rows, and the full list when all is set and there are more items
// than top. A table by KBytes is anchored and listed only when there is no
// table by hits.
static void write_top_table(const top_layout& layout, int by_kbytes, int limit, int top,
                            uint32_t count, int all)
{
    uint32_t plain = 0, group = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        int kind = report_item_at(layout.table, i).kind;
        if (kind == kind_plain) plain++;
        else if (kind == kind_group) group++;
    }
    uint32_t total = plain + group;
    if (total == 0) return;
    int lists = !by_kbytes || top == 0;
    FILE* out = report.page_file;
    write_top_rows(out, layout, lists, smaller(total, (uint32_t)limit), count, by_kbytes,
                   core.month_hits);
    write_top_end(out, layout,
                  lists && all && total > (uint32_t)top && layout.emit_listing(plain, group));
}

void emit_top_sites(int by_kbytes)
{
    write_top_table(site_layout, by_kbytes, by_kbytes ? settings.top_k_sites : settings.top_sites,
                    settings.top_sites, core.month_sites, settings.all_sites);
}

void emit_top_users()
{
    write_top_table(user_layout, 0, settings.top_users, settings.top_users, core.month_users,
                    settings.all_users);
}

void emit_top_urls(int by_kbytes)
{
    write_top_table(url_layout, by_kbytes, by_kbytes ? settings.top_k_urls : settings.top_urls,
                    settings.top_urls, core.month_urls, settings.all_urls);
}

void emit_top_referrers()
{
    if (core.month_referrers == 0) return;
    write_top_table(referrer_layout, 0, settings.top_referrers, settings.top_referrers,
                    core.month_referrers, settings.all_referrers);
}

void emit_top_agents()
{
    if (core.month_agents == 0) return;
    write_top_table(agent_layout, 0, settings.top_agents, settings.top_agents, core.month_agents,
                    settings.all_agents);
}

void emit_top_entry_exit(int exits)
{
    uint32_t entry_pages = 0, entry_sum = 0, exit_pages = 0, exit_sum = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        unode* node = report.u_array[i];
        if (node->kind != kind_plain) continue;
        if (node->entries) entry_pages++, entry_sum += node->entries;
        if (node->exits) exit_pages++, exit_sum += node->exits;
    }
    uint32_t pages = exits ? exit_pages : entry_pages;
    uint32_t sum = exits ? exit_sum : entry_sum;
    uint32_t rows = smaller(pages, (uint32_t)(exits ? settings.top_exit : settings.top_entry));
    if (rows == 0) return;
    write_top_rows(report.page_file, exits ? exit_layout : entry_layout, 1, rows, pages, 0, sum);
    write_table_end(report.page_file);
}

void emit_top_search()
{
    if (core.month_referrers == 0 || report.array_count == 0) return;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < report.array_count; i++) sum += report.s_array[i]->hits;
    FILE* out = report.page_file;
    write_top_rows(out, search_layout, 1, smaller(report.array_count, (uint32_t)settings.top_search),
                   report.array_count, 0, sum);
    write_top_end(out, search_layout,
                  settings.all_search_str && report.array_count > (uint32_t)settings.top_search &&
                      emit_search_listing(report.array_count, sum));
}
