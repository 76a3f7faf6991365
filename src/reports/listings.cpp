#include "reports/listings.h"

int emit_site_listing(uint32_t, uint32_t) { return 0; }
int emit_url_listing(uint32_t, uint32_t) { return 0; }
int emit_referrer_listing(uint32_t, uint32_t) { return 0; }
int emit_agent_listing(uint32_t, uint32_t) { return 0; }
int emit_user_listing(uint32_t, uint32_t) { return 0; }
int emit_search_listing(uint32_t, uint32_t) { return 0; }
