// tallyrook: start-up, the record loop and the end of the run.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "core/lists.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/process_state.h"
#include "core/record_loop.h"
#include "core/run_status.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "dns/dns_prepass.h"
#include "platform/platform.h"
#include "reports/index_page.h"
#include "reports/month_report.h"
#include "state/history.h"
#include "state/run_state.h"

static void read_automatic_config()
{
    static const char name[] = "tallyrook.conf";
    if (access(name, 0) == 0) {
        read_config_file(name);
        return;
    }
    char path[4096];
    snprintf(path, sizeof path, "%s/%s", system_config_dir, name);
    if (access(path, 0) == 0) read_config_file(path);
}

static void open_log()
{
    const char* name = settings.log_file;
    if (settings.log_is_gzip) {
        log_input.log_gz_stream = gzopen(name, "rb");
        log_input.log_gz_name = name;
        if (!log_input.log_gz_stream) {
            fprintf(stderr, "%s %s\n", msg(msg_error_cant_open_log_file), name);
            exit(1);
        }
    } else if (name) {
        log_input.log_stream = fopen(name, "r");
        if (!log_input.log_stream) {
            fprintf(stderr, "%s %s\n", msg(msg_error_cant_open_log_file), name);
            exit(1);
        }
    }
    if (settings.verbosity == 2) {
        printf("%s %s (", msg(msg_using_logfile), name ? name : "STDIN");
        if (settings.log_is_gzip) printf("gzip-");
        static const char* const type_names[] = {"clf)\n", "ftp)\n", "squid)\n"};
        int t = settings.log_type;
        fputs(type_names[t >= 0 && t <= 2 ? t : 0], stdout);
    }
}

static void close_log()
{
    if (log_input.log_gz_stream) gzclose(log_input.log_gz_stream);
    else if (log_input.log_stream) fclose(log_input.log_stream);
    log_input.log_gz_stream = nullptr;
    log_input.log_stream = nullptr;
}

// When the log ended before its real end (a read error, a truncated or
// corrupt gzip log): one line naming the log and the reason, at every
// verbosity, and the run's exit status tells it.
static void report_read_failure()
{
    const char* why = log_read_failure();
    if (!why) return;
    const char* name = settings.log_file ? settings.log_file : "STDIN";
    size_t n = strlen(name);
    if (strncmp(why, name, n) == 0 && strncmp(why + n, ": ", 2) == 0) why += n + 2;  // zlib's
    fprintf(stderr, "%s %s: %s\n", msg(msg_error_unable_to_read_log_file), name, why);
    note_input_failure();
}

static void settle_host_name()
{
    if (!settings.host_name) {
        system_facts facts;
        settings.host_name =
            copy_option_string(get_system_facts(&facts) == 0 ? facts.node_name : "localhost");
    }
    if (settings.verbosity == 2)
        printf("%s '%s'\n", msg(msg_hostname_for_reports_is), settings.host_name);
}

static void print_summary_line(uint32_t ticks)
{
    unsigned long total = core.total_records;
    printf("%lu %s ", total, msg(msg_records));
    if (core.ignored_records) {
        printf("(%lu %s", static_cast<unsigned long>(core.ignored_records), msg(msg_ignored));
        if (core.bad_records)
            printf(", %lu %s) ", static_cast<unsigned long>(core.bad_records), msg(msg_bad));
        else
            printf(") ");
    } else if (core.bad_records) {
        printf("(%lu %s) ", static_cast<unsigned long>(core.bad_records), msg(msg_bad));
    }
    double seconds = ticks / 100.0;
    printf("%s %.2f %s", msg(msg_in), seconds, msg(msg_seconds));
    long long rate = seconds == 0 ? 0 : static_cast<long long>(total / seconds);
    if (rate >= 1 && rate <= static_cast<long long>(total))
        printf(", %lld/sec\n", rate);
    else
        printf("\n");
}

