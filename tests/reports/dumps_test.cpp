/*
 * Tests the tab-separated dump files, one writer for each kind of record. Each test fills the
 * global tables through the fixture's helpers, calls a writer and compares the whole file, so
 * record order, rounding, header and file name are checked together. The writers return nothing,
 * which leaves the file system as the place to see what they did.
 */
#include "reports/dumps.h"

#include "report_fixture.h"

using Dumps = ReportTest;

// Bytes are shown as rounded KBytes: 1536 gives 2, 1023 gives 1 and 400 gives 0. Names go out as
// they are, without HTML escaping, since the dump is plain text.
TEST_F(Dumps, SitesIncludeHiddenAndLeaveOutGroups)
{
    settings.dump_header = 1;
    site("Group", kind_group, 9, 9, 9216, 9);
    site("a.example", kind_plain, 5, 2, 1536, 1);
    site("hidden.example", kind_hidden, 3, 1, 1023, 0);
    site("b<c>.example", kind_plain, 1, 0, 400, 0);
    write_site_dump();
    EXPECT_EQ(read_file("site_200201.tab"),
              "Hits\tFiles\tKBytes\tVisits\tHostname\n"
              "5\t2\t2\t1\ta.example\n"
              "3\t1\t1\t0\thidden.example\n"
              "1\t0\t0\t0\tb<c>.example\n");
}

TEST_F(Dumps, EveryKindWithAndWithoutHeader)
{
    // Ties a writer to its file name, its header line and the records expected from the nodes
    // added in the loop.
    struct Case {
        void (*writer)();
        const char* name;
        const char* header;
        const char* records;
    } cases[] = {
        {write_site_dump, "site_200201.tab", "Hits\tFiles\tKBytes\tVisits\tHostname\n",
         "2\t1\t2\t1\ts\"x\n"},
        {write_user_dump, "user_200201.tab", "Hits\tFiles\tKBytes\tVisits\tUsername\n",
         "3\t2\t1\t1\tbob<b>\n"},
        {write_url_dump, "url_200201.tab", "Hits\tKBytes\tURL\n", "4\t2\t/a&b.html\n"},
        {write_referrer_dump, "ref_200201.tab", "Hits\tReferrer\n",
         "5\tjavascript:alert(1)\n"},
        {write_agent_dump, "agent_200201.tab", "Hits\tUser Agent\n", "6\t<script>\n"},
        {write_search_dump, "search_200201.tab", "Hits\tSearch String\n", "7\ta<b\n8\tmaps\n"},
    };
    for (const Case& c : cases) {
        for (int header = 0; header < 2; header++) {
            // Every round starts afresh; nodes left from the round before would add records to the
            // dump.
            start_case();
            settings.dump_header = header;
            site("Group", kind_group, 9, 9, 9, 9);
            site("s\"x", kind_plain, 2, 1, 1536, 1);
            user("Group", kind_group, 9, 9, 9, 9);
            user("bob<b>", kind_plain, 3, 2, 1023, 1);
            url("Group", kind_group, 9, 9);
            url("/a&b.html", kind_plain, 4, 2048);
            ref("Group", kind_group, 9);
            ref("javascript:alert(1)", kind_hidden, 5);
            agent("Group", kind_group, 9);
            agent("<script>", kind_plain, 6);
            // Search strings come out in the order given, 7 hits before 8, so the writer itself
            // does not sort.
            phrase("a<b", 7);
            phrase("maps", 8);
            report.array_count = 2;  // every kind has two nodes
            c.writer();
            EXPECT_EQ(read_file(c.name), std::string(header ? c.header : "") + c.records)
                << c.name << " header " << header;
        }
    }
}

// A null path means the current directory, and the month is padded to two digits. The separator is
// added even after a path that ends in one, and "dumps//" names the same directory as "dumps/".
TEST_F(Dumps, PathAndExtension)
{
    struct Case {
        const char* dump_path;
        const char* extension;
        int year, month;
        const char* file;
    } cases[] = {
        {nullptr, "tab", 2002, 1, "./url_200201.tab"},
        {"dumps", "txt", 2001, 3, "dumps/url_200103.txt"},
        {"dumps/", "tab", 2002, 12, "dumps//url_200212.tab"},
    };
    for (const Case& c : cases) {
        start_case();
        // Succeeds in each round only if start_case() gives a directory without "dumps" in it, as
        // mkdir() fails on an existing name.
        ASSERT_EQ(mkdir("dumps", 0755), 0);
        set_text(&settings.dump_path, c.dump_path);
        set_text(&settings.dump_extension, c.extension);
        core.log_year = c.year, core.log_month = c.month;
        url("/a.html", kind_plain, 1, 0);
        write_url_dump();
        EXPECT_EQ(read_file(c.file), "1\t0\t/a.html\n") << c.file;
    }
}

// The writer has to return normally and must not create the missing directory itself.
TEST_F(Dumps, MissingDirectoryWritesNothing)
{
    set_text(&settings.dump_path, "no-such-dir");
    site("a.example", kind_plain, 1, 0, 0, 0);
    write_site_dump();
    EXPECT_FALSE(file_exists("no-such-dir"));
}
