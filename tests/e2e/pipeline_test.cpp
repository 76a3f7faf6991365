// The record loop on several threads: the same log gives the same report
// directory and the same console, line for line and stream for stream, with
// one thread and with several, with blocks of every small size (so that bad,
// oversized and month-changing lines fall on every block boundary), plain
// and gzip, and over incremental runs split at several points.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <zlib.h>

#include "test_support.h"

namespace {

// A log of three months with something for every parse-stage message: a
// header line, bad lines, bad dates, oversized lines (one spanning several
// pieces), hosts, URLs and referrers over their limits, records that go
// back within and across an hour, and a last line without its newline.
std::string make_log()
{
    static const char* const hosts[] = {"a.example.com", "B.Example.DE", "10.0.0.7",
                                        "c.example.fr", "d.example.org", "e.example.net"};
    static const char* const urls[] = {"/index.html", "/news.html", "/logo.gif",
                                       "/docs/guide.html", "/cgi-bin/find.cgi?x=1",
                                       "/missing.html"};
    static const char* const referrers[] = {
        "-", "http://www.google.com/search?q=cheap+flights",
        "http://www.example.net/links.html", "http://search.yahoo.com/bin/search?p=tallyrook"};
    static const char* const agents[] = {"Mozilla/4.0 (compatible; MSIE 5.5)", "Lynx/2.8",
                                         "Wget/1.8"};
    static const char* const months[] = {"Jan", "Feb", "Mar"};
    std::ostringstream log;
    log << "format=%Ses->client.ip% - %Req->vars.auth-user%\n";
    const int records = 150;
    for (int i = 0; i < records; i++) {
        int month = i * 3 / records;
        int step = i % 50;
        int seconds = 6 * 3600 + step * 41 * 60 + (i % 7) * 13;
        if (i % 17 == 9) seconds -= 2 * 3600;  // back across an hour: folded
        if (i % 13 == 5) seconds -= 90;        // back within the hour
        int day = 1 + seconds / 86400;
        char stamp[64];
        snprintf(stamp, sizeof stamp, "%02d/%s/2002:%02d:%02d:%02d +0000", day, months[month],
                 seconds / 3600 % 24, seconds / 60 % 60, seconds % 60);
        switch (i % 23) {
        case 3: log << "this is not a log line\n"; continue;
        case 8: log << "h - - [" << stamp[0] << stamp[1] << "/Foo/2002:10:00:00 +0000] \"GET / HTTP/1.0\" 200 5\n"; continue;
        case 12: log << std::string(10238, 'x') << "\n"; continue;
        case 19: log << std::string(25000, 'y') << "\n"; continue;
        default: break;
        }
        std::string host = hosts[(i / 3 + i % 2) % 6];
        if (i % 29 == 4) host = std::string(140, 'h');
        std::string url = urls[(i * 7 + i / 5) % 6];
        if (i % 31 == 6) url = "/" + std::string(1500, 'u') + ".html";
        std::string referrer = referrers[i % 4];
        // The first record of a month warns before its month change is reported.
        if (i % 37 == 7 || i == 50 || i == 100)
            referrer = "http://long.example/" + std::string(200, 'r');
        // A search string too long for its table warns where it is counted.
        if (i % 19 == 11)
            referrer = "http://www.google.com/search?q=" + std::string(70, 'w') + "+x";
        log << host << " - " << (i % 4 == 0 ? "alice" : "-") << " [" << stamp << "] \"GET " << url
            << " HTTP/1.0\" " << (i % 11 == 0 ? 404 : 200) << ' ' << 1000 + 37 * i << " \""
            << referrer << "\" \"" << agents[i % 3] << "\"\n";
    }
    log << "z.example.com - - [28/Mar/2002:23:59:59 +0000] \"GET /last.html HTTP/1.0\" 200 1";
    return log.str();
}

const char* const full_config =
    "AllSites yes\nAllURLs yes\nAllReferrers yes\nAllAgents yes\nAllSearchStr yes\n"
    "AllUsers yes\nDumpSites yes\nDumpURLs yes\nDumpReferrers yes\nDumpAgents yes\n"
    "DumpUsers yes\nDumpSearchStr yes\nDumpHeader yes\nIncremental yes\n";

// The files of a report directory; the time a page was generated is left out.
std::map<std::string, std::string> report_files(const std::string& dir)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name == "tallyrook.conf" || name.rfind("log", 0) == 0) continue;
        std::istringstream in(read_file(entry.path().string()));
        std::string text, line;
        while (std::getline(in, line))
            if (line.find("Generated") == std::string::npos) text += line + "\n";
        files[name] = text;
    }
    return files;
}

