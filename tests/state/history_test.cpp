/*
 * Checks that the twelve-slot month_history table survives being written as text, one line per
 * month, and read back, and that a save which cannot finish leaves the old file as it was. The
 * tests fill the table with store() or from a hand-written file, run the history functions, then
 * compare file text, console text, return values or table slots. The table and the settings are
 * globals, so the fixture resets the process and points the history name into a fresh temporary
 * directory before each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include "core/settings.h"
#include "state/history.h"
#include "state/history_fixture.h"
#include "test_support.h"

namespace {

// Finds the slot by the same month - 1 rule as store(). EXPECT rather than ASSERT lets one run
// show every field that differs; kbytes is a double, so it is compared with a small rounding
// tolerance.
void expect_slot(const Month& m)
{
    int i = m.month - 1;
    EXPECT_EQ(month_history.month[i], m.month);
    EXPECT_EQ(month_history.year[i], m.year);
    EXPECT_EQ(month_history.hits[i], m.hits);
    EXPECT_EQ(month_history.files[i], m.files);
    EXPECT_EQ(month_history.sites[i], m.sites);
    EXPECT_DOUBLE_EQ(month_history.kbytes[i], m.kbytes);
    EXPECT_EQ(month_history.first_day[i], m.first_day);
    EXPECT_EQ(month_history.last_day[i], m.last_day);
    EXPECT_EQ(month_history.pages[i], m.pages);
    EXPECT_EQ(month_history.visits[i], m.visits);
}

class HistoryFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string name;

    void SetUp() override
    {
        reset_process_state();
        name = dir.file("tallyrook.hist");
        set_text_setting(&settings.history_name, name.data());
    }
};

TEST_F(HistoryFile, LinesGoJanuaryFirstWhateverTheYears)
{
    store({11, 2001, 500, 400, 30, 1234.4, 1, 30, 200, 90});
    store({12, 2001, 600, 500, 31, 2000.6, 1, 31, 210, 91});
    store({1, 2002, 700, 600, 32, 0.2, 1, 31, 220, 92});
    // Both counts are above 2147483647, so they would come out negative if printed as signed
    // 32-bit numbers. 99.5001 lies just past the half and must round up to 100.
    store({2, 2002, 4000000000u, 3999999999u, 33, 99.5001, 2, 27, 230, 93});
    settings.verbosity = 1;
    write_history();
    EXPECT_EQ(read_file(name),
              "1 2002 700 600 32 0 1 31 220 92\n"
              "2 2002 4000000000 3999999999 33 100 2 27 230 93\n"
              "11 2001 500 400 30 1234 1 30 200 90\n"
              "12 2001 600 500 31 2001 1 31 210 91\n");
    EXPECT_FALSE(file_exists(name + ".tmp"));
}

// The hit count decides whether a slot is written, not its month number: March has a month and
// days but 0 hits and is dropped, while April with 10 hits and 0 files is kept.
TEST_F(HistoryFile, MonthWithoutHitsIsNotWritten)
{
    store({3, 2001, 0, 0, 0, 0, 1, 31, 0, 0});
    store({4, 2001, 10, 0, 1, 0.4, 5, 5, 0, 0});
    write_history();
    EXPECT_EQ(read_file(name), "4 2001 10 0 1 0 5 5 0 0\n");
}

TEST_F(HistoryFile, SavingMessageAtVerbosityTwoOnly)
{
    store({4, 2001, 10, 0, 1, 0, 5, 5, 0, 0});
    struct { int verbosity; const char* out; } cases[] = {
        {2, "Saving history information...\n"}, {1, ""}, {0, ""}};
    for (auto& c : cases) {
        settings.verbosity = c.verbosity;
        testing::internal::CaptureStdout();
        write_history();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.verbosity;
    }
}

// The fraction of kbytes is lost in the file, so 1234.4 is expected back as 1234.0; the other
// fields return unchanged.
TEST_F(HistoryFile, WrittenHistoryReadsBackWithWholeKbytes)
{
    store({1, 2002, 700, 600, 32, 1234.4, 1, 31, 220, 92});
    store({7, 1999, 1, 1, 1, 0.0, 31, 31, 1, 1});
    write_history();
    // Emptying the table first proves that the values checked below come from the file and not
    // from the store() calls.
    month_history = MonthHistory{};
    read_history();
    expect_slot({1, 2002, 700, 600, 32, 1234.0, 1, 31, 220, 92});
    expect_slot({7, 1999, 1, 1, 1, 0.0, 31, 31, 1, 1});
    // Entry 1 is February, which has no line in the file and so stays empty.
    EXPECT_EQ(month_history.month[1], 0);
}

// A line may stop after the last day; pages and visits are then 0, as for April here. Reading
// keeps a fraction such as 65.25, although writing would round it.
TEST_F(HistoryFile, ReadingLoadsTenAndEightFieldLines)
{
    write_file(name,
               "3 2001 100 90 10 55 1 31 40 20\n"
               "4 2001 200 190 20 65.25 2 30\n");
    read_history();
    expect_slot({3, 2001, 100, 90, 10, 55, 1, 31, 40, 20});
    expect_slot({4, 2001, 200, 190, 20, 65.25, 2, 30, 0, 0});
}

// Both lines name month 5 and so share entry 4, where the second overwrites the first. In the last
// case only year and hits are given, so 2001 and 10 replace the old values while files 2 through
// visits 8 stay.
TEST_F(HistoryFile, LaterLineForTheSameMonthWins)
{
    struct { const char* lines; Month expected; } cases[] = {
        {"5 2000 1 2 3 4 5 6 7 8\n5 2001 10 20 30 40 1 31 70 80\n",
         {5, 2001, 10, 20, 30, 40, 1, 31, 70, 80}},
        // Eight fields clear the pages and visits of the earlier line.
        {"5 2000 1 2 3 4 5 6 7 8\n5 2001 10 20 30 40 1 31\n",
         {5, 2001, 10, 20, 30, 40, 1, 31, 0, 0}},
        // A short line replaces only the fields it has.
        {"5 2000 1 2 3 4 5 6 7 8\n5 2001 10\n", {5, 2001, 10, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (auto& c : cases) {
        write_file(name, c.lines);
        read_history();
        expect_slot(c.expected);
    }
}

// The month shown in the message is what could be read of the first field: 0 for a blank line or a
// word, and the largest int, 2147483647, for 4294967299. That number is 2^32 + 3, so cutting it to
// 32 bits would have passed it off as March. 4294967297 and 4294967327 test the year and last day
// in the same way, as they would wrap to 1 and 31.
TEST_F(HistoryFile, InvalidMonthLinesAreReportedAndSkipped)
{
    struct { const char* line; const char* err; } cases[] = {
        {"13 2001 100 90 10 55 1 31 40 20\n", "Error: Ignoring invalid history record (mth=13)\n"},
        {"0 2001 100 90 10 55 1 31 40 20\n", "Error: Ignoring invalid history record (mth=0)\n"},
        {"\n", "Error: Ignoring invalid history record (mth=0)\n"},
        {"month 3\n", "Error: Ignoring invalid history record (mth=0)\n"},
        {"-2 2001 1 1 1 1 1 1 1 1\n", "Error: Ignoring invalid history record (mth=-2)\n"},
        // Numbers that are not finite or do not fit their field spoil the
        // whole record, whatever its month.
        {"3 2001 100 90 10 nan 1 31 40 20\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 2001 100 90 10 inf 1 31 40 20\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 2001 18446744073709551616 90 10 55 1 31 40 20\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 2001 4294967296 90 10 55 1 31 40 20\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 2001 100 -1 10 55 1 31 40 20\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 2001 100 90 10 55 1 31 40 4294967296\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 4294967297 100 90 10 55 1 31 40 20\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"3 2001 100 90 10 55 1 4294967327\n", "Error: Ignoring invalid history record (mth=3)\n"},
        {"4294967299 2001 1 1 1 1 1 1 1 1\n", "Error: Ignoring invalid history record (mth=2147483647)\n"},
    };
    for (auto& c : cases) {
        // A good June line follows each bad one, which shows that reading goes on after a rejected
        // record.
        write_file(name, std::string(c.line) + "6 2001 1 2 3 4 5 6 7 8\n");
        settings.verbosity = 1;
        testing::internal::CaptureStderr();
        read_history();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err) << c.line;
        expect_slot({6, 2001, 1, 2, 3, 4, 5, 6, 7, 8});
        for (int i = 0; i < 12; i++) {
            // Entry 5 is June, the one slot that should be filled.
            if (i == 5) continue;
            EXPECT_EQ(month_history.month[i], 0) << c.line;
        }

        // The same file is read again at verbosity 0, where the record is still bad but nothing is
        // printed.
        settings.verbosity = 0;
        testing::internal::CaptureStderr();
        read_history();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.line;
    }
}

TEST_F(HistoryFile, ReadingMessagesAndMissingFile)
{
    // A February slot is filled beforehand so that the test can see read_history() clear the table
    // even when there is no file to load.
    store({2, 1998, 5, 5, 5, 5, 1, 2, 5, 5});
    settings.verbosity = 2;
    testing::internal::CaptureStdout();
    read_history();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "History file not found...\n");
    EXPECT_EQ(month_history.month[1], 0);  // cleared although nothing was read
    EXPECT_EQ(month_history.hits[1], 0u);

    write_file(name, "2 2001 1 1 1 1 1 1 1 1\n");
    testing::internal::CaptureStdout();
    read_history();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Reading history file... " + name + "\n");

    settings.verbosity = 1;
    testing::internal::CaptureStdout();
    read_history();
    // With the file gone, the second read takes the not-found path, which must be as silent at
    // verbosity 1 as a successful read.
    remove(name.c_str());
    read_history();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(HistoryFile, UnwritableHistoryKeepsTheOldFile)
{
    const std::string old_contents = "1 2000 5 5 5 5 1 31 5 5\n";
    store({1, 2001, 700, 600, 32, 1234.4, 1, 31, 220, 92});
    std::string expected_err = "Error: Unable to write history file " + name + "\n";
    write_file(name, old_contents);

    // No file can be opened for the new history beside the old one.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit none = saved;
    // Only the soft limit drops to 0, so it can be raised again afterwards. Descriptors that are
    // already open keep working, which is how the error line still reaches the capture.
    none.rlim_cur = 0;
    for (int verbosity : {1, 0}) {
        settings.verbosity = verbosity;
        // The capture opens a file of its own, so it has to start before the limit is lowered, and
        // it can be read back only after the limit is restored.
        testing::internal::CaptureStderr();
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
        int result = write_history();
        setrlimit(RLIMIT_NOFILE, &saved);
        // Verbosity 0 silences the message but not the failure: the result is 1 in both rounds.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), verbosity ? expected_err : "");
        EXPECT_EQ(result, 1);
        EXPECT_EQ(read_file(name), old_contents);
        EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"tallyrook.hist"});
    }
}

// Something other than a regular file under the history name is refused with two messages, the
// cause and then the failed save. The directory must still be there afterwards, with no temporary
// file beside it.
TEST_F(HistoryFile, HistoryNameOfADirectoryIsLeftAlone)
{
    store({1, 2001, 700, 600, 32, 1234.4, 1, 31, 220, 92});
    ASSERT_EQ(mkdir(name.c_str(), 0755), 0);
    settings.verbosity = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(write_history(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Not a regular file: " + name + "\n"
              "Error: Unable to write history file " + name + "\n");
    struct stat st;
    ASSERT_EQ(stat(name.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"tallyrook.hist"});
}

TEST_F(HistoryFile, FailureWhileWritingKeepsTheOldFile)
{
    const std::string old_contents = "1 2000 5 5 5 5 1 31 5 5\n";
    write_file(name, old_contents);
    // Each month gets a nonzero hit count, since a month without hits would write no line and make
    // the file shorter.
    for (int m = 1; m <= 12; m++) store({m, 2001, 1000u + m, 900, 80, 5000.0, 1, 28, 300, 100});

    // The file-size limit stops the new file partway through its lines (about
    // 420 bytes) but leaves room for the captured error line.
    settings.verbosity = 1;
    // Declared outside the lambda so that the text outlives it and is compared once the size limit
    // no longer applies.
    std::string err;
    with_file_size_limit(200, [&] {
        testing::internal::CaptureStderr();
        write_history();
        err = testing::internal::GetCapturedStderr();
    });

    EXPECT_EQ(err, "Error: Unable to write file " + name + " (File too large)\n"
                   "Error: Unable to write history file " + name + "\n");
    EXPECT_EQ(read_file(name), old_contents);
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"tallyrook.hist"});
}

TEST_F(HistoryFile, LineWriterReportsAFailedWrite)
{
    store({1, 2001, 700, 600, 32, 1234.4, 1, 31, 220, 92});
    FILE* full = fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    // Writes to /dev/full fail for lack of space. Without a buffer the error appears at the write
    // itself; with one, these few bytes could wait until fclose(), after the result was given.
    setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(write_history_lines(full), 1);
    fclose(full);

    FILE* ok = tmpfile();
    EXPECT_EQ(write_history_lines(ok), 0);
    fclose(ok);
}

}  // namespace
