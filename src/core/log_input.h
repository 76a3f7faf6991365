// Reading the log: plain file, gzip file or standard input.
#pragma once
#include <cstdio>
#include <zlib.h>

enum { line_buffer_size = 10240 };

struct LogInput {
    FILE* log_stream;       // open plain log; null for standard input
    gzFile log_gz_stream;   // open compressed log
    int read_failed;        // the log's reading stopped on an error, not at its end
    const char* log_gz_name;  // name of the compressed log, for the faster inflater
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

// The next piece of the open log exactly as read_log_line with a buffer of
// line_buffer_size would give it (a line with its newline, or the next
// line_buffer_size - 1 bytes of a longer one), terminated; null at the end.
// The log is read in large blocks and the piece is handed out in place: it
// may be changed, and stays valid until the next call. Reading starts afresh
// (forgetting what is buffered) after reset_log_reader. The piece's length
// (the bytes read, which may hold a NUL) goes to `length` when given.
char* next_log_piece(size_t* length = nullptr);
void reset_log_reader();
