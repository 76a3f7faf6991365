/*
 * Adds the month's host nodes to the counter of the country their name ends in, ranks the
 * countries by hits and writes the pie and table of the monthly page. The order matters:
 * place_hosts fills core.country_counts, rank_countries points core.top_country_slots at those
 * counters, and the pie data and table rows are then read from the slots.
 */
#include "reports/countries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/charts.h"
#include "reports/html.h"
#include "reports/month_report.h"

// Country codes in ascending order with their table positions, so that a
// host's domain is found by binary search instead of a walk of 253 entries.
struct code_position {
    uint32_t code;
    int position;
};

static code_position sorted_codes[country_count];
// Stays 0 until the first lookup, which tells country_of_host that sorted_codes still has to be
// filled.
static int sorted_code_count;

// Codes are compared, not subtracted, because the difference of two uint32_t values may not fit an
// int.
static int cmp_code_position(const void* a, const void* b)
{
    const code_position* x = static_cast<const code_position*>(a);
    const code_position* y = static_cast<const code_position*>(b);
    if (x->code != y->code) return x->code < y->code ? -1 : 1;
    return x->position - y->position;
}

static void sort_country_codes()
{
    for (int n = 0; n < country_count; n++) {
        sorted_codes[n].code = country_codes[n];
        sorted_codes[n].position = n;
    }
    qsort(sorted_codes, country_count, sizeof sorted_codes[0], cmp_code_position);
    sorted_code_count = country_count;
}

int country_of_host(const char* host)
{
    const char* dot = strrchr(host, '.');
    if (!dot || dot == host) return 0;
    const char* domain = dot + 1;
    if (*domain >= '0' && *domain <= '9') return 0;

    if (!sorted_code_count) sort_country_codes();
    uint32_t code = tld_code(domain);
    // First entry of that code in table order: the lowest position among equals.
    int low = 0, high = sorted_code_count;
    // Ends at the first index whose code is not below the wanted one: with equal codes at 5 and 6
    // it stops at 5.
    while (low < high) {
        int mid = (low + high) / 2;
        if (sorted_codes[mid].code < code) low = mid + 1;
        else high = mid;
    }
    if (low < sorted_code_count && sorted_codes[low].code == code)
        return sorted_codes[low].position;
    return 0;
}

// The counter's offset in core.country_counts is its table position, so c must point into that
// array.
static const char* country_name(const country_counter* c)
{
    return catalogue.country_names[c - core.country_counts];
}

// Adds to the counters without clearing them; a second run over the same hosts would count them
// twice.
static void place_hosts()
{
    for (int b = 0; b < bucket_count; b++)
        for (hnode* h = tables.month_host_table.bucket[b]; h; h = h->next) {
            if (h->kind == kind_group) continue;
            country_counter* c = &core.country_counts[country_of_host(h->string)];
            c->hits += h->hits;
            c->files += h->files;
            c->bytes += h->bytes;
        }
}

// Inserts every entry into the places by hits; equal hits keep table order.
// Returns the number of countries with hits.
static int rank_countries(country_counter** places, int n)
{
    int seen = 0;
    for (int i = 0; i < country_count; i++) {
        country_counter* c = &core.country_counts[i];
        if (c->hits) seen++;
        for (int j = 0; j < n; j++) {
            // With two places and hits 5, 9, 9 the slots go from [5] to [9, 5]; the second 9
            // passes its equal and pushes 5 out.
            if (places[j] && places[j]->hits >= c->hits) continue;
            if (places[j])
                memmove(&places[j + 1], &places[j], (n - 1 - j) * sizeof places[0]);
            places[j] = c;
            break;
        }
    }
    return seen;
}

void country_chart_data(uint32_t counts[10], const char* names[10])
{
    int n = settings.top_countries;
    for (int i = 0; i < 10; i++) {
        country_counter* c = (i < n && core.top_country_slots) ? core.top_country_slots[i] : nullptr;
        counts[i] = c ? c->hits : 0;
        names[i] = c ? country_name(c) : "";
    }
}

static double percent(double part, double total) { return total ? part * 100.0 / total : 0.0; }

void emit_top_countries()
{
    int n = settings.top_countries;
    country_counter** places = core.top_country_slots;
    FILE* out = report.page_file;
    if (n <= 0 || !places || !out) return;

    place_hosts();
    int seen = rank_countries(places, n);

    fputs("<A NAME=\"TOPCTRYS\"></A>\n", out);
    if (settings.country_graph) {
        uint32_t counts[10];
        const char* names[10];
        country_chart_data(counts, names);
        char title[256], file_name[64];
        snprintf(title, sizeof title, "%s %s %d", label(lbl_usage_by_country_for),
                 catalogue.long_month_names[core.log_month - 1], core.log_year);
        snprintf(file_name, sizeof file_name, "ctry_usage_%04d%02d.png", core.log_year,
                 core.log_month);
        draw_country_pie(file_name, title, core.month_hits, counts, names);
        fprintf(out, "<IMG SRC=\"%s\" ALT=\"%s\" HEIGHT=300 WIDTH=512><P>\n", file_name, title);
    }

    int rows = 0;
    // Empty places also take countries without hits, so the rows are counted by hits and not by
    // filled slots.
    for (int j = 0; j < n; j++)
        if (places[j] && places[j]->hits) rows++;

    static const column_head columns[] = {
        {hits_colour, lbl_hits}, {files_colour, lbl_files}, {kbytes_colour, lbl_kbytes}};
    write_table_start(out, nullptr);
    // Eight columns: the rank, three pairs of value and percentage, and the name.
    write_title(out, 8, rows, seen, lbl_total_countries, 0);
    write_column_heads(out, columns, 3, lbl_country);
    for (int j = 0; j < n; j++) {
        country_counter* c = places[j];
        if (!c || !c->hits) continue;
        fputs("<TR>", out);
        // Countries without hits rank last, so skipping them leaves no gap in the numbers.
        write_rank_cell(out, j + 1);
        write_count_cells(out, c->hits, percent(c->hits, core.month_hits));
        write_count_cells(out, c->files, percent(c->files, core.month_files));
        write_kbytes_cells(out, c->bytes, percent((double)(float)c->bytes, core.month_bytes));
        write_name_start(out);
        fprintf(out, "%s</FONT></TD></TR>\n", country_name(c));
    }
    write_spacer(out);
    write_table_end(out);
}
