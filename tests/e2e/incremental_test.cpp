// Incremental runs: a month's log processed in pieces, each run continuing
// from the state the one before it saved.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "test_support.h"

namespace {

const int record_count = 240;

// Record i of a busy April 2002: times strictly increasing, from a few
// hosts, URLs, referrers, agents and users, so that visits, entry and exit
// pages, search strings and the day and hour tables all have something.
std::string record(int i)
{
    static const char* const hosts[] = {"a.example.com", "b.example.de", "10.0.0.7",
                                        "c.example.fr", "d.example.org"};
    static const char* const urls[] = {"/index.html", "/news.html", "/logo.gif",
                                       "/docs/guide.html", "/cgi-bin/find.cgi", "/missing.html"};
    static const char* const referrers[] = {"-", "http://www.google.com/search?q=cheap+flights",
                                            "http://www.example.net/links.html",
                                            "http://search.yahoo.com/bin/search?p=tallyrook"};
    static const char* const agents[] = {"Mozilla/4.0 (compatible; MSIE 5.5)", "Lynx/2.8",
                                         "Wget/1.8"};
    int seconds = 9 * 3600 + i * 23 * 60 + (i % 7) * 11;  // from 1 April 09:00
    int day = 1 + seconds / 86400, hour = seconds / 3600 % 24, minute = seconds / 60 % 60;
    char stamp[64];
    snprintf(stamp, sizeof stamp, "%02d/Apr/2002:%02d:%02d:%02d +0000", day, hour, minute,
             seconds % 60);
    int u = (i * 7 + i / 5) % 6;
    std::ostringstream s;
    s << hosts[(i / 3 + i % 2) % 5] << " - " << (i % 4 == 0 ? "alice" : "-") << " [" << stamp
      << "] \"GET " << urls[u] << " HTTP/1.0\" " << (u == 5 ? 404 : 200) << ' '
      << (u == 5 ? 0 : 1000 + 37 * i) << " \"" << referrers[i % 4] << "\" \"" << agents[i % 3]
      << "\"\n";
    return s.str();
}

std::string records(int from, int to)
{
    std::string text;
    for (int i = from; i < to; i++) text += record(i);
    return text;
}

// The page without its "Generated" lines, which name the time of the run.
std::string page_without_dates(const std::string& path)
{
    std::istringstream in(read_file(path));
    std::string out, line;
    while (std::getline(in, line))
        if (line.find("Generated") == std::string::npos) out += line + "\n";
    return out;
}

std::string last_line(const std::string& out)
{
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    size_t p = s.rfind('\n');
    return p == std::string::npos ? s : s.substr(p + 1);
}

struct IncrementalRuns : ::testing::Test {
    TempDir whole;  // one run over the whole log
    std::string whole_page, whole_history;

    void SetUp() override
    {
        write_file(whole.file("log"), records(0, record_count));
        RunResult r = run_tallyrook(whole.path, "-p -n www.example.com log");
        ASSERT_EQ(r.status, 0) << r.err;
        whole_page = page_without_dates(whole.file("usage_200204.html"));
        whole_history = read_file(whole.file("tallyrook.hist"));
        ASSERT_NE(whole_page.find("cheap flights"), std::string::npos);
    }
};

TEST_F(IncrementalRuns, MonthInPiecesGivesTheSamePage)
{
    // Split inside a day and inside an hour, and into three pieces.
    const int splits[][2] = {{record_count / 2, record_count}, {37, 151}};
    for (const auto& split : splits) {
        SCOPED_TRACE(split[0]);
        TempDir d;
        write_file(d.file("one"), records(0, split[0]));
        write_file(d.file("two"), records(split[0], split[1]));
        write_file(d.file("three"), records(split[1], record_count));
        ASSERT_EQ(run_tallyrook(d.path, "-p -n www.example.com one").status, 0);
        RunResult r = run_tallyrook(d.path, "-p -n www.example.com two");
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Reading previous run data.. tallyrook.current\n"), std::string::npos);
        if (split[1] < record_count) {
            ASSERT_EQ(run_tallyrook(d.path, "-p -n www.example.com three").status, 0);
        }
        EXPECT_EQ(page_without_dates(d.file("usage_200204.html")), whole_page);
        EXPECT_EQ(read_file(d.file("tallyrook.hist")), whole_history);
    }
}

TEST_F(IncrementalRuns, RecordsNotNewerThanTheStateAreIgnored)
{
    TempDir d;
    const int half = record_count / 2;
    write_file(d.file("first"), records(0, half));
    write_file(d.file("log"), records(0, record_count));
    ASSERT_EQ(run_tallyrook(d.path, "-p -n www.example.com first").status, 0);
    // The whole log again: its first half is already in the state.
    RunResult r = run_tallyrook(d.path, "-p -n www.example.com log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(last_line(r.out),
                                 std::regex("240 records \\(120 ignored\\) in [0-9]+\\.[0-9]{2} "
                                            "seconds(, [0-9]+/sec)?")))
        << last_line(r.out);
    EXPECT_EQ(page_without_dates(d.file("usage_200204.html")), whole_page);
    EXPECT_EQ(read_file(d.file("tallyrook.hist")), whole_history);
}

