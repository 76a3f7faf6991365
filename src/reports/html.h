// Writing texts that come from the log into HTML.
#pragma once
#include <cstdio>

// Writes the text with <, >, & and " as character references.
void write_html_text(FILE* out, const char* text);
// Whether a referrer or URL may be written as a link: no scheme, or the
// scheme http, https or ftp (case-insensitive).
int is_safe_link(const char* text);
