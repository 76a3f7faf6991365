#include "core/log_input.h"

LogInput log_input;

char* gz_read_line(gzFile, char*, int) { return nullptr; }
void reset_gz_reader() {}
char* read_log_line(char* buffer, int size)
{
    if (log_input.log_gz_stream) return gz_read_line(log_input.log_gz_stream, buffer, size);
    return fgets(buffer, size, log_input.log_stream ? log_input.log_stream : stdin);
}
