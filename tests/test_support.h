// Shared helpers for the tests: resetting process-wide state, temporary
// directories and running the built program.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/process_state.h"

// A fresh temporary directory, removed by the destructor. When none can be
// made the test fails and stops.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// Makes `path` the current directory while the object lives; at its end
// the directory that was current before is current again. A failed change
// fails the test (and, on the way in, stops it).
struct CurrentDir {
    std::string previous;
    explicit CurrentDir(const std::string& path);
    ~CurrentDir();
    CurrentDir(const CurrentDir&) = delete;
    CurrentDir& operator=(const CurrentDir&) = delete;
};

// A test run with the process-wide state reset, in a fresh temporary
// directory that is the current one until the test ends.
struct ScratchDirTest : ::testing::Test {
    TempDir dir;
    CurrentDir current{dir.path};
    void SetUp() override { reset_process_state(); }
};

void write_file(const std::string& path, const std::string& contents);
std::string read_file(const std::string& path);
bool file_exists(const std::string& path);
// Runs `body` with the files that this process and the programs it starts
// write limited to `bytes`: a write beyond fails (EFBIG) instead of raising
// SIGXFSZ.
void with_file_size_limit(unsigned long bytes, const std::function<void()>& body);

// The names in a directory, sorted.
std::vector<std::string> dir_entries(const std::string& path);

struct RunResult {
    int status;
    std::string out;
    std::string err;
};

// Runs the built program with the arguments (a shell-quoted string) in the
// directory `cwd`, with `stdin_text` on standard input when given. With
// `one_stream` both streams go into one file, `out`, as `> file 2>&1` does.
// A run still going after two minutes is stopped (status 124).
RunResult run_tallyrook(const std::string& cwd, const std::string& args,
                        const std::string* stdin_text = nullptr, bool one_stream = false);
// The same for another program, such as one of the language builds.
RunResult run_program(const std::string& program, const std::string& cwd, const std::string& args,
                      const std::string* stdin_text = nullptr, bool one_stream = false);
