/*
 * Writes four parts of the monthly report page as HTML: the menu of links to its sections, the
 * month's summary, and the tables by day and by hour. The public functions print straight into
 * report.page_file, so that file must be open and the counts in core complete before they are
 * called; they change none of those counts. Averages in the summary and the hourly table divide by
 * the span of days from core, while the daily table takes its last row from the month's history.
 * Small row and cell helpers share the markup, and percent supplies the shares.
 */
#include "reports/summary_tables.h"

#include <cstdint>
#include <cstdio>

#include "catalogue/catalogue.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"
#include "state/history.h"

// Head colours by measure. The daily and hourly tables both take them from here, so a measure such
// as hits looks the same in each.
static const char* const grey = "#C0C0C0";
static const char* const hits_colour = "#008040";
static const char* const files_colour = "#0080FF";
static const char* const pages_colour = "#00E0FF";
static const char* const visits_colour = "#FFFF00";
static const char* const sites_colour = "#FF8000";
static const char* const kbytes_colour = "#FF0000";

// A thin empty row that parts the blocks of a table.
static const char* const spacer = "<TR><TH HEIGHT=4></TH></TR>\n";
static const char* const table_start =
    "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n";

// Forces a day into 1..31, so that the day minus one is an index the 31-slot day arrays can take:
// 0 becomes 1 and 45 becomes 31.
static int clamp_day(int day)
{
    return day < 1 ? 1 : day > 31 ? 31 : day;
}

// First and last day of the month's span, kept within 1..31 and in order so
// that a damaged restored state cannot index outside the day arrays or make
// the span zero.
static void month_span(int* first, int* last)
{
    *first = clamp_day(core.first_day);
    *last = clamp_day(core.last_day);
    // Clamping alone does not order the two. A first day of 20 with a last day of 5 would make the
    // span -14, a huge divisor once unsigned; here it becomes the single day 20.
    if (*last < *first) *last = *first;
}

// Number of days in the span with both ends counted, so days 3 to 12 give 10. The result lies in
// 1..31, which lets the callers divide by it without a test.
static uint32_t span_days()
{
    int first, last;
    month_span(&first, &last);
    return (uint32_t)(last - first + 1);
}

// A month outside 1..12 gets the first name of the list instead of an index outside it.
static const char* month_name()
{
    int m = core.log_month;
    return catalogue.long_month_names[m >= 1 && m <= 12 ? m - 1 : 0];
}

// value as a percentage of total; 0 without dividing when there is nothing.
static double percent(double value, double total)
{
    // Without the test on total, the division would print an infinity or a NaN in the page.
    if (value == 0 || total == 0) return 0.0;
    return value / total * 100.0;
}

static FILE* page() { return report.page_file; }

// A section whose table has two forms, such as hits and KBytes, gets one link when either is set,
// as both lead to the same anchor. The anchor names must equal those the tables are written with,
// for instance TOPSITES in site_layout.
void emit_section_menu()
{
    struct link { const char* anchor; report_label_id text; bool shown; };
    // Search strings depend on the month's referrer count because emit_top_search writes nothing
    // without it. The lone counts are compared with 0 to give a bool, since brace initialisation
    // does not accept a narrowing int.
    const link links[] = {
        {"DAYSTATS", lbl_daily_statistics, settings.daily_stats || settings.daily_graph},
        {"HOURSTATS", lbl_hourly_statistics, settings.hourly_stats || settings.hourly_graph},
        {"TOPURLS", lbl_urls, settings.top_urls || settings.top_k_urls},
        {"TOPENTRY", lbl_entry, settings.top_entry != 0},
        {"TOPEXIT", lbl_exit, settings.top_exit != 0},
        {"TOPSITES", lbl_sites_2, settings.top_sites || settings.top_k_sites},
        {"TOPREFS", lbl_referrers, settings.top_referrers && core.month_referrers},
        {"TOPSEARCH", lbl_search, settings.top_search && core.month_referrers},
        {"TOPUSERS", lbl_users, settings.top_users && core.month_users},
        {"TOPAGENTS", lbl_agents, settings.top_agents && core.month_agents},
        {"TOPCTRYS", lbl_countries, settings.top_countries != 0},
    };
    fprintf(page(), "<SMALL>\n");
    for (const link& l : links)
        if (l.shown) fprintf(page(), "<A HREF=\"#%s\">[%s]</A>\n", l.anchor, label(l.text));
    fprintf(page(), "</SMALL>\n<P>\n");
}

