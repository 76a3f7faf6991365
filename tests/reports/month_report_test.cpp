/*
 * Checks the writing of one month's report from end to end: collecting table nodes into arrays,
 * ordering them, writing the HTML page and the URL dump, and storing the month in the history. The
 * fixture sets January 2002 with a single day, and the tests link their nodes straight into the
 * global tables. They then call either one helper or emit_month_report. Settings and counts have
 * to be in place before that call, since the report takes them from globals. Results are read back
 * from the written files, the captured console streams and the global report and month_history
 * state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"
#include "reports/report_sort.h"
#include "state/history.h"
#include "test_support.h"

namespace {

// The title expected in PageSectionsInOrder spells out this name, so a change here has to be made
// there too.
char test_host[] = "www.example.org";

// Nodes made by the test and linked at the head of a bucket chain, as the
// tallies would; freed and unlinked at the end of each test.
struct TestNodes {
    // Untyped pointers let one list own nodes of different kinds. That works because the nodes
    // come from calloc and go back through free, with no destructor to run.
    std::vector<void*> nodes;
    std::vector<char*> texts;

    // Puts the new node in front of the chain, so two nodes added to one bucket are met in the
    // reverse of the order they were added. Counters the caller does not set stay zero from
    // calloc.
    template <typename Node, typename Table> Node* add(Table& table, int bucket, const char* text)
    {
        Node* node = static_cast<Node*>(calloc(1, sizeof(Node)));
        node->string = strdup(text);
        node->next = table.bucket[bucket];
        table.bucket[bucket] = node;
        nodes.push_back(node);
        texts.push_back(node->string);
        return node;
    }
    unode* url(const char* text, uint32_t hits, double bytes = 0, int bucket = 0)
    {
        unode* n = add<unode>(tables.url_table, bucket, text);
        n->hits = hits;
        n->bytes = bytes;
        return n;
    }
    hnode* site(const char* text, uint32_t hits, double bytes = 0, int bucket = 0)
    {
        hnode* n = add<hnode>(tables.month_host_table, bucket, text);
        n->hits = hits;
        n->bytes = bytes;
        // calloc leaves this field null. Sites made here carry empty_url instead, while an hnode
        // made directly through add, as in the collectors test, keeps the null.
        n->last_url = empty_url;
        return n;
    }
    // Runs after the test body and TearDown, as the fixture owns this object. The bucket heads
    // have to be cleared along with the free calls because the tables are global: a head left
    // behind would send the next test's walk into freed nodes.
    ~TestNodes()
    {
        for (char* t : texts) free(t);
        for (void* n : nodes) free(n);
        // sizeof gives the full extent because bucket is an array member. If it became a pointer,
        // this would clear just the first few bytes it points at.
        memset(tables.month_host_table.bucket, 0, sizeof tables.month_host_table.bucket);
        memset(tables.day_host_table.bucket, 0, sizeof tables.day_host_table.bucket);
        memset(tables.url_table.bucket, 0, sizeof tables.url_table.bucket);
        memset(tables.referrer_table.bucket, 0, sizeof tables.referrer_table.bucket);
        memset(tables.agent_table.bucket, 0, sizeof tables.agent_table.bucket);
        memset(tables.search_table.bucket, 0, sizeof tables.search_table.bucket);
        memset(tables.user_table.bucket, 0, sizeof tables.user_table.bucket);
    }
};

// Runs the test inside a fresh output directory.
class MonthReport : public ScratchDirTest {
protected:
    TestNodes nodes;

    void SetUp() override
    {
        // The base set-up comes first so that the settings and dates given below are the ones that
        // stand when the test body starts.
        ScratchDirTest::SetUp();
        set_text_setting(&settings.host_name, test_host);
        settings.top_countries = 0;
        core.log_month = 1;
        core.log_year = 2002;
        // Days count from 1 and the span includes both ends, so first and last day equal means a
        // month of one day.
        core.first_day = 1;
        core.last_day = 1;
    }

    // Names are relative to the scratch directory and come in no particular order. The recursive
    // walk returns directories as well as files, so a test that makes a directory has to expect
    // its name in the list.
    std::vector<std::string> files_written()
    {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path))
            names.push_back(e.path().lexically_relative(dir.path).string());
        return names;
    }
};

TEST_F(MonthReport, CollectorsWalkBucketsInOrderAndChainsFromTheHead)
{
    // The nodes are added to buckets 5, 0, 0 and 2047, while the walk has to give bucket 0 first
    // with its newest node in front: /c, /b, /a, /d.
    unode* a = nodes.url("/a", 1, 0, 5);
    unode* b = nodes.url("/b", 1, 0, 0);
    unode* c = nodes.url("/c", 1, 0, 0);  // added last: head of bucket 0
    unode* d = nodes.url("/d", 1, 0, 2047);
    // With a null array the collector counts without storing, which tells a caller how large an
    // array the second call needs.
    EXPECT_EQ(collect_urls(nullptr), 4u);
    unode* array[4] = {};
    ASSERT_EQ(collect_urls(array), 4u);
    EXPECT_EQ(array[0], c);
    EXPECT_EQ(array[1], b);
    EXPECT_EQ(array[2], a);
    EXPECT_EQ(array[3], d);

    // Sites come from the month's host table only, never the day's.
    hnode* month_site = nodes.site("m.example", 1, 0, 7);
    nodes.add<hnode>(tables.day_host_table, 7, "d.example");
    // One slot more than the expected single site: if the day's node in the same bucket number
    // were collected too, it would still fit and the count would show it.
    hnode* sites[2] = {};
    EXPECT_EQ(collect_sites(sites), 1u);
    EXPECT_EQ(sites[0], month_site);

    nodes.add<rnode>(tables.referrer_table, 1, "http://r/");
    nodes.add<anode>(tables.agent_table, 1, "Agent/1");
    nodes.add<anode>(tables.agent_table, 3, "Agent/2");
    nodes.add<snode>(tables.search_table, 1, "term");
    // Two users share bucket 9 and a third sits in bucket 10, so a count of 3 needs both the step
    // along a chain and the step to the next bucket.
    nodes.add<inode>(tables.user_table, 9, "alice");
    nodes.add<inode>(tables.user_table, 9, "bob");
    nodes.add<inode>(tables.user_table, 10, "carol");
    EXPECT_EQ(collect_referrers(nullptr), 1u);
    EXPECT_EQ(collect_agents(nullptr), 2u);
    EXPECT_EQ(collect_search(nullptr), 1u);
    EXPECT_EQ(collect_users(nullptr), 3u);
}

// Each comparator is given two nodes where the first has the larger key in
// the field it sorts by and the smaller value in every other counter.
struct ComparatorCase {
    const char* name;
    // The arguments have the form qsort passes for an array of node pointers: the address of a
    // slot holding the pointer, not the node's own address.
    int (*compare)(const void*, const void*);
    // Lambdas without captures convert to this plain function pointer, so the owner of the new
    // node has to be handed in as an argument.
    void* (*make)(TestNodes&, bool larger);
};

// Makes a zeroed node that is linked into no table, since a comparator needs nothing but its two
// nodes. Handing both pointers to TestNodes leaves the freeing to its destructor.
template <typename Node> Node* blank(TestNodes& n, const char* text)
{
    Node* node = static_cast<Node*>(calloc(1, sizeof(Node)));
    node->string = strdup(text);
    n.nodes.push_back(node);
    n.texts.push_back(node->string);
    return node;
}

TEST_F(MonthReport, ComparatorsPutTheLargerKeyFirst)
{
    // The node with the larger key has the later text, so a comparator that
    // fell back to the texts would order them the other way.
    const ComparatorCase cases[] = {
        {"url hits", cmp_url_hits, [](TestNodes& n, bool l) -> void* {
             unode* u = blank<unode>(n, l ? "/z" : "/a");
             u->hits = l ? 9 : 1; u->bytes = l ? 1 : 9; u->entries = l ? 1 : 9; u->exits = l ? 1 : 9;
             return u; }},
        {"url kbytes", cmp_url_kbytes, [](TestNodes& n, bool l) -> void* {
             unode* u = blank<unode>(n, l ? "/z" : "/a");
             // The amounts differ by 0.25, so a comparator that cast the difference to int would
             // get 0 and fall through to the texts, which point the other way.
             u->hits = l ? 1 : 9; u->bytes = l ? 2.5 : 2.25; u->entries = l ? 1 : 9; u->exits = l ? 1 : 9;
             return u; }},
        {"url entries", cmp_url_entries, [](TestNodes& n, bool l) -> void* {
             unode* u = blank<unode>(n, l ? "/z" : "/a");
             u->hits = l ? 1 : 9; u->bytes = l ? 1 : 9; u->entries = l ? 9 : 1; u->exits = l ? 1 : 9;
             return u; }},
        {"url exits", cmp_url_exits, [](TestNodes& n, bool l) -> void* {
             unode* u = blank<unode>(n, l ? "/z" : "/a");
             u->hits = l ? 1 : 9; u->bytes = l ? 1 : 9; u->entries = l ? 1 : 9; u->exits = l ? 9 : 1;
             return u; }},
        {"site hits", cmp_site_hits, [](TestNodes& n, bool l) -> void* {
             hnode* h = blank<hnode>(n, l ? "z.example" : "a.example");
             // The larger count lies above the signed 32-bit range. A comparator returning the
             // plain difference would compute 3 - 4000000000, which wraps to 294967299 in 32 bits,
             // a positive result that puts the smaller count first.
             h->hits = l ? 4000000000u : 3; h->bytes = l ? 1 : 9; h->files = l ? 1 : 9;
             return h; }},
        {"site kbytes", cmp_site_kbytes, [](TestNodes& n, bool l) -> void* {
             hnode* h = blank<hnode>(n, l ? "z.example" : "a.example");
             h->hits = l ? 1 : 9; h->bytes = l ? 1e12 : 1e11; h->files = l ? 1 : 9;
             return h; }},
        {"referrer hits", cmp_referrer_hits, [](TestNodes& n, bool l) -> void* {
             rnode* r = blank<rnode>(n, l ? "http://z/" : "http://a/");
             r->hits = l ? 2 : 1;
             return r; }},
        {"search hits", cmp_search_hits, [](TestNodes& n, bool l) -> void* {
             snode* s = blank<snode>(n, l ? "zebra" : "apple");
             s->hits = l ? 2 : 1;
             return s; }},
        {"user hits", cmp_user_hits, [](TestNodes& n, bool l) -> void* {
             inode* u = blank<inode>(n, l ? "zoe" : "adam");
             u->hits = l ? 2 : 1; u->files = l ? 1 : 9; u->bytes = l ? 1 : 9;
             return u; }},
        {"agent hits", cmp_agent_hits, [](TestNodes& n, bool l) -> void* {
             anode* a = blank<anode>(n, l ? "Zeta/1" : "Alpha/1");
             a->hits = l ? 2 : 1;
             return a; }},
    };
    for (const ComparatorCase& c : cases) {
        SCOPED_TRACE(c.name);
        void* larger = c.make(nodes, true);
        void* smaller = c.make(nodes, false);
        // Both directions are checked because qsort relies on the two signs being opposite; a node
        // compared with itself has to give 0.
        EXPECT_LT(c.compare(&larger, &smaller), 0);
        EXPECT_GT(c.compare(&smaller, &larger), 0);
        EXPECT_EQ(c.compare(&larger, &larger), 0);
    }
}

struct TieCase {
    std::vector<const char*> texts;  // all with the same key, in table order
    std::vector<const char*> sorted;
};

TEST_F(MonthReport, EqualKeysSortByTextWithHighBytesAfterAscii)
{
    // Order goes by unsigned byte value: a text precedes a longer one that begins with it, so /a
    // comes before /ab, and 0x7f comes before 0x80. Read as signed char, 0x80 would be -128 and
    // sort ahead of the letters.
    const TieCase cases[] = {
        {{"/b", "/a"}, {"/a", "/b"}},
        {{"/\xe9t\xe9", "/z", "/a"}, {"/a", "/z", "/\xe9t\xe9"}},
        {{"/ab", "/a", "/\x7f", "/\x80"}, {"/a", "/ab", "/\x7f", "/\x80"}},
    };
    for (const TieCase& c : cases) {
        std::vector<unode*> array;
        std::vector<hnode*> hosts;
        for (const char* t : c.texts) {
            // Hits and bytes are the same throughout, so the texts alone decide for all four
            // comparators. The nodes pile up in bucket 0 from case to case, which has no effect
            // here because the local arrays are what gets sorted.
            array.push_back(nodes.url(t, 7, 4096));
            hosts.push_back(nodes.site(t, 7, 4096));
        }
        // By hits and by KBytes alike.
        for (auto compare : {cmp_url_hits, cmp_url_kbytes}) {
            // qsort promises nothing about the order of equal elements, so the order by text has
            // to come from the comparator itself.
            qsort(array.data(), array.size(), sizeof(unode*), compare);
            for (size_t i = 0; i < array.size(); i++) EXPECT_STREQ(array[i]->string, c.sorted[i]);
        }
        for (auto compare : {cmp_site_hits, cmp_site_kbytes}) {
            qsort(hosts.data(), hosts.size(), sizeof(hnode*), compare);
            for (size_t i = 0; i < hosts.size(); i++) EXPECT_STREQ(hosts[i]->string, c.sorted[i]);
        }
    }
}

TEST_F(MonthReport, ReportFileOpenerNamesTheFileItCannotOpen)
{
    ASSERT_EQ(mkdir("usage_200201.html", 0755), 0);
    for (int verbosity : {0, 1, 2}) {
        settings.verbosity = verbosity;
        testing::internal::CaptureStderr();
        output_file f;
        // The result is 1 at all three levels; the verbosity decides whether the two messages
        // appear, which they do from level 1 up.
        EXPECT_EQ(create_report_file(&f, "usage_200201.html"), 1);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, verbosity ? "Error: Not a regular file: usage_200201.html\n"
                                   "Error: Unable to open file usage_200201.html!\n"
                                 : "");
    }
    output_file f;
    // Success gives 0 and leaves an open stream in f. The text is read back after
    // close_report_file, when buffered output has reached the file.
    ASSERT_EQ(create_report_file(&f, "fine.html"), 0);
    fputs("fine\n", f.stream);
    EXPECT_EQ(close_report_file(&f), 0);
    EXPECT_EQ(read_file("fine.html"), "fine\n");
}

// Positions of each text in the page, in the order given; npos when missing.
void expect_in_order(const std::string& page, const std::vector<std::string>& texts)
{
    // Moves past the end of each match, so a text has to begin after the one before it, and a text
    // listed twice has to occur twice.
    size_t at = 0;
    for (const std::string& t : texts) {
        size_t found = page.find(t, at);
        // A failed ASSERT returns from this helper alone; the calling test goes on with its next
        // statement.
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << t;
        at = found + t.size();
    }
}

TEST_F(MonthReport, PageSectionsInOrder)
{
    core.month_hits = 10;
    core.month_bytes = 2048;
    // Slot 0 is day 1 here, and slot 0 of the history below is January: the arrays count from zero
    // while days and months count from one.
    core.day_hits[0] = 10;
    month_history.last_day[0] = 1;
    nodes.url("/index.html", 10, 2048);
    nodes.site("a.example", 10, 2048);

    testing::internal::CaptureStdout();
    int result = emit_month_report();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(out, "Generating report for January 2002\n");

    ASSERT_TRUE(file_exists(dir.file("usage_200201.html")));
    std::string page = read_file(dir.file("usage_200201.html"));
    // With a start position of 0, rfind can match nowhere but at the beginning, which makes this a
    // prefix check.
    EXPECT_EQ(page.rfind("<!DOCTYPE HTML PUBLIC", 0), 0u);
    expect_in_order(page, {
        " <TITLE>Usage Statistics for www.example.org - January 2002</TITLE>\n",
        "Summary Period: January 2002<BR>\n",
        "<CENTER>\n<HR>\n<P>\n<SMALL>\n<A HREF=\"#DAYSTATS\">[Daily Statistics]</A>\n",
        "</SMALL>\n<P>\n<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n",
        "Monthly Statistics for January 2002",
        "</TABLE>\n<P>\n<A NAME=\"DAYSTATS\"></A>\n"
        "<IMG SRC=\"daily_usage_200201.png\" ALT=\"Daily usage for January 2002\" HEIGHT=400 "
        "WIDTH=512><P>\n<TABLE WIDTH=510",
        "Daily Statistics for January 2002",
        "</TABLE>\n<P>\n<A NAME=\"HOURSTATS\"></A>\n"
        "<IMG SRC=\"hourly_usage_200201.png\" ALT=\"Hourly usage for January 2002\" HEIGHT=256 "
        "WIDTH=512><P>\n<TABLE WIDTH=510",
        "Hourly Statistics for January 2002",
        "</CENTER>\n",
        "\n</BODY>\n</HTML>\n",
    });
    // 17 is the length of the expected ending: two tags of seven characters and three newlines.
    // Nothing may follow the closing tag.
    EXPECT_EQ(page.substr(page.size() - 17), "\n</BODY>\n</HTML>\n");
    // The page is closed and the stream released.
    EXPECT_EQ(report.page_file, nullptr);
}

struct SectionCase {
    int daily_graph, daily_stats, hourly_graph, hourly_stats;
};

TEST_F(MonthReport, DailyAndHourlySectionsFollowTheirSettings)
{
    // Graph and table are switched separately, and the anchor appears when either is on. In the
    // second case the daily part has its anchor and image but no table, and the hourly part its
    // anchor and table but no image.
    const SectionCase cases[] = {
        {1, 1, 1, 1}, {1, 0, 0, 1}, {0, 1, 1, 0}, {0, 0, 0, 0}, {0, 0, 1, 1},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.daily_graph << c.daily_stats << c.hourly_graph
                                        << c.hourly_stats);
        settings.daily_graph = c.daily_graph;
        settings.daily_stats = c.daily_stats;
        settings.hourly_graph = c.hourly_graph;
        settings.hourly_stats = c.hourly_stats;
        settings.verbosity = 1;
        // The month stays the same, so each pass writes over the same page and the text read next
        // belongs to the current case.
        ASSERT_EQ(emit_month_report(), 0);
        std::string page = read_file(dir.file("usage_200201.html"));
        auto has = [&](const char* t) { return page.find(t) != std::string::npos; };
        EXPECT_EQ(has("<A NAME=\"DAYSTATS\"></A>\n"), c.daily_graph || c.daily_stats);
        EXPECT_EQ(has("<IMG SRC=\"daily_usage_200201.png\""), bool(c.daily_graph));
        EXPECT_EQ(has("Daily Statistics for January 2002"), bool(c.daily_stats));
        EXPECT_EQ(has("<A NAME=\"HOURSTATS\"></A>\n"), c.hourly_graph || c.hourly_stats);
        EXPECT_EQ(has("<IMG SRC=\"hourly_usage_200201.png\""), bool(c.hourly_graph));
        EXPECT_EQ(has("Hourly Statistics for January 2002"), bool(c.hourly_stats));
    }
}

TEST_F(MonthReport, ConsoleLineOnlyAtFullVerbosity)
{
    core.log_month = 11;
    core.log_year = 1999;
    for (int verbosity : {0, 1, 2}) {
        settings.verbosity = verbosity;
        testing::internal::CaptureStdout();
        emit_month_report();
        std::string out = testing::internal::GetCapturedStdout();
        // The line belongs to standard output and needs level 2, whereas the error messages on
        // standard error already appear at level 1.
        EXPECT_EQ(out, verbosity == 2 ? "Generating report for November 1999\n" : "");
    }
    EXPECT_TRUE(file_exists(dir.file("usage_199911.html")));
}

TEST_F(MonthReport, StoresTheMonthIntoItsHistorySlot)
{
    core.log_month = 3;
    core.log_year = 2004;
    // Above the signed 32-bit range, so a history field or a copy step using a signed int would
    // change the value.
    core.month_hits = 4000000000u;
    core.month_files = 31;
    core.month_sites = 12;
    core.month_bytes = 1500;
    core.first_day = 2;
    core.last_day = 29;
    core.month_pages = 17;
    core.month_visits = 6;
    month_history.month[1] = 2;  // February, untouched
    month_history.hits[1] = 99;
    settings.verbosity = 1;

    ASSERT_EQ(emit_month_report(), 0);
    EXPECT_EQ(month_history.month[2], 3);
    EXPECT_EQ(month_history.year[2], 2004);
    EXPECT_EQ(month_history.hits[2], 4000000000u);
    EXPECT_EQ(month_history.files[2], 31u);
    EXPECT_EQ(month_history.sites[2], 12u);
    // The quotient is exact in binary, so the doubles can be compared without a tolerance.
    EXPECT_EQ(month_history.kbytes[2], 1.46484375);  // 1500 / 1024, fraction kept
    EXPECT_EQ(month_history.first_day[2], 2);
    EXPECT_EQ(month_history.last_day[2], 29);
    EXPECT_EQ(month_history.pages[2], 17u);
    EXPECT_EQ(month_history.visits[2], 6u);
    EXPECT_EQ(month_history.month[1], 2);
    EXPECT_EQ(month_history.hits[1], 99u);
    // Month numbers start at 1, so a 0 on either side shows that the neighbouring slot was not
    // written.
    EXPECT_EQ(month_history.month[0], 0);
    EXPECT_EQ(month_history.month[3], 0);
}

TEST_F(MonthReport, PageThatCannotBeCreatedStopsTheMonthAfterItsHistory)
{
    // A directory of the page's name makes the open fail, even for root.
    ASSERT_EQ(mkdir("usage_200201.html", 0755), 0);
    core.month_hits = 5;
    core.month_bytes = 5120;
    core.last_day = 4;
    nodes.url("/a", 5, 5120);
    nodes.site("a.example", 5, 5120);
    // Both dumps are switched on so that their absence from the directory shows the report stopped
    // at the page.
    settings.dump_urls = 1;
    settings.dump_sites = 1;

    testing::internal::CaptureStderr();
    int result = emit_month_report();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(err, "Error: Not a regular file: usage_200201.html\n"
                   "Error: Unable to open file usage_200201.html!\n");
    // The history is stored before the page is opened, so January's slot is filled even though the
    // call returned 1.
    EXPECT_EQ(month_history.month[0], 1);
    EXPECT_EQ(month_history.year[0], 2002);
    EXPECT_EQ(month_history.hits[0], 5u);
    EXPECT_EQ(month_history.kbytes[0], 5.0);
    EXPECT_EQ(month_history.last_day[0], 4);
    // Only the charts may have been written besides the blocking directory.
    for (const std::string& name : files_written())
        EXPECT_TRUE(name == "usage_200201.html" || name == "daily_usage_200201.png" ||
                    name == "hourly_usage_200201.png")
            << name;
}

TEST_F(MonthReport, PageNameUsesTheHtmlExtension)
{
    static char extension[] = "htm";
    set_text_setting(&settings.html_extension, extension);
    // A one-digit month is padded in the name: July 2010 gives 201007.
    core.log_month = 7;
    core.log_year = 2010;
    settings.verbosity = 1;
    ASSERT_EQ(emit_month_report(), 0);
    EXPECT_TRUE(file_exists(dir.file("usage_201007.htm")));
    EXPECT_FALSE(file_exists(dir.file("usage_201007.html")));
}

TEST_F(MonthReport, ArrayCountIsLeftAtTheLastKindsCount)
{
    // Two URLs against three agents: the differing numbers show which kind set the count that
    // remains.
    nodes.url("/a", 1);
    nodes.url("/b", 1);
    nodes.add<anode>(tables.agent_table, 0, "Agent/1")->hits = 1;
    nodes.add<anode>(tables.agent_table, 4, "Agent/2")->hits = 2;
    nodes.add<anode>(tables.agent_table, 4, "Agent/3")->hits = 3;
    settings.verbosity = 1;
    ASSERT_EQ(emit_month_report(), 0);
    EXPECT_EQ(report.array_count, 3u);
    // The array pointers are null again after the report, so array_count must not be used to index
    // them.
    EXPECT_EQ(report.u_array, nullptr);
    EXPECT_EQ(report.a_array, nullptr);
}

}  // namespace

// Many URLs with few distinct hit counts, texts sharing long prefixes: with
// several URL tables on, the URL dump still lists them by hits, larger
// first, equal hits by text in byte order.
TEST_F(MonthReport, UrlDumpOrderHoldsForManyTiedUrls)
{
    settings.dump_urls = 1;
    // The tables by KBytes and by entries call for other orders of the same URLs, while the table
    // by hits is off. The dump has to come out by hits all the same.
    settings.top_urls = 0;
    settings.top_k_urls = 5;
    settings.top_entry = 5;
    const uint32_t hit_values[] = {1, 2, 3, 7, 1000000, 4000000000u};
    std::vector<std::pair<uint32_t, std::string>> expected;
    // 5003 is prime and i stays below it, so no scattered number repeats: 1 gives 2916 and 2 gives
    // 829. With the short texts made from i itself, all 5000 URLs differ.
    for (int i = 0; i < 5000; i++) {
        // Scattered numbers so that text order differs from making order.
        std::string text = "/a/long/shared/prefix/of/the/site/page-" + std::to_string((i * 7919) % 5003);
        if (i % 3 == 0) text += "\xc3\xa9";
        if (i % 11 == 0) text = "/" + std::to_string(i);
        uint32_t hits = hit_values[(i * 31) % 6];
        // Amounts run from 0 to 16 KBytes and entries from 0 to 4 in cycles of their own, so
        // neither order agrees with the order by hits.
        unode* n = nodes.url(text.c_str(), hits, static_cast<double>(i % 17) * 1024, i % bucket_count);
        n->entries = static_cast<uint32_t>(i % 5);
        expected.emplace_back(hits, text);
    }
    // No two URLs share a text, so this order has no full ties and an unstable sort gives one
    // definite result. strcmp compares bytes as unsigned, which puts the accented endings after
    // ASCII.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first > b.first;
        return strcmp(a.second.c_str(), b.second.c_str()) < 0;
    });

    ASSERT_EQ(emit_month_report(), 0);
    std::string dump = read_file(dir.path + "/url_200201.tab");
    std::vector<std::pair<uint32_t, std::string>> listed;
    size_t at = 0;
    while (at < dump.size()) {
        // The last line needs its newline too: without one, end would be npos and end + 1 would
        // wrap to 0, starting the loop over.
        size_t end = dump.find('\n', at);
        std::string line = dump.substr(at, end - at);
        size_t tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
        listed.emplace_back(static_cast<uint32_t>(std::stoul(line.substr(0, tab1))), line.substr(tab2 + 1));
        at = end + 1;
    }
    // Has to hold before the loop, which indexes both lists by the same i.
    ASSERT_EQ(listed.size(), expected.size());
    for (size_t i = 0; i < listed.size(); i++) {
        ASSERT_EQ(listed[i], expected[i]) << "at " << i;
    }
}
