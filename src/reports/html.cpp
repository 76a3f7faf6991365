#include "reports/html.h"

void write_html_text(FILE* out, const char* text) { fputs(text, out); }
int is_safe_link(const char*) { return 1; }
