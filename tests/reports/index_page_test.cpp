/*
 * Tests the index page that sums up the last twelve months, and the month at which the yearly
 * chart begins. Tests put months into the global history with store(), call emit_summary_page() in
 * a scratch directory and compare the part of index.html between the common head and foot with
 * text built by row() and totals(). The expected numbers are written out by hand as the page shows
 * them, so rounding and averaging are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/settings.h"
#include "reports/index_page.h"
#include "state/history.h"
#include "state/history_fixture.h"
#include "test_support.h"

namespace {

class IndexPage : public ScratchDirTest {
protected:
    // Kept as a member so that the text outlives SetUp() and a test can replace it.
    std::string host = "www.example.org";

    void SetUp() override
    {
        ScratchDirTest::SetUp();
        set_text_setting(&settings.host_name, host.data());
        settings.verbosity = 1;
    }

    // The page from the chart's image tag to the end of the table, which is
    // what this page writes between the common head and foot.
    std::string body(const std::string& file = "index.html")
    {
        std::string page = read_file(dir.file(file));
        size_t from = page.find("<IMG SRC=\"usage.png\"");
        size_t to = page.find("</TABLE>\n", from);
        // If either mark is missing the whole page is returned, so the failed comparison shows
        // what was written.
        if (from == std::string::npos || to == std::string::npos) return page;
        // The 9 is the length of the closing table tag with its line break, which belongs to the
        // result.
        return page.substr(from, to + 9 - from);
    }

    // Collects the month names in page order. It looks for the start of a data row, which heading
    // and totals rows lack as they use TH cells, and then takes the text between the next font tag
    // and the following '<'.
    static std::vector<std::string> month_labels(const std::string& page)
    {
        std::vector<std::string> labels;
        const std::string mark = "<FONT SIZE=\"-1\">";
        for (size_t p = page.find("<TR><TD NOWRAP><A HREF="); p != std::string::npos;
             p = page.find("<TR><TD NOWRAP><A HREF=", p + 1)) {
            size_t s = page.find(mark, p) + mark.size();
            labels.push_back(page.substr(s, page.find('<', s) - s));
        }
        return labels;
    }
};

// What comes before the first month row, the same for each test that keeps the fixture's host
// name. The eleven columns are the month, four daily averages and six totals.
const char* page_top =
    "<IMG SRC=\"usage.png\" ALT=\"Usage summary for www.example.org\" HEIGHT=256 WIDTH=512><P>\n"
    "<TABLE WIDTH=600 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n"
    "<TR><TH HEIGHT=4></TH></TR>\n"
    "<TR><TH COLSPAN=11 BGCOLOR=\"#C0C0C0\" ALIGN=center>Summary by Month</TH></TR>\n"
    "<TR><TH HEIGHT=4></TH></TR>\n"
    "<TR><TH ALIGN=left ROWSPAN=2 BGCOLOR=\"#C0C0C0\"><FONT SIZE=\"-1\">Month</FONT></TH>\n"
    "<TH ALIGN=center COLSPAN=4 BGCOLOR=\"#C0C0C0\"><FONT SIZE=\"-1\">Daily Avg</FONT></TH>\n"
    "<TH ALIGN=center COLSPAN=6 BGCOLOR=\"#C0C0C0\"><FONT SIZE=\"-1\">Monthly Totals</FONT></TH></TR>\n"
    "<TR><TH ALIGN=center BGCOLOR=\"#008040\"><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#0080FF\"><FONT SIZE=\"-1\">Files</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#00E0FF\"><FONT SIZE=\"-1\">Pages</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#FFFF00\"><FONT SIZE=\"-1\">Visits</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#FF8000\"><FONT SIZE=\"-1\">Sites</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#FF0000\"><FONT SIZE=\"-1\">KBytes</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#FFFF00\"><FONT SIZE=\"-1\">Visits</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#00E0FF\"><FONT SIZE=\"-1\">Pages</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#0080FF\"><FONT SIZE=\"-1\">Files</FONT></TH>\n"
    "<TH ALIGN=center BGCOLOR=\"#008040\"><FONT SIZE=\"-1\">Hits</FONT></TH></TR>\n"
    "<TR><TH HEIGHT=4></TH></TR>\n";

// One month row; the numbers are given as the page shows them.
std::string row(const char* link, const char* name, const char* hits_day,
                const char* files_day, const char* pages_day, const char* visits_day,
                const char* sites, const char* kbytes, const char* visits, const char* pages,
                const char* files, const char* hits)
{
    std::string cell = "<TD ALIGN=right><FONT SIZE=\"-1\">";
    std::string r = std::string("<TR><TD NOWRAP><A HREF=\"") + link + "\"><FONT SIZE=\"-1\">" +
                    name + "</FONT></A></TD>\n";
    // The totals run in the opposite order to the averages, from sites to hits. The hits cell is
    // added after the loop because it also closes the row.
    for (const char* v : {hits_day, files_day, pages_day, visits_day, sites, kbytes, visits,
                          pages, files})
        r += cell + v + "</FONT></TD>\n";
    return r + cell + hits + "</FONT></TD></TR>\n";
}

// The label spans six columns: the month, the four averages and the sites. Sites get no sum, so
// five numbers fill the rest of the eleven columns.
std::string totals(const char* kbytes, const char* visits, const char* pages, const char* files,
                   const char* hits)
{
    std::string cell = "<TH BGCOLOR=\"#C0C0C0\" ALIGN=right><FONT SIZE=\"-1\">";
    return std::string("<TR><TH HEIGHT=4></TH></TR>\n"
                       "<TR><TH BGCOLOR=\"#C0C0C0\" COLSPAN=6 ALIGN=left>"
                       "<FONT SIZE=\"-1\">Totals</FONT></TH>\n") +
           cell + kbytes + "</FONT></TH>\n" + cell + visits + "</FONT></TH>\n" + cell + pages +
           "</FONT></TH>\n" + cell + files + "</FONT></TH>\n" + cell + hits +
           "</FONT></TH></TR>\n" + "<TR><TH HEIGHT=4></TH></TR>\n</TABLE>\n";
}

// A record holds month, year, hits, files, sites, KBytes, first day, last day, pages and visits.
// Averages divide by last - first + 1 and drop the fraction: September runs from day 10 to 19, so
// 10 hits give 1 a day and 9 files give 0. KBytes are rounded instead, 999.6 to 1000.
TEST_F(IndexPage, TwelveMonthsFromAprilToMarchNewestFirst)
{
    store({1, 2001, 3100, 3000, 40, 1234.4, 1, 31, 620, 310});
    store({2, 2001, 2800, 2100, 30, 999.6, 1, 28, 560, 280});
    store({3, 2001, 155, 150, 5, 10.0, 1, 5, 15, 5});
    store({4, 2000, 600, 300, 12, 50.2, 1, 30, 90, 60});
    store({5, 2000, 0, 0, 0, 0.0, 1, 1, 0, 0});         // every record ignored
    store({6, 2000, 1000, 0, 7, 3.0, 1, 30, 45, 31});   // hits without files
    store({7, 2000, 31, 31, 1, 0.4, 1, 31, 31, 31});
    store({8, 2000, 62000, 31000, 800, 123456.7, 1, 31, 9300, 3100});
    store({9, 2000, 10, 9, 2, 1.0, 10, 19, 8, 3});
    store({10, 2000, 7, 7, 1, 2.0, 5, 5, 7, 7});
    store({11, 2000, 300, 270, 9, 30.0, 1, 30, 60, 30});
    store({12, 2000, 3100, 3100, 100, 100.0, 1, 31, 310, 31});
    // The latest month is March 2001, so a chart of twelve months begins with April.
    EXPECT_EQ(year_chart_first_month(), 4);
    ASSERT_EQ(emit_summary_page(), 0);

    std::string expected = std::string(page_top) +
        row("usage_200103.html", "Mar 2001", "31", "30", "3", "1", "5", "10", "5", "15", "150", "155") +
        row("usage_200102.html", "Feb 2001", "100", "75", "20", "10", "30", "1000", "280", "560", "2100", "2800") +
        row("usage_200101.html", "Jan 2001", "100", "96", "20", "10", "40", "1234", "310", "620", "3000", "3100") +
        row("usage_200012.html", "Dec 2000", "100", "100", "10", "1", "100", "100", "31", "310", "3100", "3100") +
        row("usage_200011.html", "Nov 2000", "10", "9", "2", "1", "9", "30", "30", "60", "270", "300") +
        row("usage_200010.html", "Oct 2000", "7", "7", "7", "7", "1", "2", "7", "7", "7", "7") +
        row("usage_200009.html", "Sep 2000", "1", "0", "0", "0", "2", "1", "3", "8", "9", "10") +
        row("usage_200008.html", "Aug 2000", "2000", "1000", "300", "100", "800", "123457", "3100", "9300", "31000", "62000") +
        row("usage_200007.html", "Jul 2000", "1", "1", "1", "1", "1", "0", "31", "31", "31", "31") +
        row("usage_200006.html", "Jun 2000", "33", "0", "1", "1", "7", "3", "31", "45", "0", "1000") +
        row("usage_200005.html", "May 2000", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0") +
        row("usage_200004.html", "Apr 2000", "20", "10", "3", "2", "12", "50", "60", "90", "300", "600") +
        totals("125887", "3888", "11046", "39967", "73103");
    EXPECT_EQ(body(), expected);
}

// The chart begins one month after the latest, and December wraps round to 1. An empty history
// also gives 1, while a month without any hits still counts as the latest.
TEST_F(IndexPage, ChartStartsAfterTheLatestMonth)
{
    struct { std::vector<Month> months; int first; } cases[] = {
        {{}, 1},
        {{{12, 2000, 1, 1, 1, 0, 1, 1, 0, 0}}, 1},
        {{{3, 2001, 1, 1, 1, 0, 1, 1, 0, 0}, {11, 2000, 1, 1, 1, 0, 1, 1, 0, 0}}, 4},
        // An older year's later month does not count as the latest.
        {{{2, 2002, 1, 1, 1, 0, 1, 1, 0, 0}, {10, 1999, 1, 1, 1, 0, 1, 1, 0, 0}}, 3},
        {{{7, 2001, 0, 0, 0, 0, 1, 1, 0, 0}}, 8},
    };
    for (auto& c : cases) {
        // Months from the case before would take part in the search for the latest one.
        month_history = MonthHistory{};
        for (auto& m : c.months) store(m);
        EXPECT_EQ(year_chart_first_month(), c.first);
    }
}

// The walk starts at February and goes back through the twelve calendar months, past December into
// November and on to June. Months without a record give no row, and the year comes from the
// record, which is why June shows 1999 and not 2000.
TEST_F(IndexPage, RowsGoBackFromTheLatestMonthThroughTheSlots)
{
    store({2, 2001, 10, 10, 1, 1, 1, 28, 1, 1});
    store({1, 2001, 10, 10, 1, 1, 1, 31, 1, 1});
    store({6, 1999, 10, 10, 1, 1, 1, 30, 1, 1});  // left from an older year
    store({11, 2000, 10, 10, 1, 1, 1, 30, 1, 1});
    ASSERT_EQ(emit_summary_page(), 0);
    EXPECT_EQ(month_labels(body()),
              (std::vector<std::string>{"Feb 2001", "Jan 2001", "Nov 2000", "Jun 1999"}));
}

TEST_F(IndexPage, OnlyTheCurrentMonthGivesOneRowAndItsTotals)
{
    set_text_setting(&settings.html_extension, "htm");
    // 4096.5001 lies just above the half and has to become 4097; an exact half could be rounded to
    // the even 4096. Over 30 days, 1000 hits give 33 and 800 files give 26.
    store({7, 2002, 1000, 800, 50, 4096.5001, 1, 30, 300, 120});
    ASSERT_EQ(emit_summary_page(), 0);
    EXPECT_EQ(body("index.htm"),
              std::string(page_top) +
                  row("usage_200207.htm", "Jul 2002", "33", "26", "10", "4", "50", "4097",
                      "120", "300", "800", "1000") +
                  totals("4097", "120", "300", "800", "1000"));
}

// The name has 1512 characters, more than a line buffer of 1024 could hold, so a cut would show.
TEST_F(IndexPage, LongHostNameIsInTheTitleWhole)
{
    host = std::string(1500, 'h') + ".example.org";
    // SetUp() passed on the old text, so the setting has to be given again after host changes.
    set_text_setting(&settings.host_name, host.data());
    ASSERT_EQ(emit_summary_page(), 0);
    // The fixed text around the name has 71 characters, 44 before it and 27 after it, line break
    // included.
    EXPECT_EQ(body().substr(0, 71 + host.size()),
              "<IMG SRC=\"usage.png\" ALT=\"Usage summary for " + host +
                  "\" HEIGHT=256 WIDTH=512><P>\n");
}

// With no months the loop gives no rows, but the table is still closed by a totals row of zeros.
TEST_F(IndexPage, EmptyHistoryHasOnlyTheTotalsRow)
{
    ASSERT_EQ(emit_summary_page(), 0);
    EXPECT_EQ(body(), std::string(page_top) + totals("0", "0", "0", "0", "0"));
}

// Days 20 to 10 count as 10 - 20 + 1 = -9, and days 20 to 19 as 0, which would divide by zero. In
// both cases the averages have to be 0 while the monthly totals stay as stored.
TEST_F(IndexPage, LastDayBeforeFirstDayShowsNoAverages)
{
    store({5, 2001, 100, 100, 5, 7, 20, 10, 50, 10});
    store({6, 2001, 100, 100, 5, 7, 20, 19, 50, 10});
    ASSERT_EQ(emit_summary_page(), 0);
    std::string page = body();
    EXPECT_NE(page.find(row("usage_200105.html", "May 2001", "0", "0", "0", "0", "5", "7", "10",
                            "50", "100", "100")),
              std::string::npos);
    EXPECT_NE(page.find(row("usage_200106.html", "Jun 2001", "0", "0", "0", "0", "5", "7", "10",
                            "50", "100", "100")),
              std::string::npos);
}

TEST_F(IndexPage, MessagesAndAPageThatCannotBeOpened)
{
    // A directory in place of the page makes opening it fail, whatever rights the test runs with.
    ASSERT_EQ(mkdir(dir.file("index.html").c_str(), 0755), 0);
    // Level 2 adds the progress line, level 1 leaves the errors, and level 0 prints nothing. The
    // return value is 1 at each level, so a caller can still tell that the page failed.
    struct { int verbosity; const char* out; const char* err; } cases[] = {
        {2, "Generating summary report\n",
         "Error: Not a regular file: index.html\nError: Unable to open file index.html!\n"},
        {1, "", "Error: Not a regular file: index.html\nError: Unable to open file index.html!\n"},
        {0, "", ""},
    };
    for (auto& c : cases) {
        settings.verbosity = c.verbosity;
        // Both captures are ended within the round, because the framework allows one capture per
        // stream at a time.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(emit_summary_page(), 1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.verbosity;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.verbosity;
    }
}

}  // namespace
