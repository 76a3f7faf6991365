#include "reports/countries.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/charts.h"
#include "reports/month_report.h"

// Country codes in ascending order with their table positions, so that a
// host's domain is found by binary search instead of a walk of 253 entries.
struct code_position {
    uint32_t code;
    int position;
};

static code_position sorted_codes[country_count + 1];
static int sorted_code_count;

static int cmp_code_position(const void* a, const void* b)
{
    const code_position* x = static_cast<const code_position*>(a);
    const code_position* y = static_cast<const code_position*>(b);
    if (x->code != y->code) return x->code < y->code ? -1 : 1;
    return x->position - y->position;
}

static void sort_country_codes()
{
    int n = 0;
    while (country_table[n].name) {
        sorted_codes[n].code = country_table[n].code;
        sorted_codes[n].position = n;
        n++;
    }
    qsort(sorted_codes, n, sizeof sorted_codes[0], cmp_code_position);
    sorted_code_count = n;
}

country_entry* country_of_host(const char* host)
{
    const char* dot = strrchr(host, '.');
    if (!dot || dot == host) return &country_table[0];
    const char* domain = dot + 1;
    if (*domain >= '0' && *domain <= '9') return &country_table[0];

    if (!sorted_code_count) sort_country_codes();
    uint32_t code = tld_code(domain);
    // First entry of that code in table order: the lowest position among equals.
    int low = 0, high = sorted_code_count;
    while (low < high) {
        int mid = (low + high) / 2;
        if (sorted_codes[mid].code < code) low = mid + 1;
        else high = mid;
    }
    if (low < sorted_code_count && sorted_codes[low].code == code)
        return &country_table[sorted_codes[low].position];
    return &country_table[0];
}

static void place_hosts()
{
    for (int b = 0; b < bucket_count; b++)
        for (hnode* h = tables.month_host_table.bucket[b]; h; h = h->next) {
            if (h->kind == kind_group) continue;
            country_entry* c = country_of_host(h->string);
            c->hits += h->hits;
            c->files += h->files;
            c->bytes += h->bytes;
        }
}

// Inserts every entry into the places by hits; equal hits keep table order.
// Returns the number of countries with hits.
static int rank_countries(country_entry** places, int n)
{
    int seen = 0;
    for (int i = 0; country_table[i].name; i++) {
        country_entry* c = &country_table[i];
        if (c->hits) seen++;
        for (int j = 0; j < n; j++) {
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
        country_entry* c = (i < n && core.top_country_slots) ? core.top_country_slots[i] : nullptr;
        counts[i] = c ? c->hits : 0;
        names[i] = c ? c->name : "";
    }
}

static double percent(double part, double total) { return total ? part * 100.0 / total : 0.0; }

void emit_top_countries()
{
    int n = settings.top_countries;
    country_entry** places = core.top_country_slots;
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
    for (int j = 0; j < n; j++)
        if (places[j] && places[j]->hits) rows++;

    const char* spacer = "<TR><TH HEIGHT=4></TH></TR>\n";
    fputs("<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n", out);
    fputs(spacer, out);
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" ALIGN=CENTER COLSPAN=8>%s %d %s %d %s</TH></TR>\n",
            "#C0C0C0", label(lbl_top), rows, label(lbl_of), seen, label(lbl_total_countries));
    fputs(spacer, out);
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" ALIGN=center><FONT SIZE=\"-1\">#</FONT></TH>\n",
            "#C0C0C0");
    const char* head = "<TH BGCOLOR=\"%s\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">%s</FONT></TH>\n";
    fprintf(out, head, "#008040", label(lbl_hits));
    fprintf(out, head, "#0080FF", label(lbl_files));
    fprintf(out, head, "#FF0000", label(lbl_kbytes));
    fprintf(out, "<TH BGCOLOR=\"%s\" ALIGN=center><FONT SIZE=\"-1\">%s</FONT></TH></TR>\n",
            "#00E0FF", label(lbl_country));
    fputs(spacer, out);

    for (int j = 0; j < n; j++) {
        country_entry* c = places[j];
        if (!c || !c->hits) continue;
        fprintf(out,
                "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n"
                "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">%s</FONT></TD></TR>\n",
                j + 1, static_cast<unsigned long>(c->hits),
                percent(static_cast<double>(c->hits), static_cast<double>(core.month_hits)),
                static_cast<unsigned long>(c->files),
                percent(static_cast<double>(c->files), static_cast<double>(core.month_files)),
                c->bytes / 1024.0,
                percent(static_cast<double>(static_cast<float>(c->bytes)), core.month_bytes),
                c->name);
    }
    fputs(spacer, out);
    fputs("</TABLE>\n<P>\n", out);
}
