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

static const char title_colour[] = "#C0C0C0";
static const char group_colour[] = "#D0D0E0";
static const char hits_colour[] = "#008040";
static const char files_colour[] = "#0080FF";
static const char kbytes_colour[] = "#FF0000";
static const char visits_colour[] = "#FFFF00";
static const char name_colour[] = "#00E0FF";

struct column_head {
    const char* colour;
    report_label_id label;
};

static const column_head site_columns[] = {
    {hits_colour, lbl_hits}, {files_colour, lbl_files},
    {kbytes_colour, lbl_kbytes}, {visits_colour, lbl_visits}};
static const column_head url_columns[] = {{hits_colour, lbl_hits}, {kbytes_colour, lbl_kbytes}};
static const column_head hits_column[] = {{hits_colour, lbl_hits}};
static const column_head entry_columns[] = {{hits_colour, lbl_hits}, {visits_colour, lbl_visits}};

static double percent(double value, double total)
{
    return total != 0 ? value / total * 100.0 : 0.0;
}

// The bytes percentage takes the node's bytes at single precision.
static double bytes_percent(double bytes)
{
    return percent((double)(float)bytes, core.month_bytes);
}

static void write_spacer(FILE* out) { fputs("<TR><TH HEIGHT=4></TH></TR>\n", out); }

static void write_table_start(FILE* out, const char* anchor)
{
    if (anchor) fprintf(out, "<A NAME=\"%s\"></A>\n", anchor);
    fputs("<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n", out);
    write_spacer(out);
}

static void write_title(FILE* out, int colspan, uint32_t rows, uint32_t count,
                        report_label_id total_label, int by_kbytes)
{
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" ALIGN=CENTER COLSPAN=%d>%s %lu %s %lu %s", title_colour,
            colspan, label(lbl_top), (unsigned long)rows, label(lbl_of), (unsigned long)count,
            label(total_label));
    if (by_kbytes) fprintf(out, " %s %s", label(lbl_by), label(lbl_kbytes));
    fputs("</TH></TR>\n", out);
    write_spacer(out);
}

static void write_column_heads(FILE* out, const column_head* columns, int count,
                               report_label_id item_label)
{
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" ALIGN=center><FONT SIZE=\"-1\">#</FONT></TH>\n",
            title_colour);
    for (int i = 0; i < count; i++)
        fprintf(out,
                "<TH BGCOLOR=\"%s\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">%s</FONT></TH>\n",
                columns[i].colour, label(columns[i].label));
    fprintf(out, "<TH BGCOLOR=\"%s\" ALIGN=center><FONT SIZE=\"-1\">%s</FONT></TH></TR>\n",
            name_colour, label(item_label));
    write_spacer(out);
}

static void write_row_start(FILE* out, int kind)
{
    if (settings.group_shading && kind == kind_group)
        fprintf(out, "<TR BGCOLOR=\"%s\">\n", group_colour);
    else
        fputs("<TR>\n", out);
}

static void write_view_all(FILE* out, int colspan, const char* page, report_label_id link_label)
{
    fprintf(out, "<TR BGCOLOR=\"%s\"><TD COLSPAN=%d ALIGN=\"center\">\n<FONT SIZE=\"-1\">",
            group_colour, colspan);
    fprintf(out, "<A HREF=\"./%s_%04d%02d.%s\">%s</A></TD></TR>\n", page, core.log_year,
            core.log_month, settings.html_extension ? settings.html_extension : "",
            label(link_label));
}

static void write_table_end(FILE* out) { fputs("</TABLE>\n<P>\n", out); }

// Name cell of sites, agents and usernames: a group name as configured, any
// other text escaped.
static void write_name_cell(FILE* out, const char* text, int kind)
{
    if (kind == kind_group) {
        if (settings.group_highlight)
            fprintf(out, "<STRONG>%s</STRONG>", text);
        else
            fputs(text, out);
    } else {
        write_html_text(out, text);
    }
    fputs("</FONT></TD></TR>\n", out);
}

static void write_link(FILE* out, const char* prefix, const char* text)
{
    fprintf(out, "<A HREF=\"%s", prefix);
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
    if (strstr(text, "://")) {
        if (is_safe_link(text))
            write_link(out, "", text);
        else
            write_html_text(out, text);
    } else if (!link_paths || text[0] != '/') {
        write_html_text(out, text);
    } else {
        fprintf(out, "<A HREF=\"%s://%s", settings.use_https ? "https" : "http",
                settings.host_name ? settings.host_name : "");
        write_html_text(out, text);
        fputs("\">", out);
        write_html_text(out, text);
        fputs("</A>", out);
    }
    fputs("</FONT></TD></TR>\n", out);
}

static void write_four_value_row(FILE* out, int row, uint32_t hits, uint32_t files, double bytes,
                                 uint32_t visits)
{
    fprintf(out,
            "<TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">",
            row, (unsigned long)hits, percent(hits, core.month_hits), (unsigned long)files,
            percent(files, core.month_files), bytes / 1024, bytes_percent(bytes),
            (unsigned long)visits, percent(visits, core.month_visits));
}

