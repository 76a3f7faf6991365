// The common head and foot of every HTML page.
#pragma once
#include <cstdio>

void emit_page_header(const char* period, FILE* out);
void emit_page_footer(FILE* out);
// The current time as report text; valid until the next call.
const char* format_now();
