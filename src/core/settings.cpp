/*
 * Holds the global settings and the table that ties each configuration keyword to a field and a
 * value kind. find_keyword turns a name into a position in that table, and apply_keyword uses the
 * entry's kind to convert the value and to cast the untyped target back to the field's type.
 * reset_settings walks the same table to free the old values before it puts in the defaults, and a
 * static initializer calls it once at program start.
 */
#include "core/settings.h"

#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"

Settings settings;

const char* const version = "2.01";
const char* const revision = "10";
const char* const mod_date = "16-Apr-2002";
const char* const credit_line = "Copyright 2026 by the Tallyrook developers";

// Every text and list a setting holds is its own copy; the page title alone
// may point at the catalogue's text.
static void free_settings()
{
    // Starts at 1 because entry 0 has no target. A setting that owns memory must have a table
    // entry of the right kind, or this loop will not free it.
    for (int i = 1; i < keyword_count; i++) {
        const keyword_entry& kw = keyword_table[i];
        if (kw.kind == kw_pattern_list) {
            free_nlist(*static_cast<nlist**>(kw.target));
        } else if (kw.kind == kw_group_list) {
            free_glist(*static_cast<glist**>(kw.target));
        } else if (kw.kind == kw_text && kw.target != &settings.report_title) {
            free(*static_cast<char**>(kw.target));
        }
    }
    // Comparing the pointers, not the characters, tells an owned copy from the catalogue's text.
    // catalogue.report_title must therefore keep its value for as long as the setting borrows it.
    if (settings.report_title != catalogue.report_title)
        free(const_cast<char*>(settings.report_title));
}

