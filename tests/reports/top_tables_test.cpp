/*
 * Pins down the HTML that the emit_top_ functions write for one month's report. A test sets month
 * totals in core and options in settings, adds items through helpers such as site() and url(),
 * calls an emitter, and then compares the text from page() in full or by fragments. Totals,
 * options and items must be in place before the emitter runs. Tests that loop over cases call
 * start_case() first in each round, so that output and items do not carry over. Where a table can
 * link to a full list, the tests also check whether that list exists on disk.
 */
#include "reports/top_tables.h"

#include <sys/stat.h>

#include "report_fixture.h"

using TopTables = ReportTest;

// The row that closes a table without a View All link. ViewAllSitesRule uses it to tell the two
// possible table endings apart.
static const char spacer[] = "<TR><TH HEIGHT=4></TH></TR>\n";

// The sites table by hits with a group, a hidden and two plain sites.
TEST_F(TopTables, SitesByHitsWholeTable)
{
    // These totals are the divisors of the percentage columns, chosen to give different results:
    // Group A has 5 of 8 hits, 62.50%, and 2 of 4 files, 50.00%. They are set by hand and are not
    // the sum of the items below, whose hits add up to 12.
    core.month_hits = 8, core.month_files = 4, core.month_bytes = 4096, core.month_visits = 2;
    core.month_sites = 3;
    site("Group A", kind_group, 5, 2, 2048, 1);
    // Second by hits, yet it gets no row and uses up no rank, so a.example is expected as number
    // 2.
    site("h.example", kind_hidden, 4, 2, 1024, 1);
    // 1536 bytes are 1.5 KB and print as 2, while the share comes from the bytes themselves: 1536
    // / 4096 = 37.50%.
    site("a.example", kind_plain, 2, 1, 1536, 1);
    // 400 bytes round to 0 KB but still show a share, 400 / 4096 = 9.77%, so the percentage cannot
    // be taken from the rounded KBytes figure.
    site("b.example", kind_plain, 1, 1, 400, 0);
    emit_top_sites(0);
    EXPECT_EQ(page(),
              "<A NAME=\"TOPSITES\"></A>\n"
              "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "<TR><TH BGCOLOR=\"#C0C0C0\" ALIGN=CENTER COLSPAN=10>Top 3 of 3 Total Sites</TH></TR>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "<TR><TH BGCOLOR=\"#C0C0C0\" ALIGN=center><FONT SIZE=\"-1\">#</FONT></TH>\n"
              "<TH BGCOLOR=\"#008040\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
              "<TH BGCOLOR=\"#0080FF\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Files</FONT></TH>\n"
              "<TH BGCOLOR=\"#FF0000\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">KBytes</FONT></TH>\n"
              "<TH BGCOLOR=\"#FFFF00\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Visits</FONT></TH>\n"
              "<TH BGCOLOR=\"#00E0FF\" ALIGN=center><FONT SIZE=\"-1\">Hostname</FONT></TH></TR>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "<TR BGCOLOR=\"#D0D0E0\">\n"
              "<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>5</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">62.50%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
              "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\"><STRONG>Group A</STRONG></FONT></TD></TR>\n"
              "<TR>\n"
              "<TD ALIGN=center><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">25.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">25.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">37.50%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
              "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">a.example</FONT></TD></TR>\n"
              "<TR>\n"
              "<TD ALIGN=center><FONT SIZE=\"-1\"><B>3</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">12.50%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">25.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>0</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">9.77%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>0</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">0.00%</FONT></TD>\n"
              "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">b.example</FONT></TD></TR>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "</TABLE>\n<P>\n");
}

