#include "reports/top_tables.h"

void emit_top_sites(int) {}
void emit_top_urls(int) {}
void emit_top_referrers() {}
void emit_top_agents() {}
void emit_top_users() {}
void emit_top_entry_exit(int) {}
void emit_top_search() {}
