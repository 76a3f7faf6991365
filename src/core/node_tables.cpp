#include "core/node_tables.h"

NodeTables tables;
const char empty_url[] = "";

int node_hash(const char*) { return 0; }
hnode* new_hnode(const char*) { return nullptr; }
unode* new_unode(const char*) { return nullptr; }
rnode* new_rnode(const char*) { return nullptr; }
anode* new_anode(const char*) { return nullptr; }
snode* new_snode(const char*) { return nullptr; }
inode* new_inode(const char*) { return nullptr; }
dnode* new_dnode(const char*) { return nullptr; }
int tally_hnode(char*, int, uint32_t, uint32_t, double, uint32_t*, uint32_t, uint32_t,
                const char*, host_table*) { return 0; }
int tally_unode(char*, int, uint32_t, double, uint32_t*, uint32_t, uint32_t, url_table_t*) { return 0; }
int tally_rnode(char*, int, uint32_t, uint32_t*, referrer_table_t*) { return 0; }
int tally_anode(char*, int, uint32_t, uint32_t*, agent_table_t*) { return 0; }
int tally_snode(char*, uint32_t, search_table_t*) { return 0; }
int tally_inode(char*, int, uint32_t, uint32_t, double, uint32_t*, uint32_t, uint32_t,
                user_table_t*) { return 0; }
int store_dnode(char*, const uint32_t*, dns_table_t*) { return 0; }
void clear_hnodes(host_table*) {}
void clear_unodes(url_table_t*) {}
void clear_rnodes(referrer_table_t*) {}
void clear_anodes(agent_table_t*) {}
void clear_snodes(search_table_t*) {}
void clear_inodes(user_table_t*) {}
void clear_dnodes(dns_table_t*) {}
const char* lookup_url_string(const char*) { return empty_url; }
void count_entry_page(const char*) {}
void count_exit_page(const char*) {}
void close_open_visits(uint32_t) {}
uint32_t sum_visits(host_table*) { return 0; }
