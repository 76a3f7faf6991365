// Reads the input line by line with the gzip reader: once gzip-compressed,
// and once as it is (zlib passes through data that is not gzip). Both are
// read from a memory file descriptor through gzdopen.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <zlib.h>

#include "core/log_input.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enter_scratch_directory();
    return 0;
}

static int memory_file(const void* data, size_t size)
{
    int fd = memfd_create("gzfuzz", 0);
    if (fd < 0) abort();
    if (size && write(fd, data, size) != static_cast<ssize_t>(size)) abort();
    return fd;
}

// Reads every line with buffers of several sizes, down to two bytes (one character).
// When `expected` is given (an input without NUL bytes), the pieces must add
// up to it, each ending at a newline, at a full buffer or at the end.
static void read_all_lines(int fd, const uint8_t* expected, size_t size)
{
    static char buffer[line_buffer_size];
    const int sizes[] = {line_buffer_size, 2, 3, 17};
    for (int buffer_size : sizes) {
        if (lseek(fd, 0, SEEK_SET) != 0) abort();
        gzFile gz = gzdopen(dup(fd), "rb");
        if (!gz) abort();
        reset_gz_reader();
        size_t at = 0;
        char* line;
        while ((line = gz_read_line(gz, buffer, buffer_size))) {
            size_t n = strlen(line);
            if (n > static_cast<size_t>(buffer_size - 1)) abort();
            if (expected) {
                if (n == 0 || at + n > size || memcmp(line, expected + at, n) != 0) abort();
                at += n;
                if (line[n - 1] != '\n' && n != static_cast<size_t>(buffer_size - 1) && at != size)
                    abort();
            }
        }
        if (expected && at != size) abort();
        gzclose(gz);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reset_fuzz_state();
    bool text = memchr(data, 0, size) == nullptr;

    uLong bound = compressBound(size) + 32;
    unsigned char* packed = static_cast<unsigned char*>(malloc(bound));
    z_stream z;
    memset(&z, 0, sizeof z);
    if (deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) abort();
    z.next_in = const_cast<uint8_t*>(data);
    z.avail_in = static_cast<uInt>(size);
    z.next_out = packed;
    z.avail_out = static_cast<uInt>(bound);
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) abort();
    size_t packed_size = z.total_out;
    deflateEnd(&z);
    int fd = memory_file(packed, packed_size);
    free(packed);
    read_all_lines(fd, text ? data : nullptr, size);
    close(fd);

    // As it is: a gzip header in the input is unpacked, anything else
    // passes through unchanged.
    bool gzip_magic = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    fd = memory_file(data, size);
    read_all_lines(fd, text && !gzip_magic ? data : nullptr, size);
    close(fd);
    return 0;
}
