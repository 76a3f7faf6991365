// Reads the input as a configuration file. With TALLYROOK_FUZZ_CONFIG_RUN
// set, a short log of two months then runs under the settings read, up to
// the end-of-run reports, so that odd values (negative Top counts, huge
// GroupDomains, odd extensions) reach the code that uses them.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "fuzz_support.h"
#include "reports/index_page.h"
#include "reports/month_report.h"
#include "state/history.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enter_scratch_directory();
    return 0;
}

// One log for each log type from 0 to 2, in index order: combined, file transfer and Squid. Each
// has records in October and November 2001, so that a run can cross a month boundary.
static const char* const logs[3] = {
    "10.0.0.1 - bob [10/Oct/2001:13:55:36 -0700] \"GET /a.html HTTP/1.0\" 200 2326 "
    "\"http://www.google.com/search?q=a+b\" \"Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1)\"\n"
    "h.example.com - - [10/Oct/2001:14:55:36 -0700] \"GET /docs/ HTTP/1.0\" 304 - \"-\" \"Opera/9.80 (X11)\"\n"
    "h.example.com - - [01/Nov/2001:00:00:01 -0700] \"GET /b.gif HTTP/1.0\" 404 10 \"-\" \"Wget/1.0\"\n",
    "Wed Oct 10 13:55:36 2001 1 host.example.com 2326 /pub/a.txt b _ o r user ftp 0 * c\n"
    "Thu Nov  1 00:00:01 2001 9 10.0.0.2 - /in/b.zip b _ i a bob ftp 0 * i\n",
    "1002722136.123 5 10.0.0.1 TCP_MISS/200 2326 GET http://example.com/a.html - DIRECT/1.2.3.4 text/html\n"
    "1004572801 150 h.example.com TCP_DENIED/403 0 CONNECT x.example:443 bob NONE/- -\n",
};

// Names the run writes to stay inside the scratch directory.
static void confine_outputs()
{
    Settings& s = settings;
    // The old string is freed before its pointer is replaced, as the settings own their texts.
    free(s.history_name);
    s.history_name = copy_option_string("fuzz.hist");
    free(s.dump_path);
    s.dump_path = nullptr;
    free(s.dns_cache);
    s.dns_cache = nullptr;
    // A slash would turn a file name into a path that may leave the directory; other odd
    // extensions are kept for the run.
    if (strchr(s.html_extension, '/')) {
        free(s.html_extension);
        s.html_extension = copy_option_string("html");
    }
    if (strchr(s.dump_extension, '/')) {
        free(s.dump_extension);
        s.dump_extension = copy_option_string("tab");
    }
    if (!s.host_name) s.host_name = copy_option_string("fuzz.example");
    s.daily_graph = s.hourly_graph = s.country_graph = 0;
    s.incremental = 0;
}

static void run_log()
{
    // Keeps the index inside logs when the configuration gives a type outside 0 to 2.
    int type = settings.log_type >= 0 && settings.log_type <= 2 ? settings.log_type : 0;
    settle_derived_settings();
    read_history();
    const char* text = logs[type];
    FILE* log = fmemopen(const_cast<char*>(text), strlen(text), "r");
    if (!log) return;
    log_input.log_stream = log;
    run_record_loop();
    // Cleared before closing so that no stale pointer to the stream stays behind.
    log_input.log_stream = nullptr;
    fclose(log);
    if (!core.valid_record_seen) return;
    complete_open_day();
    // True only when at least one record was neither ignored nor bad: 3 records with 1 ignored and
    // 2 bad compare 3 > 3, and no report is written.
    if (core.total_records > core.ignored_records + core.bad_records) {
        finish_month(core.record_time);
        emit_summary_page();
        write_history();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reset_fuzz_state();
    std::string name = write_scratch_file("fuzz.conf", data, size);
    read_config_file(name.c_str());
    if (getenv("TALLYROOK_FUZZ_CONFIG_RUN")) {
        // Both calls must follow the reading of the file, which may have set the output names and
        // the verbosity; made earlier, their values could be overwritten.
        confine_outputs();
        apply_fuzz_verbosity();
        run_log();
    }
    return 0;
}
