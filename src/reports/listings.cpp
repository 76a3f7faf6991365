// The full-list pages: every shown item of one kind as preformatted text.
// Texts from the log are written escaped, group names as configured.
#include "reports/listings.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/run_status.h"
#include "core/settings.h"
#include "reports/html.h"
#include "reports/month_report.h"
#include "reports/page_frame.h"

// Gives the six node types one common shape, so that the row loops need not know them; values a
// kind does not carry are 0. There is no range check: i must be below report.array_count, and that
// count must belong to the array of the table asked for. An unknown table gives an item with all
// fields zero.
report_item report_item_at(int table, uint32_t i)
{
    report_item item = {};
    switch (table) {
    case table_sites: {
        const hnode* n = report.h_array[i];
        item = {n->string, n->kind, n->hits, n->files, n->visits, 0, 0, n->bytes};
        break;
    }
    case table_users: {
        const inode* n = report.i_array[i];
        item = {n->string, n->kind, n->hits, n->files, n->visits, 0, 0, n->bytes};
        break;
    }
    case table_urls: {
        const unode* n = report.u_array[i];
        item = {n->string, n->kind, n->hits, n->files, 0, n->entries, n->exits, n->bytes};
        break;
    }
    case table_referrers: {
        const rnode* n = report.r_array[i];
        item = {n->string, n->kind, n->hits, 0, 0, 0, 0, 0};
        break;
    }
    case table_agents: {
        const anode* n = report.a_array[i];
        item = {n->string, n->kind, n->hits, 0, 0, 0, 0, 0};
        break;
    }
    case table_search: {
        const snode* n = report.s_array[i];
        // Search nodes are given the plain kind here, so that loops which filter by kind accept
        // them.
        item = {n->string, kind_plain, n->hits, 0, 0, 0, 0, 0};
        break;
    }
    }
    return item;
}

// A month outside 1 to 12 gives an empty name instead of an index outside the table.
static const char* month_name()
{
    int m = core.log_month;
    return m >= 1 && m <= 12 ? catalogue.long_month_names[m - 1] : "";
}

// Multiplies before dividing; a total of 0 gives 0, which keeps "nan" and "inf" out of the
// columns.
static double share(double value, double total)
{
    return total != 0 ? value * 100.0 / total : 0.0;
}

// Creates the page "<kind>_YYYYMM.<ext>" and writes its head; 1 when the
// file cannot be created.
static int open_listing(output_file* out, const char* kind, report_label_id period_label)
{
    const char* ext = settings.html_extension ? settings.html_extension : "";
    // The first call only measures the name and the second writes it, so both need the same format
    // and arguments. The extra byte allocated is for the terminator.
    int length = snprintf(nullptr, 0, "%s_%04d%02d.%s", kind, core.log_year, core.log_month, ext);
    char* name = (char*)malloc(length + 1);
    if (!name) {
        note_output_failure();
        return 1;
    }
    snprintf(name, length + 1, "%s_%04d%02d.%s", kind, core.log_year, core.log_month, ext);
    int failed = create_report_file(out, name);
    // The name is released whether or not the file was created, so the failure return below leaves
    // nothing allocated here.
    free(name);
    if (failed) return 1;

    char period[128];
    snprintf(period, sizeof period, "%s %d - %s", month_name(), core.log_year,
             label(period_label));
    emit_page_header(period, out->stream);
    // The columns are aligned with blanks, which a browser keeps only inside PRE; close_listing
    // ends both PRE and FONT.
    fputs("<FONT SIZE=\"-1\"></CENTER><PRE>\n", out->stream);
    return 0;
}

// 1 when the page was written whole.
static int close_listing(output_file* out)
{
    fputs("</PRE></FONT>\n", out->stream);
    emit_page_footer(out->stream);
    // Turns the result round: close_report_file gives 0 on success, while the emit functions
    // report a written page as 1.
    return close_report_file(out) == 0;
}

// The column heads: the label of each value column right-aligned to the
// end of its 16-character ruler, then the item label above its ruler of
// item_ruler dashes.
static void write_heads(FILE* out, const report_label_id* columns, int count,
                        report_label_id item_label, int item_ruler)
{
    fputc(' ', out);
    // Twelve characters and six blanks make 18, the same step as a ruler of 16 dashes and two
    // blanks. A label longer than 12 pushes the rest of its line to the right.
    for (int i = 0; i < count; i++) fprintf(out, "%12s      ", label(columns[i]));
    fprintf(out, "%s\n", label(item_label));
    for (int i = 0; i < count; i++) fputs("----------------  ", out);
    for (int i = 0; i < item_ruler; i++) fputc('-', out);
    fputs("\n\n", out);
}

// A row writer writes the values of one item; total is the base of its
// hits share.
typedef void (*row_writer)(FILE* out, const report_item& item, double total);

// Each value and its percentage take 18 characters, 8 + 1 + 6 + 1 + 2, to stay under the heads.
// The total is ignored because every column has its own month total; the parameter is there to fit
// row_writer.
static void write_four_value_row(FILE* out, const report_item& item, double)
{
    fprintf(out, "%-8lu %6.02f%%  %8lu %6.02f%%  %8.0f %6.02f%%  %8lu %6.02f%%  ",
            (unsigned long)item.hits, share(item.hits, core.month_hits),
            (unsigned long)item.files, share(item.files, core.month_files), item.bytes / 1024,
            share((double)(float)item.bytes, core.month_bytes), (unsigned long)item.visits,
            share(item.visits, core.month_visits));
}

