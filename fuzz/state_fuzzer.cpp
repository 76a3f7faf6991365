// Restores the input as an incremental state file, then, when the file was
// taken, ends the run on the restored month as the program does: the state
// is saved again, the open visits are closed and the month's page, the index
// page and the history are written.
//
// Input: one control byte, then the state file.
//   bit 0 charts, bit 1 dumps and full lists, bit 2 small Top tables,
//   bit 3 GMT time, bit 4 a log line of a later month after the restore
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
#include "state/run_state.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enter_scratch_directory();
    return 0;
}

// A record after any restored time, in another month: the restored month is
// closed without a page and the new one is counted.
static void read_later_record()
{
    static char line[] =
        "10.0.0.1 - bob [01/Jan/2099:00:00:01 +0000] \"GET /a.html HTTP/1.0\" 200 10 \"-\" \"x\"\n";
    FILE* log = fmemopen(line, strlen(line), "r");
    if (!log) return;
    log_input.log_stream = log;
    run_record_loop();
    log_input.log_stream = nullptr;
    fclose(log);
}

static void end_of_run()
{
    complete_open_day();
    save_run_data();
    finish_month(core.record_time);
    emit_summary_page();
    write_history();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    reset_fuzz_state();
    unsigned control = data[0];
    set_text_setting(&settings.host_name, "fuzz.example");
    settings.incremental = 1;
    apply_report_switches(control & 1, control & 2, control & 4, control & 8);
    settle_derived_settings();
    write_scratch_file(settings.incremental_name, data + 1, size - 1);
    if (restore_run_data() != 0) return 0;
    if (control & 16) read_later_record();
    end_of_run();
    return 0;
}
