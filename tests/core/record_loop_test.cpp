/*
 * Runs the record loop over small logs and checks what it leaves behind. A test composes lines as
 * text, the fixture writes them to a scratch file and opens it as the log stream, and
 * run_record_loop reads it to the end; the test then inspects the counters in core, the rows of
 * month_history or the chains of the month host table. All of these are process-wide, so they are
 * prepared before each fixture test and reset after it. The helper tests at the end call single
 * functions directly, without a log.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/lists.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"
#include "state/history.h"
#include "test_support.h"

namespace {

// Start-up as the program does it, for a quiet run in a scratch directory.
struct LoopFixture : ScratchDirTest {
    void SetUp() override
    {
        ScratchDirTest::SetUp();
        // No messages and no graphs: the tests look only at counters and tables.
        settings.verbosity = 0;
        settings.daily_graph = settings.hourly_graph = 0;
        settings.country_graph = 0;
        core.epoch_day = day_number(1, 1, 1970);
        append_nlist("index.", &settings.index_alias);
        append_nlist("htm*", &settings.page_type);
        append_nlist("cgi", &settings.page_type);
        reset_month_counters();
        // Connects the month report to the loop. The roll-over tests expect the finished month to
        // turn up in month_history, which takes this hook.
        core_hooks.finish_month = finish_month;
    }
    void TearDown() override { reset_process_state(); }

    // Runs the loop over the text as one complete log. Counters are not cleared here, so a second
    // call in the same test adds to the first unless the caller resets the core state. A failed
    // assertion leaves only this function, not the calling test.
    void feed(const std::string& text)
    {
        std::string path = dir.file("log");
        write_file(path, text);
        log_input.log_stream = fopen(path.c_str(), "r");
        ASSERT_NE(log_input.log_stream, nullptr);
        run_record_loop();
        fclose(log_input.log_stream);
        // The pointer is global and would otherwise go on naming a closed stream.
        log_input.log_stream = nullptr;
    }
};

// The stamp is pasted in unchecked so that tests can pass malformed dates, and the byte count is
// text so that "-" can be given.
std::string clf(const std::string& host, const std::string& stamp, const std::string& url,
                int status = 200, const std::string& bytes = "100")
{
    return host + " - - [" + stamp + " +0000] \"GET " + url + " HTTP/1.0\" " +
           std::to_string(status) + " " + bytes + " \"-\" \"Agent/1.0\"\n";
}

TEST_F(LoopFixture, OversizedLinesAreCountedBadAndSkipped)
{
    std::string fits = "h - - [01/Jan/2002:10:00:00 +0000] \"GET /";
    std::string line_10237 = fits + std::string(10237 - fits.size() - 14, 'a') + " HTTP/1.0\" 200\n";
    ASSERT_EQ(line_10237.size(), 10238u);
    std::string line_10238 = fits + std::string(10238 - fits.size() - 14, 'a') + " HTTP/1.0\" 200\n";
    std::string line_25000(25000, 'x');
    // The 10237 line is the longest that still counts as a hit; one character more makes a bad
    // record. Each oversized line is followed by an ordinary one, which shows that reading resumes
    // at the next line.
    feed(line_10237 + line_10238 + clf("a", "01/Jan/2002:10:00:01", "/x.html") + line_25000 + "\n" +
         clf("b", "01/Jan/2002:10:00:02", "/y.html"));
    EXPECT_EQ(core.total_records, 5u);
    EXPECT_EQ(core.bad_records, 2u);
    EXPECT_EQ(core.month_hits, 3u);
}

TEST_F(LoopFixture, NetscapeHeaderOnlyOnTheFirstLine)
{
    // The header on line one is ignored, while a line with the same prefix further down is an
    // ordinary record that fails to parse.
    feed("format=%Ses->client.ip%\n" + clf("a", "01/Jan/2002:10:00:00", "/") + "format=x\n");
    EXPECT_EQ(core.total_records, 3u);
    EXPECT_EQ(core.ignored_records, 1u);
    EXPECT_EQ(core.bad_records, 1u);
    EXPECT_EQ(core.month_hits, 1u);
}

TEST_F(LoopFixture, DateCheck)
{
    // The hour is compared only for good stamps. Years start at 1990, minutes and seconds stop at
    // 59, but hour 24 is accepted and tallied as hour 0.
    struct { const char* stamp; bool good; int hour; } cases[] = {
        {"01/JAN/2002:10:00:00", true, 10},
        {"01/Jan/1989:10:00:00", false, 0},
        {"01/Jan/1990:10:00:00", true, 10},
        {"01/Jan/2002:10:60:00", false, 0},
        {"01/Jan/2002:10:00:60", false, 0},
        {"01/Jan/2002:24:00:00", true, 0},
        {"01/Foo/2002:10:00:00", false, 0},
        {"00/Jan/2002:10:00:00", false, 0},
        {"01/Jan/2002:-1:00:00", false, 0},
        // The numbers are read like atoi: blanks and a sign before the digits,
        // anything after them ignored.
        {" 1/Jan/2002: 9:00:00", true, 9},
        {"+1/Jan/2002:+9:00:00", true, 9},
        {"01/Jan/2002:7x:00:00", true, 7},
        {"01/Jan/2002:10:5x:0y", true, 10},
        {"01/Jan/99999999999999999999", false, 0},
    };
    for (auto& c : cases) {
        // Counts would add up across cases, so each starts from a cleared core; the epoch day and
        // the month counters are then set again as in SetUp.
        reset_core_state();
        core.epoch_day = day_number(1, 1, 1970);
        reset_month_counters();
        feed(clf("a", c.stamp, "/"));
        EXPECT_EQ(core.bad_records, c.good ? 0u : 1u) << c.stamp;
        EXPECT_EQ(core.valid_record_seen, c.good ? 1 : 0) << c.stamp;
        if (c.good) {
            EXPECT_EQ(core.hour_hits[c.hour], 1u) << c.stamp;
        }
    }
}

TEST_F(LoopFixture, RecordTimeIsSecondsSince1970)
{
    feed(clf("a", "10/Oct/2001:13:55:36", "/"));
    // 10 October 2001 is day 11605 after the epoch: 11605 * 86400 + 13 * 3600 + 55 * 60 + 36 =
    // 1002722136.
    EXPECT_EQ(core.record_time, 1002722136u);
    EXPECT_EQ(core.log_time, 1002722136u);
}

TEST_F(LoopFixture, HourFoldingKeepsTimeFromRunningBackAcrossHours)
{
    // The 09:50 record arrives after 10:30, so it is tallied under hour 10 and hour 9 stays empty.
    feed(clf("a", "01/Jan/2002:10:30:00", "/") + clf("a", "01/Jan/2002:09:50:00", "/") +
         clf("a", "01/Jan/2002:10:40:00", "/"));
    EXPECT_EQ(core.hour_hits[10], 3u);
    EXPECT_EQ(core.hour_hits[9], 0u);

    reset_core_state();
    core.epoch_day = day_number(1, 1, 1970);
    reset_month_counters();
    // Going back within the same hour needs no folding: 10:10 after 10:30 keeps minute 10, which
    // is 600 seconds past the hour.
    feed(clf("a", "01/Jan/2002:10:30:00", "/") + clf("a", "01/Jan/2002:10:10:00", "/"));
    EXPECT_EQ(core.hour_hits[10], 2u);
    EXPECT_EQ(core.log_minute, 10);  // the earlier record keeps its own time
    EXPECT_EQ(core.record_time % 3600, 600u);
}

TEST_F(LoopFixture, MonthRollOverReportsTheFinishedMonth)
{
    feed(clf("a", "15/Jan/2002:10:00:00", "/a.html") + clf("b", "16/Jan/2002:10:00:00", "/b.html") +
         clf("a", "20/Feb/2002:10:00:00", "/c.html"));
    // January was stored with last_day raised to the first February day.
    EXPECT_EQ(month_history.month[0], 1);
    EXPECT_EQ(month_history.year[0], 2002);
    EXPECT_EQ(month_history.hits[0], 2u);
    EXPECT_EQ(month_history.first_day[0], 15);
    EXPECT_EQ(month_history.last_day[0], 20);
    EXPECT_EQ(month_history.sites[0], 2u);
    // February starts afresh with the new record.
    EXPECT_EQ(core.log_month, 2);
    EXPECT_EQ(core.first_day, 20);
    EXPECT_EQ(core.last_day, 20);
    EXPECT_EQ(core.month_hits, 1u);
    // Host a was already seen in January but is a new site again, because sites are counted per
    // month.
    EXPECT_EQ(core.month_sites, 1u);
}

TEST_F(LoopFixture, DayChangeStoresSitesAndVisits)
{
    feed(clf("a", "31/Jan/2002:10:00:00", "/") + clf("b", "31/Jan/2002:11:00:00", "/") +
         clf("a", "01/Feb/2002:10:00:00", "/"));
    EXPECT_EQ(core.first_day, 1);
    // The first February day only ever raises last_day: here it is 1, so January keeps 31, whereas
    // in the test above 20 replaced 16.
    EXPECT_EQ(month_history.last_day[0], 31);
    EXPECT_EQ(month_history.visits[0], 2u);
}

TEST_F(LoopFixture, SameMonthNumberOfAnotherYearStaysInTheMonth)
{
    // Only the month number is compared, so records a full year apart add up in one month and no
    // roll-over takes place.
    feed(clf("a", "10/Jan/2001:10:00:00", "/") + clf("a", "10/Jan/2002:10:00:00", "/"));
    EXPECT_EQ(core.month_hits, 2u);
    EXPECT_EQ(month_history.month[0], 0);  // nothing reported yet
}

TEST_F(LoopFixture, IgnoredRecordStillMovesTheClock)
{
    append_nlist("/secret*", &settings.ignore_url);
    // The ignored request is left out of the hits and response counts, yet its time becomes the
    // current one: log_hour goes to 11, while the largest hourly count stays at the one hit of
    // hour 10.
    feed(clf("a", "01/Jan/2002:10:00:00", "/") + clf("a", "01/Jan/2002:11:00:00", "/secret/x"));
    EXPECT_EQ(core.ignored_records, 1u);
    EXPECT_EQ(core.month_hits, 1u);
    EXPECT_EQ(core.log_hour, 11);
    EXPECT_EQ(core.max_hour_hits, 1u);
    EXPECT_EQ(core.response_counts[response_index(200)], 1u);
}

TEST_F(LoopFixture, IncludeOverridesIgnore)
{
    append_nlist("good*", &settings.include_site);
    append_nlist("/x*", &settings.ignore_url);
    // The first record matches both lists and is kept, the second matches only the ignore list and
    // is dropped. The third matches neither and is counted, so an include list does not shut out
    // other hosts.
    feed(clf("good.host", "01/Jan/2002:10:00:00", "/x") + clf("bad.host", "01/Jan/2002:10:00:01", "/x") +
         clf("bad.host", "01/Jan/2002:10:00:02", "/y"));
    EXPECT_EQ(core.ignored_records, 1u);
    EXPECT_EQ(core.month_hits, 2u);
}

TEST_F(LoopFixture, StatusDecidesWhatIsTallied)
{
    feed(clf("a", "01/Jan/2002:10:00:00", "/p.html", 304, "-") +
         clf("b", "01/Jan/2002:10:00:01", "/q.html", 206, "50") +
         clf("c", "01/Jan/2002:10:00:02", "/r.html", 404, "10"));
    EXPECT_EQ(core.month_hits, 3u);
    EXPECT_EQ(core.month_files, 0u);   // only 200 is a file for the totals
    EXPECT_EQ(core.month_urls, 2u);    // 304 and 206, not 404
    EXPECT_EQ(core.month_sites, 3u);
    // The "-" of the 304 adds nothing, and the 404 does contribute its bytes: 0 + 50 + 10.
    EXPECT_EQ(core.month_bytes, 60.0);
    char q[] = "b";
    uint32_t scratch = 0;
    hnode* b = nullptr;
    // Walks every bucket chain until the node for host b turns up.
    for (int i = 0; i < bucket_count && !b; i++)
        for (hnode* n = tables.month_host_table.bucket[i]; n; n = n->next)
            if (!strcmp(n->string, q)) b = n;
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->files, 1u);  // 206 is a file for the host
    (void)scratch;
    EXPECT_EQ(core.response_counts[response_index(404)], 1u);
}

TEST_F(LoopFixture, HostIsNormalised)
{
    // Letters are lowered and the port is cut off. A name starting with an underscore is replaced
    // by "Unknown", whose capital stays.
    feed(clf("Www.Example.COM:8080", "01/Jan/2002:10:00:00", "/") +
         clf("_odd", "01/Jan/2002:10:00:01", "/"));
    bool saw_host = false, saw_unknown = false;
    for (int i = 0; i < bucket_count; i++)
        for (hnode* n = tables.month_host_table.bucket[i]; n; n = n->next) {
            if (!strcmp(n->string, "www.example.com")) saw_host = true;
            if (!strcmp(n->string, "Unknown")) saw_unknown = true;
        }
    EXPECT_TRUE(saw_host);
    EXPECT_TRUE(saw_unknown);
}

TEST(RecordLoopHelpers, DayNumber)
{
    // 2000 is a leap year although it is divisible by 100; 2001 is not, so there 1 March directly
    // follows 28 February.
    EXPECT_EQ(day_number(29, 2, 2000), day_number(28, 2, 2000) + 1);
    EXPECT_EQ(day_number(1, 3, 2000), day_number(29, 2, 2000) + 1);
    EXPECT_EQ(day_number(1, 3, 2001), day_number(28, 2, 2001) + 1);
    // Remainder 4 for a Thursday means that 0 stands for Sunday.
    EXPECT_EQ(day_number(1, 1, 1970) % 7, 4);  // a Thursday
    EXPECT_EQ(day_number(1, 1, 2002) - day_number(31, 12, 2001), 1);
}

TEST(RecordLoopHelpers, PageTest)
{
    reset_process_state();
    append_nlist("htm*", &settings.page_type);
    append_nlist("cgi", &settings.page_type);
    // A last path part without an extension makes a page, and so does an extension matching the
    // page list. The dot in "/v1.2/" belongs to a directory and does not count as one.
    struct { const char* url; int page; } cases[] = {
        {"/", 1}, {"/docs/", 1}, {"/readme", 1}, {"/a.gif", 0}, {".profile", 1},
        {"/a.html", 1}, {"/find.cgi", 1}, {"/v1.2/", 1},
    };
    for (auto& c : cases) EXPECT_EQ(is_page_url(c.url), c.page) << c.url;
}

TEST(RecordLoopHelpers, DomainSuffix)
{
    reset_process_state();
    // The setting is the number of labels kept in front of the last one: 1 gives "c.d" and 2 gives
    // "b.c.d". A name with no more labels than that comes back whole, and a numeric address gives
    // null.
    settings.group_domains = 1;
    EXPECT_EQ(domain_suffix("10.1.2.3"), nullptr);
    EXPECT_EQ(domain_suffix("host7"), nullptr);
    EXPECT_STREQ(domain_suffix("a.b.c.d"), "c.d");
    EXPECT_STREQ(domain_suffix("one.two.three.four"), "three.four");
    EXPECT_STREQ(domain_suffix("three.four"), "three.four");
    settings.group_domains = 2;
    EXPECT_STREQ(domain_suffix("a.b.c.d"), "b.c.d");
}

TEST(RecordLoopHelpers, ResetMonthCountersKeepsHourHitCount)
{
    reset_process_state();
    // Of the fields filled here only hour_hit_count survives the reset. The first and last day go
    // back to 1, not 0.
    core.hour_hit_count = 7;
    core.month_hits = 3;
    core.day_hits[30] = 2;
    core.country_counts[5].hits = 9;
    core.response_counts[3] = 4;
    reset_month_counters();
    EXPECT_EQ(core.hour_hit_count, 7u);
    EXPECT_EQ(core.month_hits, 0u);
    EXPECT_EQ(core.day_hits[30], 0u);
    EXPECT_EQ(core.country_counts[5].hits, 0u);
    EXPECT_EQ(core.response_counts[3], 0u);
    EXPECT_EQ(core.first_day, 1);
    EXPECT_EQ(core.last_day, 1);
}

}  // namespace
