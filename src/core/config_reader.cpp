// Configuration files, command-line options, usage and version texts.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "core/line_buffer.h"
#include "core/settings.h"
#include "platform/platform.h"

// Character classes of ASCII only: bytes of 128 and above are neither.
static bool is_ascii_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

static bool is_ascii_alnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Splits one configuration line into keyword and value and applies it.
// A keyword longer than 31 characters is cut to its first 31 (the rest of the
// run is dropped, so it can only draw the Invalid keyword warning); a value
// longer than 131 characters is cut to its first 131 before trailing white
// space is removed.
// Whether the line is a comment or begins with white space (skipped).
static bool is_skipped_line(const char* line) { return line[0] == '#' || is_ascii_space(line[0]); }

// The keyword at the start of the line into `keyword`; returns where it ends.
static const char* take_keyword(const char* line, char* keyword, size_t* length)
{
    size_t k = 0;
    const char* p = line;
    for (; is_ascii_alnum(*p); p++)
        if (k < keyword_size - 1) keyword[k++] = *p;
    keyword[k] = '\0';
    *length = k;
    return p;
}

static void apply_config_line(const char* line, const char* file_name)
{
    if (is_skipped_line(line)) return;

    char keyword[keyword_size];
    size_t k;
    const char* p = take_keyword(line, keyword, &k);

    while (*p != '\n' && is_ascii_space(*p)) p++;

    char value[value_size];
    size_t v = 0;
    for (; *p && *p != '\n' && v < value_size - 1; p++) value[v++] = *p;
    while (v > 0 && is_ascii_space(value[v - 1])) v--;
    value[v] = '\0';

    if (k == 0 || v == 0) return;

    int number = find_keyword(keyword);
    if (number == 0) {
        printf("%s '%s' (%s)\n", msg(msg_warning_invalid_keyword), keyword, file_name);
        return;
    }
    apply_keyword(number, value);
}

// The next line of the file into `buffer`, newline kept, terminated; 0 at
// the end of the file. A line that does not fit the buffer is read to its
// end and marked `oversized`; the buffer then holds its first part.
static int read_config_line(FILE* f, char* buffer, size_t size, bool* oversized)
{
    size_t n = 0;
    int c = EOF;
    *oversized = false;
    while ((c = getc(f)) != EOF) {
        if (n < size - 1)
            buffer[n++] = static_cast<char>(c);
        else
            *oversized = true;
        if (c == '\n') break;
    }
    if (n == 0 && c == EOF) return 0;
    buffer[n] = '\0';
    return 1;
}

// A line longer than the buffer is skipped whole: a piece of it taken as a
// line of its own could set anything. It is told like an unknown keyword.
static void skip_oversized_config_line(const char* line, const char* file_name)
{
    if (is_skipped_line(line)) return;
    char keyword[keyword_size];
    size_t k;
    take_keyword(line, keyword, &k);
    if (k == 0) return;
    printf("%s '%s' (%s)\n", msg(msg_warning_string_exceeds_storage_size), keyword, file_name);
}

void read_config_file(const char* name)
{
    FILE* f = fopen(name, "r");
    if (!f) {
        if (settings.verbosity)
            fprintf(stderr, "%s %s\n", msg(msg_error_unable_to_open_configuration_file), name);
        return;
    }
    char buffer[line_buffer_size];
    bool oversized;
    while (read_config_line(f, buffer, sizeof buffer, &oversized)) {
        if (oversized)
            skip_oversized_config_line(buffer, name);
        else
            apply_config_line(buffer, name);
    }
    fclose(f);
}

// The option letters; the leading "+" makes getopt stop at the first
// argument that is not an option instead of permuting the list.
static const char option_string[] = "+a:A:c:C:dD:e:E:fF:g:GhHiI:l:Lm:M:n:N:o:pP:qQr:R:s:S:t:Tu:U:vVx:XY";

