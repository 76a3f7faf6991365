#include "core/settings.h"

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"

Settings settings;

const char* const version = "2.01";
const char* const revision = "10";
const char* const mod_date = "16-Apr-2002";
const char* const credit_line = "Copyright 2026 by the Tallyrook developers";

void reset_settings()
{
    memset(&settings, 0, sizeof settings);
    settings.report_title = catalogue.report_title;
    settings.verbosity = 2;
    settings.hourly_graph = 1;
    settings.hourly_stats = 1;
    settings.top_sites = 30;
    settings.top_urls = 30;
    settings.top_referrers = 30;
    settings.top_agents = 15;
    settings.top_countries = 30;
    settings.group_shading = 1;
    settings.group_highlight = 1;
    settings.incremental_name = copy_option_string("tallyrook.current");
    settings.history_name = copy_option_string("tallyrook.hist");
    settings.html_extension = copy_option_string("html");
    settings.visit_timeout = 1800;
    settings.graph_legend = 1;
    settings.graph_lines = 2;
    settings.country_graph = 1;
    settings.top_k_sites = 10;
    settings.top_k_urls = 10;
    settings.top_entry = 10;
    settings.top_exit = 10;
    settings.top_search = 20;
    settings.top_users = 20;
    settings.dump_extension = copy_option_string("tab");
    settings.daily_graph = 1;
    settings.daily_stats = 1;
}

char* copy_option_string(const char* text)
{
    size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(n));
    if (copy) memcpy(copy, text, n);
    return copy;
}

// Settings start at their defaults before main runs.
static const bool settings_ready = (reset_settings(), true);
