#include "core/cleanup.h"

int is_url_char(unsigned char) { return 0; }
int hex_digit_value(unsigned char) { return 0; }
char* url_unescape(char* text) { return text; }
void clean_record_fields() {}
void mangle_agent(char*, int) {}
void record_search_terms(const char*) {}
