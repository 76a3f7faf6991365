/*
 * Tests the pages that list every site, user, URL, referrer, agent or search string of a month.
 * Each test sets the month totals, fills the tables through the fixture, calls a listing function
 * and compares the text between the common head and foot. The functions return 1 when the page was
 * written and 0 when it was not.
 */
#include "reports/listings.h"

#include "report_fixture.h"

using Listings = ReportTest;

// Four pairs of value and share for hits, files, KBytes and visits, then the name. Sites and users
// share this layout.
static const char site_row[] = "%-8lu %6.02f%%  %8lu %6.02f%%  %8.0f %6.02f%%  %8lu %6.02f%%  %s\n";
static const char hits_row[] = "%-8lu %6.02f%%  %s\n";
static const char four_column_ruler[] =
    "----------------  ----------------  ----------------  ----------------  --------------------\n\n";

static std::string site_heads(const char* item)
{
    return fmt(" %12s      %12s      %12s      %12s      %s\n", "Hits", "Files", "KBytes", "Visits",
               item) +
           four_column_ruler;
}

// These are arrays and not pointers, since listing_body() uses sizeof on the end mark.
static const char page_start[] = "<FONT SIZE=\"-1\"></CENTER><PRE>\n";
static const char page_end[] = "</PRE></FONT>\n";

// The listing between the common page head and foot.
static std::string listing_body(const char* name)
{
    std::string page = read_file(name);
    size_t start = page.find(page_start);
    size_t end = page.rfind(page_end);
    if (start == std::string::npos || end == std::string::npos) return page;
    // sizeof counts the terminating zero, so one is taken off to get the length of the mark, which
    // stays in the result.
    return page.substr(start, end + sizeof page_end - 1 - start);
}

// Groups first (then an empty line), plain sites next, hidden ones nowhere.
TEST_F(Listings, SitesPageGroupsThenPlainRows)
{
    // The totals are the base of the shares: 6 of 10 hits are 60%, 3 of 5 files 60%, 4096 of 10240
    // bytes 40% and 2 of 4 visits 50%.
    core.month_hits = 10, core.month_files = 5, core.month_bytes = 10240, core.month_visits = 4;
    site("Group X", kind_group, 6, 3, 4096, 2);
    site("a.example", kind_plain, 4, 2, 2048, 1);
    site("hidden.example", kind_hidden, 3, 1, 1024, 1);
    // 1536 bytes are shown as 2 KBytes, but the share comes from the bytes: 1536 of 10240 is 15%,
    // where 2 of 10 KBytes would be 20%.
    site("Group Y", kind_group, 2, 1, 1536, 1);
    site("b&c.example", kind_plain, 1, 0, 0, 0);
    // The arguments are the numbers of plain sites and of groups; the hidden site is in neither.
    EXPECT_EQ(emit_site_listing(2, 2), 1);
    EXPECT_EQ(listing_body("site_200201.html"),
              page_start + site_heads("Hostname") +
                  fmt(site_row, 6ul, 60.0, 3ul, 60.0, 4.0, 40.0, 2ul, 50.0, "Group X") +
                  fmt(site_row, 2ul, 20.0, 1ul, 20.0, 2.0, 15.0, 1ul, 25.0, "Group Y") + "\n" +
                  fmt(site_row, 4ul, 40.0, 2ul, 40.0, 2.0, 20.0, 1ul, 25.0, "a.example") +
                  fmt(site_row, 1ul, 10.0, 0ul, 0.0, 0.0, 0.0, 0ul, 0.0, "b&amp;c.example") +
                  page_end);
}

// No month totals are set here, so each share has a base of zero and has to print as 0.00%. The
// empty line belongs to the groups: it is missing without them and present even if no plain rows
// follow.
TEST_F(Listings, SitesPageVariants)
{
    struct Case {
        const char* what;
        int hide_all_sites;
        uint32_t plain, groups;
        const char* body;
    } cases[] = {
        {"no groups: rows follow the ruler", 0, 1, 0, "1          0.00%         0   0.00%         0   0.00%         0   0.00%  a.example\n"},
        {"HideAllSites keeps only the groups", 1, 1, 1, "2          0.00%         0   0.00%         0   0.00%         0   0.00%  G\n\n"},
    };
    for (const Case& c : cases) {
        start_case();
        settings.hide_all_sites = c.hide_all_sites;
        if (c.groups) site("G", kind_group, 2, 0, 0, 0);
        site("a.example", kind_plain, 1, 0, 0, 0);
        EXPECT_EQ(emit_site_listing(c.plain, c.groups), 1) << c.what;
        EXPECT_EQ(listing_body("site_200201.html"),
                  page_start + site_heads("Hostname") + c.body + page_end)
            << c.what;
    }
}

TEST_F(Listings, UsernamesPageEscapesNamesButNotGroups)
{
    // Three of the 4 hits are 75% and one is 25%; the other totals are not set, so their shares
    // stay 0.00%.
    core.month_hits = 4;
    user("Staff <all>", kind_group, 3, 0, 0, 0);
    user("eve<script>", kind_plain, 1, 0, 0, 0);
    EXPECT_EQ(emit_user_listing(1, 1), 1);
    EXPECT_EQ(listing_body("user_200201.html"),
              page_start + site_heads("Username") +
                  fmt(site_row, 3ul, 75.0, 0ul, 0.0, 0.0, 0.0, 0ul, 0.0, "Staff <all>") + "\n" +
                  fmt(site_row, 1ul, 25.0, 0ul, 0.0, 0.0, 0.0, 0ul, 0.0, "eve&lt;script&gt;") +
                  page_end);
}

