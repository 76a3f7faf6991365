/*
 * Gives tests scratch directories, small file helpers and a way to run a program through the
 * shell. The directory guards do their work in constructors and undo it in destructors, reporting
 * trouble as a test failure. Running a program builds on the other helpers: its streams pass
 * through files in a temporary directory of their own, read back into strings before that
 * directory goes.
 */
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/run_status.h"
#include "core/settings.h"
#include "state/history.h"

TempDir::TempDir()
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char tmpl[] = "/tmp/tallyrook-test-XXXXXX";
    char* p = mkdtemp(tmpl);
    if (!p) {
        // No folder of its own: the test stops here rather than write into
        // (and at its end remove) a shared one.
        std::string why = std::string("mkdtemp failed: ") + strerror(errno);
        ADD_FAILURE() << why;
        throw std::runtime_error(why);
    }
    path = p;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // A directory without owner permissions could not be listed or emptied, so they are added back
    // first. The error_code forms report errors without throwing from the destructor.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
}

CurrentDir::CurrentDir(const std::string& path)
{
    std::error_code ec;
    previous = std::filesystem::current_path(ec).string();
    std::string why;
    if (ec)
        why = "cannot tell the current directory: " + ec.message();
    else if (chdir(path.c_str()) != 0)
        why = "cannot enter " + path + ": " + strerror(errno);
    if (!why.empty()) {
        ADD_FAILURE() << why;
        // Throwing here means the destructor does not run, so no return is attempted.
        throw std::runtime_error(why);
    }
}

CurrentDir::~CurrentDir()
{
    if (chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous;
}

void write_file(const std::string& path, const std::string& contents)
{
    std::ofstream f(path, std::ios::binary);
    f << contents;
}

std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    // A file that cannot be opened reads as an empty string.
    ss << f.rdbuf();
    return ss.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

void with_file_size_limit(unsigned long bytes, const std::function<void()>& body)
{
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit drops; the hard limit stays, so the old value can be set again
    // afterwards.
    small.rlim_cur = bytes;
    void (*saved_handler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    body();
    // The limit goes back before the handler, so SIGXFSZ stays ignored while the small limit
    // holds.
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, saved_handler);
}

std::vector<std::string> dir_entries(const std::string& path)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

RunResult run_tallyrook(const std::string& cwd, const std::string& args,
                        const std::string* stdin_text, bool one_stream)
{
    return run_program(TALLYROOK_BIN, cwd, args, stdin_text, one_stream);
}

RunResult run_program(const std::string& program, const std::string& cwd, const std::string& args,
                      const std::string* stdin_text, bool one_stream)
{
    TempDir io;
    std::string in = io.file("stdin"), out = io.file("stdout"), err = io.file("stderr");
    write_file(in, stdin_text ? *stdin_text : "");
    // Bounded in time, so that a run that blocks fails its test (status 124).
    std::string cmd = "cd '" + cwd + "' && TZ=UTC timeout 120 '" + program + "' " + args + " <'" +
                      in + "' >'" + out + "' " + (one_stream ? "2>&1" : "2>'" + err + "'");
    int rc = system(cmd.c_str());
    RunResult r;
    // Exit code 3 gives 3; if system itself fails, rc is -1 and so is the status.
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = read_file(out);
    // With one_stream this file was never created, so err is empty.
    r.err = read_file(err);
    return r;
}