static void write_url_row(FILE* out, const report_item& item, double)
{
    // Two pairs, hits and KBytes, to match url_columns; the item's files, entries and exits are
    // not shown.
    fprintf(out, "%-8lu %6.02f%%  %8.0f %6.02f%%  ", (unsigned long)item.hits,
            share(item.hits, core.month_hits), item.bytes / 1024,
            share((double)(float)item.bytes, core.month_bytes));
}

// The base of the share comes from the caller, since it differs by kind: the month's hits for
// referrers and agents, the passed count for search strings.
static void write_hits_row(FILE* out, const report_item& item, double total)
{
    fprintf(out, "%-8lu %6.02f%%  ", (unsigned long)item.hits, share(item.hits, total));
}

// Writes the groups (the first group_count of the table), a blank line
// after them, then the first plain_count plain items unless skip_plain is
// set; a group name as configured, any other text escaped.
static void write_rows(FILE* out, int table, uint32_t plain_count, uint32_t group_count,
                       int skip_plain, row_writer write_row, double total)
{
    // The array is walked once for groups and once for plain items, each in array order: with G
    // for a group and P for a plain item, G P G P gives G G, a blank line, then P P. Items of any
    // other kind match neither pass and are left out.
    for (int pass = 0; pass < 2; pass++) {
        int kind = pass == 0 ? kind_group : kind_plain;
        uint32_t wanted = pass == 0 ? group_count : plain_count;
        // A pass with nothing wanted is skipped whole, so without groups there is no blank line at
        // the top either.
        if (wanted == 0 || (kind == kind_plain && skip_plain)) continue;
        uint32_t written = 0;
        // Stops at the wanted number or at the end of the array, so a count that is too high does
        // no harm.
        for (uint32_t i = 0; i < report.array_count && written < wanted; i++) {
            report_item item = report_item_at(table, i);
            if (item.kind != kind) continue;
            write_row(out, item, total);
            if (kind == kind_group)
                fputs(item.string, out);
            else
                write_html_text(out, item.string);
            fputc('\n', out);
            written++;
        }
        if (kind == kind_group) fputc('\n', out);
    }
}

static const report_label_id four_columns[] = {lbl_hits, lbl_files, lbl_kbytes, lbl_visits};
static const report_label_id url_columns[] = {lbl_hits, lbl_kbytes};
static const report_label_id hits_column[] = {lbl_hits};

// What sets the page of one kind apart from the others.
struct listing_layout {
    // Selects the node array that report_item_at reads.
    int table;
    // First part of the file name, before the year and month.
    const char* page;
    report_label_id period_label;
    // Must hold column_count labels, in the order in which write_row prints its values.
    const report_label_id* columns;
    int column_count;
    report_label_id item_label;
    // Number of dashes under the item label; it does not limit the length of the texts.
    int item_ruler;
    row_writer write_row;
};

static const listing_layout site_layout = {table_sites, "site", lbl_sites, four_columns, 4,
                                           lbl_hostname, 20, write_four_value_row};
static const listing_layout user_layout = {table_users, "user", lbl_username, four_columns, 4,
                                           lbl_username, 20, write_four_value_row};
static const listing_layout url_layout = {table_urls, "url", lbl_url, url_columns, 2,
                                          lbl_url, 20, write_url_row};
static const listing_layout referrer_layout = {table_referrers, "ref", lbl_referrer,
                                               hits_column, 1, lbl_referrer, 20,
                                               write_hits_row};
static const listing_layout agent_layout = {table_agents, "agent", lbl_user_agent, hits_column,
                                            1, lbl_user_agent, 22, write_hits_row};
static const listing_layout search_layout = {table_search, "search", lbl_search_string,
                                             hits_column, 1, lbl_search_string, 22,
                                             write_hits_row};

// Writes the page; 1 when it was written.
static int write_listing(const listing_layout& layout, uint32_t plain_count,
                         uint32_t group_count, int skip_plain, double total)
{
    output_file out;
    // open_listing returns 1 on failure, the reverse of this function, and there is then no page
    // to close.
    if (open_listing(&out, layout.page, layout.period_label)) return 0;
    write_heads(out.stream, layout.columns, layout.column_count, layout.item_label,
                layout.item_ruler);
    write_rows(out.stream, layout.table, plain_count, group_count, skip_plain, layout.write_row,
               total);
    return close_listing(&out);
}

int emit_site_listing(uint32_t plain_count, uint32_t group_count)
{
    // With hide_all_sites set the plain hosts are dropped but the groups are still listed. The
    // total of 0 is never used, as write_four_value_row ignores it.
    return write_listing(site_layout, plain_count, group_count, settings.hide_all_sites, 0);
}

int emit_user_listing(uint32_t plain_count, uint32_t group_count)
{
    return write_listing(user_layout, plain_count, group_count, 0, 0);
}

int emit_url_listing(uint32_t plain_count, uint32_t group_count)
{
    return write_listing(url_layout, plain_count, group_count, 0, 0);
}

int emit_referrer_listing(uint32_t plain_count, uint32_t group_count)
{
    // Shares are taken of all hits of the month, so the listed rows need not add up to 100%.
    return write_listing(referrer_layout, plain_count, group_count, 0, core.month_hits);
}

int emit_agent_listing(uint32_t plain_count, uint32_t group_count)
{
    return write_listing(agent_layout, plain_count, group_count, 0, core.month_hits);
}

// Search strings are never groups: the first item_count of them.
int emit_search_listing(uint32_t item_count, uint32_t total_count)
{
    // Returns before the file is created, so a month without search strings leaves no empty page.
    if (item_count == 0) return 0;
    // total_count is the base of the percentages: 5 hits of 200 print as 2.50%.
    return write_listing(search_layout, item_count, 0, 0, total_count);
}
