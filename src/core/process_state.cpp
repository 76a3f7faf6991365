/*
 * Returns the process to its start-up state by running the other modules' resets in turn.
 */
#include "core/process_state.h"

#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/run_status.h"
#include "core/settings.h"
#include "state/history.h"

void reset_process_state()
{
    reset_settings();
    reset_core_state();
    clear_all_tables();
    // clear_all_tables leaves this table out.
    clear_dnodes(&tables.dns_queue_table);
    set_visit_request(nullptr);
    month_history = MonthHistory{};
    reset_run_status();
}
