// Runs the built program on state and history files that were cut short or
// hold numbers that are not finite or do not fit their field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

std::string line_of(const char* host, const char* user, int minute)
{
    char text[256];
    snprintf(text, sizeof text,
             "%s - %s [10/Oct/2001:13:%02d:00 -0700] \"GET /a.html HTTP/1.0\" 200 100\n", host, user,
             minute);
    return text;
}

std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        lines.push_back(text.substr(start, end - start));
        start = end;
    }
    return lines;
}

TEST(DamagedState, StateFileCutAnywhereInItsLastSectionIsRefused)
{
    TempDir d;
    write_file(d.file("log"), line_of("a.example.com", "alice", 1) + line_of("b.example.com", "bob", 2) +
                                  line_of("c.example.com", "carol", 3));
    RunResult first = run_tallyrook(d.path, "-p log");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string state = read_file(d.file("tallyrook.current"));
    const std::string page = read_file(d.file("usage_200110.html"));
    const std::string history = read_file(d.file("tallyrook.hist"));
    std::vector<std::string> lines = split_lines(state);
    size_t start = 0;
    while (start < lines.size() && lines[start].rfind("# -usernames- ", 0) != 0) start++;
    ASSERT_EQ(start + 8, lines.size());  // start line, three users of two lines, end line
    ASSERT_EQ(lines.back(), "# End Of Table - usernames\n");

    // The same log again: every record is old, so a restored state counts
    // nothing; a refused one ends the run with its code.
    std::vector<std::string> cuts;
    for (size_t keep = start + 1; keep < lines.size(); keep++) {
        std::string cut;
        for (size_t i = 0; i < keep; i++) cut += lines[i];
        cuts.push_back(cut);
    }
    // The end line itself cut short.
    cuts.push_back(state.substr(0, state.size() - 1));
    cuts.push_back(state.substr(0, state.size() - 6));
    for (const std::string& cut : cuts) {
        write_file(d.file("tallyrook.current"), cut);
        RunResult r = run_tallyrook(d.path, "-p log");
        EXPECT_EQ(r.status, 1) << cut.size();
        EXPECT_EQ(r.err, "Error: Unable to restore run data (14)\n") << cut.size();
        EXPECT_EQ(read_file(d.file("tallyrook.current")), cut);
        EXPECT_EQ(read_file(d.file("usage_200110.html")), page);
        EXPECT_EQ(read_file(d.file("tallyrook.hist")), history);
    }
    write_file(d.file("tallyrook.current"), state);
    RunResult whole = run_tallyrook(d.path, "-p log");
    EXPECT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(whole.err, "");
}

TEST(DamagedState, NumbersThatAreNotFiniteOrDoNotFitRefuseTheStateFile)
{
    TempDir d;
    write_file(d.file("log"), line_of("a.example.com", "alice", 1));
    ASSERT_EQ(run_tallyrook(d.path, "-p log").status, 0);
    const std::vector<std::string> lines = split_lines(read_file(d.file("tallyrook.current")));
    // Line 3 holds the month totals, the seventh of them the bytes; the
    // URL section's first node follows its start line.
    size_t url_numbers = 0;
    while (lines[url_numbers].rfind("# -urls- ", 0) != 0) url_numbers++;
    url_numbers += 2;
    struct Case {
        size_t line;
        const char* text;
        int code;
    } cases[] = {
        {2, "1 1 1 1 0 0 nan 1 1 1\n", 3},
        {2, "1 1 1 1 0 0 inf 1 1 1\n", 3},
        {2, "18446744073709551616 1 1 1 0 0 100 1 1 1\n", 3},
        {2, "4294967297 1 1 1 0 0 100 1 1 1\n", 3},
        {url_numbers, "0 1 0 nan 0 0\n", 10},
        {url_numbers, "0 4294967296 0 100 0 0\n", 10},
    };
    for (const Case& c : cases) {
        std::vector<std::string> edited = lines;
        edited[c.line] = c.text;
        std::string text;
        for (const std::string& l : edited) text += l;
        write_file(d.file("tallyrook.current"), text);
        RunResult r = run_tallyrook(d.path, "-p log");
        EXPECT_EQ(r.status, 1) << c.text;
        EXPECT_EQ(r.err, "Error: Unable to restore run data (" + std::to_string(c.code) + ")\n")
            << c.text;
    }
}

TEST(DamagedState, HistoryRecordsWithNumbersThatAreNotFiniteOrDoNotFitAreIgnored)
{
    TempDir d;
    write_file(d.file("log"), line_of("a.example.com", "alice", 1));
    write_file(d.file("tallyrook.hist"),
               "7 2001 100 90 10 nan 1 31 40 20\n"
               "8 2001 100 90 10 inf 1 31 40 20\n"
               "9 2001 18446744073709551616 90 10 55 1 30 40 20\n"
               "6 2001 100 90 10 55 1 30 40 20\n");
    RunResult r = run_tallyrook(d.path, "log");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err,
              "Error: Ignoring invalid history record (mth=7)\n"
              "Error: Ignoring invalid history record (mth=8)\n"
              "Error: Ignoring invalid history record (mth=9)\n");
    // The good months stay, the spoilt ones are gone for good.
    EXPECT_EQ(read_file(d.file("tallyrook.hist")),
              "6 2001 100 90 10 55 1 30 40 20\n"
              "10 2001 1 1 1 0 10 10 1 1\n");
    EXPECT_EQ(read_file(d.file("index.html")).find("nan"), std::string::npos);
}

}  // namespace
