/*
 * The header and footer write nothing here, and format_now returns an empty string.
 */
#include "reports/page_frame.h"

void emit_page_header(const char*, FILE*) {}
void emit_page_footer(FILE*) {}
const char* format_now() { return ""; }
