// The "View All" full-list pages; 1 when the page was written.
#pragma once
#include <cstdint>

int emit_site_listing(uint32_t plain_count, uint32_t group_count);
int emit_url_listing(uint32_t plain_count, uint32_t group_count);
int emit_referrer_listing(uint32_t plain_count, uint32_t group_count);
int emit_agent_listing(uint32_t plain_count, uint32_t group_count);
int emit_user_listing(uint32_t plain_count, uint32_t group_count);
int emit_search_listing(uint32_t item_count, uint32_t total_count);

// One node of any kind as the table, listing and dump writers see it, so
// that one loop serves every kind. Search strings are plain; the fields a
// kind lacks are 0.
enum report_table {
    table_sites,
    table_urls,
    table_referrers,
    table_agents,
    table_users,
    table_search
};

struct report_item {
    const char* string;
    int kind;
    uint32_t hits, files, visits, entries, exits;
    double bytes;
};

// Item i of the report array of that table.
report_item report_item_at(int table, uint32_t i);