static void write_url_row(FILE* out, int row, uint32_t hits, double bytes)
{
    fprintf(out,
            "<TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">",
            row, (unsigned long)hits, percent(hits, core.month_hits), bytes / 1024,
            bytes_percent(bytes));
}

static void write_entry_row(FILE* out, int row, uint32_t hits, uint32_t visits, uint32_t sum)
{
    fprintf(out,
            "<TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">",
            row, (unsigned long)hits, percent(hits, core.month_hits), (unsigned long)visits,
            percent(visits, sum));
}

static void write_hits_row(FILE* out, int row, uint32_t hits, double hits_pct)
{
    fprintf(out,
            "<TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
            "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">",
            row, (unsigned long)hits, hits_pct);
}

static uint32_t smaller(uint32_t a, uint32_t b) { return a < b ? a : b; }

void emit_top_sites(int by_kbytes)
{
    FILE* out = report.page_file;
    hnode** array = report.h_array;
    uint32_t plain = 0, group = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        if (array[i]->kind == kind_plain) plain++;
        else if (array[i]->kind == kind_group) group++;
    }
    uint32_t total = plain + group;
    if (total == 0) return;
    uint32_t limit = (uint32_t)(by_kbytes ? settings.top_k_sites : settings.top_sites);
    uint32_t rows = smaller(total, limit);
    int lists = !by_kbytes || settings.top_sites == 0;

    write_table_start(out, lists ? "TOPSITES" : nullptr);
    write_title(out, 10, rows, core.month_sites, lbl_total_sites, by_kbytes);
    write_column_heads(out, site_columns, 4, lbl_hostname);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        hnode* node = array[i];
        if (node->kind == kind_hidden) continue;
        row++;
        write_row_start(out, node->kind);
        write_four_value_row(out, (int)row, node->hits, node->files, node->bytes, node->visits);
        write_name_cell(out, node->string, node->kind);
    }
    write_spacer(out);
    if (lists && settings.all_sites && total > (uint32_t)settings.top_sites &&
        emit_site_listing(plain, group))
        write_view_all(out, 10, "site", lbl_view_all_sites);
    write_table_end(out);
}

void emit_top_users()
{
    FILE* out = report.page_file;
    inode** array = report.i_array;
    uint32_t plain = 0, group = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        if (array[i]->kind == kind_plain) plain++;
        else if (array[i]->kind == kind_group) group++;
    }
    uint32_t total = plain + group;
    if (total == 0) return;
    uint32_t rows = smaller(total, (uint32_t)settings.top_users);

    write_table_start(out, "TOPUSERS");
    write_title(out, 10, rows, core.month_users, lbl_total_usernames, 0);
    write_column_heads(out, site_columns, 4, lbl_username);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        inode* node = array[i];
        if (node->kind == kind_hidden) continue;
        row++;
        write_row_start(out, node->kind);
        write_four_value_row(out, (int)row, node->hits, node->files, node->bytes, node->visits);
        write_name_cell(out, node->string, node->kind);
    }
    write_spacer(out);
    if (settings.all_users && total > (uint32_t)settings.top_users &&
        emit_user_listing(plain, group))
        write_view_all(out, 10, "user", lbl_view_all_usernames);
    write_table_end(out);
}

void emit_top_urls(int by_kbytes)
{
    FILE* out = report.page_file;
    unode** array = report.u_array;
    uint32_t plain = 0, group = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        if (array[i]->kind == kind_plain) plain++;
        else if (array[i]->kind == kind_group) group++;
    }
    uint32_t total = plain + group;
    if (total == 0) return;
    uint32_t limit = (uint32_t)(by_kbytes ? settings.top_k_urls : settings.top_urls);
    uint32_t rows = smaller(total, limit);
    int lists = !by_kbytes || settings.top_urls == 0;

    write_table_start(out, lists ? "TOPURLS" : nullptr);
    write_title(out, 6, rows, core.month_urls, lbl_total_urls, by_kbytes);
    write_column_heads(out, url_columns, 2, lbl_url);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        unode* node = array[i];
        if (node->kind == kind_hidden) continue;
        row++;
        write_row_start(out, node->kind);
        write_url_row(out, (int)row, node->hits, node->bytes);
        if (node->kind == kind_group)
            write_name_cell(out, node->string, node->kind);
        else
            write_url_cell(out, node->string, settings.log_type != log_type_ftp);
    }
    write_spacer(out);
    if (lists && settings.all_urls && total > (uint32_t)settings.top_urls &&
        emit_url_listing(plain, group))
        write_view_all(out, 6, "url", lbl_view_all_urls);
    write_table_end(out);
}

