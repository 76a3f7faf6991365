// The one reset of the process-wide state, for start-up, tests and fuzz
// harnesses.
#pragma once

// Frees the settings and the node tables and restores the settings, the
// counters, the month history and the exit status to their start-up values.
void reset_process_state();
