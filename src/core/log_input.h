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

// The next line of a compressed log, newline kept, at most size - 1 bytes,
// terminated; null at the end of the input. Delivers the same lines that
// fgets gives for the same text uncompressed. When `length` is given it
// receives the number of bytes read, which a NUL byte in the line does not
// cut short as it does strlen.
char* gz_read_line(gzFile stream, char* buffer, int size, size_t* length = nullptr);
// Forgets gz_read_line's buffered input (for tests that open several logs)
// and how the last input ended.
void reset_gz_reader();
// The same for a plain log or standard input: the lines fgets gives, with
// the number of bytes read.
char* read_plain_line(FILE* stream, char* buffer, int size, size_t* length = nullptr);
// The next line of the open log (compressed, plain or standard input).
char* read_log_line(char* buffer, int size, size_t* length = nullptr);

// Whether the readers' last end of input was the real end of the log. Once a
// reader has given null: null when the log was read to its end, otherwise why
// the reading stopped (zlib's text for a truncated or corrupt gzip log, the
// system's for a read error). zlib's text may begin with the log's name and
// ": ". The readers' resets forget it.
const char* log_read_failure();

// The next piece of the open log exactly as read_log_line with a buffer of
// line_buffer_size would give it (a line with its newline, or the next
// line_buffer_size - 1 bytes of a longer one), terminated; null at the end.
// `length`, when given, receives the piece's length in bytes (NUL bytes
// included). The log is read in large blocks and the piece is handed out in
// place: it may be changed, and stays valid until the next call. Reading
// starts afresh (forgetting what is buffered and how the log ended) after
// reset_log_reader.
char* next_log_piece(size_t* length = nullptr);
void reset_log_reader();
