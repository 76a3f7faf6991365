/*
 * Each failure flag stays set until reset_run_status, so one failure is enough to decide the exit
 * status.
 */
#include "core/run_status.h"

RunStatus run_status;

void reset_run_status() { run_status = RunStatus{}; }

void note_output_failure() { run_status.output_failed = 1; }

void note_input_failure() { run_status.input_failed = 1; }

int run_exit_status()
{
    if (run_status.output_failed) return 2;
    if (run_status.input_failed) return 3;
    return 0;
}
