#include "reports/dumps.h"

void write_site_dump() {}
void write_url_dump() {}
void write_referrer_dump() {}
void write_agent_dump() {}
void write_user_dump() {}
void write_search_dump() {}
