#include "core/record_loop.h"

#include <cstring>

CoreState core;

void reset_core_state() { memset(&core, 0, sizeof core); }
int day_number(int, int, int) { return 0; }
int is_page_url(const char*) { return 0; }
const char* domain_suffix(const char*) { return nullptr; }
void reset_month_counters() {}
void clear_all_tables() {}
void start_new_month() {}
void run_record_loop() {}
