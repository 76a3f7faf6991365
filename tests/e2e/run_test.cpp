// Runs the built program in a scratch directory and checks its console
// output and exit status.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <zlib.h>

#include "test_support.h"

namespace {

// The sample lines each end in a newline, so tests can join them and count records by the number
// of pieces.
const std::string clf_line =
    "host.example.com - - [10/Oct/2001:13:55:36 -0700] \"GET /a.html HTTP/1.0\" 200 2326 "
    "\"-\" \"Mozilla/4.0\"\n";
const std::string ftp_line =
    "Wed Oct 10 13:55:36 2001 1 host.example.com 2326 /pub/a.txt b _ o r user ftp 0 * c\n";
// The first field is in seconds since 1970: 1002722136 is 10 October 2001, 13:55:36 UTC, the same
// day and clock time as in the other two samples.
const std::string squid_line =
    "1002722136.123 5 10.0.0.1 TCP_MISS/200 2326 GET http://example.com/a.html - DIRECT/1.2.3.4 text/html\n";

// The last line of standard output.
std::string last_line(const std::string& out)
{
    // Trailing newlines have to go first, or the search for the last newline would find the
    // closing one and return an empty string. "a\nb\n" gives "b"; text without a newline inside is
    // returned whole.
    std::string s = out;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    size_t p = s.rfind('\n');
    return p == std::string::npos ? s : s.substr(p + 1);
}

void write_gzip(const std::string& path, const std::string& text)
{
    gzFile f = gzopen(path.c_str(), "wb");
    gzwrite(f, text.data(), static_cast<unsigned>(text.size()));
    // Closing writes out what zlib still holds and the gzip trailer; before that the file is
    // incomplete.
    gzclose(f);
}

TEST(Run, EmptyLogHasNoValidRecords)
{
    TempDir d;
    write_file(d.file("log"), "");
    RunResult r = run_tallyrook(d.path, "log");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(last_line(r.out), "No valid records found!");
    EXPECT_FALSE(file_exists(d.file("tallyrook.hist")));
}

TEST(Run, AllBadLogHasNoValidRecords)
{
    TempDir d;
    write_file(d.file("log"), "garbage\nmore garbage\n");
    RunResult r = run_tallyrook(d.path, "log");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(last_line(r.out), "No valid records found!");
    // Records are numbered from 1. These lines go to standard error, while the final message is
    // looked for on standard output.
    EXPECT_EQ(r.err, "Skipping bad record (1)\nSkipping bad record (2)\n");
    // -q keeps the error lines and the final message, -Q drops the errors.
    r = run_tallyrook(d.path, "-Q log");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 1);
}

TEST(Run, MissingLogFile)
{
    TempDir d;
    RunResult r = run_tallyrook(d.path, "-Q nosuch.log");
    EXPECT_EQ(r.status, 1);
    // Even -Q, which drops the messages about bad records, leaves this error in place.
    EXPECT_EQ(r.err, "Error: Can't open log file nosuch.log\n");
}

TEST(Run, MissingOutputDirectory)
{
    TempDir d;
    // The log exists and is valid, so the failure can only come from the missing folder.
    write_file(d.file("log"), clf_line);
    RunResult r = run_tallyrook(d.path, "-o nodir log");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error: Can't change directory to nodir\n");
}

TEST(Run, HelpAndVersion)
{
    TempDir d;
    RunResult r = run_tallyrook(d.path, "-Q -h");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "Usage: " TALLYROOK_BIN " [options] [log file]");
    // The count covers the whole help text: adding or removing an option line means changing this
    // number.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 39);
    EXPECT_NE(r.out.find("\n-N num    = Number of DNS processes (0=disable)\n"), std::string::npos);

    r = run_tallyrook(d.path, "-V");
    EXPECT_EQ(r.status, 1);
    // The text in parentheses may vary, so the pattern asks only for two parts with a space
    // between them. The rest of the first line is fixed.
    EXPECT_TRUE(std::regex_search(r.out, std::regex("^Tallyrook V2\\.01-10 \\(.+ .+\\) English\n")))
        << r.out;
}

