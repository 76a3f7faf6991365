// The "View All" full-list pages; 1 when the page was written.
#pragma once
#include <cstdint>

int emit_site_listing(uint32_t plain_count, uint32_t group_count);
int emit_url_listing(uint32_t plain_count, uint32_t group_count);
int emit_referrer_listing(uint32_t plain_count, uint32_t group_count);
int emit_agent_listing(uint32_t plain_count, uint32_t group_count);
int emit_user_listing(uint32_t plain_count, uint32_t group_count);
int emit_search_listing(uint32_t item_count, uint32_t total_count);
