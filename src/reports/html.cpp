#include "reports/html.h"

#include <cctype>
#include <cstring>

void write_html_text(FILE* out, const char* text)
{
    const char* run = text;
    for (const char* p = text; *p; p++) {
        const char* ref;
        switch (*p) {
        case '<': ref = "&lt;"; break;
        case '>': ref = "&gt;"; break;
        case '&': ref = "&amp;"; break;
        case '"': ref = "&quot;"; break;
        default: continue;
        }
        fwrite(run, 1, p - run, out);
        fputs(ref, out);
        run = p + 1;
    }
    fputs(run, out);
}

static int is_scheme_char(unsigned char c)
{
    return isalnum(c) || c == '+' || c == '-' || c == '.';
}

// A browser drops leading blanks and control characters and every tab and
// line break inside a link before it looks for the scheme, so the scheme is
// read the same way here; otherwise " javascript:" or "java\tscript:" would
// pass as texts without a scheme.
int is_safe_link(const char* text)
{
    const unsigned char* p = (const unsigned char*)text;
    while (*p && *p <= ' ') p++;

    char scheme[8];
    size_t length = 0;
    for (; *p; p++) {
        if (*p == '\t' || *p == '\n' || *p == '\r') continue;
        if (*p == ':') break;
        if (!is_scheme_char(*p)) return 1;  // "/" or any other byte first: no scheme
        if (length < sizeof scheme - 1) scheme[length] = (char)tolower(*p);
        length++;
    }
    if (!*p || length == 0) return 1;
    if (length >= sizeof scheme) return 0;
    scheme[length] = 0;
    return strcmp(scheme, "http") == 0 || strcmp(scheme, "https") == 0 ||
           strcmp(scheme, "ftp") == 0;
}
