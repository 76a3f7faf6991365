// Runs the built program over small logs and checks the report directory:
// pages per month, the history file across runs, failures that let the run
// go on, and texts from the log written safely.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

// Builds one record in combined log format, with status 200 and 100 bytes fixed. The stamp carries
// no zone because +0000 is added here. The texts go in unescaped, so a referrer holding a
// quotation mark reaches the log with it. The byte count matters to the history checks below: two
// records make 200 bytes, which the history's kbytes column shows as 0.
std::string line(const std::string& host, const std::string& stamp, const std::string& url,
                 const std::string& referrer = "-", const std::string& agent = "Agent/1.0")
{
    return host + " - - [" + stamp + " +0000] \"GET " + url + " HTTP/1.0\" 200 100 \"" +
           referrer + "\" \"" + agent + "\"\n";
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Two hosts, two days and two .html pages, hence the history line "1 2002 2 2 2 0 10 11 2 2" that
// several tests expect.
const std::string january = line("a.example.com", "10/Jan/2002:10:00:00", "/a.html") +
                            line("b.example.de", "11/Jan/2002:12:00:00", "/b.html");
const std::string february = line("a.example.com", "02/Feb/2002:09:00:00", "/c.html");
// One host on two days. The .gif adds to hits and files but not to pages or visits, so this
// month's history line is "3 2002 2 2 1 0 5 6 1 1".
const std::string march = line("c.example.fr", "05/Mar/2002:08:00:00", "/d.html") +
                          line("c.example.fr", "06/Mar/2002:08:00:00", "/e.gif");

// One log covers two months, so the month change happens in the middle of a run. The order of the
// console lines shows that January is reported before February and the summary comes last.
TEST(Report, EachMonthGetsItsPageAtTheRollOver)
{
    TempDir d;
    write_file(d.file("log"), january + february);
    RunResult r = run_tallyrook(d.path, "-n www.example.com log");
    ASSERT_EQ(r.status, 0) << r.err;
    size_t jan = r.out.find("Generating report for January 2002\n");
    size_t feb = r.out.find("Generating report for February 2002\n");
    size_t summary = r.out.find("Generating summary report\n");
    ASSERT_NE(jan, std::string::npos) << r.out;
    ASSERT_NE(feb, std::string::npos);
    EXPECT_LT(jan, feb);
    EXPECT_LT(feb, summary);
    for (const char* f : {"usage_200201.html", "usage_200202.html", "index.html", "usage.png",
                          "daily_usage_200201.png", "hourly_usage_200202.png",
                          "ctry_usage_200201.png"})
        EXPECT_TRUE(file_exists(d.file(f))) << f;
    std::string page = read_file(d.file("usage_200201.html"));
    EXPECT_TRUE(contains(page, "<A NAME=\"DAYSTATS\"></A>\n"));
    EXPECT_TRUE(contains(page, "<IMG SRC=\"daily_usage_200201.png\" ALT=\"Daily usage for January 2002\" "
                               "HEIGHT=400 WIDTH=512><P>\n"));
    EXPECT_TRUE(contains(page, "<A NAME=\"HOURSTATS\"></A>\n"));
    std::string index = read_file(d.file("index.html"));
    EXPECT_TRUE(contains(index, "usage_200201.html"));
    EXPECT_TRUE(contains(index, "usage_200202.html"));
}

// The runs share one folder, so each finds the history file that the run before it left there.
// Changing the order or the folder changes the expected lines.
TEST(Report, HistoryAccumulatesAcrossRuns)
{
    TempDir d;
    write_file(d.file("jan.log"), january);
    write_file(d.file("mar.log"), march);
    ASSERT_EQ(run_tallyrook(d.path, "-Q jan.log").status, 0);
    // month year hits files sites kbytes first-day last-day pages visits
    EXPECT_EQ(read_file(d.file("tallyrook.hist")), "1 2002 2 2 2 0 10 11 2 2\n");
    ASSERT_EQ(run_tallyrook(d.path, "-Q mar.log").status, 0);
    EXPECT_EQ(read_file(d.file("tallyrook.hist")),
              "1 2002 2 2 2 0 10 11 2 2\n3 2002 2 2 1 0 5 6 1 1\n");
    // The second run read only March records, so January's entry in the index has to come from
    // what the first run left behind.
    std::string index = read_file(d.file("index.html"));
    EXPECT_TRUE(contains(index, "usage_200201.html"));
    EXPECT_TRUE(contains(index, "usage_200203.html"));
    // Ignoring the history drops the earlier months from the new file.
    ASSERT_EQ(run_tallyrook(d.path, "-Q -i mar.log").status, 0);
    EXPECT_EQ(read_file(d.file("tallyrook.hist")), "3 2002 2 2 1 0 5 6 1 1\n");
}

// The pattern * ignores every record. They are still valid records, so the run ends with status 0,
// but with nothing counted it must neither rewrite the history put here beforehand nor create an
// index.
TEST(Report, RunThatCountsNothingLeavesTheHistory)
{
    TempDir d;
    write_file(d.file("tallyrook.hist"), "1 2002 2 2 2 0 10 11 2 2\n");
    write_file(d.file("tallyrook.conf"), "IgnoreSite *\n");
    write_file(d.file("log"), march);
    RunResult r = run_tallyrook(d.path, "-Q log");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(read_file(d.file("tallyrook.hist")), "1 2002 2 2 2 0 10 11 2 2\n");
    EXPECT_FALSE(file_exists(d.file("index.html")));
}

TEST(Report, PageThatCannotBeCreatedLetsTheRunGoOn)
{
    TempDir d;
    write_file(d.file("log"), january + february);
    // A directory in the page's place makes the page impossible to create.
    ASSERT_EQ(system(("mkdir '" + d.file("usage_200201.html") + "'").c_str()), 0);
    RunResult r = run_tallyrook(d.path, "-q log");
    // Status 2 marks a run that went to its end without writing every output, as opposed to 1 for
    // a run that stopped.
    EXPECT_EQ(r.status, 2);
    // The whole error stream is compared, so a further message would fail the test. Without -p
    // there is no line about previous run data being kept.
    EXPECT_EQ(r.err, "Error: Not a regular file: usage_200201.html\n"
                     "Error: Unable to open file usage_200201.html!\n");
    EXPECT_TRUE(file_exists(d.file("usage_200202.html")));
    // The month still reaches the history and the charts.
    EXPECT_TRUE(contains(read_file(d.file("tallyrook.hist")), "1 2002 2 2 2 0 10 11 2 2\n"));
    EXPECT_TRUE(file_exists(d.file("daily_usage_200201.png")));
}

TEST(Report, DumpFilesAndFullLists)
{
    TempDir d;
    // january has two URLs against a top list of one, so the full list asked for by AllURLs has
    // more to show than the month's page. DumpPath and DumpExtension together give names such as
    // dumps/site_200201.txt.
    write_file(d.file("tallyrook.conf"),
               "DumpSites yes\nDumpURLs yes\nDumpHeader yes\nDumpPath dumps\nDumpExtension txt\n"
               "AllURLs yes\nTopURLs 1\n");
    ASSERT_EQ(system(("mkdir '" + d.file("dumps") + "'").c_str()), 0);
    write_file(d.file("log"), january);
    ASSERT_EQ(run_tallyrook(d.path, "-Q log").status, 0);
    EXPECT_TRUE(file_exists(d.file("dumps/site_200201.txt")));
    EXPECT_TRUE(file_exists(d.file("dumps/url_200201.txt")));
    EXPECT_TRUE(file_exists(d.file("url_200201.html")));
    std::string sites = read_file(d.file("dumps/site_200201.txt"));
    // The tab before and the newline after the name pin the host to the last column of its row,
    // which a search for the bare name would not.
    EXPECT_TRUE(contains(sites, "\ta.example.com\n"));
    EXPECT_TRUE(contains(sites, "\tb.example.de\n"));
}

// The first record carries a script address as its referrer and a script tag as its agent. The
// second has a referrer whose quotation mark and bracket would end an HREF attribute if copied as
// they are.
TEST(Report, TextsFromTheLogAreWrittenSafely)
{
    TempDir d;
    std::string log = line("a.example.com", "10/Jan/2002:10:00:00", "/a.html",
                           "javascript:alert(1)", "<script>alert(2)</script>") +
                      line("b.example.com", "10/Jan/2002:10:00:01", "/a.html",
                           "http://x.example/\"><script>alert(3)</script>");
    write_file(d.file("log"), log);
    ASSERT_EQ(run_tallyrook(d.path, "-Q log").status, 0);
    std::string page = read_file(d.file("usage_200201.html"));
    EXPECT_FALSE(contains(page, "<script>"));
    EXPECT_FALSE(contains(page, "HREF=\"javascript:"));
    // The referrer must still appear as plain text, so leaving the entry out of the page would not
    // pass.
    EXPECT_TRUE(contains(page, "javascript:alert(1)"));
}

}  // namespace
