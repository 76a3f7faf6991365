/*
 * Takes an output file from open through writes on its stream to commit or abandon, then checks
 * what is left on disk and what was reported. Each test starts from its own directory and a reset
 * process state, because the exit status and settings are shared by the whole process. Input files
 * are covered too, where a null result may or may not come with a message.
 */
#include "core/output_file.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "core/run_status.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

struct OutputFile : ::testing::Test {
    TempDir dir;
    std::string name;

    void SetUp() override
    {
        reset_process_state();
        settings.verbosity = 1;
        name = dir.file("page.html");
    }

    // A failed stat gives 0, which matches none of the expected modes, so a missing file fails the
    // check.
    mode_t mode_of(const std::string& path)
    {
        struct stat st;
        return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
};

TEST_F(OutputFile, NewFileTakesTheUmaskAndAReplacedOneKeepsItsMode)
{
    // A new file gets 0666 & ~027 = 0640. The mask belongs to the whole process, so it is put back
    // below.
    mode_t old_mask = umask(027);
    output_file f;
    ASSERT_EQ(open_output_file(&f, name.c_str(), 0), 0);
    fputs("one\n", f.stream);
    EXPECT_EQ(commit_output_file(&f), 0);
    EXPECT_EQ(mode_of(name), 0640u);

    // The mask 027 would remove the last 4 of 0604, so finding it after the commit shows that the
    // mode came from the old file.
    ASSERT_EQ(chmod(name.c_str(), 0604), 0);
    ASSERT_EQ(open_output_file(&f, name.c_str(), 1), 0);
    fputs("two\n", f.stream);
    EXPECT_EQ(commit_output_file(&f), 0);
    umask(old_mask);
    EXPECT_EQ(read_file(name), "two\n");
    EXPECT_EQ(mode_of(name), 0604u);
    EXPECT_EQ(run_exit_status(), 0);
}

TEST_F(OutputFile, UnfinishedOrFailedFilesLeaveThePreviousOne)
{
    write_file(name, "previous\n");
    // Abandoned: nothing is said or noted.
    output_file f;
    ASSERT_EQ(open_output_file(&f, name.c_str(), 0), 0);
    fputs("new\n", f.stream);
    testing::internal::CaptureStderr();
    abandon_output_file(&f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(run_exit_status(), 0);
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"page.html"});

    // A write that the writer found to fail: reported and noted.
    ASSERT_EQ(open_output_file(&f, name.c_str(), 0), 0);
    fputs("new\n", f.stream);
    // Set by hand, as the stream itself has met no error: the flag alone must make the commit
    // fail.
    f.failed = 1;
    testing::internal::CaptureStderr();
    EXPECT_EQ(commit_output_file(&f), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Unable to write file " + name + " (Input/output error)\n");
    EXPECT_EQ(run_exit_status(), 2);
    EXPECT_EQ(read_file(name), "previous\n");
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"page.html"});
}

TEST_F(OutputFile, InputThatIsNotARegularFileIsRefused)
{
    // Starts at 1 so that the 0 expected below must have been written by the call.
    int refused = 1;
    EXPECT_EQ(open_input_file(dir.file("none").c_str(), &refused), nullptr);
    EXPECT_EQ(refused, 0);  // missing: no message

    testing::internal::CaptureStderr();
    EXPECT_EQ(open_input_file(dir.path.c_str(), &refused), nullptr);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Not a regular file: " + dir.path + "\n");

    write_file(name, "text\n");
    FILE* in = open_input_file(name.c_str(), &refused);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(refused, 0);
    char line[16];
    ASSERT_NE(fgets(line, sizeof line, in), nullptr);
    EXPECT_STREQ(line, "text\n");
    fclose(in);
}

}  // namespace
