// The full-list pages: every shown item of one kind as preformatted text.
// Texts from the log are written escaped, group names as configured.
#include "reports/listings.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/html.h"
#include "reports/month_report.h"
#include "reports/page_frame.h"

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
        item = {n->string, kind_plain, n->hits, 0, 0, 0, 0, 0};
        break;
    }
    }
    return item;
}

static const char four_column_ruler[] =
    "----------------  ----------------  ----------------  ----------------  "
    "--------------------\n\n";

static const char* month_name()
{
    int m = core.log_month;
    return m >= 1 && m <= 12 ? catalogue.long_month_names[m - 1] : "";
}

static double share(double value, double total)
{
    return total != 0 ? value * 100.0 / total : 0.0;
}

// Creates the page "<kind>_YYYYMM.<ext>" and writes its head; null when the
// file cannot be created.
static FILE* open_listing(const char* kind, report_label_id period_label)
{
    const char* ext = settings.html_extension ? settings.html_extension : "";
    int length = snprintf(nullptr, 0, "%s_%04d%02d.%s", kind, core.log_year, core.log_month, ext);
    char* name = (char*)malloc(length + 1);
    if (!name) return nullptr;
    snprintf(name, length + 1, "%s_%04d%02d.%s", kind, core.log_year, core.log_month, ext);
    FILE* out = create_report_file(name);
    free(name);
    if (!out) return nullptr;

    char period[128];
    snprintf(period, sizeof period, "%s %d - %s", month_name(), core.log_year,
             label(period_label));
    emit_page_header(period, out);
    fputs("<FONT SIZE=\"-1\"></CENTER><PRE>\n", out);
    return out;
}

static int close_listing(FILE* out)
{
    fputs("</PRE></FONT>\n", out);
    emit_page_footer(out);
    fclose(out);
    return 1;
}

static void write_text(FILE* out, const char* text, int kind)
{
    if (kind == kind_group)
        fputs(text, out);
    else
        write_html_text(out, text);
    fputc('\n', out);
}

static void write_four_value_row(FILE* out, uint32_t hits, uint32_t files, double bytes,
                                 uint32_t visits)
{
    fprintf(out, "%-8lu %6.02f%%  %8lu %6.02f%%  %8.0f %6.02f%%  %8lu %6.02f%%  ",
            (unsigned long)hits, share(hits, core.month_hits), (unsigned long)files,
            share(files, core.month_files), bytes / 1024,
            share((double)(float)bytes, core.month_bytes), (unsigned long)visits,
            share(visits, core.month_visits));
}

static void write_hits_row(FILE* out, uint32_t hits, double total)
{
    fprintf(out, "%-8lu %6.02f%%  ", (unsigned long)hits, share(hits, total));
}

static void write_four_column_heads(FILE* out, report_label_id item_label)
{
    fprintf(out, " %12s      %12s      %12s      %12s      %s\n", label(lbl_hits),
            label(lbl_files), label(lbl_kbytes), label(lbl_visits), label(item_label));
    fputs(four_column_ruler, out);
}

int emit_site_listing(uint32_t plain_count, uint32_t group_count)
{
    FILE* out = open_listing("site", lbl_sites);
    if (!out) return 0;
    write_four_column_heads(out, lbl_hostname);
    hnode** array = report.h_array;
    for (int pass = 0; pass < 2; pass++) {
        int kind = pass == 0 ? kind_group : kind_plain;
        uint32_t wanted = pass == 0 ? group_count : plain_count;
        if (wanted == 0 || (kind == kind_plain && settings.hide_all_sites)) continue;
        uint32_t written = 0;
        for (uint32_t i = 0; i < report.array_count && written < wanted; i++) {
            hnode* node = array[i];
            if (node->kind != kind) continue;
            write_four_value_row(out, node->hits, node->files, node->bytes, node->visits);
            write_text(out, node->string, node->kind);
            written++;
        }
        if (kind == kind_group) fputc('\n', out);
    }
    return close_listing(out);
}

