/*
 * Writes the index page from month_history: the year chart first, then a table with a row per
 * stored month and a line of totals. The history is a ring of twelve slots indexed by month - 1,
 * so both the chart's first month and the order of the rows are derived from the latest slot.
 * emit_month_row prints one slot and adds it to the totals, which the last table line prints after
 * the loop.
 */
#include "reports/index_page.h"

#include <cstdio>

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
    // The year has to be settled before the month: with 12/2023 and 2/2024 stored, the largest
    // month alone would give December. An empty history leaves both at 0, and the result is -1.
    for (int i = 0; i < 12; i++)
        if (month_history.year[i] > year) year = month_history.year[i];
    for (int i = 0; i < 12; i++)
        if (month_history.year[i] == year && month_history.month[i] > month)
            month = month_history.month[i];
    return month - 1;
}

static void emit_month_row(FILE* out, int i, double totals[5])
{
    const MonthHistory& h = month_history;
    unsigned long hits = h.hits[i], files = h.files[i], pages = h.pages[i], visits = h.visits[i];
    // A damaged history can give a last day before the first; its averages
    // are shown as 0 rather than divided by a meaningless count.
    long days = static_cast<long>(h.last_day[i]) - h.first_day[i] + 1;
    // Both end days count, so days 3 to 12 make 10. A value of 0 makes the averages below print 0
    // instead of dividing.
    unsigned long d = days > 0 ? static_cast<unsigned long>(days) : 0;
    const char* cell = "<TD ALIGN=right><FONT SIZE=\"-1\">%lu</FONT></TD>\n";

    fprintf(out,
            "<TR><TD NOWRAP><A HREF=\"usage_%04d%02d.%s\"><FONT SIZE=\"-1\">%s %d</FONT></A></TD>\n",
            h.year[i], h.month[i], settings.html_extension,
            catalogue.short_month_names[h.month[i] - 1], h.year[i]);
    // Whole-number division drops the fraction: 100 hits in 30 days show as 3.
    fprintf(out, cell, d ? hits / d : 0UL);
    fprintf(out, cell, d ? files / d : 0UL);
    fprintf(out, cell, d ? pages / d : 0UL);
    fprintf(out, cell, d ? visits / d : 0UL);
    fprintf(out, cell, static_cast<unsigned long>(h.sites[i]));
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-1\">%.0f</FONT></TD>\n", h.kbytes[i]);
    fprintf(out, cell, visits);
    fprintf(out, cell, pages);
    fprintf(out, cell, files);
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
    // latest is a slot index, so the month after it is latest + 2: March, slot 2, gives 4.
    // December would give 13 and wraps to 1; an empty history, -1, gives 1 as well.
    return latest + 1 >= 12 ? 1 : latest + 2;
}

int emit_summary_page()
{
    if (settings.verbosity > 1) printf("%s\n", msg(msg_generating_summary_report));

    char title[1024];
    snprintf(title, sizeof title, "%s %s", label(lbl_usage_summary_for),
             settings.host_name ? settings.host_name : "");

    // Drawn before the page is created, so the chart exists even when the page cannot be opened.
    draw_year_chart("usage.png", title, year_chart_first_month(), month_history.hits, month_history.files,
                    month_history.sites, month_history.kbytes, month_history.pages,
                    month_history.visits);

    char file_name[1024];
    snprintf(file_name, sizeof file_name, "index.%s", settings.html_extension);
    output_file page;
    if (create_report_file(&page, file_name)) return 1;
    FILE* out = page.stream;
    report.page_file = out;

    emit_page_header(label(lbl_last_12_months), out);
    fprintf(out, "<IMG SRC=\"usage.png\" ALT=\"%s\" HEIGHT=256 WIDTH=512><P>\n", title);
    fputs("<TABLE WIDTH=600 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n", out);
    write_spacer(out);
    fprintf(out, "<TR><TH COLSPAN=11 BGCOLOR=\"%s\" ALIGN=center>", "#C0C0C0");
    fprintf(out, "%s</TH></TR>\n", label(lbl_summary_by_month));
    write_spacer(out);
    // Spans both head rows, which is why the second row below starts directly with the daily
    // averages.
    fprintf(out, "<TR><TH ALIGN=left ROWSPAN=2 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            "#C0C0C0", label(lbl_month));
    fprintf(out, "<TH ALIGN=center COLSPAN=4 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            "#C0C0C0", label(lbl_daily_avg));
    fprintf(out, "<TH ALIGN=center COLSPAN=6 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH></TR>\n",
            "#C0C0C0", label(lbl_monthly_totals));
    // Four daily averages, then six monthly totals in the opposite order.
    static const column_head columns[] = {
        {hits_colour, lbl_hits},     {files_colour, lbl_files},   {name_colour, lbl_pages},
        {visits_colour, lbl_visits}, {"#FF8000", lbl_sites},      {kbytes_colour, lbl_kbytes},
        {visits_colour, lbl_visits}, {name_colour, lbl_pages},    {files_colour, lbl_files},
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
        // Adding 12 keeps the index from going negative: starting at slot 1 the order is 1, 0, 11,
        // 10 and so on down to 2.
        int i = (start - k + 12) % 12;
        if (month_history.month[i] == 0 && month_history.files[i] == 0) continue;
        // A slot only ever holds its own month; anything else cannot be named.
        if (month_history.month[i] != i + 1) continue;
        emit_month_row(out, i, totals);
    }

    const char* total_cell = "<TH BGCOLOR=\"%s\" ALIGN=right><FONT SIZE=\"-1\">%.0f</FONT></TH>\n";
    write_spacer(out);
    // Six columns wide: the month, the four averages and the sites, which get no total. The five
    // totals that follow match the order of the remaining columns, not that of the array.
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" COLSPAN=6 ALIGN=left><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            "#C0C0C0", label(lbl_totals));
    fprintf(out, total_cell, "#C0C0C0", totals[3]);
    fprintf(out, total_cell, "#C0C0C0", totals[4]);
    fprintf(out, total_cell, "#C0C0C0", totals[2]);
    fprintf(out, total_cell, "#C0C0C0", totals[1]);
    fprintf(out, "<TH BGCOLOR=\"%s\" ALIGN=right><FONT SIZE=\"-1\">%.0f</FONT></TH></TR>\n",
            "#C0C0C0", totals[0]);
    write_spacer(out);
    fputs("</TABLE>\n", out);
    emit_page_footer(out);
    // Cleared before the stream is closed, so that the shared pointer does not outlive it.
    report.page_file = nullptr;
    return close_report_file(&page);
}
