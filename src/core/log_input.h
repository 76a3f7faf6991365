// Reading the log: plain file, gzip file or standard input.
#pragma once
#include <cstdio>
#include <zlib.h>

#include "core/line_buffer.h"

struct LogInput {
    FILE* log_stream;       // open plain log; null for standard input
    gzFile log_gz_stream;   // open compressed log
    const char* log_gz_name;  // name of the compressed log, for the faster inflater
};

extern LogInput log_input;

// Whether the reader's last end of input was the real end of the log. Once
// next_log_piece has given null: null when the log was read to its end,
// otherwise why the reading stopped (zlib's text for a truncated or corrupt
// gzip log, the system's for a read error). zlib's text may begin with the
// log's name and ": ". reset_log_reader forgets it.
const char* log_read_failure();

// The next piece of the open log (compressed, plain or standard input) as
// fgets with a buffer of line_buffer_size would give it (a line with its
// newline, or the next line_buffer_size - 1 bytes of a longer one),
// terminated; null at the end. `length`, when given, receives the piece's
// length in bytes (NUL bytes included). The log is read in large blocks and
// the piece is handed out in place: it may be changed, and stays valid until
// the next call. Reading starts afresh (forgetting what is buffered and how
// the log ended) after reset_log_reader, which the statistics pass and the
// DNS pre-pass each call before they read (a rewound log is read again from
// its start).
char* next_log_piece(size_t* length = nullptr);
void reset_log_reader();
