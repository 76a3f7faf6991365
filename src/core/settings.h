// The settings: one value per configuration keyword, the configuration-file
// reader, the command-line options and the usage and version texts.
#pragma once
#include "core/lists.h"

enum { log_type_clf = 0, log_type_ftp = 1, log_type_squid = 2 };

struct Settings {
    char* output_dir;  // OutputDir: unset (current directory)
    char* log_file;  // LogFile: unset (standard input)
    const char* report_title;  // ReportTitle: 'Usage Statistics for'
    char* host_name;  // HostName: unset (settled at start-up)
    int ignore_hist;  // IgnoreHist: no
    int verbosity;  // Quiet: 2
    int time_me;  // TimeMe: no
    int debug;  // Debug: no
    int hourly_graph;  // HourlyGraph: yes
    int hourly_stats;  // HourlyStats: yes
    int top_sites;  // TopSites: 30
    int top_urls;  // TopURLs: 30
    int top_referrers;  // TopReferrers: 30
    int top_agents;  // TopAgents: 15
    int top_countries;  // TopCountries: 30
    nlist* hide_site;  // HideSite: empty
    nlist* hide_url;  // HideURL: empty
    nlist* hide_referrer;  // HideReferrer: empty
    nlist* hide_agent;  // HideAgent: empty
    nlist* index_alias;  // IndexAlias: 'index.' (always the first entry)
    nlist* html_head;  // HTMLHead: empty
    nlist* html_post;  // HTMLPost: empty
    nlist* html_tail;  // HTMLTail: empty
    int mangle_agents;  // MangleAgents: 0 (off)
    nlist* ignore_site;  // IgnoreSite: empty
    nlist* ignore_url;  // IgnoreURL: empty
    nlist* ignore_referrer;  // IgnoreReferrer: empty
    nlist* ignore_agent;  // IgnoreAgent: empty
    int gmt_time;  // GMTTime: no
    glist* group_url;  // GroupURL: empty
    glist* group_site;  // GroupSite: empty
    glist* group_referrer;  // GroupReferrer: empty
    glist* group_agent;  // GroupAgent: empty
    int group_shading;  // GroupShading: yes
    int group_highlight;  // GroupHighlight: yes
    int incremental;  // Incremental: no
    char* incremental_name;  // IncrementalName: 'tallyrook.current'
    char* history_name;  // HistoryName: 'tallyrook.hist'
    char* html_extension;  // HTMLExtension: 'html'
    nlist* html_pre;  // HTMLPre: empty
    nlist* html_body;  // HTMLBody: empty
    nlist* html_end;  // HTMLEnd: empty
    int use_https;  // UseHTTPS: no
    nlist* include_site;  // IncludeSite: empty
    nlist* include_url;  // IncludeURL: empty
    nlist* include_referrer;  // IncludeReferrer: empty
    nlist* include_agent;  // IncludeAgent: empty
    nlist* page_type;  // PageType: empty (defaults filled at start-up)
    int visit_timeout;  // VisitTimeout: 1800
    int graph_legend;  // GraphLegend: yes
    int graph_lines;  // GraphLines: 2
    int fold_seq_err;  // FoldSeqErr: no
    int country_graph;  // CountryGraph: yes
    int top_k_sites;  // TopKSites: 10
    int top_k_urls;  // TopKURLs: 10
    int top_entry;  // TopEntry: 10
    int top_exit;  // TopExit: 10
    int top_search;  // TopSearch: 20
    int log_type;  // LogType: 0 (clf)
    glist* search_engine;  // SearchEngine: empty (built-in list at start-up)
    int group_domains;  // GroupDomains: 0 (off)
    int hide_all_sites;  // HideAllSites: no
    int all_sites;  // AllSites: no
    int all_urls;  // AllURLs: no
    int all_referrers;  // AllReferrers: no
    int all_agents;  // AllAgents: no
    int all_search_str;  // AllSearchStr: no
    int all_users;  // AllUsers: no
    int top_users;  // TopUsers: 20
    nlist* hide_user;  // HideUser: empty
    nlist* ignore_user;  // IgnoreUser: empty
    nlist* include_user;  // IncludeUser: empty
    glist* group_user;  // GroupUser: empty
    char* dump_path;  // DumpPath: unset ('.')
    char* dump_extension;  // DumpExtension: 'tab'
    int dump_header;  // DumpHeader: no
    int dump_sites;  // DumpSites: no
    int dump_urls;  // DumpURLs: no
    int dump_referrers;  // DumpReferrers: no
    int dump_agents;  // DumpAgents: no
    int dump_users;  // DumpUsers: no
    int dump_search_str;  // DumpSearchStr: no
    char* dns_cache;  // DNSCache: unset (no name resolution)
    int dns_children;  // DNSChildren: 0
    int daily_graph;  // DailyGraph: yes
    int daily_stats;  // DailyStats: yes
    int log_is_gzip;  // set from the log name (".gz")
};

extern Settings settings;

extern const char* const version;    // "2.01"
extern const char* const revision;   // "10"
extern const char* const mod_date;
extern const char* const credit_line;

// Value kinds of the configuration keywords.
enum keyword_kind {
    kw_none,          // entry 0, "Undefined": matches no setting
    kw_text,          // a copy of the value replaces the text
    kw_number,        // atoi of the value
    kw_not_n_is_yes,  // yes unless the value begins with 'n'
    kw_y_is_yes,      // yes only when the value begins with 'y'
    kw_pattern_list,  // appended to an nlist
    kw_group_list,    // appended to a glist
    kw_quiet,         // Quiet: 'n' gives verbosity 2, anything else 1
    kw_really_quiet,  // ReallyQuiet: 'y' gives verbosity 0, else unchanged
    kw_gmt_time,      // GMTTime: yes when the value begins with 'y'
    kw_log_type       // LogType: 'f' ftp, 's' squid, else clf
};

struct keyword_entry {
    const char* name;
    int kind;       // keyword_kind
    void* target;   // the setting: char**, int*, nlist** or glist** by kind
};

enum { keyword_count = 88 };  // entry 0 "Undefined" and 87 keywords
enum { keyword_size = 32, value_size = 132 };

extern const keyword_entry keyword_table[keyword_count];

// Number of the keyword (case-sensitive, first equal entry); 0 when none.
int find_keyword(const char* keyword);
// Applies one value to the setting of keyword number `number` (1..87).
void apply_keyword(int number, const char* value);
// The log type selected by a LogType value or -F argument.
int log_type_of(const char* value);

// Frees what the settings hold and restores every setting to its built-in
// default (lists become empty).
void reset_settings();
// Newly allocated copy of a text, or null when memory runs out.
char* copy_option_string(const char* text);
// Replaces a text setting by a copy of value (null: unset), freeing the old.
void set_text_setting(char** field, const char* value);
// Replaces the page title by a copy of value; keeps it when out of memory.
void set_report_title(const char* value);
// Reads one configuration file and applies its lines in order.
void read_config_file(const char* name);
// Applies the options from left to right (getopt, opterr 0), reading -c files at
// their place, then settles log_file and log_is_gzip from the first argument
// left. Calls print_usage / print_version, which end the process.
void parse_options(int argc, char** argv);
// Settings that depend on others: default page types, the built-in search
// engines, the caps of TopCountries, GraphLines, TopEntry and TopExit, and
// the values forced for FTP logs.
void derive_settings();
[[noreturn]] void print_usage(const char* program_name);
[[noreturn]] void print_version();