struct Outcome {
    int status;
    std::string console;  // standard output and error, in the order written
    std::map<std::string, std::string> files;
};

// Runs the program over the logs named, one run after another, in a fresh
// directory with the configuration given. Both streams go to one file; the
// program writes each console line when it ends, so the file holds them in
// the order the program wrote them.
Outcome run_logs(const std::string& config, const std::vector<std::string>& logs,
                 bool gzip, int threads, int block_lines, const std::string& options = "")
{
    TempDir dir;
    write_file(dir.file("tallyrook.conf"), config);
    Outcome outcome{0, "", {}};
    for (size_t i = 0; i < logs.size(); i++) {
        std::string name = "log" + std::to_string(i) + (gzip ? ".gz" : "");
        if (gzip) {
            gzFile gz = gzopen(dir.file(name).c_str(), "wb");
            gzwrite(gz, logs[i].data(), static_cast<unsigned>(logs[i].size()));
            gzclose(gz);
        } else {
            write_file(dir.file(name), logs[i]);
        }
        std::string cmd = "cd '" + dir.path + "' && TZ=UTC TALLYROOK_THREADS=" +
                          std::to_string(threads) + " TALLYROOK_BLOCK_LINES=" +
                          std::to_string(block_lines) + " '" TALLYROOK_BIN "' " +
                          options + " " + name + " >console 2>&1";
        int rc = system(cmd.c_str());
        outcome.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
        outcome.console += read_file(dir.file("console"));
        std::filesystem::remove(dir.file("console"));
    }
    outcome.files = report_files(dir.path);
    return outcome;
}

// The run summary's time and rate vary from run to run.
std::string without_timing(const std::string& console)
{
    std::istringstream in(console);
    std::string text, line;
    while (std::getline(in, line)) {
        size_t at = line.find(" in ");
        if (line.find(" records") != std::string::npos && at != std::string::npos)
            line = line.substr(0, at);
        text += line + "\n";
    }
    return text;
}

void expect_same(const Outcome& expected, const Outcome& got, const std::string& what)
{
    EXPECT_EQ(got.status, expected.status) << what;
    EXPECT_EQ(without_timing(got.console), without_timing(expected.console)) << what;
    ASSERT_EQ(got.files.size(), expected.files.size()) << what;
    for (const auto& [name, text] : expected.files) {
        auto found = got.files.find(name);
        ASSERT_NE(found, got.files.end()) << what << ": " << name;
        EXPECT_TRUE(found->second == text) << what << ": " << name << " differs";
    }
}

TEST(Pipeline, SerialRunSeesEveryMessage)
{
    Outcome serial = run_logs(full_config, {make_log()}, false, 1, 2048);
    EXPECT_EQ(serial.status, 0);
    // The console lines of both stages, in log order.
    for (const char* text :
         {"Skipping Netscape header record", "Skipping bad record (5)",
          "Error: Skipping record (bad date)", "Error: Skipping oversized log record",
          "Warning: Truncating oversized hostname", "Warning: Truncating oversized request field [",
          "Warning: Truncating oversized referrer field [", "[new_snode] Warning: String exceeds",
          "Generating report for January 2002",
          "Generating report for February 2002", "Generating report for March 2002"})
        EXPECT_NE(serial.console.find(text), std::string::npos) << text;
    EXPECT_LT(serial.console.find("January 2002"), serial.console.find("February 2002"));
    // The first February record (line 52) is cleaned, and warns, before the
    // change of month writes January out.
    EXPECT_LT(serial.console.find("Warning: Truncating oversized referrer field [52]"),
              serial.console.find("Generating report for January 2002"));
    EXPECT_TRUE(serial.files.count("usage_200203.html"));
    EXPECT_TRUE(serial.files.count("tallyrook.current"));
}

