// The files a run writes (pages, charts, full lists, dumps, the index page,
// the history and the state file) and the files it reads back.
//
// An output file is written to a temporary created beside it under a unique
// name and renamed over it only once every write, the flush and the close
// have succeeded; otherwise the temporary is removed. The previous file of
// that name therefore stays whole whatever goes wrong, and nothing planted
// under a temporary's name can redirect a write. Every failure is noted for
// the run's exit status.
#pragma once
#include <cstdio>

struct output_file {
    FILE* stream;      // the temporary, open for writing; null once closed
    char* name;        // the file it is to replace
    char* temp_name;   // the temporary, until it is renamed or removed
    int durable;       // synced to disk before it is renamed
    int failed;        // set by the writer when a write of its own failed
};

// Creates the temporary beside `name` for writing; 0 when it is open. 1 when
// it cannot be created, or when `name` is there but is not a regular file or
// a symbolic link (a directory, a FIFO, a device), which is left alone with
// the line "Error: Not a regular file: <name>" (unless verbosity is 0). The
// caller reports a failed open in its own words.
int open_output_file(output_file* f, const char* name, int durable);

// Flushes and closes the temporary; 0 when every write (none failed on the
// stream and `failed` is not set), the flush and the close succeeded. Otherwise prints "Error: Unable to write file <name>
// (<reason>)" (unless verbosity is 0) and removes the temporary.
int finish_output_file(output_file* f);

// Renames the finished temporary over the file; 0 when it took its place,
// otherwise reports as finish_output_file and removes the temporary.
int rename_output_file(output_file* f);

// finish_output_file, then rename_output_file.
int commit_output_file(output_file* f);

// Closes and removes the temporary, if any, and leaves the file as it was.
// Nothing is reported or noted.
void abandon_output_file(output_file* f);

// Opens a file the run reads back (history, state). Null with *refused 0
// when it cannot be opened (it is missing); null with *refused 1 when it is
// not a regular file, after "Error: Not a regular file: <name>" on standard
// error. A FIFO in its place is refused without blocking.
FILE* open_input_file(const char* name, int* refused);