int emit_user_listing(uint32_t plain_count, uint32_t group_count)
{
    FILE* out = open_listing("user", lbl_username);
    if (!out) return 0;
    write_four_column_heads(out, lbl_username);
    inode** array = report.i_array;
    for (int pass = 0; pass < 2; pass++) {
        int kind = pass == 0 ? kind_group : kind_plain;
        uint32_t wanted = pass == 0 ? group_count : plain_count;
        if (wanted == 0) continue;
        uint32_t written = 0;
        for (uint32_t i = 0; i < report.array_count && written < wanted; i++) {
            inode* node = array[i];
            if (node->kind != kind) continue;
            write_four_value_row(out, node->hits, node->files, node->bytes, node->visits);
            write_text(out, node->string, node->kind);
            written++;
        }
        if (kind == kind_group) fputc('\n', out);
    }
    return close_listing(out);
}

int emit_url_listing(uint32_t plain_count, uint32_t group_count)
{
    FILE* out = open_listing("url", lbl_url);
    if (!out) return 0;
    fprintf(out, " %12s      %12s      %s\n", label(lbl_hits), label(lbl_kbytes), label(lbl_url));
    fputs("----------------  ----------------  --------------------\n\n", out);
    unode** array = report.u_array;
    for (int pass = 0; pass < 2; pass++) {
        int kind = pass == 0 ? kind_group : kind_plain;
        uint32_t wanted = pass == 0 ? group_count : plain_count;
        if (wanted == 0) continue;
        uint32_t written = 0;
        for (uint32_t i = 0; i < report.array_count && written < wanted; i++) {
            unode* node = array[i];
            if (node->kind != kind) continue;
            fprintf(out, "%-8lu %6.02f%%  %8.0f %6.02f%%  ", (unsigned long)node->hits,
                    share(node->hits, core.month_hits), node->bytes / 1024,
                    share((double)(float)node->bytes, core.month_bytes));
            write_text(out, node->string, node->kind);
            written++;
        }
        if (kind == kind_group) fputc('\n', out);
    }
    return close_listing(out);
}

int emit_referrer_listing(uint32_t plain_count, uint32_t group_count)
{
    FILE* out = open_listing("ref", lbl_referrer);
    if (!out) return 0;
    fprintf(out, " %12s      %s\n", label(lbl_hits), label(lbl_referrer));
    fputs("----------------  --------------------\n\n", out);
    rnode** array = report.r_array;
    for (int pass = 0; pass < 2; pass++) {
        int kind = pass == 0 ? kind_group : kind_plain;
        uint32_t wanted = pass == 0 ? group_count : plain_count;
        if (wanted == 0) continue;
        uint32_t written = 0;
        for (uint32_t i = 0; i < report.array_count && written < wanted; i++) {
            rnode* node = array[i];
            if (node->kind != kind) continue;
            write_hits_row(out, node->hits, core.month_hits);
            write_text(out, node->string, node->kind);
            written++;
        }
        if (kind == kind_group) fputc('\n', out);
    }
    return close_listing(out);
}

int emit_agent_listing(uint32_t plain_count, uint32_t group_count)
{
    FILE* out = open_listing("agent", lbl_user_agent);
    if (!out) return 0;
    fprintf(out, " %12s      %s\n", label(lbl_hits), label(lbl_user_agent));
    fputs("----------------  ----------------------\n\n", out);
    anode** array = report.a_array;
    for (int pass = 0; pass < 2; pass++) {
        int kind = pass == 0 ? kind_group : kind_plain;
        uint32_t wanted = pass == 0 ? group_count : plain_count;
        if (wanted == 0) continue;
        uint32_t written = 0;
        for (uint32_t i = 0; i < report.array_count && written < wanted; i++) {
            anode* node = array[i];
            if (node->kind != kind) continue;
            write_hits_row(out, node->hits, core.month_hits);
            write_text(out, node->string, node->kind);
            written++;
        }
        if (kind == kind_group) fputc('\n', out);
    }
    return close_listing(out);
}

int emit_search_listing(uint32_t item_count, uint32_t total_count)
{
    if (item_count == 0) return 0;
    FILE* out = open_listing("search", lbl_search_string);
    if (!out) return 0;
    fprintf(out, " %12s      %s\n", label(lbl_hits), label(lbl_search_string));
    fputs("----------------  ----------------------\n\n", out);
    snode** array = report.s_array;
    for (uint32_t i = 0; i < item_count && i < report.array_count; i++) {
        write_hits_row(out, array[i]->hits, total_count);
        write_html_text(out, array[i]->string);
        fputc('\n', out);
    }
    return close_listing(out);
}
