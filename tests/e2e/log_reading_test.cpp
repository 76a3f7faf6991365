// Runs the built program on logs that cannot be read to their end (a
// truncated or corrupt gzip log, a read error) and on a line that a NUL byte
// would split, and checks the console's order when both streams share a file.
#include <gtest/gtest.h>

#include <cstring>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <vector>
#include <zlib.h>

#include "test_support.h"

namespace {

// A month of common-log lines, long enough for several deflate blocks.
std::string generated_log(int lines)
{
    std::string text;
    char line[256];
    for (int i = 0; i < lines; i++) {
        snprintf(line, sizeof line,
                 "h%d.example.com - - [10/Oct/2001:%02d:%02d:%02d -0700] \"GET /p%d.html "
                 "HTTP/1.0\" 200 %d\n",
                 i % 97, i / 3600 % 24, i / 60 % 60, i % 60, i % 211, 1000 + i);
        text += line;
    }
    return text;
}

std::string gzip_of(const std::string& text)
{
    uLong bound = compressBound(text.size()) + 64;
    std::string packed(bound, '\0');
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(bound);
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

// The records count at the start of the summary line.
long summary_records(const std::string& out)
{
    std::smatch m;
    if (!std::regex_search(out, m, std::regex("\n(\\d+) records [^\n]*seconds")))
        return -1;
    return std::stol(m[1]);
}

TEST(LogReading, TruncatedOrCorruptGzipLogIsAReadFailure)
{
    const int lines = 20000;
    const std::string text = generated_log(lines);
    const std::string packed = gzip_of(text);
    const size_t size = packed.size();
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // zlib's; null: the log is whole
    } cases[] = {
        {"whole", packed, nullptr},
        {"cut in half", packed.substr(0, size / 2), "unexpected end of file"},
        {"trailer cut off", packed.substr(0, size - 8), "unexpected end of file"},
        {"checksum changed", packed.substr(0, size - 8) + std::string(1, ~packed[size - 8]) +
                                 packed.substr(size - 7),
         "incorrect data check"},
        {"length changed", packed.substr(0, size - 4) + std::string(1, ~packed[size - 4]) +
                               packed.substr(size - 3),
         "incorrect length check"},
    };
    for (const Case& c : cases) {
        TempDir d;
        write_file(d.file("log.gz"), c.bytes);
        RunResult r = run_tallyrook(d.path, "log.gz");
        long counted = summary_records(r.out);
        if (!c.reason) {
            EXPECT_EQ(r.status, 0) << c.what << r.err;
            EXPECT_EQ(r.err, "") << c.what;
            EXPECT_EQ(counted, lines) << c.what;
            continue;
        }
        EXPECT_EQ(r.status, 3) << c.what;
        // One error line naming the log and the reason; a line cut short
        // at the break may come before it as a bad record.
        std::string expected = std::string("Error: Unable to read log file log.gz: ") + c.reason + "\n";
        EXPECT_NE(r.err.find(expected), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find("Error: Unable to read"), r.err.rfind("Error: Unable to read")) << c.what;
        // What was read is counted and reported.
        EXPECT_GT(counted, 0) << c.what;
        EXPECT_LE(counted, lines) << c.what;
        EXPECT_TRUE(file_exists(d.file("usage_200110.html"))) << c.what;
        EXPECT_TRUE(file_exists(d.file("tallyrook.hist"))) << c.what;
    }
}

TEST(LogReading, DamagedDeflateDataIsAReadFailure)
{
    const std::string packed = gzip_of(generated_log(20000));
    for (size_t at : {packed.size() / 3, packed.size() / 2}) {
        std::string bytes = packed;
        for (size_t i = at; i < at + 64; i++) bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
        TempDir d;
        write_file(d.file("log.gz"), bytes);
        RunResult r = run_tallyrook(d.path, "-q log.gz");
        EXPECT_EQ(r.status, 3) << at;
        EXPECT_NE(r.err.find("Error: Unable to read log file log.gz: "), std::string::npos)
            << at << ": " << r.err.substr(0, 400);
    }
}

TEST(LogReading, ReadErrorOfAPlainLogOrStandardInput)
{
    // A directory opens for reading but gives a read error.
    TempDir d;
    ASSERT_EQ(system(("mkdir '" + d.file("logdir") + "'").c_str()), 0);
    // run_tallyrook gives standard input from a file of its own, so the
    // directory on standard input is set up here.
    auto run = [&](const std::string& args) {
        std::string cmd = "cd '" + d.path + "' && '" TALLYROOK_BIN "' " + args +
                          " >out.txt 2>err.txt";
        int rc = system(cmd.c_str());
        return RunResult{WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(d.file("out.txt")),
                         read_file(d.file("err.txt"))};
    };
    struct Case {
        const char* args;
        const char* name;
    } cases[] = {{"logdir", "logdir"}, {"- <logdir", "STDIN"},
                 // The DNS pre-pass is all that reads standard input.
                 {"-D cache.db -N 1 - <logdir", "STDIN"}};
    for (const Case& c : cases) {
        RunResult r = run(c.args);
        EXPECT_EQ(r.status, 3) << c.args;
        EXPECT_EQ(r.err, std::string("Error: Unable to read log file ") + c.name + ": Is a directory\n")
            << c.args;
        if (!strstr(c.args, "-N")) {
            EXPECT_NE(r.out.find("No valid records found!\n"), std::string::npos) << c.args;
        }
        // The failure is told at -Q too.
        r = run(std::string("-Q ") + c.args);
        EXPECT_EQ(r.status, 3) << c.args;
        EXPECT_EQ(r.err, std::string("Error: Unable to read log file ") + c.name + ": Is a directory\n")
            << c.args;
    }
}

TEST(LogReading, NulByteCannotSplitAnOversizedLine)
{
    // A line with a NUL byte early on, padded so that its tail begins a new
    // 10239-byte piece: the tail must not become a record of its own.
    const std::string head = "good.example.com - - [10/Oct/2001:13:55:36 -0700] \"GET /a.html HTTP/1.0\" 200 10";
    const std::string tail = "forged.example.com - - [10/Oct/2001:13:55:37 -0700] \"GET /forged.html HTTP/1.0\" 200 10\n";
    std::string line = head + '\0';
    line += std::string(10239 - line.size(), 'x') + tail;
    const std::string next = "next.example.com - - [10/Oct/2001:13:55:38 -0700] \"GET /b.html HTTP/1.0\" 200 10\n";
    const std::string text = line + next;
    for (const char* name : {"log", "log.gz"}) {
        TempDir d;
        write_file(d.file(name), name[3] ? gzip_of(text) : text);
        RunResult r = run_tallyrook(d.path, std::string("-p ") + name);
        EXPECT_EQ(r.status, 0) << name << r.err;
        EXPECT_EQ(r.err, "Error: Skipping oversized log record\n") << name;
        EXPECT_EQ(summary_records(r.out), 2) << name;
        EXPECT_NE(r.out.find("2 records (1 bad)"), std::string::npos) << name << r.out;
        std::string page = read_file(d.file("usage_200110.html"));
        EXPECT_NE(page.find("next.example.com"), std::string::npos) << name;
        EXPECT_EQ(page.find("forged"), std::string::npos) << name;
        EXPECT_EQ(page.find("good.example.com"), std::string::npos) << name;
        EXPECT_EQ(read_file(d.file("tallyrook.current")).find("forged"), std::string::npos) << name;
    }
}

TEST(LogReading, ConsoleKeepsItsOrderWhenBothStreamsShareAFile)
{
    TempDir d;
    const std::string good =
        "a.example.com - - [10/Oct/2001:13:55:36 -0700] \"GET /a.html HTTP/1.0\" 200 10\n";
    write_file(d.file("log"), good + "garbage\n" + good);
    ASSERT_EQ(system(("mkdir '" + d.file("cache") + "'").c_str()), 0);
    // The DNS pre-pass leaves its progress line open while it works; a cache
    // that cannot be opened is told within that line.
    RunResult r = run_tallyrook(d.path, "-n h -D cache -N 1 log", nullptr, true);
    EXPECT_EQ(r.status, 0) << r.out;
    std::vector<std::string> in_order = {
        "Using logfile log (clf)\n",
        "DNS Lookup (1): Error: Unable to open DNS cache file cache\n",
        "Creating output in current directory\n",
        "Hostname for reports is 'h'\n",
        "History file not found...\n",
        "Skipping bad record (2)\n",
        "Generating report for October 2001\n",
        "Generating summary report\n",
        "Saving history information...\n",
        "3 records (1 bad) in ",
    };
    size_t at = 0;
    for (const std::string& text : in_order) {
        size_t found = r.out.find(text, at);
        ASSERT_NE(found, std::string::npos) << "'" << text << "' after offset " << at << " in:\n" << r.out;
        at = found + text.size();
    }
}

}  // namespace