// A row with one value, which spans the two columns that average_row fills separately.
static void total_row(const char* text, uint32_t value)
{
    fprintf(page(),
            "<TR><TD WIDTH=380><FONT SIZE=\"-1\">%s</FONT></TD>\n"
            "<TD ALIGN=right COLSPAN=2><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD></TR>\n",
            text, (unsigned long)value);
}

// As total_row, for a wording put together from two catalogue labels with a space between.
static void total_row2(const char* text1, const char* text2, uint32_t value)
{
    fprintf(page(),
            "<TR><TD WIDTH=380><FONT SIZE=\"-1\">%s %s</FONT></TD>\n"
            "<TD ALIGN=right COLSPAN=2><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD></TR>\n",
            text1, text2, (unsigned long)value);
}

static void average_row(const char* text, uint32_t avg, uint32_t max)
{
    fprintf(page(),
            "<TR><TD><FONT SIZE=\"-1\">%s</FONT></TD>\n"
            "<TD ALIGN=right WIDTH=65><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD WIDTH=65 ALIGN=right><FONT SIZE=-1><B>%lu</B></FONT></TD></TR>\n",
            text, (unsigned long)avg, (unsigned long)max);
}

void emit_month_summary()
{
    uint32_t span = span_days();
    uint32_t max_hits = 0, max_files = 0, max_pages = 0, max_visits = 0;
    double max_bytes = 0.0;
    // Reads all 31 slots whatever the span is. A maximum starts at 0 and stays there when no day
    // exceeds it.
    for (int i = 0; i < 31; i++) {
        if (core.day_hits[i] > max_hits) max_hits = core.day_hits[i];
        if (core.day_files[i] > max_files) max_files = core.day_files[i];
        if (core.day_pages[i] > max_pages) max_pages = core.day_pages[i];
        if (core.day_visits[i] > max_visits) max_visits = core.day_visits[i];
        if (core.day_bytes[i] > max_bytes) max_bytes = core.day_bytes[i];
    }

    fprintf(page(), "%s", table_start);
    fprintf(page(), "%s", spacer);
    fprintf(page(), "<TR><TH COLSPAN=3 ALIGN=center BGCOLOR=\"%s\">%s %s %d</TH></TR>\n", grey,
            label(lbl_monthly_statistics_for), month_name(), core.log_year);
    fprintf(page(), "%s", spacer);

    total_row(label(lbl_total_hits), core.month_hits);
    total_row(label(lbl_total_files), core.month_files);
    total_row2(label(lbl_total), label(lbl_pages), core.month_pages);
    total_row2(label(lbl_total), label(lbl_visits), core.month_visits);
    // Bytes are held as a double, so they cannot go through total_row. The format rounds to whole
    // KBytes: 1700 bytes print as 2.
    fprintf(page(),
            "<TR><TD WIDTH=380><FONT SIZE=\"-1\">%s</FONT></TD>\n"
            "<TD ALIGN=right COLSPAN=2><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD></TR>\n",
            label(lbl_total_kbytes), core.month_bytes / 1024);
    fprintf(page(), "%s", spacer);
    total_row(label(lbl_total_unique_sites), core.month_sites);
    total_row(label(lbl_total_unique_urls), core.month_urls);
    // These three rows appear only when something was counted, unlike the totals above, which are
    // printed even when 0.
    if (core.month_referrers) total_row(label(lbl_total_unique_referrers), core.month_referrers);
    if (core.month_users) total_row(label(lbl_total_unique_usernames), core.month_users);
    if (core.month_agents) total_row(label(lbl_total_unique_user_agents), core.month_agents);

    fprintf(page(), "%s", spacer);
    // The first head cell holds a dot in the colour of its own background, so it has content yet
    // looks empty.
    fprintf(page(),
            "<TR><TH WIDTH=380 BGCOLOR=\"%s\"><FONT SIZE=-1 COLOR=\"%s\">.</FONT></TH>\n"
            "<TH WIDTH=65 BGCOLOR=\"%s\" ALIGN=right><FONT SIZE=-1>%s </FONT></TH>\n"
            "<TH WIDTH=65 BGCOLOR=\"%s\" ALIGN=right><FONT SIZE=-1>%s </FONT></TH></TR>\n",
            grey, grey, grey, label(lbl_avg), grey, label(lbl_max));
    fprintf(page(), "%s", spacer);

    // Whole-number division drops the fraction: 1000 hits over 3 days give 1000 / 72 = 13 an hour
    // and 333 a day.
    average_row(label(lbl_hits_per_hour), core.month_hits / (span * 24), core.max_hour_hits);
    average_row(label(lbl_hits_per_day), core.month_hits / span, max_hits);
    average_row(label(lbl_files_per_day), core.month_files / span, max_files);
    average_row(label(lbl_pages_per_day), core.month_pages / span, max_pages);
    average_row(label(lbl_visits_per_day), core.month_visits / span, max_visits);
    // Worked out in doubles, so this average is rounded where the ones above are cut.
    fprintf(page(),
            "<TR><TD><FONT SIZE=\"-1\">%s</FONT></TD>\n"
            "<TD ALIGN=right WIDTH=65><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
            "<TD WIDTH=65 ALIGN=right><FONT SIZE=-1><B>%.0f</B></FONT></TD></TR>\n",
            label(lbl_kbytes_per_day), (core.month_bytes / 1024) / span, max_bytes / 1024);

    fprintf(page(), "%s", spacer);
    fprintf(page(),
            "<TR><TH COLSPAN=3 ALIGN=center BGCOLOR=\"%s\">\n"
            "<FONT SIZE=\"-1\">%s</FONT></TH></TR>\n",
            grey, label(lbl_hits_by_response_code));
    fprintf(page(), "%s", spacer);
    // Counts and texts share the index, so both arrays must keep the same order of response codes.
    // Codes that never occurred get no row.
    for (int i = 0; i < response_count; i++) {
        if (core.response_counts[i] == 0) continue;
        fprintf(page(),
                "<TR><TD><FONT SIZE=\"-1\">%s</FONT></TD>\n"
                "<TD ALIGN=right COLSPAN=2><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD></TR>\n",
                catalogue.response_texts[i], (unsigned long)core.response_counts[i]);
    }
    fprintf(page(), "%s", spacer);
    fprintf(page(), "</TABLE>\n");
    fprintf(page(), "<P>\n");
}