// Shading decides the row colour and highlight decides the STRONG tag, each without affecting the
// other, so all four combinations are tried.
TEST_F(TopTables, GroupRowsFollowShadingAndHighlight)
{
    struct Case {
        int shading, highlight;
        // For a shaded row, the newline straight after the tag matters: the View All row has the
        // same colour but continues with a TD on the same line. The unshaded form runs on into the
        // rank cell, which ties it to row 1.
        const char* row_start;
        // Without highlight the text starts with the end of the FONT tag, so a STRONG tag in front
        // of the name would break the match.
        const char* name_cell;
    } cases[] = {
        {1, 1, "<TR BGCOLOR=\"#D0D0E0\">\n", "<STRONG>Group A</STRONG></FONT></TD></TR>\n"},
        {1, 0, "<TR BGCOLOR=\"#D0D0E0\">\n", "\">Group A</FONT></TD></TR>\n"},
        {0, 1, "<TR>\n<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B>",
         "<STRONG>Group A</STRONG></FONT></TD></TR>\n"},
        {0, 0, "<TR>\n<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B>",
         "\">Group A</FONT></TD></TR>\n"},
    };
    for (const Case& c : cases) {
        start_case();
        settings.group_shading = c.shading, settings.group_highlight = c.highlight;
        site("Group A", kind_group, 5, 0, 0, 0);
        emit_top_sites(0);
        std::string out = page();
        EXPECT_TRUE(contains(out, c.row_start)) << c.shading << c.highlight;
        EXPECT_TRUE(contains(out, c.name_cell)) << c.shading << c.highlight;
    }
}

// With no visible item the emitter must leave out the anchor, title and headings too, not just the
// rows.
TEST_F(TopTables, EveryItemHiddenWritesNothing)
{
    site("h1.example", kind_hidden, 3, 0, 0, 0);
    site("h2.example", kind_hidden, 1, 0, 0, 0);
    emit_top_sites(0);
    EXPECT_EQ(page(), "");
}

// Sorted by hits the items are a 9, b 8, hidden 7, c 6, d 5, e 4. A limit of 3 must give a, b and
// c: the hidden item neither counts towards the limit nor leaves a gap in the numbering.
TEST_F(TopTables, RowsAreNumberedWithoutGapsAndLimited)
{
    core.month_sites = 6;
    site("a", kind_plain, 9, 0, 0, 0);
    site("b", kind_plain, 8, 0, 0, 0);
    site("hidden", kind_hidden, 7, 0, 0, 0);
    site("c", kind_plain, 6, 0, 0, 0);
    site("d", kind_plain, 5, 0, 0, 0);
    site("e", kind_plain, 4, 0, 0, 0);
    settings.top_sites = 3;
    emit_top_sites(0);
    std::string out = page();
    EXPECT_TRUE(contains(out, ">Top 3 of 6 Total Sites<"));
    // Matches the rank cell together with the hits cell after it, proving that rank 3 belongs to c
    // with its 6 hits.
    EXPECT_TRUE(contains(out, "<B>3</B></FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-1\"><B>6</B>"));
    // A hits cell is also followed by a right-aligned cell, so this catches both a fourth row and
    // the item e, which has 4 hits.
    EXPECT_FALSE(contains(out, "<B>4</B></FONT></TD>\n<TD ALIGN=right"));
    EXPECT_FALSE(contains(out, "hidden"));
    EXPECT_FALSE(contains(out, ">d</FONT>"));
}

// A negative limit means no limit. All four sites already have a row, so no link and no list file
// are expected even though all_sites is on. The title reads "of 0" because its second number is
// month_sites, which this test leaves unset, and not a count of the items.
TEST_F(TopTables, NegativeLimitListsEverythingWithoutFullList)
{
    settings.top_sites = -1, settings.all_sites = 1;
    for (const char* name : {"a", "b", "c", "d"}) site(name, kind_plain, 1, 0, 0, 0);
    emit_top_sites(0);
    std::string out = page();
    EXPECT_TRUE(contains(out, ">Top 4 of 0 Total Sites<"));
    EXPECT_FALSE(contains(out, "View All"));
    EXPECT_FALSE(file_exists("site_200201.html"));
}

TEST_F(TopTables, KBytesRoundingAndZeroTotals)
{
    // KBytes are rounded to the nearest whole number, not cut off: 1500 / 1024 = 1.46 gives 1, and
    // 1023 / 1024 = 0.999 also gives 1, where truncation would give 0.
    struct Case {
        double bytes;
        const char* kbytes;
    } cases[] = {{1536, "<B>2</B>"}, {1500, "<B>1</B>"}, {400, "<B>0</B>"}, {1023, "<B>1</B>"}};
    for (const Case& c : cases) {
        start_case();
        // Hits, files and visits are 7, 8 and 9 so that none of them can be mistaken for an
        // expected KBytes value of 0, 1 or 2.
        site("a.example", kind_plain, 7, 8, c.bytes, 9);
        emit_top_sites(0);
        std::string out = page();
        // Every month total is 0, so every percentage is 0.00%.
        EXPECT_EQ(occurrences(out, "<FONT SIZE=\"-2\">0.00%</FONT>"), 4) << c.bytes;
        // Requires right alignment, because the centred rank cell also holds a bold 1 and would
        // otherwise satisfy two of the cases.
        EXPECT_TRUE(contains(out, "<TD ALIGN=right><FONT SIZE=\"-1\">" + std::string(c.kbytes) +
                                      "</FONT></TD>\n<TD ALIGN=right><FONT SIZE=\"-2\">0.00%"))
            << c.bytes;
    }
}

