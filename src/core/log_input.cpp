#include "core/log_input.h"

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