int main(int argc, char** argv)
{
    // Every console line goes out when it ends, so that standard output and
    // standard error keep their order when both go to one file or pipe. (A
    // line that is still open when an error may follow is flushed where it
    // is printed.)
    setvbuf(stdout, nullptr, _IOLBF, 0);
    reset_process_state();
    core.epoch_day = day_number(1, 1, 1970);
    append_nlist("index.", &settings.index_alias);
    read_automatic_config();
    parse_options(argc, argv);
    reset_month_counters();
    derive_settings();

    if (settings.verbosity == 2) {
        system_facts facts;
        get_system_facts(&facts);
        printf("Tallyrook V%s-%s (%s %s) %s\n", version, revision, facts.system_name,
               facts.release, catalogue.language_name);
    }
    open_log();
    if (settings.output_dir && chdir(settings.output_dir) != 0) {
        fprintf(stderr, "%s %s\n", msg(msg_error_cant_change_directory_to), settings.output_dir);
        exit(1);
    }
    if (settings.dns_cache && settings.dns_children != 0) {
        if (settings.dns_children > 100) settings.dns_children = 100;
        if (settings.verbosity == 2) printf("%s (%d): ", msg(msg_dns_lookup), settings.dns_children);
        fflush(stdout);
        dns_lookup_pass();
        // The statistics pass reads the log again from its start.
        if (log_input.log_gz_stream) {
            gzrewind(log_input.log_gz_stream);
        } else if (log_input.log_stream) {
            rewind(log_input.log_stream);
        } else {
            report_read_failure();
            exit(run_exit_status());  // standard input cannot be read a second time
        }
    }
    if (settings.dns_cache) {
        if (!open_dns_cache()) {
            set_text_setting(&settings.dns_cache, nullptr);
            dns_state.dns_cache_db = nullptr;
        } else if (settings.verbosity == 2) {
            printf("%s %s\n", msg(msg_using_dns_cache_file), settings.dns_cache);
        }
    }
    if (settings.verbosity == 2)
        printf("%s %s\n", msg(msg_creating_output_in),
               settings.output_dir ? settings.output_dir : msg(msg_current_directory));
    settle_host_name();
    if (settings.ignore_hist) {
        if (settings.verbosity == 2) printf("%s\n", msg(msg_ignoring_previous_history));
    } else if (read_history() != 0) {
        exit(1);
    }
    if (settings.incremental) {
        int code = restore_run_data();
        if (code != 0) {
            fprintf(stderr, "%s (%d)\n", msg(msg_error_unable_to_restore_run_data), code);
            exit(1);
        }
    }
    if (settings.top_countries) {
        core.top_country_slots = static_cast<country_counter**>(
            calloc(static_cast<size_t>(settings.top_countries), sizeof(country_counter*)));
        if (!core.top_country_slots) {
            if (settings.verbosity >= 1)
                fprintf(stderr, "%s\n", msg(msg_no_memory_top_countries));
            settings.top_countries = 0;
        }
    }

    core_hooks.finish_month = finish_month;
    uint32_t start = clock_ticks();
    run_record_loop();
    report_read_failure();
    close_log();

    if (!core.valid_record_seen) {
        if (settings.verbosity >= 1) printf("%s\n", msg(msg_no_valid_records_found));
        exit(run_status.input_failed ? run_exit_status() : 1);
    }
    complete_open_day();

    if (core.total_records > core.ignored_records + core.bad_records) {
        // The state is written first, as it stands before the open visits are
        // closed, but replaces the previous one only once every output of the
        // run (the month pages written at month changes included) has been
        // written; otherwise the previous state stays for the same run again.
        int state_saved = 0;
        if (settings.incremental) {
            state_saved = save_run_data() == 0;
            if (!state_saved && settings.verbosity >= 1)
                fprintf(stderr, "%s\n", msg(msg_error_unable_to_save_current_run_data));
        }
        finish_month(core.record_time);
        emit_summary_page();
        write_history();
        if (state_saved && run_status.output_failed) {
            abandon_run_data();
            if (settings.verbosity >= 1)
                fprintf(stderr, "%s\n", msg(msg_error_previous_run_data_kept));
        } else if (state_saved && commit_run_data() != 0) {
            if (settings.verbosity >= 1)
                fprintf(stderr, "%s\n", msg(msg_error_unable_to_save_current_run_data));
        }
    }
    uint32_t ticks = clock_ticks() - start;
    if (settings.time_me || settings.verbosity == 2) print_summary_line(ticks);
    if (dns_state.dns_cache_db) close_dns_cache();
    fflush(stdout);
    return run_exit_status();
}
