// What the run finds in the output folder cannot redirect or block it:
// symbolic links planted where its files or their temporaries go, and FIFOs
// or directories in the place of its files. (Full disks and a read-only
// folder: output_faults.sh.)
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "test_support.h"

namespace {

const std::string april =
    "a.example.com - - [01/Apr/2002:10:00:00 +0000] \"GET /a.html HTTP/1.0\" 200 100 \"-\" \"M\"\n"
    "b.example.com - - [02/Apr/2002:11:00:00 +0000] \"GET /b.html HTTP/1.0\" 200 200 \"-\" \"M\"\n";
const std::string april_later =
    "c.example.com - - [03/Apr/2002:12:00:00 +0000] \"GET /c.html HTTP/1.0\" 200 300 \"-\" \"M\"\n";

bool is_regular(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string link_target(const std::string& path)
{
    char buffer[4096];
    ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? "" : std::string(buffer, static_cast<size_t>(n));
}

// An output folder `site` inside `outside`, which holds files the run must
// never write.
struct OutputFolder : ::testing::Test {
    TempDir outside;
    std::string site;

    void SetUp() override
    {
        site = outside.file("site");
        ASSERT_EQ(mkdir(site.c_str(), 0755), 0);
        write_file(outside.file("one"), april);
        write_file(outside.file("two"), april_later);
        RunResult r = run_tallyrook(site, "-p -q ../one");
        ASSERT_EQ(r.status, 0) << r.err;
    }

    std::string in_site(const std::string& name) const { return site + "/" + name; }
};

TEST_F(OutputFolder, PlantedLinksAreNeitherFollowedNorKept)
{
    // Links at the temporary names of earlier versions, and in the place of
    // the history, the index page and the month's page, each to a file
    // outside the folder; the history's holds a month that the run reads.
    const std::string history_line = "1 2002 7 7 7 7 1 31 7 7\n";
    const struct { const char* name; const char* victim; } links[] = {
        {"tallyrook.hist.tmp", "victim-1"}, {"tallyrook.current.tmp", "victim-2"},
        {"tallyrook.hist", "victim-3"},     {"index.html", "victim-4"},
        {"usage_200204.html", "victim-5"},
    };
    for (const auto& l : links) {
        std::string victim = outside.file(l.victim);
        write_file(victim, std::string(l.name) == "tallyrook.hist" ? history_line : "victim\n");
        unlink(in_site(l.name).c_str());
        ASSERT_EQ(symlink(victim.c_str(), in_site(l.name).c_str()), 0);
    }
    std::vector<std::string> files = dir_entries(site);

    RunResult r = run_tallyrook(site, "-p -q ../two");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const auto& l : links) {
        SCOPED_TRACE(l.name);
        std::string victim = outside.file(l.victim);
        EXPECT_EQ(read_file(victim),
                  std::string(l.name) == "tallyrook.hist" ? history_line : "victim\n");
        if (std::string(l.name).find(".tmp") != std::string::npos)
            EXPECT_EQ(link_target(in_site(l.name)), victim);  // left alone
        else
            EXPECT_TRUE(is_regular(in_site(l.name)));  // replaced by the new file
    }
    EXPECT_EQ(read_file(in_site("tallyrook.hist")), history_line + "4 2002 3 3 3 1 1 3 3 3\n");
    EXPECT_NE(read_file(in_site("index.html")).find("Summary by Month"), std::string::npos);
    EXPECT_NE(read_file(in_site("usage_200204.html")).find("c.example.com"), std::string::npos);
    EXPECT_EQ(dir_entries(site), files);
}

// A FIFO (or a directory) in the place of a file the run reads or writes
// is refused at once instead of blocking the run, and nothing else is lost.
TEST_F(OutputFolder, NonRegularFilesAreRefused)
{
    const struct {
        const char* name;  // replaced by a FIFO, then by a directory
        const char* options;
        int status;
        const char* err;  // after the line naming the file
    } cases[] = {
        // Read at start-up: the run stops before it writes anything.
        {"tallyrook.hist", "-p -q", 1, ""},
        {"tallyrook.current", "-p -q", 1, "Error: Unable to restore run data (1)\n"},
        // Written at the end: everything else is written.
        {"tallyrook.hist", "-i -p -q", 2,
         "Error: Unable to write history file tallyrook.hist\n"
         "Error: Previous run data kept, as not every output was written\n"},
        {"usage_200204.html", "-p -q", 2,
         "Error: Unable to open file usage_200204.html!\n"
         "Error: Previous run data kept, as not every output was written\n"},
        {"tallyrook.current", "-q", 0, nullptr},  // not looked at without -p
    };
    for (const auto& c : cases) {
        for (int fifo : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + " " + c.options + (fifo ? " fifo" : " directory"));
            std::string path = in_site(c.name);
            std::string saved = read_file(path);
            std::string state = read_file(in_site("tallyrook.current"));
            ASSERT_EQ(rename(path.c_str(), outside.file("saved").c_str()), 0);
            ASSERT_EQ(fifo ? mkfifo(path.c_str(), 0644) : mkdir(path.c_str(), 0755), 0);
            std::vector<std::string> files = dir_entries(site);

            RunResult r = run_tallyrook(site, std::string(c.options) + " ../two");
            EXPECT_EQ(r.status, c.status);
            if (c.err) {
                EXPECT_EQ(r.err, "Error: Not a regular file: " + std::string(c.name) + "\n" + c.err);
            }
            struct stat st;
            ASSERT_EQ(lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode));
            EXPECT_EQ(dir_entries(site), files);

            ASSERT_EQ(fifo ? unlink(path.c_str()) : rmdir(path.c_str()), 0);
            ASSERT_EQ(rename(outside.file("saved").c_str(), path.c_str()), 0);
            EXPECT_EQ(read_file(path), saved);
            if (c.status != 0) {
                EXPECT_EQ(read_file(in_site("tallyrook.current")), state);
            }
        }
    }
}

}  // namespace