void parse_options(int argc, char** argv)
{
    opterr = 0;
    optind = 0;  // full restart of glibc's getopt, so parsing can run again
    int c;
    while ((c = getopt(argc, argv, option_string)) != -1) {
        switch (c) {
        case 'a': append_nlist(optarg, &settings.hide_agent); break;
        case 'A': settings.top_agents = atoi(optarg); break;
        case 'c': read_config_file(optarg); break;
        case 'C': settings.top_countries = atoi(optarg); break;
        case 'd': settings.debug = 1; break;
        case 'D': set_text_setting(&settings.dns_cache, optarg); break;
        case 'e': settings.top_entry = atoi(optarg); break;
        case 'E': settings.top_exit = atoi(optarg); break;
        case 'f': settings.fold_seq_err = 1; break;
        case 'F': settings.log_type = log_type_of(optarg); break;
        case 'g': settings.group_domains = atoi(optarg); break;
        case 'G': settings.hourly_graph = 0; break;
        case 'h': print_usage(argv[0]);
        case 'H': settings.hourly_stats = 0; break;
        case 'i': settings.ignore_hist = 1; break;
        case 'I': append_nlist(optarg, &settings.index_alias); break;
        case 'l': settings.graph_lines = atoi(optarg); break;
        case 'L': settings.graph_legend = 0; break;
        case 'm': settings.visit_timeout = atoi(optarg); break;
        case 'M': settings.mangle_agents = atoi(optarg); break;
        case 'n': set_text_setting(&settings.host_name, optarg); break;
        case 'N': settings.dns_children = atoi(optarg); break;
        case 'o': set_text_setting(&settings.output_dir, optarg); break;
        case 'p': settings.incremental = 1; break;
        case 'P': append_nlist(optarg, &settings.page_type); break;
        case 'q': settings.verbosity = 1; break;
        case 'Q': settings.verbosity = 0; break;
        case 'r': append_nlist(optarg, &settings.hide_referrer); break;
        case 'R': settings.top_referrers = atoi(optarg); break;
        case 's': append_nlist(optarg, &settings.hide_site); break;
        case 'S': settings.top_sites = atoi(optarg); break;
        case 't': set_report_title(optarg); break;
        case 'T': settings.time_me = 1; break;
        case 'u': append_nlist(optarg, &settings.hide_url); break;
        case 'U': settings.top_urls = atoi(optarg); break;
        case 'v':
        case 'V': print_version();
        case 'x': set_text_setting(&settings.html_extension, optarg); break;
        case 'X': settings.hide_all_sites = 1; break;
        case 'Y': settings.country_graph = 0; break;
        default: break;  // unknown letter or missing argument: ignored
        }
    }

    if (optind < argc) set_text_setting(&settings.log_file, argv[optind]);
    // The log name "-" (or any name beginning with "-") means standard input.
    if (settings.log_file && settings.log_file[0] == '-') set_text_setting(&settings.log_file, nullptr);
    settings.log_is_gzip = 0;
    if (settings.log_file) {
        size_t n = strlen(settings.log_file);
        if (n >= 3 && strcmp(settings.log_file + n - 3, ".gz") == 0) settings.log_is_gzip = 1;
    }
}

void print_usage(const char* program_name)
{
    printf("%s: %s %s\n", msg(msg_usage), program_name, msg(msg_options_log_file));
    for (int i = 0; catalogue.help_lines[i]; i++) printf("%s\n", catalogue.help_lines[i]);
    fflush(stdout);
    exit(1);
}

void print_version()
{
    system_facts facts;
    get_system_facts(&facts);  // empty texts when the system cannot tell
    printf("Tallyrook V%s-%s (%s %s) %s\n%s\n", version, revision, facts.system_name,
           facts.release, catalogue.language_name, credit_line);
    if (settings.debug) {
        printf("Mod date: %s  Options: ", mod_date);
        printf("DNS ");
        printf("\nDefault config dir: %s\n\n", system_config_dir);
    } else {
        printf("\n");
    }
    fflush(stdout);
    exit(1);
}

// The built-in search engines: a host fragment and the query key.
static const char* const builtin_search_engines[] = {
    "yahoo.com          p=",
    "altavista.com      q=",
    "google.            q=",
    "eureka.com         q=",
    "lycos.com          query=",
    "hotbot.com         MT=",
    "msn.com            MT=",
    "infoseek.com       qt=",
    "webcrawler         searchText=",
    "excite             search=",
    "netscape.com       search=",
    "mamma.com          query=",
    "alltheweb.com      query=",
    "northernlight.com  qr=",
};

// Settings that depend on others, and the values forced for FTP logs.
void derive_settings()
{
    Settings& s = settings;
    if (!s.page_type) {
        if (s.log_type != log_type_ftp) {
            append_nlist("htm*", &s.page_type);
            append_nlist("cgi", &s.page_type);
            if (!match_nlist(s.page_type, s.html_extension)) append_nlist(s.html_extension, &s.page_type);
        } else {
            append_nlist("txt", &s.page_type);
        }
    }
    if (s.top_countries > country_count) s.top_countries = country_count;
    if (s.graph_lines > 20) s.graph_lines = 20;
    if (s.log_type == log_type_ftp) {
        s.top_entry = s.top_exit = s.top_search = 0;
    } else if (!s.search_engine) {
        for (const char* line : builtin_search_engines) append_glist(line, &s.search_engine);
    }
    int top_max = s.top_urls > s.top_k_urls ? s.top_urls : s.top_k_urls;
    if (s.top_entry > top_max) s.top_entry = top_max;
    if (s.top_exit > top_max) s.top_exit = top_max;
}
