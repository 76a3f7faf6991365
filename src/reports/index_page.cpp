#include "reports/index_page.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "core/settings.h"
#include "reports/charts.h"
#include "reports/html.h"
#include "reports/month_report.h"
#include "reports/page_frame.h"
#include "state/history.h"

// Slot index (month - 1) of the latest month in the history, or -1 when
// every slot is empty.
static int latest_slot()
{
    int year = 0, month = 0;
    for (int i = 0; i < 12; i++)
        if (month_history.year[i] > year) year = month_history.year[i];
    for (int i = 0; i < 12; i++)
        if (month_history.year[i] == year && month_history.month[i] > month)
            month = month_history.month[i];
    return month - 1;
}

static void write_count_cell(FILE* out, unsigned long value)
{
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-1\">%lu</FONT></TD>\n", value);
}

static void write_total_cell(FILE* out, double value)
{
    fprintf(out, "<TH BGCOLOR=\"%s\" ALIGN=right><FONT SIZE=\"-1\">%.0f</FONT></TH>\n",
            title_colour, value);
}

static void emit_month_row(FILE* out, int i, double totals[5])
{
    const MonthHistory& h = month_history;
    unsigned long hits = h.hits[i], files = h.files[i], pages = h.pages[i], visits = h.visits[i];
    // A damaged history can give a last day before the first; its averages
    // are shown as 0 rather than divided by a meaningless count.
    long days = static_cast<long>(h.last_day[i]) - h.first_day[i] + 1;
    unsigned long d = days > 0 ? static_cast<unsigned long>(days) : 0;

    fprintf(out,
            "<TR><TD NOWRAP><A HREF=\"usage_%04d%02d.%s\"><FONT SIZE=\"-1\">%s %d</FONT></A></TD>\n",
            h.year[i], h.month[i], settings.html_extension,
            catalogue.short_month_names[h.month[i] - 1], h.year[i]);
    write_count_cell(out, d ? hits / d : 0UL);
    write_count_cell(out, d ? files / d : 0UL);
    write_count_cell(out, d ? pages / d : 0UL);
    write_count_cell(out, d ? visits / d : 0UL);
    write_count_cell(out, static_cast<unsigned long>(h.sites[i]));
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-1\">%.0f</FONT></TD>\n", h.kbytes[i]);
    write_count_cell(out, visits);
    write_count_cell(out, pages);
    write_count_cell(out, files);
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-1\">%lu</FONT></TD></TR>\n", hits);

    totals[0] += hits;
    totals[1] += files;
    totals[2] += pages;
    totals[3] += h.kbytes[i];
    totals[4] += visits;
}

int year_chart_first_month()
{
    int latest = latest_slot();
    return latest + 1 >= 12 ? 1 : latest + 2;
}

// The index page's contents, below the year chart named `title`.
static void write_summary_page(FILE* out, const char* title)
{
    report.page_file = out;
    emit_page_header(label(lbl_last_12_months), out);
    fprintf(out, "<IMG SRC=\"usage.png\" ALT=\"%s\" HEIGHT=256 WIDTH=512><P>\n", title);
    fputs("<TABLE WIDTH=600 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n", out);
    write_spacer(out);
    fprintf(out, "<TR><TH COLSPAN=11 BGCOLOR=\"%s\" ALIGN=center>", title_colour);
    fprintf(out, "%s</TH></TR>\n", label(lbl_summary_by_month));
    write_spacer(out);
    fprintf(out, "<TR><TH ALIGN=left ROWSPAN=2 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            title_colour, label(lbl_month));
    fprintf(out, "<TH ALIGN=center COLSPAN=4 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            title_colour, label(lbl_daily_avg));
    fprintf(out, "<TH ALIGN=center COLSPAN=6 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH></TR>\n",
            title_colour, label(lbl_monthly_totals));
    // Four daily averages, then six monthly totals in the opposite order.
    static const column_head columns[] = {
        {hits_colour, lbl_hits},     {files_colour, lbl_files},   {pages_colour, lbl_pages},
        {visits_colour, lbl_visits}, {sites_colour, lbl_sites},   {kbytes_colour, lbl_kbytes},
        {visits_colour, lbl_visits}, {pages_colour, lbl_pages},   {files_colour, lbl_files},
        {hits_colour, lbl_hits}};
    const int column_count = sizeof columns / sizeof columns[0];
    for (int i = 0; i < column_count; i++)
        fprintf(out, "%s<TH ALIGN=center BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>%s\n",
                i == 0 ? "<TR>" : "", columns[i].colour, label(columns[i].label),
                i == column_count - 1 ? "</TR>" : "");
    write_spacer(out);

    // Newest month first, going back through the slots.
    double totals[5] = {0, 0, 0, 0, 0};  // hits, files, pages, kbytes, visits
    int latest = latest_slot();
    int start = latest >= 0 ? latest : 11;
    for (int k = 0; k < 12; k++) {
        int i = (start - k + 12) % 12;
        if (month_history.month[i] == 0 && month_history.files[i] == 0) continue;
        // A slot only ever holds its own month; anything else cannot be named.
        if (month_history.month[i] != i + 1) continue;
        emit_month_row(out, i, totals);
    }

    write_spacer(out);
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" COLSPAN=6 ALIGN=left><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            title_colour, label(lbl_totals));
    write_total_cell(out, totals[3]);
    write_total_cell(out, totals[4]);
    write_total_cell(out, totals[2]);
    write_total_cell(out, totals[1]);
    fprintf(out, "<TH BGCOLOR=\"%s\" ALIGN=right><FONT SIZE=\"-1\">%.0f</FONT></TH></TR>\n",
            title_colour, totals[0]);
    write_spacer(out);
    fputs("</TABLE>\n", out);
    emit_page_footer(out);
    report.page_file = nullptr;
}

int emit_summary_page()
{
    if (settings.verbosity > 1) printf("%s\n", msg(msg_generating_summary_report));

    char* title = format_text("%s %s", label(lbl_usage_summary_for),
                              settings.host_name ? settings.host_name : "");
    if (!title) return 1;
    draw_year_chart("usage.png", title, year_chart_first_month(), month_history.hits,
                    month_history.files, month_history.sites, month_history.kbytes,
                    month_history.pages, month_history.visits);

    output_file page;
    int failed = create_report_file_as(&page, "index.%s", settings.html_extension);
    if (!failed) {
        write_summary_page(page.stream, title);
        failed = close_report_file(&page);
    }
    free(title);
    return failed;
}
