#include "core/record_loop.h"

#include <cstring>

#include "core/lists.h"
#include "core/node_tables.h"
#include "core/settings.h"

CoreState core;

void reset_core_state() { memset(&core, 0, sizeof core); }

int day_number(int day, int month, int year)
{
    static const int days_before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    bool leap_year = (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
    int leap = (leap_year && month <= 2) ? 1 : 0;
    return 365 * year + day + days_before[month - 1] + (year + 4) / 4 - year / 100 + year / 400 -
           leap + 5;
}

int is_page_url(const char* text)
{
    const char* dot = strrchr(text, '.');
    if (!dot || dot == text) return 1;
    size_t n = strlen(text);
    if (n && text[n - 1] == '/') return 1;
    return match_nlist(settings.page_type, dot + 1) != nullptr;
}

const char* domain_suffix(const char* host)
{
    size_t n = strlen(host);
    if (n == 0) return host;
    if (host[n - 1] >= '0' && host[n - 1] <= '9') return nullptr;
    int dots = 0;
    for (size_t i = n - 1; i >= 1; i--) {
        if (host[i] == '.' && ++dots == settings.group_domains + 1) return host + i + 1;
    }
    return host;
}

void reset_month_counters()
{
    for (auto& r : response_table) r.count = 0;
    memset(core.day_hits, 0, sizeof core.day_hits);
    memset(core.day_files, 0, sizeof core.day_files);
    memset(core.day_pages, 0, sizeof core.day_pages);
    memset(core.day_sites, 0, sizeof core.day_sites);
    memset(core.day_visits, 0, sizeof core.day_visits);
    memset(core.day_bytes, 0, sizeof core.day_bytes);
    memset(core.hour_hits, 0, sizeof core.hour_hits);
    memset(core.hour_files, 0, sizeof core.hour_files);
    memset(core.hour_pages, 0, sizeof core.hour_pages);
    memset(core.hour_bytes, 0, sizeof core.hour_bytes);
    for (int i = 0; country_table[i].name; i++) {
        country_table[i].hits = 0;
        country_table[i].files = 0;
        country_table[i].bytes = 0;
    }
    core.month_users = core.month_visits = core.month_pages = core.month_agents = 0;
    core.month_referrers = core.month_urls = core.month_sites = core.month_files = 0;
    core.month_hits = 0;
    core.month_bytes = 0;
    core.today_new_sites = 0;
    core.max_hour_hits = 0;
    core.last_day = 1;
    core.first_day = 1;
}

void clear_all_tables()
{
    clear_hnodes(&tables.day_host_table);
    clear_unodes(&tables.url_table);
    clear_hnodes(&tables.month_host_table);
    clear_rnodes(&tables.referrer_table);
    clear_anodes(&tables.agent_table);
    clear_snodes(&tables.search_table);
    clear_inodes(&tables.user_table);
}

void start_new_month()
{
    reset_month_counters();
    clear_all_tables();
    if (settings.top_countries && core.top_country_slots)
        for (int i = 0; i < settings.top_countries; i++) core.top_country_slots[i] = nullptr;
}

void run_record_loop() {}
