// Console lines of the parse stage. A worker keeps the lines of its block of
// records here, in the order written, and the in-order stage prints them
// when it reaches each record, so the console shows exactly what a run on
// one thread shows. Without a notes buffer the lines go straight out.
#pragma once
#include <cstddef>
#include <cstdio>

struct console_notes {
    char* text;  // entries: stream (1 standard output, 2 standard error), length (4 bytes), bytes
    size_t length;
    size_t room;
    size_t last_entry;  // where the newest entry starts (for appending to it)
    bool open;          // the next line of the same stream may join that entry
};

// Writes `n` bytes to `stream` (stdout or stderr), or keeps them in `notes`.
void note_text(console_notes* notes, FILE* stream, const char* text, size_t n);
void note_string(console_notes* notes, FILE* stream, const char* text);
void note_printf(console_notes* notes, FILE* stream, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// The offset where the next line will be kept; printing may start or stop
// there.
size_t mark_notes(console_notes* notes);
// Prints the kept entries between the offsets `from` and `to` (of `length`).
void print_notes(const console_notes* notes, size_t from, size_t to);
void clear_notes(console_notes* notes);
void free_notes(console_notes* notes);