void emit_top_referrers()
{
    FILE* out = report.page_file;
    rnode** array = report.r_array;
    if (core.month_referrers == 0) return;
    uint32_t plain = 0, group = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        if (array[i]->kind == kind_plain) plain++;
        else if (array[i]->kind == kind_group) group++;
    }
    uint32_t total = plain + group;
    if (total == 0) return;
    uint32_t rows = smaller(total, (uint32_t)settings.top_referrers);

    write_table_start(out, "TOPREFS");
    write_title(out, 4, rows, core.month_referrers, lbl_total_referrers, 0);
    write_column_heads(out, hits_column, 1, lbl_referrer);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        rnode* node = array[i];
        if (node->kind == kind_hidden) continue;
        row++;
        write_row_start(out, node->kind);
        write_hits_row(out, (int)row, node->hits, percent(node->hits, core.month_hits));
        if (node->kind == kind_group) {
            write_name_cell(out, node->string, node->kind);
            continue;
        }
        // "- (Direct Request)" and any referrer of a doubtful scheme are text.
        if (node->string[0] == '-' || !is_safe_link(node->string))
            write_html_text(out, node->string);
        else
            write_link(out, "", node->string);
        fputs("</FONT></TD></TR>\n", out);
    }
    write_spacer(out);
    if (settings.all_referrers && total > (uint32_t)settings.top_referrers &&
        emit_referrer_listing(plain, group))
        write_view_all(out, 4, "ref", lbl_view_all_referrers);
    write_table_end(out);
}

void emit_top_agents()
{
    FILE* out = report.page_file;
    anode** array = report.a_array;
    if (core.month_agents == 0) return;
    uint32_t plain = 0, group = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        if (array[i]->kind == kind_plain) plain++;
        else if (array[i]->kind == kind_group) group++;
    }
    uint32_t total = plain + group;
    if (total == 0) return;
    uint32_t rows = smaller(total, (uint32_t)settings.top_agents);

    write_table_start(out, "TOPAGENTS");
    write_title(out, 4, rows, core.month_agents, lbl_total_user_agents, 0);
    write_column_heads(out, hits_column, 1, lbl_user_agent);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        anode* node = array[i];
        if (node->kind == kind_hidden) continue;
        row++;
        write_row_start(out, node->kind);
        write_hits_row(out, (int)row, node->hits, percent(node->hits, core.month_hits));
        write_name_cell(out, node->string, node->kind);
    }
    write_spacer(out);
    if (settings.all_agents && total > (uint32_t)settings.top_agents &&
        emit_agent_listing(plain, group))
        write_view_all(out, 4, "agent", lbl_view_all_user_agents);
    write_table_end(out);
}

void emit_top_entry_exit(int exits)
{
    FILE* out = report.page_file;
    unode** array = report.u_array;
    uint32_t entry_pages = 0, entry_sum = 0, exit_pages = 0, exit_sum = 0;
    for (uint32_t i = 0; i < report.array_count; i++) {
        unode* node = array[i];
        if (node->kind != kind_plain) continue;
        if (node->entries) entry_pages++, entry_sum += node->entries;
        if (node->exits) exit_pages++, exit_sum += node->exits;
    }
    uint32_t pages = exits ? exit_pages : entry_pages;
    uint32_t sum = exits ? exit_sum : entry_sum;
    uint32_t rows = smaller(pages, (uint32_t)(exits ? settings.top_exit : settings.top_entry));
    if (rows == 0) return;

    write_table_start(out, exits ? "TOPEXIT" : "TOPENTRY");
    write_title(out, 6, rows, pages, exits ? lbl_total_exit_pages : lbl_total_entry_pages, 0);
    write_column_heads(out, entry_columns, 2, lbl_url);
    uint32_t row = 0;
    for (uint32_t i = 0; i < report.array_count && row < rows; i++) {
        unode* node = array[i];
        if (node->kind == kind_hidden) continue;
        row++;
        uint32_t visits = exits ? node->exits : node->entries;
        fputs("<TR>\n", out);
        write_entry_row(out, (int)row, node->hits, visits, sum);
        write_url_cell(out, node->string, 1);
    }
    write_spacer(out);
    write_table_end(out);
}

void emit_top_search()
{
    FILE* out = report.page_file;
    snode** array = report.s_array;
    if (core.month_referrers == 0 || report.array_count == 0) return;
    uint32_t sum = 0;
    for (uint32_t i = 0; i < report.array_count; i++) sum += array[i]->hits;
    uint32_t rows = smaller(report.array_count, (uint32_t)settings.top_search);

    write_table_start(out, "TOPSEARCH");
    write_title(out, 4, rows, report.array_count, lbl_total_search_strings, 0);
    write_column_heads(out, hits_column, 1, lbl_search_string);
    for (uint32_t i = 0; i < rows; i++) {
        fputs("<TR>\n", out);
        write_hits_row(out, (int)i + 1, array[i]->hits, percent(array[i]->hits, sum));
        write_html_text(out, array[i]->string);
        fputs("</FONT></TD></TR>\n", out);
    }
    write_spacer(out);
    if (settings.all_search_str && report.array_count > (uint32_t)settings.top_search &&
        emit_search_listing(report.array_count, sum))
        write_view_all(out, 4, "search", lbl_view_all_search_strings);
    write_table_end(out);
}
