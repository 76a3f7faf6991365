// The common head and foot of every HTML page.
#pragma once
#include <cstdio>

// The program's home page, linked from every page foot.
#define TALLYROOK_HOME_PAGE "https://tallyrook.example.org/"

void emit_page_header(const char* period, FILE* out);
void emit_page_footer(FILE* out);
// The current time as report text; valid until the next call.
const char* format_now();
