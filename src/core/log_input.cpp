#include "core/log_input.h"

#include <cerrno>
#include <cstring>

LogInput log_input;

// Why the last end of input was no real end of the log; empty when it was.
// The first failure is kept: it is the one that cut the log short.
static char read_failure[256];

static void note_read_failure(const char* reason)
{
    if (read_failure[0]) return;
    snprintf(read_failure, sizeof read_failure, "%s", reason && reason[0] ? reason : "read error");
}

const char* log_read_failure() { return read_failure[0] ? read_failure : nullptr; }

// After gzread gave nothing: a truncated stream (Z_BUF_ERROR), corrupt data
// or a failed read are failures, anything else is the end of the log.
static void check_gz_end(gzFile stream)
{
    int code = Z_OK;
    const char* text = gzerror(stream, &code);
    if (code != Z_OK && code != Z_STREAM_END) note_read_failure(text);
}

// After a plain read came up short: a read error is a failure, anything else
// is the end of the log. Called straight after the read, while errno holds
// its reason.
static void check_plain_end(FILE* stream)
{
    if (ferror(stream)) note_read_failure(strerror(errno));
}

// The compressed log is read in blocks of this size and handed out line by
// line. The state is shared by every caller (record loop and DNS pre-pass).
enum { gz_block_size = 16384 };

static char gz_block[gz_block_size];
static int gz_block_count;  // bytes the last refill delivered
static int gz_block_pos;    // next byte to hand out; at the end means empty

void reset_gz_reader()
{
    gz_block_count = 0;
    gz_block_pos = 0;
    read_failure[0] = '\0';
}

// Terminates the line of n bytes and hands it out.
static char* end_line(char* buffer, int n, size_t* length)
{
    buffer[n] = 0;
    if (length) *length = static_cast<size_t>(n);
    return buffer;
}

char* gz_read_line(gzFile stream, char* buffer, int size, size_t* length)
{
    if (size <= 0) return nullptr;
    int n = 0;
    for (;;) {
        if (gz_block_pos >= gz_block_count) {
            int got = gzread(stream, gz_block, gz_block_size);
            gz_block_pos = 0;
            gz_block_count = got > 0 ? got : 0;
            if (got <= 0) {
                // End of input, or a failure that check_gz_end records:
                // hand out what we have.
                check_gz_end(stream);
                if (n == 0) return nullptr;
                return end_line(buffer, n, length);
            }
        }
        // Buffer full: the rest of the line comes with the next call.
        if (n >= size - 1) return end_line(buffer, n, length);
        char c = gz_block[gz_block_pos++];
        buffer[n++] = c;
        if (c == '\n') return end_line(buffer, n, length);
    }
}

char* read_plain_line(FILE* stream, char* buffer, int size, size_t* length)
{
    if (size <= 0) return nullptr;
    int n = 0;
    while (n < size - 1) {
        int c = getc_unlocked(stream);
        if (c == EOF) {
            check_plain_end(stream);
            if (n == 0) return nullptr;
            break;
        }
        buffer[n++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    return end_line(buffer, n, length);
}

char* read_log_line(char* buffer, int size, size_t* length)
{
    if (log_input.log_gz_stream) return gz_read_line(log_input.log_gz_stream, buffer, size, length);
    return read_plain_line(log_input.log_stream ? log_input.log_stream : stdin, buffer, size, length);
}

// The block reader behind next_log_piece. The block holds bytes
// [piece_pos, block_count) not yet handed out; one spare byte past the
// block's room lets the last piece be terminated in place.
enum { read_block_size = 1 << 18 };

static char read_block[read_block_size + 1];
static size_t block_pos, block_count;
static bool block_eof;
static size_t held_at;  // where the terminator of the last piece stands
static char held_byte;  // the byte it covers
static bool held;

void reset_log_reader()
{
    block_pos = block_count = 0;
    block_eof = false;
    held = false;
    read_failure[0] = '\0';
}

// Appends up to `room` bytes of the log at `to`; 0 at the end. What an
// earlier gz_read_line call left buffered comes first.
static size_t read_raw(char* to, size_t room)
{
    if (log_input.log_gz_stream) {
        if (gz_block_pos < gz_block_count) {
            size_t n = static_cast<size_t>(gz_block_count - gz_block_pos);
            if (n > room) n = room;
            memcpy(to, gz_block + gz_block_pos, n);
            gz_block_pos += static_cast<int>(n);
            return n;
        }
        int got = gzread(log_input.log_gz_stream, to, static_cast<unsigned>(room));
        if (got > 0) return static_cast<size_t>(got);
        check_gz_end(log_input.log_gz_stream);
        return 0;
    }
    FILE* stream = log_input.log_stream ? log_input.log_stream : stdin;
    size_t got = fread(to, 1, room, stream);
    if (got < room) check_plain_end(stream);
    return got;
}

// Moves the unread bytes to the front and reads until the block is full or
// the log ends.
static void refill_block()
{
    size_t left = block_count - block_pos;
    memmove(read_block, read_block + block_pos, left);
    block_pos = 0;
    block_count = left;
    while (!block_eof && block_count < read_block_size) {
        size_t got = read_raw(read_block + block_count, read_block_size - block_count);
        // A failed read ends the log too: what it delivered is still used.
        if (got == 0 || read_failure[0]) block_eof = true;
        block_count += got;
    }
}

char* next_log_piece(size_t* length_read)
{
    if (held) {
        read_block[held_at] = held_byte;
        held = false;
    }
    const size_t limit = line_buffer_size - 1;  // what fgets puts in the buffer at most
    size_t avail = block_count - block_pos;
    char* start = read_block + block_pos;
    char* newline = static_cast<char*>(memchr(start, '\n', avail < limit ? avail : limit));
    if (!newline && avail < limit && !block_eof) {
        refill_block();
        avail = block_count;
        start = read_block;
        newline = static_cast<char*>(memchr(start, '\n', avail < limit ? avail : limit));
    }
    if (avail == 0) return nullptr;
    size_t length = newline ? static_cast<size_t>(newline - start) + 1 : (avail < limit ? avail : limit);
    block_pos += length;
    held_at = block_pos;
    held_byte = read_block[held_at];
    held = true;
    read_block[held_at] = '\0';
    if (length_read) *length_read = length;
    return start;
}
