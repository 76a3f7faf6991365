// Shared helpers for the tests: resetting process-wide state, temporary
// directories and running the built program.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Puts settings, counters, node tables and history back to their start.
void reset_all_state();

// A fresh temporary directory, removed by the destructor. When none can be
// made the test fails and stops.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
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
