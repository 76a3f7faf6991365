#include "core/log_input.h"

#include <cstdint>
#include <cstring>
#ifdef TALLYROOK_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#endif

LogInput log_input;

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
}

char* gz_read_line(gzFile stream, char* buffer, int size)
{
    if (size <= 0) return nullptr;
    int n = 0;
    for (;;) {
        if (gz_block_pos >= gz_block_count) {
            int got = gzread(stream, gz_block, gz_block_size);
            gz_block_pos = 0;
            gz_block_count = got > 0 ? got : 0;
            if (got <= 0) {
                // End of input (or a read error): hand out what we have.
                if (n == 0) return nullptr;
                buffer[n] = 0;
                return buffer;
            }
        }
        if (n >= size - 1) {
            // Buffer full: the rest of the line comes with the next call.
            buffer[n] = 0;
            return buffer;
        }
        char c = gz_block[gz_block_pos++];
        buffer[n++] = c;
        if (c == '\n') {
            buffer[n] = 0;
            return buffer;
        }
    }
}

char* read_log_line(char* buffer, int size)
{
    if (log_input.log_gz_stream) return gz_read_line(log_input.log_gz_stream, buffer, size);
    return fgets(buffer, size, log_input.log_stream ? log_input.log_stream : stdin);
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
// reads: one gzip member after another, trailing bytes that start no
// member ignored, and a file that is no gzip file at all as it stands. A
// broken or truncated member, or a wrong checksum, ends the input as a read
// failure after the bytes inflated before it.
struct fast_gzip {
    FILE* file;
    inflate_state state;
    unsigned char in[1 << 17];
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
    size_t got = fread(g->in, 1, sizeof g->in, g->file);
    if (got == 0) {
        if (ferror(g->file)) log_input.read_failed = 1;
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

static bool open_fast_gzip()
{
    close_fast_gzip();
    if (!log_input.log_gz_stream || !log_input.log_gz_name) return false;
    if (gz_block_pos < gz_block_count || gztell(log_input.log_gz_stream) != 0) return false;
    FILE* file = fopen(log_input.log_gz_name, "rb");
    if (!file) return false;
    fast_gz = new fast_gzip;
    fast_gz->file = file;
    isal_inflate_init(&fast_gz->state);
    fast_gz->state.avail_in = 0;
    fast_gz->finished = false;
    refill_input(fast_gz);
    const unsigned char* p = fast_gz->state.next_in;
    fast_gz->raw = fast_gz->state.avail_in < 2 || p[0] != 0x1f || p[1] != 0x8b;
    start_member(fast_gz);
    return true;
}

// Up to `room` inflated bytes at `to`; 0 at the end.
static size_t read_fast_gzip(fast_gzip* g, char* to, size_t room)
{
    while (!g->finished) {
        if (!refill_input(g)) {
            // The file ends inside a member (a whole member ends below).
            if (!g->raw) log_input.read_failed = 1;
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
            log_input.read_failed = 1;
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
                g->state.block_state = ISAL_BLOCK_NEW_HDR;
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
#ifdef TALLYROOK_HAVE_ISAL
    open_fast_gzip();
#endif
}

// Appends up to `room` bytes of the log at `to`; 0 at the end. What an
// earlier gz_read_line call left buffered comes first.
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
        if (gz_block_pos < gz_block_count) {
            size_t n = static_cast<size_t>(gz_block_count - gz_block_pos);
            if (n > room) n = room;
            memcpy(to, gz_block + gz_block_pos, n);
            gz_block_pos += static_cast<int>(n);
            return n;
        }
        int got = gzread(log_input.log_gz_stream, to, static_cast<unsigned>(room));
        if (got < 0) log_input.read_failed = 1;
        return got > 0 ? static_cast<size_t>(got) : 0;
    }
    FILE* stream = log_input.log_stream ? log_input.log_stream : stdin;
    size_t got = fread(to, 1, room, stream);
    if (got == 0 && ferror(stream)) log_input.read_failed = 1;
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
        if (got == 0) block_eof = true;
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
    if (length_read) *length_read = length;
    held_at = block_pos;
    held_byte = read_block[held_at];
    held = true;
    read_block[held_at] = '\0';
    return start;
}
