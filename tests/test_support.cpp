#include "test_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "state/history.h"

void reset_all_state()
{
    reset_settings();
    reset_core_state();
    clear_all_tables();
    clear_dnodes(&tables.dns_queue_table);
    tables.visit = nullptr;
    for (auto& r : response_table) r.count = 0;
    for (auto& c : country_table) c.hits = c.files = 0, c.bytes = 0;
    month_history = MonthHistory{};
}

TempDir::TempDir()
{
    char tmpl[] = "/tmp/tallyrook-test-XXXXXX";
    char* p = mkdtemp(tmpl);
    path = p ? p : "/tmp";
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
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
    ss << f.rdbuf();
    return ss.str();
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

RunResult run_tallyrook(const std::string& cwd, const std::string& args,
                        const std::string* stdin_text)
{
    TempDir io;
    std::string in = io.file("stdin"), out = io.file("stdout"), err = io.file("stderr");
    write_file(in, stdin_text ? *stdin_text : "");
    std::string cmd = "cd '" + cwd + "' && TZ=UTC '" TALLYROOK_BIN "' " + args + " <'" + in +
                      "' >'" + out + "' 2>'" + err + "'";
    int rc = system(cmd.c_str());
    RunResult r;
    r.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    r.out = read_file(out);
    r.err = read_file(err);
    return r;
}