// The rows keep the order of the array although the second URL has more hits, so the listing does
// not sort. The shares are 1 of 8 hits with 3072 of 4096 bytes, then 6 of 8 hits with 1024 bytes.
TEST_F(Listings, UrlPageInArrayOrder)
{
    core.month_hits = 8, core.month_bytes = 4096;
    // Handed over in KBytes order, as the table by KBytes does.
    url("/big.zip", kind_plain, 1, 3072);
    url("/\"quoted\".html", kind_plain, 6, 1024);
    url("/hidden", kind_hidden, 1, 0);
    EXPECT_EQ(emit_url_listing(2, 0), 1);
    // URLs have no columns for files and visits, so site_row does not fit.
    auto row = [](unsigned long hits, double hits_share, double kbytes, double kbytes_share,
                  const char* url) {
        return fmt("%-8lu %6.02f%%  %8.0f %6.02f%%  %s\n", hits, hits_share, kbytes, kbytes_share,
                   url);
    };
    EXPECT_EQ(listing_body("url_200201.html"),
              page_start + fmt(" %12s      %12s      %s\n", "Hits", "KBytes", "URL") +
                  "----------------  ----------------  --------------------\n\n" +
                  row(1, 12.5, 3.0, 75.0, "/big.zip") +
                  row(6, 75.0, 1.0, 25.0, "/&quot;quoted&quot;.html") + page_end);
}

// The group is added after the plain referrer but has to be printed before it.
TEST_F(Listings, ReferrerAndAgentPages)
{
    core.month_hits = 4;
    ref("http://x/\"><script>alert(1)</script>", kind_plain, 3);
    ref("Search", kind_group, 1);
    EXPECT_EQ(emit_referrer_listing(1, 1), 1);
    EXPECT_EQ(listing_body("ref_200201.html"),
              page_start + fmt(" %12s      %s\n", "Hits", "Referrer") +
                  "----------------  --------------------\n\n" + fmt(hits_row, 1ul, 25.0, "Search") +
                  "\n" +
                  fmt(hits_row, 3ul, 75.0,
                      "http://x/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;") +
                  page_end);

    // The agent page uses the same month total: 2 of 4 hits are 50%.
    agent("<b>bot</b>", kind_plain, 2);
    EXPECT_EQ(emit_agent_listing(1, 0), 1);
    EXPECT_EQ(listing_body("agent_200201.html"),
              page_start + fmt(" %12s      %s\n", "Hits", "User Agent") +
                  "----------------  ----------------------\n\n" +
                  fmt(hits_row, 2ul, 50.0, "&lt;b&gt;bot&lt;/b&gt;") + page_end);
}

// The second argument is the total of all search hits here, not a number of groups. So 2 of 4
// gives 50%; measured against the 1000 hits of the month it would be 0.20%.
TEST_F(Listings, SearchPageSharesOfTheTotal)
{
    core.month_hits = 1000;
    phrase("a<b", 2);
    phrase("maps", 1);
    phrase("weather", 1);
    EXPECT_EQ(emit_search_listing(3, 4), 1);
    EXPECT_EQ(listing_body("search_200201.html"),
              page_start + fmt(" %12s      %s\n", "Hits", "Search String") +
                  "----------------  ----------------------\n\n" + fmt(hits_row, 2ul, 50.0, "a&lt;b") +
                  fmt(hits_row, 1ul, 25.0, "maps") + fmt(hits_row, 1ul, 25.0, "weather") +
                  page_end);
}

// With nothing to list, the function returns 0 before it leaves a file behind.
TEST_F(Listings, SearchPageWithoutItemsIsNotWritten)
{
    EXPECT_EQ(emit_search_listing(0, 0), 0);
    EXPECT_FALSE(file_exists("search_200201.html"));
}

// Runs each of the six listings twice, once with the name free and once with a directory in its
// place, so that the file cannot be created.
TEST_F(Listings, PageNamesAndUncreatableFiles)
{
    struct Case {
        const char* name;
        // All six functions share this signature, although the second number means a total for
        // searches and a group count elsewhere.
        int (*listing)(uint32_t, uint32_t);
    } cases[] = {
        {"site_200103.htm", emit_site_listing},     {"url_200103.htm", emit_url_listing},
        {"ref_200103.htm", emit_referrer_listing},  {"agent_200103.htm", emit_agent_listing},
        {"user_200103.htm", emit_user_listing},     {"search_200103.htm", emit_search_listing},
    };
    for (const Case& c : cases) {
        for (int collide = 0; collide < 2; collide++) {
            // The first round leaves a page under the same name, and mkdir() in the second round
            // succeeds only if that page is gone.
            start_case();
            core.log_year = 2001, core.log_month = 3;
            set_text(&settings.html_extension, "htm");
            site("s", kind_plain, 1, 0, 0, 0);
            url("/u", kind_plain, 1, 0);
            ref("r", kind_plain, 1);
            agent("a", kind_plain, 1);
            user("i", kind_plain, 1, 0, 0, 0);
            phrase("p", 1);
            if (collide) {
                ASSERT_EQ(mkdir(c.name, 0755), 0);
            }
            EXPECT_EQ(c.listing(1, 0), collide ? 0 : 1) << c.name << collide;
            if (!collide) {
                // The end mark shows that the listing was written through to its last line, not
                // just opened.
                EXPECT_TRUE(contains(read_file(c.name), page_end)) << c.name;
            }
        }
    }
}
