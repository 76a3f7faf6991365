// The Top tables of the monthly page.
#pragma once

void emit_top_sites(int by_kbytes);
void emit_top_urls(int by_kbytes);
void emit_top_referrers();
void emit_top_agents();
void emit_top_users();
void emit_top_entry_exit(int exits);
void emit_top_search();
