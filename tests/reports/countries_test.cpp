/*
 * Tests how a month's hosts are grouped into countries and how the ranked country table is
 * written. The fixture links hand-made hosts into the global month table and lends the ranking its
 * slots through core.top_country_slots; section() then runs emit_top_countries() against a
 * temporary stream, and the tests compare that text whole or pick rows out of it. Settings, totals
 * and tables are global, so a test has to set them up before it calls section(), and TearDown()
 * detaches the hosts and slots again.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/countries.h"
#include "reports/month_report.h"
#include "test_support.h"

namespace {

// Builds a month host table by hand, writes the country section into a
// temporary stream and hands back what was written.
class CountrySection : public ::testing::Test {
protected:
    TempDir dir;
    std::string old_cwd;
    // Hosts in the order they were added. The fixture owns them; the bucket chains just borrow the
    // pointers.
    std::vector<hnode*> hosts;
    // Storage behind core.top_country_slots. Its length has to match settings.top_countries, which
    // use_places() sees to.
    std::vector<country_counter*> places;

    void SetUp() override
    {
        reset_all_state();
        char buf[4096];
        old_cwd = getcwd(buf, sizeof buf) ? buf : ".";
        // Relative paths now resolve inside the temporary directory until TearDown() goes back to
        // old_cwd.
        ASSERT_EQ(chdir(dir.path.c_str()), 0);
        settings.country_graph = 0;
        core.log_year = 2001;
        core.log_month = 4;
        use_places(30);
    }

    void TearDown() override
    {
        // The hosts belong to the test, not to the node tables.
        for (auto& b : tables.month_host_table.bucket) b = nullptr;
        // The name came from strdup() and goes back through free(), while the node came from new
        // and needs delete. The bucket heads are already null here, so no chain leads to a freed
        // node.
        for (hnode* h : hosts) {
            free(h->string);
            delete h;
        }
        // Some tests call TearDown() themselves and the framework calls it once more at the end.
        // Without the clear, that later call would free the same hosts twice.
        hosts.clear();
        core.top_country_slots = nullptr;
        if (chdir(old_cwd.c_str()) != 0) ADD_FAILURE();
    }

    void use_places(int n)
    {
        settings.top_countries = n;
        // assign() may move the storage, so the global pointer is taken after it. It also nulls
        // slots that an earlier ranking filled.
        places.assign(n, nullptr);
        core.top_country_slots = places.data();
    }

    // Adds a host to the month (and its counts to the month totals).
    void add_host(const char* name, uint32_t hits, uint32_t files = 0, double bytes = 0,
                  int kind = kind_plain)
    {
        hnode* h = new hnode{};
        h->string = strdup(name);
        h->kind = kind;
        h->hits = hits;
        h->files = files;
        h->bytes = bytes;
        // The bucket follows from the number of hosts so far, not from a hash of the name: the
        // first host goes to bucket 0, the second to 37 % bucket_count. This suits code that walks
        // the whole table; a lookup by name could miss these hosts.
        int b = static_cast<int>(hosts.size() * 37 % bucket_count);
        h->next = tables.month_host_table.bucket[b];
        tables.month_host_table.bucket[b] = h;
        hosts.push_back(h);
        // A group repeats the numbers of hosts that are added on their own, so counting it in the
        // totals would count them twice.
        if (kind != kind_group) {
            core.month_hits += hits;
            core.month_files += files;
            core.month_bytes += bytes;
        }
    }

    // Runs the section against a tmpfile() and returns its bytes. page_file is set back to null so
    // that the global does not keep pointing at a closed stream.
    std::string section()
    {
        FILE* f = tmpfile();
        report.page_file = f;
        emit_top_countries();
        report.page_file = nullptr;
        std::string text;
        // A stream must be repositioned between writing and reading; rewind() does this and starts
        // at the first byte.
        rewind(f);
        // An int keeps EOF distinct from a byte of value 0xFF.
        int c;
        while ((c = fgetc(f)) != EOF) text += static_cast<char>(c);
        fclose(f);
        return text;
    }
};

// Returns the country names in page order. The pattern wants a left-aligned cell that closes its
// row, which the number cells are not, so each data row gives one name.
std::vector<std::string> row_names(const std::string& page)
{
    std::vector<std::string> names;
    std::regex name_cell("<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">([^<]*)</FONT></TD></TR>");
    for (std::sregex_iterator it(page.begin(), page.end(), name_cell), end; it != end; ++it)
        names.push_back((*it)[1]);
    return names;
}

// Takes the text of the heading that spans all eight columns, or an empty string when there is
// none, which then fails the caller's comparison.
std::string title_row(const std::string& page)
{
    std::smatch m;
    std::regex title("COLSPAN=8>([^<]*)</TH>");
    return std::regex_search(page, m, title) ? std::string(m[1]) : std::string();
}

// The three hosts add up to 4+5+1 = 10 hits, 3+4+1 = 8 files and 1024+512+512 = 2048 bytes, shown
// as 2 KBytes. One country holds all of it, hence 100.00% throughout and "Top 1 of 1" despite 30
// places.
TEST_F(CountrySection, AddressOnlyMonthIsOneUnresolvedRow)
{
    settings.country_graph = 1;
    add_host("10.0.0.1", 4, 3, 1024);
    add_host("192.168.1.20", 5, 4, 512);
    add_host("1.2.3.4", 1, 1, 512);
    const char* expected =
        "<A NAME=\"TOPCTRYS\"></A>\n"
        "<IMG SRC=\"ctry_usage_200104.png\" ALT=\"Usage by Country for April 2001\" "
        "HEIGHT=300 WIDTH=512><P>\n"
        "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n"
        "<TR><TH HEIGHT=4></TH></TR>\n"
        "<TR><TH BGCOLOR=\"#C0C0C0\" ALIGN=CENTER COLSPAN=8>Top 1 of 1 Total Countries</TH></TR>\n"
        "<TR><TH HEIGHT=4></TH></TR>\n"
        "<TR><TH BGCOLOR=\"#C0C0C0\" ALIGN=center><FONT SIZE=\"-1\">#</FONT></TH>\n"
        "<TH BGCOLOR=\"#008040\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
        "<TH BGCOLOR=\"#0080FF\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Files</FONT></TH>\n"
        "<TH BGCOLOR=\"#FF0000\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">KBytes</FONT></TH>\n"
        "<TH BGCOLOR=\"#00E0FF\" ALIGN=center><FONT SIZE=\"-1\">Country</FONT></TH></TR>\n"
        "<TR><TH HEIGHT=4></TH></TR>\n"
        "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>10</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-2\">100.00%</FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>8</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-2\">100.00%</FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-2\">100.00%</FONT></TD>\n"
        "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">Unresolved/Unknown</FONT></TD></TR>\n"
        "<TR><TH HEIGHT=4></TH></TR>\n"
        "</TABLE>\n<P>\n";
    EXPECT_EQ(section(), expected);
}

TEST_F(CountrySection, HostsArePlacedByTheirTopLevelDomain)
{
    struct { const char* host; const char* country; } cases[] = {
        {"localhost", "Unresolved/Unknown"},        // no dot
        {".de", "Unresolved/Unknown"},              // the only dot comes first
        {"www.example.de.", "Unresolved/Unknown"},  // ends in a dot
        {"www.example.zz", "Unresolved/Unknown"},   // no such domain
        {"www.example.3com", "Unresolved/Unknown"}, // label starts with a digit
        {"10.1.2.3", "Unresolved/Unknown"},
        {"www.example.de", "Germany"},
        {"mail.example.com", "US Commercial"},
        {"a.b.us", "United States"},
        {"x.zw", "Zimbabwe"},
        {"host.example.org", "Non-Profit Organization"},
    };
    // The function returns an index into the catalogue, so the test compares names and does not
    // depend on the numbering.
    for (auto& c : cases) EXPECT_STREQ(catalogue.country_names[country_of_host(c.host)], c.country) << c.host;
}

// Germany gets 5 plain and 3 hidden hits, 8 of the month's 10, which is the 80.00% looked for
// below. Counting the group as well would double it to 16.
TEST_F(CountrySection, GroupHostsAreSkippedAndHiddenHostsCount)
{
    add_host("a.example.de", 5, 5, 100);
    add_host("b.example.de", 3, 2, 100, kind_hidden);
    add_host("example.de", 8, 7, 200, kind_group);
    add_host("www.example.fr", 2, 1, 0);
    std::string page = section();
    EXPECT_EQ(title_row(page), "Top 2 of 2 Total Countries");
    EXPECT_EQ(row_names(page), (std::vector<std::string>{"Germany", "France"}));
    EXPECT_EQ(core.country_counts[0].hits, 0u);
    EXPECT_NE(page.find("<B>8</B></FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-2\">80.00%"),
              std::string::npos);
}

// The three countries with 5 hits are added in the order United States, Germany, unresolved but
// are listed the other way round, so insertion order cannot be what breaks the tie.
TEST_F(CountrySection, EqualHitsKeepTableOrderAndMoreHitsGoAhead)
{
    add_host("www.example.us", 5);
    add_host("www.example.de", 5);
    add_host("www.example.com", 2);
    add_host("www.example.zw", 9);
    add_host("10.0.0.1", 5);
    std::string page = section();
    EXPECT_EQ(row_names(page), (std::vector<std::string>{"Zimbabwe", "Unresolved/Unknown",
                                                         "Germany", "United States",
                                                         "US Commercial"}));
    EXPECT_EQ(title_row(page), "Top 5 of 5 Total Countries");
}

// The title shows the smaller of places and countries seen, then the number seen. Hits rise with
// the index, so the last domain added leads: with 3 seen that is "org" with 12 hits, with 8 it is
// "jp" with 17.
TEST_F(CountrySection, RowsAreLimitedByTheNumberOfPlaces)
{
    const char* domains[] = {"com", "net", "org", "ca", "de", "fr", "it", "jp"};
    struct { int places; int seen; const char* title; size_t rows; const char* first; } cases[] = {
        {5, 8, "Top 5 of 8 Total Countries", 5, "Japan"},
        {5, 3, "Top 3 of 3 Total Countries", 3, "Non-Profit Organization"},
        {1, 8, "Top 1 of 8 Total Countries", 1, "Japan"},
        {253, 8, "Top 8 of 8 Total Countries", 8, "Japan"},
    };
    for (auto& c : cases) {
        // Each case needs empty tables and totals, so the fixture is taken down and set up by
        // hand. use_places() has to follow, since SetUp() puts the number back to 30.
        TearDown();
        SetUp();
        use_places(c.places);
        for (int i = 0; i < c.seen; i++)
            add_host(("www.example." + std::string(domains[i])).c_str(), 10 + i);
        std::string page = section();
        EXPECT_EQ(title_row(page), c.title) << c.places << " " << c.seen;
        std::vector<std::string> names = row_names(page);
        EXPECT_EQ(names.size(), c.rows) << c.places << " " << c.seen;
        if (!names.empty()) {
            EXPECT_EQ(names[0], c.first);  // most hits first
        }
    }
}

// The twelve domains get 8 to 19 hits, with "us" on top. Ten places reach down to 10 hits, so
// "net" with 9 and "com" with 8 never show up, even when the table itself has 30 places.
TEST_F(CountrySection, ChartGetsTheFirstTenPlacesOnly)
{
    struct { int places; uint32_t counts[10]; } cases[] = {
        {3, {19, 18, 17, 0, 0, 0, 0, 0, 0, 0}},
        {30, {19, 18, 17, 16, 15, 14, 13, 12, 11, 10}},
        {10, {19, 18, 17, 16, 15, 14, 13, 12, 11, 10}},
    };
    const char* domains[] = {"com", "net", "org", "ca", "de", "fr", "it", "jp", "nl", "se",
                             "uk", "us"};
    for (auto& c : cases) {
        TearDown();
        SetUp();
        use_places(c.places);
        for (int i = 0; i < 12; i++)
            add_host(("www.example." + std::string(domains[i])).c_str(), 8 + i);
        // The returned text is not needed; the call ranks the countries before the chart data is
        // asked for.
        section();
        // Left uninitialised on purpose of the check: with 3 places the other seven zeros have to
        // be written by country_chart_data().
        uint32_t counts[10];
        const char* names[10];
        country_chart_data(counts, names);
        for (int i = 0; i < 10; i++) EXPECT_EQ(counts[i], c.counts[i]) << c.places << " " << i;
        EXPECT_STREQ(names[0], "United States");
        EXPECT_STREQ(names[2], "Sweden");
    }
}

TEST_F(CountrySection, WithoutTheChartTheAnchorAndTableRemain)
{
    add_host("www.example.de", 3);
    std::string page = section();
    EXPECT_EQ(page.find("<IMG"), std::string::npos);
    // rfind() with position 0 can match at the very start only, so this is a prefix test: the
    // table follows the anchor directly.
    EXPECT_EQ(page.rfind("<A NAME=\"TOPCTRYS\"></A>\n<TABLE WIDTH=510", 0), 0u);
}

// Covers rounding (2 of 3 is 66.67%) and a total of zero, where the share has to come out as 0.00%
// and not as the result of a division by zero.
TEST_F(CountrySection, PercentagesOfTheMonthTotals)
{
    add_host("www.example.de", 1, 1, 0);
    add_host("www.example.fr", 2, 0, 0);
    std::string page = section();
    // France: 2 of 3 hits, 0 of 1 files, and no bytes in the month at all.
    const char* france =
        "<TR><TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-2\">66.67%</FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>0</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-2\">0.00%</FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>0</B></FONT></TD>\n"
        "<TD ALIGN=right><FONT SIZE=\"-2\">0.00%</FONT></TD>\n"
        "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">France</FONT></TD></TR>\n";
    EXPECT_NE(page.find(france), std::string::npos) << page;
    // Germany: 1 of 3 hits, the month's only file.
    EXPECT_NE(page.find("<B>1</B></FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-2\">33.33%</FONT></TD>\n"
                        "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
                        "<TD ALIGN=right><FONT SIZE=\"-2\">100.00%"),
              std::string::npos);
}

}  // namespace