// Two cells, the count and its share: 25 of 200 prints 25 and 12.50%. The caller opens and closes
// the row.
static void count_cells(uint32_t value, uint32_t total)
{
    fprintf(page(),
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n",
            (unsigned long)value, percent(value, total));
}

// The title spans 13 columns: the day, then a count and a share for each of six measures. A change
// in the measures must change that number too.
void emit_day_table()
{
    fprintf(page(), "%s", table_start);
    fprintf(page(), "%s", spacer);
    fprintf(page(), "<TR><TH BGCOLOR=\"%s\" COLSPAN=13 ALIGN=center>%s %s %d</TH></TR>\n", grey,
            label(lbl_daily_statistics_for), month_name(), core.log_year);
    fprintf(page(), "%s", spacer);

    fprintf(page(), "<TR><TH ALIGN=center BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            grey, label(lbl_day));
    struct head { const char* colour; report_label_id text; };
    const head heads[6] = {
        {hits_colour, lbl_hits},     {files_colour, lbl_files}, {pages_colour, lbl_pages},
        {visits_colour, lbl_visits}, {sites_colour, lbl_sites}, {kbytes_colour, lbl_kbytes},
    };
    // The row opened with the day's head is closed by the last pass.
    for (int i = 0; i < 6; i++)
        fprintf(page(),
                "<TH ALIGN=center BGCOLOR=\"%s\" COLSPAN=2><FONT SIZE=\"-1\">%s</FONT></TH>%s",
                heads[i].colour, label(heads[i].text), i == 5 ? "</TR>\n" : "\n");
    fprintf(page(), "%s", spacer);

    // The rows end at the last day stored for the month in the history.
    int m = core.log_month >= 1 && core.log_month <= 12 ? core.log_month - 1 : 0;
    // A stored last day of 0 becomes 1, so the table has at least one row.
    int last = clamp_day(month_history.last_day[m]);
    int first = 1;
    // Leading days without hits are skipped, later ones are kept. With hits on days 5 and 8 and a
    // last day of 10, the rows run from 5 to 10. If no day has hits, the rows start at 1.
    for (int d = 1; d <= last; d++)
        if (core.day_hits[d - 1]) {
            first = d;
            break;
        }
    for (int d = first; d <= last; d++) {
        int i = d - 1;
        fprintf(page(), "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n", d);
        count_cells(core.day_hits[i], core.month_hits);
        count_cells(core.day_files[i], core.month_files);
        count_cells(core.day_pages[i], core.month_pages);
        count_cells(core.day_visits[i], core.month_visits);
        count_cells(core.day_sites[i], core.month_sites);
        // Bytes need their own cells as count_cells takes whole numbers. The share is taken from
        // the bytes themselves, before rounding to KBytes, and this call ends the row.
        fprintf(page(),
                "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD></TR>\n",
                core.day_bytes[i] / 1024, percent(core.day_bytes[i], core.month_bytes));
    }
    fprintf(page(), "%s", spacer);
    fprintf(page(), "</TABLE>\n");
    fprintf(page(), "<P>\n");
}

// Three cells: the average per day of the span, the month's count for the hour, and its share.
// With 95 hits over 10 days the average prints as 9. span must not be 0, which span_days ensures.
static void hour_cells(uint32_t value, uint32_t span, uint32_t total)
{
    fprintf(page(),
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n"
            "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n",
            (unsigned long)(value / span), (unsigned long)value, percent(value, total));
}

// Again 13 columns, here the hour and three cells for each of four measures.
void emit_hour_table()
{
    uint32_t span = span_days();
    fprintf(page(), "%s", table_start);
    fprintf(page(), "%s", spacer);
    fprintf(page(), "<TR><TH BGCOLOR=\"%s\" COLSPAN=13 ALIGN=center>%s %s %d</TH></TR>\n", grey,
            label(lbl_hourly_statistics_for), month_name(), core.log_year);
    fprintf(page(), "%s", spacer);

    struct head { const char* colour; report_label_id text; };
    const head heads[4] = {
        {hits_colour, lbl_hits},
        {files_colour, lbl_files},
        {pages_colour, lbl_pages},
        {kbytes_colour, lbl_kbytes},
    };
    fprintf(page(),
            "<TR><TH ALIGN=center ROWSPAN=2 BGCOLOR=\"%s\"><FONT SIZE=\"-1\">%s</FONT></TH>\n",
            grey, label(lbl_hour));
    for (int i = 0; i < 4; i++)
        fprintf(page(),
                "<TH ALIGN=center BGCOLOR=\"%s\" COLSPAN=3><FONT SIZE=\"-1\">%s</FONT></TH>%s",
                heads[i].colour, label(heads[i].text), i == 3 ? "</TR>\n" : "\n");
    // This second head row has no cell for the hour, because the hour's head above spans both
    // rows. The total's head covers two columns, the count and the share.
    fprintf(page(), "<TR>");
    for (int i = 0; i < 4; i++) {
        fprintf(page(), "<TH ALIGN=center BGCOLOR=\"%s\"><FONT SIZE=\"-2\">%s</FONT></TH>\n",
                heads[i].colour, label(lbl_avg));
        fprintf(page(),
                "<TH ALIGN=center BGCOLOR=\"%s\" COLSPAN=2><FONT SIZE=\"-2\">%s</FONT></TH>%s",
                heads[i].colour, label(lbl_total), i == 3 ? "</TR>\n" : "\n");
    }
    fprintf(page(), "%s", spacer);

    // All 24 hours get a row, even those without hits, unlike the leading days of the daily table.
    for (int h = 0; h < 24; h++) {
        fprintf(page(), "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n", h);
        hour_cells(core.hour_hits[h], span, core.month_hits);
        hour_cells(core.hour_files[h], span, core.month_files);
        hour_cells(core.hour_pages[h], span, core.month_pages);
        // The average stays a double until it is printed, so it is rounded, not cut as in
        // hour_cells.
        fprintf(page(),
                "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n"
                "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD></TR>\n",
                (core.hour_bytes[h] / span) / 1024, core.hour_bytes[h] / 1024,
                percent(core.hour_bytes[h], core.month_bytes));
    }
    fprintf(page(), "%s", spacer);
    fprintf(page(), "</TABLE>\n<P>\n");
}
