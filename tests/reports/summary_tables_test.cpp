/*
 * Checks the section writers of the monthly page one at a time: the menu, the monthly summary and
 * the tables by day and by hour. A test fills the global counters and settings, and the fixture's
 * write() points report.page_file at a temporary file, runs the writer and returns the text. That
 * text is compared with expected HTML put together by small row builders, or searched for anchors
 * and row labels. Tests with several cases call SetUp again for each case, because the writers
 * take their input from globals that would otherwise carry over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"
#include "reports/summary_tables.h"
#include "state/history.h"
#include "test_support.h"

namespace {

// Rows of this kind separate the blocks of a table. Two in a row mean an empty block, as in the
// response codes of OneDayMonthAverages.
const std::string spacer = "<TR><TH HEIGHT=4></TH></TR>\n";

class SummaryTables : public ::testing::Test {
protected:
    TempDir dir;
    // The table-driven tests also call this directly between cases, so it must be able to run
    // several times in one test. The reset comes first, since it would undo the dates set after
    // it.
    void SetUp() override
    {
        reset_process_state();
        core.log_month = 1;
        core.log_year = 2002;
        core.first_day = 1;
        core.last_day = 1;
        month_history.last_day[0] = 1;
    }
    // Runs one section writer into a page file and returns what it wrote.
    std::string write(void (*writer)())
    {
        std::string name = dir.file("page.html");
        // The name carries the temporary directory's path, so the current directory does not
        // matter here.
        report.page_file = fopen(name.c_str(), "w");
        writer();
        // The file has to be closed before it is read back, or text still in the stream's buffer
        // would be missing.
        fclose(report.page_file);
        report.page_file = nullptr;
        return read_file(name);
    }
    // Keeps the last day in core and in the history the same. The history slot follows
    // core.log_month, so a test that changes the month has to do so first: month 3 uses slot 2.
    void set_span(int first, int last)
    {
        core.first_day = first;
        core.last_day = last;
        month_history.last_day[core.log_month - 1] = last;
    }
};

std::vector<std::string> menu_anchors(const std::string& menu)
{
    std::vector<std::string> anchors;
    size_t at = 0;
    while ((at = menu.find("HREF=\"#", at)) != std::string::npos) {
        // Skips the seven characters of the search text, so the anchor runs from here to the next
        // quote. The following search also starts here and cannot find the same link twice.
        at += 7;
        anchors.push_back(menu.substr(at, menu.find('"', at) - at));
    }
    return anchors;
}

TEST_F(SummaryTables, MenuWithEverySectionOn)
{
    // These three counts start at zero, which leaves their links out. The referrer count brings in
    // both the Referrers and the Search link, which is why no search count is set.
    core.month_referrers = 4;
    core.month_users = 2;
    core.month_agents = 3;
    const std::string expected =
        "<SMALL>\n"
        "<A HREF=\"#DAYSTATS\">[Daily Statistics]</A>\n"
        "<A HREF=\"#HOURSTATS\">[Hourly Statistics]</A>\n"
        "<A HREF=\"#TOPURLS\">[URLs]</A>\n"
        "<A HREF=\"#TOPENTRY\">[Entry]</A>\n"
        "<A HREF=\"#TOPEXIT\">[Exit]</A>\n"
        "<A HREF=\"#TOPSITES\">[Sites]</A>\n"
        "<A HREF=\"#TOPREFS\">[Referrers]</A>\n"
        "<A HREF=\"#TOPSEARCH\">[Search]</A>\n"
        "<A HREF=\"#TOPUSERS\">[Users]</A>\n"
        "<A HREF=\"#TOPAGENTS\">[Agents]</A>\n"
        "<A HREF=\"#TOPCTRYS\">[Countries]</A>\n"
        "</SMALL>\n<P>\n";
    // The full text is compared, so the order of the links and the frame around them are fixed as
    // well.
    EXPECT_EQ(write(emit_section_menu), expected);
}

struct MenuCase {
    const char* name;
    // Changes the globals after SetUp has reset them, so a case lists just its differences from
    // the starting state.
    void (*setup)();
    std::vector<std::string> anchors;
};

TEST_F(SummaryTables, MenuLinksFollowSettingsAndMonthCounts)
{
    // A link depends on settings, on month counts, or on both. The daily link needs the table or
    // the graph, the URL link needs the list by hits or by KBytes, and the agents link needs a
    // nonzero count as well as its table.
    const MenuCase cases[] = {
        {"defaults, no referrers, users or agents", [] {},
         {"DAYSTATS", "HOURSTATS", "TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPCTRYS"}},
        {"daily graph without daily table",
         [] { settings.daily_stats = 0; },
         {"DAYSTATS", "HOURSTATS", "TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPCTRYS"}},
        {"no daily or hourly section",
         [] { settings.daily_stats = settings.daily_graph = 0;
              // Table and graph both have to be off before a link goes away; the case above, with
              // the daily graph still on, keeps DAYSTATS.
              settings.hourly_stats = settings.hourly_graph = 0; },
         {"TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPCTRYS"}},
        {"hourly table without chart",
         [] { settings.daily_stats = settings.daily_graph = settings.hourly_graph = 0; },
         {"HOURSTATS", "TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPCTRYS"}},
        {"URLs by KBytes only, sites by KBytes only",
         [] { settings.top_urls = 0; settings.top_sites = 0; settings.top_entry = 0;
              // The KBytes counts are left as they start, and they alone keep the TOPURLS and
              // TOPSITES links in the menu.
              settings.top_exit = 0; settings.top_countries = 0; },
         {"DAYSTATS", "HOURSTATS", "TOPURLS", "TOPSITES"}},
        {"no URL or site tables at all",
         [] { settings.top_urls = settings.top_k_urls = 0; settings.top_sites = 0;
              settings.top_k_sites = 0; settings.top_entry = settings.top_exit = 0;
              settings.top_countries = 0; settings.daily_stats = settings.daily_graph = 0;
              // With no section left the anchor list is empty, but the opening and closing lines
              // of the menu are still written, as the checks in the loop require.
              settings.hourly_stats = settings.hourly_graph = 0; },
         {}},
        {"referrers seen but their table off: search still linked",
         [] { core.month_referrers = 5; settings.top_referrers = 0; },
         {"DAYSTATS", "HOURSTATS", "TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPSEARCH",
          "TOPCTRYS"}},
        {"users and agents seen, their tables off",
         [] { core.month_users = 2; core.month_agents = 2; settings.top_users = 0;
              // A nonzero month count is not enough: with the table size at 0 the link stays out.
              // The referrer case above differs, since its Search link stays.
              settings.top_agents = 0; },
         {"DAYSTATS", "HOURSTATS", "TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPCTRYS"}},
        {"agents seen",
         [] { core.month_agents = 1; },
         {"DAYSTATS", "HOURSTATS", "TOPURLS", "TOPENTRY", "TOPEXIT", "TOPSITES", "TOPAGENTS",
          "TOPCTRYS"}},
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the settings and counts of the previous case; without it the zeros set there
        // would remove links expected here.
        SetUp();
        c.setup();
        std::string menu = write(emit_section_menu);
        EXPECT_EQ(menu_anchors(menu), c.anchors) << menu;
        EXPECT_EQ(menu.rfind("<SMALL>\n", 0), 0u);
        // 13 is the length of the closing text, newlines included.
        EXPECT_EQ(menu.substr(menu.size() - 13), "</SMALL>\n<P>\n");
    }
}

// The single value spans the two columns that the average and maximum rows use separately. The
// fixed width of 380 here is what tells this row from code_row.
std::string total_row(const std::string& text, const std::string& value)
{
    return "<TR><TD WIDTH=380><FONT SIZE=\"-1\">" + text +
           "</FONT></TD>\n<TD ALIGN=right COLSPAN=2><FONT SIZE=\"-1\"><B>" + value +
           "</B></FONT></TD></TR>\n";
}

// The second value is a maximum, not a total. The attribute order and the unquoted font size
// differ between the two cells and have to stay so, because the summary is compared character by
// character.
std::string avg_row(const std::string& text, const std::string& avg, const std::string& max)
{
    return "<TR><TD><FONT SIZE=\"-1\">" + text +
           "</FONT></TD>\n<TD ALIGN=right WIDTH=65><FONT SIZE=\"-1\"><B>" + avg +
           "</B></FONT></TD>\n<TD WIDTH=65 ALIGN=right><FONT SIZE=-1><B>" + max +
           "</B></FONT></TD></TR>\n";
}

std::string code_row(const std::string& text, const std::string& count)
{
    return "<TR><TD><FONT SIZE=\"-1\">" + text +
           "</FONT></TD>\n<TD ALIGN=right COLSPAN=2><FONT SIZE=\"-1\"><B>" + count +
           "</B></FONT></TD></TR>\n";
}

// A month seen from day 3 to day 17: the averages divide by 15 days.
TEST_F(SummaryTables, MonthSummaryOfAFifteenDaySpan)
{
    // Has to be set before set_span, which picks the history slot from it.
    core.log_month = 3;
    set_span(3, 17);
    // Averages drop the fraction: 1000 hits over 15 days give 66, and over 15 * 24 = 360 hours
    // give 2. In the same way 800 files give 53 a day.
    core.month_hits = 1000;
    core.month_files = 800;
    core.month_pages = 300;
    core.month_visits = 150;
    core.month_sites = 40;
    core.month_urls = 120;
    core.month_users = 3;
    core.month_bytes = 1536000;  // 1500 KBytes
    // The hourly maximum is a counter of its own and is not worked out from the daily figures set
    // below.
    core.max_hour_hits = 77;
    // Slot 4 is day 5. With 250 against 90 on day 3, the maximum has to be found by looking at the
    // days rather than by taking the first one.
    core.day_hits[4] = 250;
    core.day_hits[2] = 90;
    // Slot 16 is day 17, the last of the span, so a search that stopped one day early would miss
    // this maximum.
    core.day_files[16] = 201;
    core.day_pages[2] = 31;
    core.day_visits[9] = 12;
    core.day_bytes[4] = 256000;  // 250 KBytes
    // One byte short of the day before it, so the largest day is 256000 bytes, shown as 250.
    core.day_bytes[5] = 255999;
    // Slot 0 holds the responses with an undefined code; known codes are placed through
    // response_index. Codes whose count is zero get no row in the expected table.
    core.response_counts[0] = 5;
    core.response_counts[response_index(200)] = 800;
    core.response_counts[response_index(404)] = 195;

    const std::string expected =
        "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n" + spacer +
        "<TR><TH COLSPAN=3 ALIGN=center BGCOLOR=\"#C0C0C0\">Monthly Statistics for March "
        "2002</TH></TR>\n" +
        spacer + total_row("Total Hits", "1000") + total_row("Total Files", "800") +
        total_row("Total Pages", "300") + total_row("Total Visits", "150") +
        total_row("Total KBytes", "1500") + spacer + total_row("Total Unique Sites", "40") +
        total_row("Total Unique URLs", "120") + total_row("Total Unique Usernames", "3") +
        spacer +
        "<TR><TH WIDTH=380 BGCOLOR=\"#C0C0C0\"><FONT SIZE=-1 COLOR=\"#C0C0C0\">.</FONT></TH>\n"
        "<TH WIDTH=65 BGCOLOR=\"#C0C0C0\" ALIGN=right><FONT SIZE=-1>Avg </FONT></TH>\n"
        "<TH WIDTH=65 BGCOLOR=\"#C0C0C0\" ALIGN=right><FONT SIZE=-1>Max </FONT></TH></TR>\n" +
        spacer + avg_row("Hits per Hour", "2", "77") + avg_row("Hits per Day", "66", "250") +
        avg_row("Files per Day", "53", "201") + avg_row("Pages per Day", "20", "31") +
        avg_row("Visits per Day", "10", "12") + avg_row("KBytes per Day", "100", "250") +
        spacer +
        "<TR><TH COLSPAN=3 ALIGN=center BGCOLOR=\"#C0C0C0\">\n"
        "<FONT SIZE=\"-1\">Hits by Response Code</FONT></TH></TR>\n" +
        spacer + code_row("Undefined response code", "5") + code_row("Code 200 - OK", "800") +
        code_row("Code 404 - Not Found", "195") + spacer + "</TABLE>\n<P>\n";
    // Referrers and agents were left at zero, so the expected text has no rows for them while the
    // three usernames have one.
    EXPECT_EQ(write(emit_month_summary), expected);
}

struct UniqueRowCase {
    uint32_t referrers, users, agents;
    // Labels rather than whole rows, so these checks hold whatever the numbers and markup beside
    // them are.
    std::vector<const char*> present, absent;
};

TEST_F(SummaryTables, UniqueCountRowsOnlyWhenCounted)
{
    // The third case sets agents alone, which shows that a row does not depend on the optional
    // rows before it.
    const UniqueRowCase cases[] = {
        {0, 0, 0, {}, {"Total Unique Referrers", "Total Unique Usernames", "Total Unique User Agents"}},
        {7, 0, 0, {"Total Unique Referrers"}, {"Total Unique Usernames", "Total Unique User Agents"}},
        {0, 0, 9, {"Total Unique User Agents"}, {"Total Unique Referrers", "Total Unique Usernames"}},
        {1, 1, 1, {"Total Unique Referrers", "Total Unique Usernames", "Total Unique User Agents"}, {}},
    };
    for (const UniqueRowCase& c : cases) {
        SetUp();
        core.month_referrers = c.referrers;
        core.month_users = c.users;
        core.month_agents = c.agents;
        std::string table = write(emit_month_summary);
        for (const char* text : c.present) EXPECT_NE(table.find(text), std::string::npos) << text;
        for (const char* text : c.absent) EXPECT_EQ(table.find(text), std::string::npos) << text;
    }
}

// A one-day month: per-day averages are the totals, hits per hour the
// total over 24, truncated.
TEST_F(SummaryTables, OneDayMonthAverages)
{
    // First and last day are both counted, so 9 to 9 is one day and the divisor is 1, not 0.
    set_span(9, 9);
    core.month_hits = 47;
    core.month_files = 30;
    core.month_pages = 12;
    core.month_visits = 5;
    core.month_bytes = 10240;
    std::string table = write(emit_month_summary);
    // 47 / 24 is 1.96, cut to 1. The maxima in this test are all 0 because they come from
    // max_hour_hits and the day arrays, which stay empty, and not from the month totals.
    EXPECT_NE(table.find(avg_row("Hits per Hour", "1", "0")), std::string::npos);
    EXPECT_NE(table.find(avg_row("Hits per Day", "47", "0")), std::string::npos);
    EXPECT_NE(table.find(avg_row("Files per Day", "30", "0")), std::string::npos);
    EXPECT_NE(table.find(avg_row("Pages per Day", "12", "0")), std::string::npos);
    EXPECT_NE(table.find(avg_row("Visits per Day", "5", "0")), std::string::npos);
    EXPECT_NE(table.find(avg_row("KBytes per Day", "10", "0")), std::string::npos);
    // No response counted: no code rows between the heading and the table end.
    EXPECT_NE(table.find("Hits by Response Code</FONT></TH></TR>\n" + spacer + spacer +
                         "</TABLE>\n"),
              std::string::npos);
}

// Needs twelve cells: a value and its percentage for hits, files, pages, visits, sites and KBytes,
// in that order. The cells are indexed without a check, so a shorter list would be read past its
// end.
std::string day_row(int day, const std::vector<std::string>& cells)
{
    std::string row = "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>" + std::to_string(day) +
                      "</B></FONT></TD>\n";
    for (size_t i = 0; i < 12; i += 2) {
        // The value goes in the larger font and its share in the smaller one. The last pair, at i
        // == 10, closes the row instead of adding a plain newline.
        row += "<TD ALIGN=right><FONT SIZE=\"-1\"><B>" + cells[i] +
               "</B></FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-2\">" + cells[i + 1] +
               "</FONT></TD>" + (i == 10 ? "</TR>\n" : "\n");
    }
    return row;
}

TEST_F(SummaryTables, DayTableHeadAndRows)
{
    core.log_month = 3;
    set_span(3, 17);
    // The totals are the sums of the two filled days, 250 + 750 hits for example, so the
    // percentages in each column add up to 100.
    core.month_hits = 1000;
    core.month_files = 800;
    core.month_pages = 400;
    core.month_visits = 50;
    core.month_sites = 20;
    // Exactly 1000 KBytes, so 100 KBytes on day 3 are 10.00% and 900 on day 17 are 90.00%.
    core.month_bytes = 1024000;
    core.day_hits[2] = 250;
    core.day_files[2] = 200;
    core.day_pages[2] = 100;
    core.day_visits[2] = 5;
    core.day_sites[2] = 4;
    core.day_bytes[2] = 102400;
    core.day_hits[16] = 750;
    core.day_files[16] = 600;
    core.day_pages[16] = 300;
    core.day_visits[16] = 45;
    core.day_sites[16] = 16;
    core.day_bytes[16] = 921600;

    std::string table = write(emit_day_table);
    const std::string head =
        "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n" + spacer +
        "<TR><TH BGCOLOR=\"#C0C0C0\" COLSPAN=13 ALIGN=center>Daily Statistics for March "
        "2002</TH></TR>\n" +
        spacer +
        "<TR><TH ALIGN=center BGCOLOR=\"#C0C0C0\"><FONT SIZE=\"-1\">Day</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#008040\" COLSPAN=2><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#0080FF\" COLSPAN=2><FONT SIZE=\"-1\">Files</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#00E0FF\" COLSPAN=2><FONT SIZE=\"-1\">Pages</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#FFFF00\" COLSPAN=2><FONT SIZE=\"-1\">Visits</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#FF8000\" COLSPAN=2><FONT SIZE=\"-1\">Sites</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#FF0000\" COLSPAN=2><FONT SIZE=\"-1\">KBytes</FONT></TH></TR>\n" +
        spacer;
    const std::string first = day_row(3, {"250", "25.00%", "200", "25.00%", "100", "25.00%",
                                           "5", "10.00%", "4", "20.00%", "100", "10.00%"});
    // A day without traffic inside the span still gets a row, filled with zeros.
    const std::string empty = day_row(4, {"0", "0.00%", "0", "0.00%", "0", "0.00%", "0",
                                          "0.00%", "0", "0.00%", "0", "0.00%"});
    const std::string last = day_row(17, {"750", "75.00%", "600", "75.00%", "300", "75.00%",
                                          "45", "90.00%", "16", "80.00%", "900", "90.00%"});
    const std::string end = spacer + "</TABLE>\n<P>\n";

    // Head, first rows and ending are checked apart, which spares the test from listing the
    // thirteen empty rows between day 3 and day 17.
    ASSERT_EQ(table.rfind(head, 0), 0u) << table;
    EXPECT_EQ(table.compare(head.size(), first.size() + empty.size(), first + empty), 0)
        << table;
    // Without this check a short table would make the subtraction below wrap to a huge position,
    // and substr would throw.
    ASSERT_GE(table.size(), last.size() + end.size());
    EXPECT_EQ(table.substr(table.size() - last.size() - end.size()), last + end) << table;
    // Every day from 3 to 17 has its row, the empty ones included.
    size_t rows = 0;
    for (size_t at = 0; (at = table.find("<TR><TD ALIGN=center>", at)) != std::string::npos; at++)
        rows++;
    // Both ends count: 17 - 3 + 1 = 15.
    EXPECT_EQ(rows, 15u);
}

struct DayRangeCase {
    // Day numbers from 1, as the table shows them; the loop subtracts 1 to reach the slot.
    std::vector<int> hit_days;
    int first_day, last_day;
    int first_row, last_row;
};

TEST_F(SummaryTables, DayTableRunsFromFirstDayWithHitsToLastDay)
{
    // The first row depends on the hits and the last row on the span. Hits on day 5 alone in a
    // span of 1 to 20 give rows 5 to 20, sixteen in all, so the empty days after the hits are kept
    // and those before them are not.
    const DayRangeCase cases[] = {
        {{3, 5, 17}, 3, 17, 3, 17},
        {{5}, 1, 20, 5, 20},    // rows start at the first day with hits
        {{}, 1, 1, 1, 1},       // no hits at all: the table still shows day 1
        {{}, 4, 6, 1, 6},       // no hits in the span: from day 1
        {{31}, 30, 31, 31, 31},
        {{1, 31}, 1, 31, 1, 31},
    };
    for (const DayRangeCase& c : cases) {
        SetUp();
        set_span(c.first_day, c.last_day);
        for (int d : c.hit_days) {
            core.day_hits[d - 1] = 1;
            // Keeps the month total equal to the sum of the days, one hit for each day listed.
            core.month_hits++;
        }
        std::string table = write(emit_day_table);
        std::vector<int> rows;
        const std::string cell = "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>";
        for (size_t at = 0; (at = table.find(cell, at)) != std::string::npos;) {
            at += cell.size();
            // stoi stops at the first character that is no digit, here the tag after the day
            // number, so the rest of the table can be passed as it is.
            rows.push_back(std::stoi(table.substr(at)));
        }
        SCOPED_TRACE(table);
        // Calling front or back on an empty vector is undefined, so the test has to stop here when
        // no row was found.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), c.first_row);
        EXPECT_EQ(rows.back(), c.last_row);
        // Together with the first and last row, the count shows up a missing or repeated day in
        // between.
        EXPECT_EQ(rows.size(), size_t(c.last_row - c.first_row + 1));
    }
}

// Twelve cells again, but in four groups of three: average per day, total and percentage for hits,
// files, pages and KBytes. Visits and sites have no hourly columns.
std::string hour_row(int hour, const std::vector<std::string>& cells)
{
    std::string row = "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>" + std::to_string(hour) +
                      "</B></FONT></TD>\n";
    for (size_t i = 0; i < 12; i += 3) {
        // Average and total share the larger font and the percentage has the smaller one; the
        // group at i == 9 is the last and closes the row.
        row += "<TD ALIGN=right><FONT SIZE=\"-1\"><B>" + cells[i] +
               "</B></FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-1\"><B>" + cells[i + 1] +
               "</B></FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-2\">" + cells[i + 2] +
               "</FONT></TD>" + (i == 9 ? "</TR>\n" : "\n");
    }
    return row;
}

TEST_F(SummaryTables, HourTableHeadAndRows)
{
    core.log_month = 12;
    core.log_year = 2001;
    // Hourly averages divide by the days of the span, so the 30 hits in hour 0 are shown as 2.
    set_span(3, 17);  // averages over 15 days
    core.month_hits = 300;
    core.month_files = 150;
    core.month_pages = 60;
    // 1500 KBytes in total, so the 150 of hour 0 are 10.00%, or 10 a day over the fifteen days.
    core.month_bytes = 1536000;
    core.hour_hits[0] = 30;
    core.hour_files[0] = 15;
    core.hour_bytes[0] = 153600;  // 150 KBytes
    // Hours run from 0 to 23 and are used as slots directly, unlike days. Hour 23 gives 270 / 15 =
    // 18 hits a day and has all 60 pages, hence 100.00%.
    core.hour_hits[23] = 270;
    core.hour_files[23] = 135;
    core.hour_pages[23] = 60;
    core.hour_bytes[23] = 1382400;  // 1350 KBytes

    std::string table = write(emit_hour_table);
    // The head has two rows: the Hour cell spans both, and each group of three columns has one
    // cell for the average and one spanning total and percentage. One column plus four times three
    // makes the 13 of the title cell.
    const std::string head =
        "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n" + spacer +
        "<TR><TH BGCOLOR=\"#C0C0C0\" COLSPAN=13 ALIGN=center>Hourly Statistics for December "
        "2001</TH></TR>\n" +
        spacer +
        "<TR><TH ALIGN=center ROWSPAN=2 BGCOLOR=\"#C0C0C0\"><FONT SIZE=\"-1\">Hour</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#008040\" COLSPAN=3><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#0080FF\" COLSPAN=3><FONT SIZE=\"-1\">Files</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#00E0FF\" COLSPAN=3><FONT SIZE=\"-1\">Pages</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#FF0000\" COLSPAN=3><FONT SIZE=\"-1\">KBytes</FONT></TH></TR>\n"
        "<TR><TH ALIGN=center BGCOLOR=\"#008040\"><FONT SIZE=\"-2\">Avg</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#008040\" COLSPAN=2><FONT SIZE=\"-2\">Total</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#0080FF\"><FONT SIZE=\"-2\">Avg</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#0080FF\" COLSPAN=2><FONT SIZE=\"-2\">Total</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#00E0FF\"><FONT SIZE=\"-2\">Avg</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#00E0FF\" COLSPAN=2><FONT SIZE=\"-2\">Total</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#FF0000\"><FONT SIZE=\"-2\">Avg</FONT></TH>\n"
        "<TH ALIGN=center BGCOLOR=\"#FF0000\" COLSPAN=2><FONT SIZE=\"-2\">Total</FONT></TH></TR>\n" +
        spacer;
    std::string body = hour_row(0, {"2", "30", "10.00%", "1", "15", "10.00%", "0", "0", "0.00%",
                                    "10", "150", "10.00%"});
    // Hours without traffic are written as zero rows, so the table has 24 rows whatever the
    // counts, while the day table skips the days before the first hits.
    for (int h = 1; h < 23; h++)
        body += hour_row(h, {"0", "0", "0.00%", "0", "0", "0.00%", "0", "0", "0.00%", "0", "0",
                             "0.00%"});
    body += hour_row(23, {"18", "270", "90.00%", "9", "135", "90.00%", "4", "60", "100.00%",
                          "90", "1350", "90.00%"});
    // Comparing the whole table also shows that nothing stands between the rows and that a single
    // spacer precedes the end.
    EXPECT_EQ(table, head + body + spacer + "</TABLE>\n<P>\n");
}

}  // namespace
