// The incremental state file: the open month's counters and node tables,
// saved at the end of a run and read back at the start of the next.
#pragma once
#include <cstdio>

// Writes the state to a temporary beside the file named by IncrementalName;
// 0 when it was written whole, 1 when it could not be (the temporary is
// then gone). The temporary replaces the file only at commit_run_data, so a
// failed or abandoned save never touches the previous state.
int save_run_data();
// Renames the saved temporary over the state file; 0 when it took its
// place, 1 when not (reported) or when nothing was saved.
int commit_run_data();
// Removes the saved temporary, if any; the previous state file stays.
void abandon_run_data();

// Reads the state file back into the cleared counters and tables and sets
// skip_old_records. 0 on success or when there is no state file; otherwise
// the code of the first fault (1-14, or 99 for another version; 1 also for
// a state file that is not a regular file, which is not opened).
int restore_run_data();

// The body of the state file, head and seven sections, to an open stream;
// 0 when every write succeeded, 1 at the first failed write.
int write_run_data(FILE* out);

// Reads a state file body from an open stream; the same codes as
// restore_run_data, without the console messages and the file handling.
int read_run_data(FILE* in);