void reset_settings()
{
    // Must come before the memset, which wipes the pointers. It leaves them pointing at freed
    // memory, so the memset has to follow at once. On the first call settings is still zeroed
    // static storage and holds nothing to free.
    free_settings();
    // Zero is the default of every field not assigned below: lists are empty, texts unset and
    // switches off. A new setting with another default needs a line here.
    memset(&settings, 0, sizeof settings);
    // Borrowed, not copied, so the title is set even when memory runs out.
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

// The extra byte holds the terminator: "tab" takes 4 bytes. The text must not be null, and the
// caller owns the copy and releases it with free.
char* copy_option_string(const char* text)
{
    size_t n = strlen(text) + 1;
    char* copy = static_cast<char*>(malloc(n));
    if (copy) memcpy(copy, text, n);
    return copy;
}

void set_text_setting(char** field, const char* value)
{
    // The old text goes before the new one is copied, so value must not point into it. If the copy
    // fails, the setting ends up unset.
    free(*field);
    *field = value ? copy_option_string(value) : nullptr;
}

// The value must not be null. As the copy is made before the old title is freed, value may even be
// the current title.
void set_report_title(const char* value)
{
    // The page title must never be unset: keep the old one when out of memory.
    char* copy = copy_option_string(value);
    if (!copy) return;
    if (settings.report_title != catalogue.report_title)
        free(const_cast<char*>(settings.report_title));
    settings.report_title = copy;
}

// Drops the field's type so that one table can hold every setting. The kind beside it must match
// the field, because it alone decides the cast that brings the type back.
#define S(field) static_cast<void*>(&settings.field)

// The keywords in their fixed order; a keyword's number is its position.
const keyword_entry keyword_table[keyword_count] = {
    {"Undefined", kw_none, nullptr},
    {"OutputDir", kw_text, S(output_dir)},
    {"LogFile", kw_text, S(log_file)},
    {"ReportTitle", kw_text, S(report_title)},
    {"HostName", kw_text, S(host_name)},
    {"IgnoreHist", kw_not_n_is_yes, S(ignore_hist)},
    {"Quiet", kw_quiet, S(verbosity)},
    {"TimeMe", kw_not_n_is_yes, S(time_me)},
    {"Debug", kw_not_n_is_yes, S(debug)},
    {"HourlyGraph", kw_not_n_is_yes, S(hourly_graph)},
    {"HourlyStats", kw_not_n_is_yes, S(hourly_stats)},
    {"TopSites", kw_number, S(top_sites)},
    {"TopURLs", kw_number, S(top_urls)},
    {"TopReferrers", kw_number, S(top_referrers)},
    {"TopAgents", kw_number, S(top_agents)},
    {"TopCountries", kw_number, S(top_countries)},
    {"HideSite", kw_pattern_list, S(hide_site)},
    {"HideURL", kw_pattern_list, S(hide_url)},
    {"HideReferrer", kw_pattern_list, S(hide_referrer)},
    {"HideAgent", kw_pattern_list, S(hide_agent)},
    {"IndexAlias", kw_pattern_list, S(index_alias)},
    {"HTMLHead", kw_pattern_list, S(html_head)},
    {"HTMLPost", kw_pattern_list, S(html_post)},
    {"HTMLTail", kw_pattern_list, S(html_tail)},
    {"MangleAgents", kw_number, S(mangle_agents)},
    {"IgnoreSite", kw_pattern_list, S(ignore_site)},
    {"IgnoreURL", kw_pattern_list, S(ignore_url)},
    {"IgnoreReferrer", kw_pattern_list, S(ignore_referrer)},
    {"IgnoreAgent", kw_pattern_list, S(ignore_agent)},
    {"ReallyQuiet", kw_really_quiet, S(verbosity)},
    {"GMTTime", kw_gmt_time, S(gmt_time)},
    {"GroupURL", kw_group_list, S(group_url)},
    {"GroupSite", kw_group_list, S(group_site)},
    {"GroupReferrer", kw_group_list, S(group_referrer)},
    {"GroupAgent", kw_group_list, S(group_agent)},
    {"GroupShading", kw_y_is_yes, S(group_shading)},
    {"GroupHighlight", kw_y_is_yes, S(group_highlight)},
    {"Incremental", kw_y_is_yes, S(incremental)},
    {"IncrementalName", kw_text, S(incremental_name)},
    {"HistoryName", kw_text, S(history_name)},
    {"HTMLExtension", kw_text, S(html_extension)},
    {"HTMLPre", kw_pattern_list, S(html_pre)},
    {"HTMLBody", kw_pattern_list, S(html_body)},
    {"HTMLEnd", kw_pattern_list, S(html_end)},
    {"UseHTTPS", kw_y_is_yes, S(use_https)},
    {"IncludeSite", kw_pattern_list, S(include_site)},
    {"IncludeURL", kw_pattern_list, S(include_url)},
    {"IncludeReferrer", kw_pattern_list, S(include_referrer)},
    {"IncludeAgent", kw_pattern_list, S(include_agent)},
    {"PageType", kw_pattern_list, S(page_type)},
    {"VisitTimeout", kw_number, S(visit_timeout)},
    {"GraphLegend", kw_y_is_yes, S(graph_legend)},
    {"GraphLines", kw_number, S(graph_lines)},
    {"FoldSeqErr", kw_y_is_yes, S(fold_seq_err)},
    {"CountryGraph", kw_y_is_yes, S(country_graph)},
    {"TopKSites", kw_number, S(top_k_sites)},
    {"TopKURLs", kw_number, S(top_k_urls)},
    {"TopEntry", kw_number, S(top_entry)},
    {"TopExit", kw_number, S(top_exit)},
    {"TopSearch", kw_number, S(top_search)},
    {"LogType", kw_log_type, S(log_type)},
    {"SearchEngine", kw_group_list, S(search_engine)},
    {"GroupDomains", kw_number, S(group_domains)},
    {"HideAllSites", kw_y_is_yes, S(hide_all_sites)},
    {"AllSites", kw_y_is_yes, S(all_sites)},
    {"AllURLs", kw_y_is_yes, S(all_urls)},
    {"AllReferrers", kw_y_is_yes, S(all_referrers)},
    {"AllAgents", kw_y_is_yes, S(all_agents)},
    {"AllSearchStr", kw_y_is_yes, S(all_search_str)},
    {"AllUsers", kw_y_is_yes, S(all_users)},
    {"TopUsers", kw_number, S(top_users)},
    {"HideUser", kw_pattern_list, S(hide_user)},
    {"IgnoreUser", kw_pattern_list, S(ignore_user)},
    {"IncludeUser", kw_pattern_list, S(include_user)},
    {"GroupUser", kw_group_list, S(group_user)},
    {"DumpPath", kw_text, S(dump_path)},
    {"DumpExtension", kw_text, S(dump_extension)},
    {"DumpHeader", kw_y_is_yes, S(dump_header)},
    {"DumpSites", kw_y_is_yes, S(dump_sites)},
    {"DumpURLs", kw_y_is_yes, S(dump_urls)},
    {"DumpReferrers", kw_y_is_yes, S(dump_referrers)},
    {"DumpAgents", kw_y_is_yes, S(dump_agents)},
    {"DumpUsers", kw_y_is_yes, S(dump_users)},
    {"DumpSearchStr", kw_y_is_yes, S(dump_search_str)},
    {"DNSCache", kw_text, S(dns_cache)},
    {"DNSChildren", kw_number, S(dns_children)},
    {"DailyGraph", kw_not_n_is_yes, S(daily_graph)},
    {"DailyStats", kw_not_n_is_yes, S(daily_stats)},
};

#undef S

// Compares exact spelling, so "topsites" does not find "TopSites". The 0 for an unknown name is
// also the position of "Undefined", and apply_keyword ignores it, so the result can be passed on
// unchecked.
int find_keyword(const char* keyword)
{
    for (int i = 0; i < keyword_count; i++)
        if (strcmp(keyword, keyword_table[i].name) == 0) return i;
    return 0;
}

// Only the first character counts, and only in lower case: "squid" and "s" both select squid,
// while "Squid" falls through to clf.
int log_type_of(const char* value)
{
    if (value[0] == 'f') return log_type_ftp;
    if (value[0] == 's') return log_type_squid;
    return log_type_clf;
}

void apply_keyword(int number, const char* value)
{
    // Turns away 0, the result for an unknown keyword, and anything from 88 up, which would read
    // past the table.
    if (number <= 0 || number >= keyword_count) return;
    const keyword_entry& kw = keyword_table[number];
    // Made before the kind is known, so flag may be used only in the cases whose target is an int.
    int* flag = static_cast<int*>(kw.target);
    switch (kw.kind) {
    case kw_text:
        // The title needs its own setter because it may be borrowed from the catalogue, and
        // set_text_setting would free it regardless.
        if (kw.target == &settings.report_title)
            set_report_title(value);
        else
            set_text_setting(static_cast<char**>(kw.target), value);
        break;
    // atoi reads leading digits and reports no error: "30x" gives 30, and a word without digits
    // gives 0.
    case kw_number: *flag = atoi(value); break;
    // Anything but a lower-case n means yes, so "No" also gives 1. The next kind leans the other
    // way: there "Yes" gives 0.
    case kw_not_n_is_yes: *flag = value[0] != 'n'; break;
    case kw_y_is_yes: *flag = value[0] == 'y'; break;
    // Lists grow with each use of the keyword, where the other kinds let the last value win.
    case kw_pattern_list: append_nlist(value, static_cast<nlist**>(kw.target)); break;
    case kw_group_list: append_glist(value, static_cast<glist**>(kw.target)); break;
    // Shares verbosity with ReallyQuiet, so order matters: a Quiet line after "ReallyQuiet yes"
    // raises 0 back to 1 or 2.
    case kw_quiet: settings.verbosity = value[0] == 'n' ? 2 : 1; break;
    case kw_really_quiet:
        // "ReallyQuiet no" leaves the level alone, so an earlier "Quiet yes" keeps its 1.
        if (value[0] == 'y') settings.verbosity = 0;
        break;
    case kw_gmt_time: settings.gmt_time = value[0] == 'y'; break;
    case kw_log_type: settings.log_type = log_type_of(value); break;
    default: break;
    }
}

// Settings start at their defaults before main runs.
static const bool settings_ready = (reset_settings(), true);
