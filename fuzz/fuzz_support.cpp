/*
 * Prepares the common ground on which the harnesses run. The scratch directory is entered once per
 * process, while the state reset goes before each input, since the settings, core counters and log
 * reader are globals that would otherwise carry over. Derived settings belong after any
 * configuration has been read, and the report switches simply overwrite fields of those same
 * settings.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "core/lists.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/pipeline.h"
#include "core/process_state.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"
#include "state/history.h"

void enter_scratch_directory()
{
    static bool done = false;
    if (done) return;
    done = true;
    setenv("TZ", "UTC", 1);
    tzset();
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array.
    char tmpl[] = "/tmp/tallyrook-fuzz-XXXXXX";
    const char* dir = mkdtemp(tmpl);
    if (!dir || chdir(dir) != 0) {
        fprintf(stderr, "cannot make a scratch directory\n");
        abort();
    }
}

void reset_fuzz_state()
{
    reset_process_state();
    core_hooks.finish_month = finish_month;
    pipeline_settings.threads = 1;  // one process, one thread: what the fuzzer can follow
    pipeline_settings.block_lines = 16;  // small blocks: lines fall on block boundaries
    log_input.log_stream = nullptr;
    log_input.log_gz_stream = nullptr;
    reset_log_reader();
    apply_fuzz_verbosity();
}

void settle_derived_settings()
{
    Settings& s = settings;
    core.epoch_day = day_number(1, 1, 1970);
    append_nlist("index.", &s.index_alias);
    derive_settings();

    // Static because core keeps the pointer after this function returns; cleared on each call
    // because the previous input's entries would still be there.
    static country_counter* slots[country_count];
    memset(slots, 0, sizeof slots);
    core.top_country_slots = slots;
    if (s.top_countries < 0) s.top_countries = 0;
    reset_month_counters();
}

void apply_fuzz_verbosity()
{
    if (getenv("TALLYROOK_FUZZ_VERBOSE")) {
        settings.verbosity = 2;
        settings.debug = 1;
    } else {
        settings.verbosity = 0;
        settings.debug = 0;
    }
}

void apply_report_switches(bool charts, bool lists, bool small_tables, bool gmt_time)
{
    Settings& s = settings;
    // Charts can only be turned off here: true leaves the graph settings as they are. The other
    // three switches act only when true.
    if (!charts) s.daily_graph = s.hourly_graph = s.country_graph = 0;
    if (lists) {
        s.dump_header = s.dump_sites = s.dump_urls = s.dump_referrers = 1;
        s.dump_agents = s.dump_users = s.dump_search_str = 1;
        s.all_sites = s.all_urls = s.all_referrers = s.all_agents = 1;
        s.all_search_str = s.all_users = 1;
    }
    if (small_tables) {
        s.top_sites = s.top_urls = s.top_referrers = s.top_agents = 2;
        s.top_countries = s.top_entry = s.top_exit = s.top_search = s.top_users = 1;
        s.top_k_sites = s.top_k_urls = 1;
    }
    if (gmt_time) s.gmt_time = 1;
}

std::string write_scratch_file(const char* name, const uint8_t* data, size_t size)
{
    FILE* f = fopen(name, "wb");
    if (!f) abort();
    // An empty input leaves an empty file; a short write aborts, so the reader never gets a cut
    // input.
    if (size && fwrite(data, 1, size, f) != size) abort();
    fclose(f);
    return name;
}