TEST(Pipeline, SameReportWhateverThreadsAndBlocks)
{
    std::string log = make_log();
    for (bool gzip : {false, true}) {
        Outcome serial = run_logs(full_config, {log}, gzip, 1, 2048);
        for (int threads : {2, 3, 8})
            for (int block_lines : {1, 2, 3, 5, 7, 2048})
                expect_same(serial, run_logs(full_config, {log}, gzip, threads, block_lines),
                            (gzip ? "gzip" : "plain") + std::string(" threads ") +
                                std::to_string(threads) + " block " + std::to_string(block_lines));
        // One thread over small blocks too.
        expect_same(serial, run_logs(full_config, {log}, gzip, 1, 3), "serial block 3");
    }
}

TEST(Pipeline, GroupsAndHiddenItemsWhateverThreads)
{
    std::string config = std::string(full_config) +
                         "GroupURL /docs/* Documentation\nGroupSite *.example.com Example\n"
                         "GroupReferrer *google* Google\nGroupUser alice* Users\n"
                         "HideURL *.gif\nHideReferrer *example.net*\nHideAgent Wget*\n"
                         "GroupDomains 1\n";
    // An agent group's name longer than the agent table takes is cut at its
    // first use, with a warning.
    std::string long_group = config + "GroupAgent Mozilla* " + std::string(70, 'M') + "\n";
    std::string log = make_log();
    for (const std::string& c : {config, long_group}) {
        Outcome serial = run_logs(c, {log}, false, 1, 2048);
        for (int threads : {3, 8})
            for (int block_lines : {1, 4, 2048})
                expect_same(serial, run_logs(c, {log}, false, threads, block_lines),
                            "groups threads " + std::to_string(threads) + " block " +
                                std::to_string(block_lines));
    }
}

TEST(Pipeline, DebugMessagesKeepTheirPlace)
{
    // Under Debug the bad and oversized lines are echoed whole, piece by piece.
    std::string log = make_log();
    Outcome serial = run_logs(full_config, {log}, false, 1, 2048, "-d");
    EXPECT_NE(serial.console.find(std::string(25000 - 10239, 'y')), std::string::npos);
    for (int block_lines : {1, 4, 2048})
        expect_same(serial, run_logs(full_config, {log}, false, 8, block_lines, "-d"),
                    "debug block " + std::to_string(block_lines));
}

TEST(Pipeline, IncrementalRunsSplitAnywhere)
{
    std::string log = make_log();
    // Split points inside a month, at a month change and just after the header.
    std::vector<std::vector<size_t>> splits = {{1}, {40, 110}, {55, 56, 57}};
    for (const auto& points : splits) {
        std::vector<std::string> pieces;
        size_t from = 0, line = 0;
        for (size_t at = 0; at < log.size(); at++) {
            if (log[at] != '\n') continue;
            line++;
            for (size_t p : points)
                if (line == p) {
                    pieces.push_back(log.substr(from, at + 1 - from));
                    from = at + 1;
                }
        }
        pieces.push_back(log.substr(from));
        for (bool gzip : {false, true}) {
            Outcome serial = run_logs(full_config, pieces, gzip, 1, 2048);
            for (int block_lines : {1, 3, 2048})
                expect_same(serial, run_logs(full_config, pieces, gzip, 8, block_lines),
                            "split at " + std::to_string(points[0]) + " block " +
                                std::to_string(block_lines));
        }
    }
}

}  // namespace