TEST(Run, EachFormatPlainGzipAndPiped)
{
    // An empty option leaves the program on its default format, clf. The type is the name expected
    // in the "Using logfile" line, where gzip input puts "gzip-" before it.
    struct { const char* option; const std::string* line; const char* type; } formats[] = {
        {"", &clf_line, "clf"}, {"-F ftp", &ftp_line, "ftp"}, {"-F squid", &squid_line, "squid"},
    };
    for (auto& f : formats) {
        TempDir d;
        std::string text = *f.line + *f.line + "bad line\n";
        write_file(d.file("access.log"), text);
        write_gzip(d.file("access.log.gz"), text);
        // The three runs share a folder, so -i keeps each from reading the history of the one
        // before.
        std::string opts = std::string("-i -n test ") + f.option + " ";

        RunResult r = run_tallyrook(d.path, opts + "access.log");
        EXPECT_EQ(r.status, 0) << f.type << r.err;
        EXPECT_NE(r.out.find(std::string("Using logfile access.log (") + f.type + ")\n"),
                  std::string::npos) << r.out;
        // The first 21 characters end just after " in ", before the time, which differs between
        // runs. Two good lines and one bad make 3 records (1 bad).
        EXPECT_EQ(last_line(r.out).substr(0, 21), "3 records (1 bad) in ") << r.out;

        r = run_tallyrook(d.path, opts + "access.log.gz");
        EXPECT_EQ(r.status, 0) << f.type << r.err;
        EXPECT_NE(r.out.find(std::string("Using logfile access.log.gz (gzip-") + f.type + ")\n"),
                  std::string::npos) << r.out;
        EXPECT_EQ(last_line(r.out).substr(0, 18), "3 records (1 bad) ");

        // The name "-" makes the program read the log from standard input, which is given the same
        // text.
        r = run_tallyrook(d.path, opts + "-", &text);
        EXPECT_EQ(r.status, 0) << f.type << r.err;
        EXPECT_NE(r.out.find(std::string("Using logfile STDIN (") + f.type + ")\n"),
                  std::string::npos) << r.out;
        EXPECT_EQ(last_line(r.out).substr(0, 18), "3 records (1 bad) ");
    }
}

TEST(Run, SummaryLineForms)
{
    TempDir d;
    // The "format=" line counts as ignored and "bad" as bad, and both are part of the total of 3.
    // The next two logs drop one of these lines at a time, and its part of the parentheses goes
    // with it.
    write_file(d.file("log"), "format=x\n" + clf_line + "bad\n");
    RunResult r = run_tallyrook(d.path, "-i log");
    EXPECT_EQ(r.status, 0);
    // A run well under a second shows no rate.
    EXPECT_TRUE(std::regex_match(last_line(r.out),
                                 std::regex("3 records \\(1 ignored, 1 bad\\) in \\d+\\.\\d\\d seconds")))
        << last_line(r.out);
    write_file(d.file("log2"), "format=x\n" + clf_line);
    r = run_tallyrook(d.path, "-i log2");
    EXPECT_TRUE(std::regex_match(last_line(r.out),
                                 std::regex("2 records \\(1 ignored\\) in \\d+\\.\\d\\d seconds")));
    write_file(d.file("log3"), clf_line);
    r = run_tallyrook(d.path, "-i log3");
    EXPECT_TRUE(std::regex_match(last_line(r.out), std::regex("1 records in \\d+\\.\\d\\d seconds")));
    // Quiet drops the summary line unless timing is asked for.
    r = run_tallyrook(d.path, "-q -i log3");
    EXPECT_EQ(r.out, "");
    r = run_tallyrook(d.path, "-Q -T -i log3");
    // The match covers all of the output, so under -Q the timing line must be the only one.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("1 records in \\d+\\.\\d\\d seconds\n")));
}

TEST(Run, AllIgnoredWritesNothingButSucceeds)
{
    TempDir d;
    // The pattern matches the /a.html of the only record. An ignored record is still a valid one,
    // so the status is 0 and not the 1 of a log without valid records.
    write_file(d.file("tallyrook.conf"), "IgnoreURL /a*\n");
    write_file(d.file("log"), clf_line);
    RunResult r = run_tallyrook(d.path, "-Q -T log");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::regex_match(r.out, std::regex("1 records \\(1 ignored\\) in \\d+\\.\\d\\d seconds\n")));
    EXPECT_FALSE(file_exists(d.file("tallyrook.hist")));
    EXPECT_FALSE(file_exists(d.file("usage_200110.html")));
}

TEST(Run, StartupLines)
{
    TempDir d;
    write_file(d.file("log"), clf_line);
    // The folder has to exist beforehand, as the program stops with an error when it cannot change
    // to it.
    std::string cmd = "mkdir -p '" + d.file("out") + "'";
    ASSERT_EQ(system(cmd.c_str()), 0);
    RunResult r = run_tallyrook(d.path, "-n my.host -o out -i log");
    EXPECT_EQ(r.status, 0) << r.err;
    // Searching for the three lines as one string also checks their order and that nothing comes
    // between them.
    EXPECT_NE(r.out.find("Creating output in out\nHostname for reports is 'my.host'\nIgnoring previous history...\n"),
              std::string::npos) << r.out;
}

}  // namespace
