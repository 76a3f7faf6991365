// Loads the input as a history file: each line through load_history_line,
// then the whole file through read_history, then writes it back.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/settings.h"
#include "fuzz_support.h"
#include "state/history.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enter_scratch_directory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reset_fuzz_state();

    // One terminated copy per line, as fgets would give it.
    size_t start = 0;
    while (start < size) {
        const void* nl = memchr(data + start, '\n', size - start);
        size_t end = nl ? static_cast<size_t>(static_cast<const uint8_t*>(nl) - data) + 1 : size;
        size_t n = end - start;
        char* line = static_cast<char*>(malloc(n + 1));
        memcpy(line, data + start, n);
        line[n] = 0;
        load_history_line(line);
        free(line);
        start = end;
    }

    write_scratch_file(settings.history_name, data, size);
    read_history();
    FILE* out = fopen("/dev/null", "w");
    if (out) {
        write_history_lines(out);
        fclose(out);
    }
    write_history();
    return 0;
}
