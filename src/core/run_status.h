// What went wrong during a run, collected for the exit status.
//
// Exit statuses of a run:
//   0  every output was written and the log was read to its real end
//   1  start-up errors (bad log name, output folder, damaged state file,
//      no valid record), the usage and version texts
//   2  an output (page, chart, full list, dump, index page, history or state
//      file) could not be written; the previous file of that name is kept
//   3  the log could not be read to its end (read error, truncated or
//      corrupt gzip data); what was read is counted and reported
// When both 2 and 3 apply, the status is 2.
#pragma once

struct RunStatus {
    int output_failed;   // an output file could not be written whole
    int input_failed;    // the log was not read to its real end
};

extern RunStatus run_status;

void reset_run_status();
void note_output_failure();
void note_input_failure();
// The exit status the run ends with, from what was noted.
int run_exit_status();
