// Shared set-up for the report writer tests: nodes built in the test, the
// sort arrays pointed at them, and a temporary output directory that is the
// current directory while the test runs.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"
#include "test_support.h"

// The attribute makes GCC and Clang check the arguments against the format; 1 and 2 are the
// positions of the format and of the first value.
__attribute__((format(printf, 1, 2))) inline std::string fmt(const char* format, ...)
{
    // vsnprintf cuts longer results to 4095 characters and still terminates them.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return buffer;
}

class ReportTest : public ScratchDirTest {
protected:
    int case_number = 0;
    // A deque does not move its elements on push_back, so the pointers that text() hands out stay
    // valid while more strings are added, even for short strings stored inside the string object.
    std::deque<std::string> texts;
    std::deque<hnode> sites;
    std::deque<unode> urls;
    std::deque<rnode> refs;
    std::deque<anode> agents;
    std::deque<snode> phrases;
    std::deque<inode> users;
    // These vectors are the sort arrays themselves: they hold pointers into the deques above, in
    // the order the nodes were added.
    std::vector<hnode*> h;
    std::vector<unode*> u;
    std::vector<rnode*> r;
    std::vector<anode*> a;
    std::vector<snode*> s;
    std::vector<inode*> i;

    void SetUp() override { start_case(); }

    void TearDown() override
    {
        // The stream is null when page() has already closed it. Resetting report then drops its
        // pointers into vectors that are about to be destroyed.
        if (report.page_file) fclose(report.page_file);
        report = ReportState{};
    }

    // Starts a case in a fresh directory with fresh state and no nodes; the
    // table-driven tests call it once per case.
    void start_case()
    {
        // Has to come before report is overwritten, or the open stream of the previous case would
        // be lost.
        if (report.page_file) fclose(report.page_file);
        reset_process_state();
        report = ReportState{};
        sites.clear(), urls.clear(), refs.clear(), agents.clear(), phrases.clear(), users.clear();
        h.clear(), u.clear(), r.clear(), a.clear(), s.clear(), i.clear();
        std::string case_dir = dir.file("case" + std::to_string(case_number++));
        ASSERT_EQ(mkdir(case_dir.c_str(), 0755), 0);
        // The page is opened by a relative name further down, so changing directory first puts it
        // in this case's own directory.
        ASSERT_EQ(chdir(case_dir.c_str()), 0);
        core.log_year = 2002;
        core.log_month = 1;
        set_text(&settings.host_name, "www.example.com");
        report.page_file = fopen("page.html", "w");
        ASSERT_NE(report.page_file, nullptr);
    }

    // Replaces a text setting the way the configuration reader does.
    static void set_text(char** setting, const char* value)
    {
        // The old value is freed here, so a setting passed in must hold null or heap memory, never
        // a literal.
        free(*setting);
        *setting = value ? copy_option_string(value) : nullptr;
    }

    // Closes the page stream and returns what was written to it.
    std::string page()
    {
        // Closing flushes the buffered text before the file is read, and the null keeps TearDown
        // and start_case from closing the stream again. A case can call this once.
        fclose(report.page_file);
        report.page_file = nullptr;
        return read_file("page.html");
    }

    char* text(const std::string& t)
    {
        texts.push_back(t);
        return texts.back().data();
    }

    void site(const char* t, int kind, uint32_t hits, uint32_t files, double bytes, uint32_t visits)
    {
        hnode n{};
        n.string = text(t), n.kind = kind, n.hits = hits, n.files = files, n.bytes = bytes;
        n.visits = visits;
        sites.push_back(n);
        h.push_back(&sites.back());
        // Set again after each push_back, since a growing vector may move its storage. array_count
        // is one field for all kinds, so after mixed calls it holds the count of the kind added
        // last.
        report.h_array = h.data(), report.array_count = (uint32_t)h.size();
    }
    void user(const char* t, int kind, uint32_t hits, uint32_t files, double bytes, uint32_t visits)
    {
        inode n{};
        n.string = text(t), n.kind = kind, n.hits = hits, n.files = files, n.bytes = bytes;
        n.visits = visits;
        users.push_back(n);
        i.push_back(&users.back());
        report.i_array = i.data(), report.array_count = (uint32_t)i.size();
    }
    void url(const char* t, int kind, uint32_t hits, double bytes, uint32_t entries = 0,
             uint32_t exits = 0)
    {
        unode n{};
        n.string = text(t), n.kind = kind, n.hits = hits, n.bytes = bytes;
        n.entries = entries, n.exits = exits;
        urls.push_back(n);
        u.push_back(&urls.back());
        // Shares array_count with the other builders, so a test adds its URLs last when it wants
        // their count in place.
        report.u_array = u.data(), report.array_count = (uint32_t)u.size();
    }
    void ref(const char* t, int kind, uint32_t hits)
    {
        rnode n{};
        n.string = text(t), n.kind = kind, n.hits = hits;
        refs.push_back(n);
        r.push_back(&refs.back());
        report.r_array = r.data(), report.array_count = (uint32_t)r.size();
    }
    void agent(const char* t, int kind, uint32_t hits)
    {
        anode n{};
        n.string = text(t), n.kind = kind, n.hits = hits;
        agents.push_back(n);
        a.push_back(&agents.back());
        report.a_array = a.data(), report.array_count = (uint32_t)a.size();
    }
    void phrase(const char* t, uint32_t hits)
    {
        snode n{};
        n.string = text(t), n.hits = hits;
        phrases.push_back(n);
        s.push_back(&phrases.back());
        report.s_array = s.data(), report.array_count = (uint32_t)s.size();
    }
};

inline bool contains(const std::string& haystack, const std::string& needle)
{
    return haystack.find(needle) != std::string::npos;
}

inline int occurrences(const std::string& haystack, const std::string& needle)
{
    // The search resumes one character after a match, so overlapping matches count: aa occurs
    // twice in aaa.
    int n = 0;
    for (size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        n++;
    return n;
}
