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

// Reads every piece of the log. When `expected` is given (an input without
// NUL bytes), the pieces must add up to it, each ending at a newline, at a
// full line buffer or at the end.
static void read_all_lines(int fd, const uint8_t* expected, size_t size)
{
    if (lseek(fd, 0, SEEK_SET) != 0) abort();
    gzFile gz = gzdopen(dup(fd), "rb");
    if (!gz) abort();
    log_input.log_stream = nullptr;
    log_input.log_gz_name = nullptr;
    log_input.log_gz_stream = gz;
    reset_log_reader();
    const size_t limit = line_buffer_size - 1;
    size_t at = 0;
    size_t n;
    while (const char* line = next_log_piece(&n)) {
        if (n > limit) abort();
        if (expected) {
            if (n == 0 || at + n > size || memcmp(line, expected + at, n) != 0) abort();
            at += n;
            if (line[n - 1] != '\n' && n != limit && at != size) abort();
        }
    }
    if (expected && at != size) abort();
    log_input.log_gz_stream = nullptr;
    gzclose(gz);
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
