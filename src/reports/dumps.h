// Tab-separated dump files, one per node kind.
#pragma once

void write_site_dump();
void write_url_dump();
void write_referrer_dump();
void write_agent_dump();
void write_user_dump();
void write_search_dump();