TEST_F(TopTables, KBytesPercentageUsesSinglePrecisionBytes)
{
    // 274932875264 bytes are just under 25.005% of 2^40; at single precision
    // they become 274932891648, just over it.
    core.month_bytes = 1099511627776.0;
    site("a.example", kind_plain, 1, 0, 274932875264.0, 0);
    emit_top_sites(0);
    // The KBytes cell keeps full precision: 274932875264 / 1024 = 268489136, whereas the
    // single-precision value would print 268489152. Only the percentage uses the rounded bytes, so
    // changing either calculation to match the other breaks this test.
    EXPECT_TRUE(contains(page(), "<B>268489136</B></FONT></TD>\n"
                                 "<TD ALIGN=right><FONT SIZE=\"-2\">25.01%"));
}

// The link row takes the place of the closing spacer row, and COLSPAN=10 matches the sites table:
// rank, four pairs of value and percentage, and name.
static const char view_all_sites[] =
    "<TR BGCOLOR=\"#D0D0E0\"><TD COLSPAN=10 ALIGN=\"center\">\n<FONT SIZE=\"-1\">"
    "<A HREF=\"./site_200201.html\">View All Sites</A></TD></TR>\n";

TEST_F(TopTables, ViewAllSitesRule)
{
    // Each case has three visible sites and one hidden one. With top_sites at 3 there is no link,
    // so the hidden site does not count as a further item. Beside a table by hits, the KBytes
    // table leaves both anchor and link to that table. With top_sites at 0 it carries both itself,
    // and the link appears even though its own limit of 10 rows has room for all three sites.
    struct Case {
        const char* what;
        int top_sites, top_k_sites, all_sites, by_kbytes, collide;
        int view_all, anchor;
    } cases[] = {
        {"more items than rows", 2, 10, 1, 0, 0, 1, 1},
        {"exactly as many items as rows", 3, 10, 1, 0, 0, 0, 1},
        {"full lists off", 2, 10, 0, 0, 0, 0, 1},
        {"list file cannot be created", 2, 10, 1, 0, 1, 0, 1},
        {"KBytes table beside the table by hits", 2, 1, 1, 1, 0, 0, 0},
        {"KBytes table alone", 0, 10, 1, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // The first case writes the list file and the second expects none, so the cases depend on
        // this call to clear away what the previous one left on disk.
        start_case();
        settings.top_sites = c.top_sites, settings.top_k_sites = c.top_k_sites;
        settings.all_sites = c.all_sites;
        // A directory with the list's name makes creating the file fail. The link must then be
        // dropped, as it would lead to no list. ASSERT stops the test if this setup itself fails.
        if (c.collide) {
            ASSERT_EQ(mkdir("site_200201.html", 0755), 0);
        }
        site("a.example", kind_plain, 3, 0, 100, 0);
        site("hidden.example", kind_hidden, 2, 0, 50, 0);
        site("b.example", kind_plain, 2, 0, 300, 0);
        site("c.example", kind_plain, 1, 0, 200, 0);
        emit_top_sites(c.by_kbytes);
        std::string out = page();
        EXPECT_EQ(contains(out, view_all_sites), c.view_all != 0) << c.what;
        EXPECT_EQ(contains(out, "<A NAME=\"TOPSITES\"></A>\n"), c.anchor != 0) << c.what;
        // The table must end in exactly one of two ways, with the spacer or with the link row
        // directly before the closing tag.
        EXPECT_TRUE(contains(out, std::string(spacer) + "</TABLE>\n<P>\n") ||
                    contains(out, std::string(view_all_sites) + "</TABLE>\n<P>\n"))
            << c.what;
        // In the collision case the name is already taken by the directory, so its presence would
        // say nothing about a written list.
        if (!c.collide) {
            EXPECT_EQ(file_exists("site_200201.html"), c.view_all != 0) << c.what;
        }
    }
}

// Twelve sites against a limit of 10: the first number in the title is the rows shown and the
// second is month_sites, 1234. The sites have no bytes at all and still fill the rows.
TEST_F(TopTables, KBytesTitle)
{
    core.month_sites = 1234;
    settings.top_k_sites = 10;
    for (int n = 0; n < 12; n++) site(fmt("s%02d", n).c_str(), kind_plain, 1, 0, 0, 0);
    emit_top_sites(1);
    EXPECT_TRUE(contains(page(), "COLSPAN=10>Top 10 of 1234 Total Sites By KBytes</TH></TR>\n"));
}

// One URL and the end of the row it must produce. A cell that starts with the end of the FONT tag
// demands bare text, since a link or STRONG tag would stand in between.
struct UrlCase {
    const char* what;
    const char* text;
    int kind, log_type, use_https;
    const char* cell;
};

TEST_F(TopTables, UrlCells)
{
    const UrlCase cases[] = {
        {"path", "/a.html", kind_plain, log_type_clf, 0,
         "<A HREF=\"http://www.example.com/a.html\">/a.html</A></FONT></TD></TR>\n"},
        {"path over https", "/a.html", kind_plain, log_type_clf, 1,
         "<A HREF=\"https://www.example.com/a.html\">/a.html</A></FONT></TD></TR>\n"},
        {"absolute", "http://other.example/x", kind_plain, log_type_squid, 0,
         "<A HREF=\"http://other.example/x\">http://other.example/x</A></FONT></TD></TR>\n"},
        {"ftp path", "/pub/file.gz", kind_plain, log_type_ftp, 0,
         "\">/pub/file.gz</FONT></TD></TR>\n"},
        {"group", "Images", kind_group, log_type_clf, 0,
         "<STRONG>Images</STRONG></FONT></TD></TR>\n"},
        {"hostile absolute", "javascript://x/%0aalert(1)", kind_plain, log_type_squid, 0,
         "\">javascript://x/%0aalert(1)</FONT></TD></TR>\n"},
        {"markup in absolute", "http://x/\"><script>", kind_plain, log_type_squid, 0,
         "<A HREF=\"http://x/&quot;&gt;&lt;script&gt;\">http://x/&quot;&gt;&lt;script&gt;</A>"
         "</FONT></TD></TR>\n"},
        {"path naming another host", "@evil.example/", kind_plain, log_type_clf, 0,
         "\">@evil.example/</FONT></TD></TR>\n"},
        {"markup in path", "/<b>&\"", kind_plain, log_type_clf, 0,
         "<A HREF=\"http://www.example.com/&lt;b&gt;&amp;&quot;\">/&lt;b&gt;&amp;&quot;</A>"
         "</FONT></TD></TR>\n"},
    };
    for (const UrlCase& c : cases) {
        start_case();
        settings.log_type = c.log_type, settings.use_https = c.use_https;
        core.month_urls = 1;
        url(c.text, c.kind, 1, 0);
        emit_top_urls(0);
        std::string out = page();
        // The whole page is added to the failure message, since a mismatch in one fragment does
        // not show what was written instead.
        EXPECT_TRUE(contains(out, c.cell)) << c.what << "\n" << out;
        EXPECT_FALSE(contains(out, "<script>")) << c.what;
    }
}

TEST_F(TopTables, UrlRowAndTitle)
{
    // Gives the first row 3 of 4 hits, 75.00%, and 1536 of 3072 bytes, 50.00%. The table has no
    // Files or Visits columns, which is why its titles span 6 columns instead of 10.
    core.month_hits = 4, core.month_bytes = 3072, core.month_urls = 2;
    url("/a.html", kind_plain, 3, 1536);
    url("/b.html", kind_plain, 1, 1536);
    emit_top_urls(0);
    std::string out = page();
    EXPECT_TRUE(contains(out, "<A NAME=\"TOPURLS\"></A>\n<TABLE"));
    EXPECT_TRUE(contains(out, "COLSPAN=6>Top 2 of 2 Total URLs</TH></TR>\n"));
    EXPECT_TRUE(contains(out,
                         "<TH BGCOLOR=\"#008040\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
                         "<TH BGCOLOR=\"#FF0000\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">KBytes</FONT></TH>\n"
                         "<TH BGCOLOR=\"#00E0FF\" ALIGN=center><FONT SIZE=\"-1\">URL</FONT></TH></TR>\n"));
    EXPECT_TRUE(contains(out,
                         "<TR>\n"
                         "<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
                         "<TD ALIGN=right><FONT SIZE=\"-1\"><B>3</B></FONT></TD>\n"
                         "<TD ALIGN=right><FONT SIZE=\"-2\">75.00%</FONT></TD>\n"
                         "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
                         "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
                         "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\"><A HREF="));
}

TEST_F(TopTables, ViewAllUrlsLinksTheFullList)
{
    // One row for two URLs leaves one item out, which together with all_urls is what calls for the
    // link and the list file.
    settings.top_urls = 1, settings.all_urls = 1;
    url("/a.html", kind_plain, 2, 0);
    url("/b.html", kind_plain, 1, 0);
    emit_top_urls(0);
    EXPECT_TRUE(contains(page(), "<TR BGCOLOR=\"#D0D0E0\"><TD COLSPAN=6 ALIGN=\"center\">\n"
                                 "<FONT SIZE=\"-1\"><A HREF=\"./url_200201.html\">View All URLs</A>"
                                 "</TD></TR>\n</TABLE>\n<P>\n"));
    EXPECT_TRUE(file_exists("url_200201.html"));
}

TEST_F(TopTables, ReferrerCells)
{
    // Only the http address becomes a link. The direct request entry and the javascript text stay
    // plain, and quotes and angle brackets are escaped so that a referrer cannot end the HREF
    // attribute early.
    struct Case {
        const char* what;
        const char* text;
        int kind;
        const char* cell;
    } cases[] = {
        {"direct request", "- (Direct Request)", kind_plain,
         "<FONT SIZE=\"-1\">- (Direct Request)</FONT></TD></TR>\n"},
        {"web referrer", "http://ref.example/page", kind_plain,
         "<A HREF=\"http://ref.example/page\">http://ref.example/page</A></FONT></TD></TR>\n"},
        {"script scheme", "javascript:alert(1)", kind_plain,
         "<FONT SIZE=\"-1\">javascript:alert(1)</FONT></TD></TR>\n"},
        {"markup breaking out of the attribute", "http://x/\"><script>alert(1)</script>",
         kind_plain,
         "<A HREF=\"http://x/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">"
         "http://x/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</A></FONT></TD></TR>\n"},
        {"group", "Search Engines", kind_group,
         "<STRONG>Search Engines</STRONG></FONT></TD></TR>\n"},
    };
    for (const auto& c : cases) {
        start_case();
        // The table is written only when month_referrers is not zero, and month_hits of 4 turns
        // the single hit into 25.00%.
        core.month_hits = 4, core.month_referrers = 1;
        ref(c.text, c.kind, 1);
        emit_top_referrers();
        std::string out = page();
        EXPECT_TRUE(contains(out, c.cell)) << c.what << "\n" << out;
        EXPECT_FALSE(contains(out, "<script>")) << c.what;
        EXPECT_FALSE(contains(out, "HREF=\"javascript")) << c.what;
        // Rank, hits and percentage cells must look the same for groups and plain items, so only
        // the name cell differs between the cases.
        EXPECT_TRUE(contains(out,
                             "<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
                             "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
                             "<TD ALIGN=right><FONT SIZE=\"-2\">25.00%</FONT></TD>\n"
                             "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">"))
            << c.what;
    }
}

// An item is present for each table, but month_referrers and month_agents stay at zero, and that
// alone suppresses the output. The sites table differs: it is written even when month_sites is 0.
// Both emitters write to the same page, so one check at the end covers them.
TEST_F(TopTables, ReferrerAndAgentTablesNeedTheirMonthCount)
{
    ref("http://ref.example/", kind_plain, 1);
    emit_top_referrers();
    agent("Mozilla/5.0", kind_plain, 1);
    emit_top_agents();
    EXPECT_EQ(page(), "");
}

TEST_F(TopTables, AgentTableEscapesHostileAgent)
{
    core.month_hits = 2, core.month_agents = 2;
    // Two items for one row bring in the View All link. Both have one hit, and the checks below
    // need the agent, not the group, to take that row.
    settings.top_agents = 1, settings.all_agents = 1;
    agent("<script>alert(\"x\")</script>", kind_plain, 1);
    agent("Robots", kind_group, 1);
    emit_top_agents();
    std::string out = page();
    EXPECT_TRUE(contains(out, "<A NAME=\"TOPAGENTS\"></A>\n"));
    EXPECT_TRUE(contains(out, "COLSPAN=4>Top 1 of 2 Total User Agents</TH></TR>\n"));
    EXPECT_TRUE(contains(out, "<FONT SIZE=\"-1\">&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"
                              "</FONT></TD></TR>\n"));
    EXPECT_FALSE(contains(out, "<script>"));
    EXPECT_TRUE(contains(out, "<A HREF=\"./agent_200201.html\">View All User Agents</A>"));
}

TEST_F(TopTables, UserTableEscapesNamesButNotGroups)
{
    // The title is expected to say "Top 2 of 1": the group takes up a row and is counted in the
    // first number, while the second is month_users as set here.
    core.month_users = 1;
    user("Staff <all>", kind_group, 3, 0, 0, 1);
    user("bob<b>&", kind_plain, 2, 0, 0, 1);
    emit_top_users();
    std::string out = page();
    EXPECT_TRUE(contains(out, "<A NAME=\"TOPUSERS\"></A>\n"));
    EXPECT_TRUE(contains(out, "COLSPAN=10>Top 2 of 1 Total Usernames</TH></TR>\n"));
    EXPECT_TRUE(contains(out, "<STRONG>Staff <all></STRONG></FONT></TD></TR>\n"));
    EXPECT_TRUE(contains(out, ">bob&lt;b&gt;&amp;</FONT></TD></TR>\n"));
}

TEST_F(TopTables, EntryTablePercentagesAndHiddenPages)
{
    // Hits are measured against the month, so /a.html gets 10 / 20 = 50.00%, while visits are
    // measured against the entries of the pages that qualify for the table.
    core.month_hits = 20;
    // The fifth argument holds the entries, and this page has the most of them. It is left out of
    // the rows, the title count and the divisor: /a.html gets 3 / (3 + 1) = 75.00%, where counting
    // the 7 hidden entries would give 27.27%. /c.html and the group have no entries and do not
    // appear, so the title says 2 of 2.
    url("/hidden.html", kind_hidden, 9, 0, 7, 0);
    url("/a.html", kind_plain, 10, 0, 3, 0);
    url("/b.html", kind_plain, 5, 0, 1, 0);
    url("/c.html", kind_plain, 1, 0, 0, 0);
    url("Group", kind_group, 12, 0, 0, 0);
    emit_top_entry_exit(0);
    std::string out = page();
    EXPECT_EQ(out,
              "<A NAME=\"TOPENTRY\"></A>\n"
              "<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "<TR><TH BGCOLOR=\"#C0C0C0\" ALIGN=CENTER COLSPAN=6>Top 2 of 2 Total Entry Pages</TH></TR>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "<TR><TH BGCOLOR=\"#C0C0C0\" ALIGN=center><FONT SIZE=\"-1\">#</FONT></TH>\n"
              "<TH BGCOLOR=\"#008040\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Hits</FONT></TH>\n"
              "<TH BGCOLOR=\"#FFFF00\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">Visits</FONT></TH>\n"
              "<TH BGCOLOR=\"#00E0FF\" ALIGN=center><FONT SIZE=\"-1\">URL</FONT></TH></TR>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "<TR>\n"
              "<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>10</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>3</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">75.00%</FONT></TD>\n"
              "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\"><A HREF=\"http://www.example.com/a.html\">/a.html</A></FONT></TD></TR>\n"
              "<TR>\n"
              "<TD ALIGN=center><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>5</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">25.00%</FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
              "<TD ALIGN=right><FONT SIZE=\"-2\">25.00%</FONT></TD>\n"
              "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\"><A HREF=\"http://www.example.com/b.html\">/b.html</A></FONT></TD></TR>\n"
              "<TR><TH HEIGHT=4></TH></TR>\n"
              "</TABLE>\n<P>\n");
}

// The argument 1 selects exit pages, counted by the last argument of url(). The page has three
// entries but no exits, so the exit table has nothing to list.
TEST_F(TopTables, ExitTableWithoutExitsWritesNothing)
{
    url("/a.html", kind_plain, 10, 0, 3, 0);
    emit_top_entry_exit(1);
    EXPECT_EQ(page(), "");
}

TEST_F(TopTables, ExitTableLimitAndHostileAbsoluteUrl)
{
    settings.top_exit = 3;
    url("javascript://x/%0aalert(1)", kind_plain, 1, 0, 0, 9);
    // Together with the URL above, 50 pages have exits, and the title counts these instead of
    // using a month total. The pages here tie at one exit each and are expected in the order
    // added, so the limit of 3 admits p00 and p01 and cuts off p02.
    for (int n = 0; n < 49; n++) url(fmt("/p%02d.html", n).c_str(), kind_plain, 1, 0, 0, 1);
    emit_top_entry_exit(1);
    std::string out = page();
    EXPECT_TRUE(contains(out, "<A NAME=\"TOPEXIT\"></A>\n"));
    EXPECT_TRUE(contains(out, ">Top 3 of 50 Total Exit Pages<"));
    EXPECT_TRUE(contains(out, "<FONT SIZE=\"-1\">javascript://x/%0aalert(1)</FONT></TD></TR>\n"));
    EXPECT_TRUE(contains(out, "/p01.html</A>"));
    EXPECT_FALSE(contains(out, "/p02.html"));
    // 47 pages are left out, yet this table offers no link to a full list.
    EXPECT_FALSE(contains(out, "View All"));
}

TEST_F(TopTables, SearchTableSharesOfPhrases)
{
    // The large hit total shows that it is not the divisor. Shares are taken from the sum of the
    // phrase counts, 2 + 1 + 1 = 4, so the first phrase gets 50.00%, where 1000 hits would give
    // 0.20%. The title likewise counts the three phrases and not the 5 referrers.
    core.month_hits = 1000, core.month_referrers = 5;
    phrase("cheap <b>flights</b> & \"hotels\"", 2);
    phrase("maps", 1);
    phrase("weather", 1);
    emit_top_search();
    std::string out = page();
    EXPECT_TRUE(contains(out, "<A NAME=\"TOPSEARCH\"></A>\n<TABLE"));
    EXPECT_TRUE(contains(out, "COLSPAN=4>Top 3 of 3 Total Search Strings</TH></TR>\n"));
    EXPECT_TRUE(contains(out, "<TH BGCOLOR=\"#00E0FF\" ALIGN=center><FONT SIZE=\"-1\">Search String</FONT></TH></TR>\n"));
    EXPECT_TRUE(contains(out,
                         "<TR>\n"
                         "<TD ALIGN=center><FONT SIZE=\"-1\"><B>1</B></FONT></TD>\n"
                         "<TD ALIGN=right><FONT SIZE=\"-1\"><B>2</B></FONT></TD>\n"
                         "<TD ALIGN=right><FONT SIZE=\"-2\">50.00%</FONT></TD>\n"
                         "<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">cheap &lt;b&gt;flights&lt;/b&gt; "
                         "&amp; &quot;hotels&quot;</FONT></TD></TR>\n"));
    EXPECT_EQ(occurrences(out, "<FONT SIZE=\"-2\">25.00%</FONT>"), 2);
}

// The search table depends on month_referrers, not on its own items: with that count at zero, even
// an existing phrase produces no output.
TEST_F(TopTables, SearchTableNeedsReferrers)
{
    phrase("maps", 1);
    emit_top_search();
    EXPECT_EQ(page(), "");
}

TEST_F(TopTables, SearchTableViewAllRule)
{
    // The limit is 20 rows. 25 phrases exceed it and need the link and the list file, while
    // exactly 20 fit and need neither, which pins the comparison as strictly greater.
    struct Case {
        int phrases, view_all;
    } cases[] = {{25, 1}, {20, 0}};
    for (const Case& c : cases) {
        start_case();
        core.month_referrers = 1;
        settings.all_search_str = 1;
        for (int n = 0; n < c.phrases; n++) phrase(fmt("phrase %02d", n).c_str(), 1);
        emit_top_search();
        std::string out = page();
        EXPECT_TRUE(contains(out, ">Top 20 of " + std::to_string(c.phrases) + " Total Search Strings<"));
        // Counts data rows only: title, heading and spacer rows continue with a TH on the same
        // line, and the link row carries a colour attribute.
        EXPECT_EQ(occurrences(out, "<TR>\n"), 20);
        EXPECT_EQ(contains(out, "<TR BGCOLOR=\"#D0D0E0\"><TD COLSPAN=4 ALIGN=\"center\">\n"
                                "<FONT SIZE=\"-1\"><A HREF=\"./search_200201.html\">"
                                "View All Search Strings</A></TD></TR>\n"),
                  c.view_all != 0)
            << c.phrases;
        EXPECT_EQ(file_exists("search_200201.html"), c.view_all != 0);
    }
}
