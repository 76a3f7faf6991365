// Language-independent helpers over the catalogue's tables.
#include "catalogue/catalogue.h"

uint32_t tld_code(const char* label_text)
{
    uint32_t code = 0;
    int n = 0;
    while (label_text[n]) n++;
    for (int k = 0; k < n; k++) {
        int c = static_cast<signed char>(label_text[n - 1 - k]);
        code += static_cast<uint32_t>(c - 96) << ((5 * k) % 32);
    }
    return code;
}

int response_index(int status)
{
    static const int codes[response_count] = {
        0,   100, 101, 200, 201, 202, 203, 204, 205, 206, 300, 301, 302, 303,
        304, 305, 307, 400, 401, 402, 403, 404, 405, 406, 407, 408, 409, 410,
        411, 412, 413, 414, 415, 416, 417, 500, 501, 502, 503, 504, 505};
    // Codes are grouped by hundred; a short scan is cheap enough per record.
    for (int i = 1; i < response_count; i++)
        if (codes[i] == status) return i;
    return 0;
}
