// Reading the log: plain file, gzip file or standard input.
#pragma once
#include <cstdio>
#include <zlib.h>

enum { line_buffer_size = 10240 };

struct LogInput {
    FILE* log_stream;       // open plain log; null for standard input
    gzFile log_gz_stream;   // open compressed log
};

extern LogInput log_input;

// The next line of a compressed log, newline kept, at most size - 1 bytes,
// terminated; null at the end of the input. Delivers the same lines that
// fgets gives for the same text uncompressed.
char* gz_read_line(gzFile stream, char* buffer, int size);
// Forgets gz_read_line's buffered input (for tests that open several logs).
void reset_gz_reader();
// The next line of the open log (compressed, plain or standard input).
char* read_log_line(char* buffer, int size);
