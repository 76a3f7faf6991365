#include "reports/month_report.h"

ReportState report;

int emit_month_report() { return 1; }
FILE* create_report_file(const char* name) { return fopen(name, "w"); }
uint32_t collect_sites(hnode**) { return 0; }
uint32_t collect_urls(unode**) { return 0; }
uint32_t collect_referrers(rnode**) { return 0; }
uint32_t collect_agents(anode**) { return 0; }
uint32_t collect_search(snode**) { return 0; }
uint32_t collect_users(inode**) { return 0; }
int cmp_url_hits(const void*, const void*) { return 0; }
int cmp_url_kbytes(const void*, const void*) { return 0; }
int cmp_url_entries(const void*, const void*) { return 0; }
int cmp_url_exits(const void*, const void*) { return 0; }
int cmp_site_hits(const void*, const void*) { return 0; }
int cmp_site_kbytes(const void*, const void*) { return 0; }
int cmp_referrer_hits(const void*, const void*) { return 0; }
int cmp_search_hits(const void*, const void*) { return 0; }
int cmp_user_hits(const void*, const void*) { return 0; }
int cmp_agent_hits(const void*, const void*) { return 0; }
