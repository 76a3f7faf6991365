#include "core/log_input.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#ifdef TALLYROOK_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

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

#ifdef TALLYROOK_HAVE_ISAL
// The compressed log read with igzip, which inflates several times faster
// than zlib, when the log is read from its start. It reads what gzread
// reads: one gzip member after another, trailing bytes that start no member
// ignored, and a file that is no gzip file at all as it stands. A broken or
// truncated member, or a wrong checksum, ends the input as a read failure
// (with zlib's words for it) after the bytes inflated before it.
struct fast_gzip {
    FILE* file;
    inflate_state state;
    unsigned char in[1 << 17];
    unsigned char tail[8];  // the last bytes of the buffer before `in`'s
    bool raw;       // not gzip: the bytes as they are
    bool finished;  // the input is used up or reading failed
};

static fast_gzip* fast_gz;

static void close_fast_gzip()
{
    if (!fast_gz) return;
    fclose(fast_gz->file);
    delete fast_gz;
    fast_gz = nullptr;
}

static bool refill_input(fast_gzip* g)
{
    if (g->state.avail_in) return true;
    if (g->state.next_in >= g->in + 8) memcpy(g->tail, g->state.next_in - 8, 8);
    size_t got = fread(g->in, 1, sizeof g->in, g->file);
    if (got == 0) {
        check_plain_end(g->file);
        return false;
    }
    g->state.next_in = g->in;
    g->state.avail_in = static_cast<uint32_t>(got);
    return true;
}

static void start_member(fast_gzip* g)
{
    isal_inflate_reset(&g->state);
    g->state.crc_flag = ISAL_GZIP;
}

static void open_fast_gzip()
{
    close_fast_gzip();
    if (!log_input.log_gz_stream || !log_input.log_gz_name) return;
    if (gztell(log_input.log_gz_stream) != 0) return;
    FILE* file = fopen(log_input.log_gz_name, "rb");
    if (!file) return;
    fast_gz = new fast_gzip;
    fast_gz->file = file;
    isal_inflate_init(&fast_gz->state);
    fast_gz->state.next_in = fast_gz->in;
    fast_gz->state.avail_in = 0;
    memset(fast_gz->tail, 0, sizeof fast_gz->tail);
    fast_gz->finished = false;
    refill_input(fast_gz);
    const unsigned char* p = fast_gz->state.next_in;
    fast_gz->raw = fast_gz->state.avail_in < 2 || p[0] != 0x1f || p[1] != 0x8b;
    start_member(fast_gz);
}

// The member's trailer, just read: its stored checksum.
static uint32_t stored_checksum(const fast_gzip* g)
{
    unsigned char trailer[8];
    size_t read = static_cast<size_t>(g->state.next_in - g->in);
    if (read >= 8) {
        memcpy(trailer, g->state.next_in - 8, 8);
    } else {
        memcpy(trailer, g->tail + read, 8 - read);
        memcpy(trailer + 8 - read, g->in, read);
    }
    return static_cast<uint32_t>(trailer[0]) | static_cast<uint32_t>(trailer[1]) << 8 |
           static_cast<uint32_t>(trailer[2]) << 16 | static_cast<uint32_t>(trailer[3]) << 24;
}

// zlib's words for what igzip found wrong.
static const char* inflate_failure(const fast_gzip* g, int code)
{
    switch (code) {
    case ISAL_INVALID_BLOCK: return "invalid block type";
    case ISAL_INVALID_SYMBOL: return "invalid code lengths set";
    case ISAL_INVALID_LOOKBACK: return "invalid distance too far back";
    case ISAL_INVALID_WRAPPER: return "incorrect header check";
    case ISAL_UNSUPPORTED_METHOD: return "unknown compression method";
    case ISAL_INCORRECT_CHECKSUM:
        // Checksum and length share igzip's code; zlib tests the checksum first.
        return stored_checksum(g) == g->state.crc ? "incorrect length check" : "incorrect data check";
    default: return "invalid compressed data";
    }
}

// Up to `room` inflated bytes at `to`; 0 at the end.
static size_t read_fast_gzip(fast_gzip* g, char* to, size_t room)
{
    while (!g->finished) {
        if (!refill_input(g)) {
            // The file ends inside a member (a whole member ends below).
            if (!g->raw && !read_failure[0]) note_read_failure("unexpected end of file");
            g->finished = true;
            break;
        }
        if (g->raw) {
            size_t n = g->state.avail_in < room ? g->state.avail_in : room;
            memcpy(to, g->state.next_in, n);
            g->state.next_in += n;
            g->state.avail_in -= static_cast<uint32_t>(n);
            return n;
        }
        g->state.next_out = reinterpret_cast<uint8_t*>(to);
        g->state.avail_out = static_cast<uint32_t>(room);
        int rc = isal_inflate(&g->state);
        size_t made = room - g->state.avail_out;
        if (rc < 0) {
            note_read_failure(inflate_failure(g, rc));
            g->finished = true;
            return made;
        }
        if (g->state.block_state == ISAL_BLOCK_FINISH) {
            // Another member may follow; anything else after a member is ignored.
            if (g->state.avail_in == 1) {
                // Its first byte ends the buffer: put it in front of the next ones.
                g->in[0] = g->state.next_in[0];
                size_t got = fread(g->in + 1, 1, sizeof g->in - 1, g->file);
                g->state.next_in = g->in;
                g->state.avail_in = static_cast<uint32_t>(got + 1);
            }
            if (refill_input(g) && g->state.avail_in >= 2 && g->state.next_in[0] == 0x1f &&
                g->state.next_in[1] == 0x8b) {
                start_member(g);
            } else {
                g->finished = true;
            }
        }
        if (made) return made;
    }
    return 0;
}
#endif

void reset_log_reader()
{
    block_pos = block_count = 0;
    block_eof = false;
    held = false;
    read_failure[0] = '\0';
#ifdef TALLYROOK_HAVE_ISAL
    open_fast_gzip();
#endif
}

// Appends up to `room` bytes of the log at `to`; 0 at the end.
static size_t read_raw(char* to, size_t room)
{
#ifdef TALLYROOK_HAVE_ISAL
    if (fast_gz) {
        size_t got = read_fast_gzip(fast_gz, to, room);
        if (!got) close_fast_gzip();
        return got;
    }
#endif
    if (log_input.log_gz_stream) {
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
