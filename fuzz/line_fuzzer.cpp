// Feeds the input as a log through the record loop, then ends the run as the
// program does (month report, index page, history) when the control bytes
// ask for it.
//
// Input: two control bytes, then the log text.
//   byte 0: log type (b % 3), MangleAgents (b / 3 % 6), GroupDomains
//           (b / 18 % 3), patterns on (b / 54 & 1)
//   byte 1: bit 0 end-of-run reports, bit 1 dumps and full lists,
//           bit 2 small Top tables, bit 3 GMT time, bit 4 charts
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/lists.h"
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

static void add_patterns()
{
    Settings& s = settings;
    append_nlist("*.hidden.example", &s.hide_site);
    append_nlist("*.gif", &s.hide_url);
    append_nlist("*search*", &s.hide_referrer);
    append_nlist("*bot*", &s.hide_agent);
    append_nlist("bob", &s.hide_user);
    append_nlist("10.*", &s.ignore_site);
    append_nlist("/private/*", &s.ignore_url);
    append_nlist("*spam*", &s.ignore_referrer);
    append_nlist("Wget*", &s.ignore_agent);
    append_nlist("mallory", &s.ignore_user);
    append_nlist("10.0.0.1", &s.include_site);
    append_nlist("/private/ok*", &s.include_url);
    append_nlist("*", &s.include_user);
    append_glist("*.example.com   Example hosts", &s.group_site);
    append_glist("/docs/*         Documentation", &s.group_url);
    append_glist("*google*        Google", &s.group_referrer);
    append_glist("Mozilla*        Mozilla", &s.group_agent);
    append_glist("a*              Users from a", &s.group_user);
    append_nlist("default.", &s.index_alias);
    append_nlist("", &s.index_alias);
}

static void end_of_run()
{
    if (!core.valid_record_seen) return;
    complete_open_day();
    if (core.total_records > core.ignored_records + core.bad_records) {
        finish_month(core.record_time);
        emit_summary_page();
        write_history();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    reset_fuzz_state();
    Settings& s = settings;
    unsigned b0 = data[0], b1 = data[1];
    s.log_type = static_cast<int>(b0 % 3);
    s.mangle_agents = static_cast<int>(b0 / 3 % 6);
    s.group_domains = static_cast<int>(b0 / 18 % 3);
    if (b0 / 54 & 1) add_patterns();
    s.host_name = copy_option_string("fuzz.example");
    apply_report_switches(b1 & 16, b1 & 2, b1 & 4, b1 & 8);
    settle_derived_settings();

    FILE* log = fmemopen(const_cast<uint8_t*>(data + 2), size - 2, "r");
    if (!log) return 0;
    log_input.log_stream = log;
    run_record_loop();
    log_input.log_stream = nullptr;
    fclose(log);

    if (b1 & 1) end_of_run();
    return 0;
}