TEST_F(IncrementalRuns, RunOfOnlyOlderRecordsWritesNothing)
{
    write_file(whole.file("first"), records(0, 50));
    std::string state = read_file(whole.file("tallyrook.current"));
    remove(whole.file("usage_200204.html").c_str());
    RunResult r = run_tallyrook(whole.path, "-p first");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::regex_match(last_line(r.out),
                                 std::regex("50 records \\(50 ignored\\) in [0-9]+\\.[0-9]{2} "
                                            "seconds(, [0-9]+/sec)?")))
        << last_line(r.out);
    EXPECT_FALSE(file_exists(whole.file("usage_200204.html")));
    EXPECT_EQ(read_file(whole.file("tallyrook.current")), state);
    EXPECT_EQ(read_file(whole.file("tallyrook.hist")), whole_history);
}

TEST(Incremental, StateThatCannotBeReadBackEndsTheRun)
{
    struct {
        const char* contents;
        const char* options;
        const char* err;
    } cases[] = {
        {"", "-p", "Error: Unable to restore run data (1)\n"},
        {"garbage\n", "-p", "Error: Unable to restore run data (99)\n"},
        {"# Tallyrook V2.01-10 Incremental Data - 04/16/2002 23:59:59\n", "-p -Q",
         "Error: Unable to restore run data (2)\n"},
        {"# Tallyrook V2.01-10 Incremental Data - 04/16/2002 23:59:59\n2002 13 16 23 59 59\n",
         "-p -Q", "Error: Unable to restore run data (2)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        TempDir d;
        write_file(d.file("log"), records(0, 10));
        write_file(d.file("tallyrook.current"), c.contents);
        RunResult r = run_tallyrook(d.path, std::string(c.options) + " log");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_FALSE(file_exists(d.file("usage_200204.html")));
        // Without incremental mode the file is not looked at.
        EXPECT_EQ(run_tallyrook(d.path, "-Q log").status, 0);
    }
}

TEST(Incremental, NoStateFileStartsTheMonth)
{
    TempDir d;
    write_file(d.file("log"), records(0, 10));
    RunResult r = run_tallyrook(d.path, "-p log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Previous run data not found...\n"), std::string::npos);
    EXPECT_NE(r.out.find("Saving current run data... [04/01/2002 12:27:22]\n"), std::string::npos)
        << r.out;
    EXPECT_TRUE(file_exists(d.file("tallyrook.current")));
}

TEST(Incremental, FailedSaveKeepsTheStateFile)
{
    TempDir d;
    write_file(d.file("one"), records(0, 10));
    write_file(d.file("two"), records(10, 20));
    ASSERT_EQ(run_tallyrook(d.path, "-p -Q one").status, 0);
    std::string state = read_file(d.file("tallyrook.current"));
    std::vector<std::string> files = dir_entries(d.path);

    // The run's files may not grow beyond 1000 bytes: the state (written
    // first) fails, and so do the pages and charts.
    RunResult r;
    with_file_size_limit(1000, [&] { r = run_tallyrook(d.path, "-p -q two"); });

    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Error: Unable to write file tallyrook.current (File too large)\n"
                         "Error: Unable to save current run data\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Error: Unable to write file usage_200204.html (File too large)\n"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(read_file(d.file("tallyrook.current")), state);
    EXPECT_EQ(dir_entries(d.path), files);  // no temporary is left behind
}

}  // namespace
