/*
 * Captures console output in one growable byte buffer and replays it later. With a buffer, text
 * ends up in note_text, which stores it as entries with a five-byte head, and print_notes walks
 * those heads. A mark closes the newest entry, so its offset stays an entry boundary.
 */
#include "core/console_notes.h"

#include <cstdarg>
#include <cstdint>
#include <cstdlib>
#include <cstring>

enum { entry_head = 5 };

// Room for `more` bytes; false when memory runs out (the line is then lost).
static bool make_room(console_notes* notes, size_t more)
{
    if (notes->length + more <= notes->room) return true;
    // Room doubles from 4096, so a need of 5000 bytes gives 8192.
    size_t room = notes->room ? notes->room : 4096;
    while (room < notes->length + more) room *= 2;
    char* text = static_cast<char*>(realloc(notes->text, room));
    // The old block is still held here, so entries kept earlier can be printed.
    if (!text) return false;
    notes->text = text;
    notes->room = room;
    return true;
}

void note_text(console_notes* notes, FILE* stream, const char* text, size_t n)
{
    if (!notes) {
        fwrite(text, 1, n, stream);
        return;
    }
    char tag = stream == stdout ? 1 : 2;
    // `open` is tested first: an empty buffer has no tag byte to read.
    bool extend = notes->open && notes->text[notes->last_entry] == tag;
    if (!make_room(notes, n + (extend ? 0 : entry_head))) return;
    if (!extend) {
        notes->last_entry = notes->length;
        notes->text[notes->length] = tag;
        uint32_t zero = 0;
        memcpy(notes->text + notes->length + 1, &zero, 4);
        notes->length += entry_head;
    }
    uint32_t size;
    // The length may stand at an unaligned offset, hence memcpy. "ab" then "cde" on one stream
    // make one entry of size 5.
    memcpy(&size, notes->text + notes->last_entry + 1, 4);
    size += static_cast<uint32_t>(n);
    memcpy(notes->text + notes->last_entry + 1, &size, 4);
    memcpy(notes->text + notes->length, text, n);
    notes->length += n;
    notes->open = true;
}

size_t mark_notes(console_notes* notes)
{
    notes->open = false;
    return notes->length;
}

void note_string(console_notes* notes, FILE* stream, const char* text)
{
    note_text(notes, stream, text, strlen(text));
}

void note_printf(console_notes* notes, FILE* stream, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    if (!notes) {
        vfprintf(stream, format, args);
        va_end(args);
        return;
    }
    char small[512];
    va_list again;
    // The first vsnprintf uses up `args`, so formatting again needs its own copy.
    va_copy(again, args);
    int n = vsnprintf(small, sizeof small, format, args);
    va_end(args);
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        note_text(notes, stream, small, static_cast<size_t>(n));
    } else if (n >= 0) {
        char* big = static_cast<char*>(malloc(static_cast<size_t>(n) + 1));
        if (big) {
            vsnprintf(big, static_cast<size_t>(n) + 1, format, again);
            note_text(notes, stream, big, static_cast<size_t>(n));
            free(big);
        }
    }
    va_end(again);
}

void print_notes(const console_notes* notes, size_t from, size_t to)
{
    // `from` must be an entry start, as the bytes there are read as a head.
    while (from < to) {
        uint32_t size;
        memcpy(&size, notes->text + from + 1, 4);
        fwrite(notes->text + from + entry_head, 1, size, notes->text[from] == 1 ? stdout : stderr);
        from += entry_head + size;
    }
}

void clear_notes(console_notes* notes)
{
    // The memory is kept for reuse, but offsets marked earlier no longer hold.
    notes->length = 0;
    notes->last_entry = 0;
    notes->open = false;
}

void free_notes(console_notes* notes)
{
    free(notes->text);
    *notes = console_notes{};
}
