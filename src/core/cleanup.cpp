// Clean-up of the record's request, referrer, user agent and user name, and
// the search strings taken from the referrer's query part.
#include "core/cleanup.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/console_notes.h"
#include "core/lists.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/settings.h"

enum {
    max_url_length = 1023,
    max_referrer_length = 127,
    max_agent_length = agent_size - 1,
    max_search_key_length = list_text_size - 1,
};

// The characters a URL, a referrer or an agent keep, as tables for the
// clean-up loops.
struct char_class {
    bool member[256];
};

static constexpr char_class make_url_class()
{
    char_class t{};
    const char others[] = ":/\\.,' *-+_@~()[]";
    for (int c = 0; c < 256; c++)
        t.member[c] = c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      (c >= '0' && c <= '9');
    for (const char* p = others; *p; p++) t.member[static_cast<unsigned char>(*p)] = true;
    return t;
}

// Stops of an agent (and the terminator).
static constexpr char_class make_agent_stop_class()
{
    char_class t{};
    for (int c = 0; c < 256; c++)
        t.member[c] = c <= 0x1f || c == 0x7f || c == '<' || c == '>' || c >= 0x80;
    return t;
}

// Stops of a quoted referrer (and the terminator).
static constexpr char_class make_referrer_stop_class()
{
    char_class t{};
    for (int c = 0; c < 256; c++) t.member[c] = c <= 0x1f || c == 0x7f || c == '<';
    return t;
}

static constexpr char_class url_chars = make_url_class();
static constexpr char_class referrer_stops = make_referrer_stop_class();
static constexpr char_class agent_stops = make_agent_stop_class();

int is_url_char(unsigned char c) { return url_chars.member[c]; }

static int is_hex_digit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

int hex_digit_value(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

char* url_unescape(char* text)
{
    if (!text) return nullptr;
    // Text before the first "%" stays where it is.
    char* out = strchr(text, '%');
    if (!out) return text;
    const char* in = out;
    while (*in) {
        if (*in != '%' || !is_hex_digit((unsigned char)in[1])) {
            *out++ = *in++;
            continue;
        }
        // A "%" and one digit at the very end are dropped.
        if (!in[2]) break;
        int value = hex_digit_value((unsigned char)in[1]) * 16 + hex_digit_value((unsigned char)in[2]);
        if (value < 0x20 || value == 0x7f) value = '_';
        *out++ = (char)value;
        in += 3;
    }
    *out = '\0';
    return text;
}

static void lower_ascii(char* from, const char* to)
{
    for (; from < to; from++)
        if (*from >= 'A' && *from <= 'Z') *from = (char)(*from - 'A' + 'a');
}

static void cut_at_non_url_char(char* text)
{
    while (url_chars.member[(unsigned char)*text]) text++;
    *text = '\0';
}

// Reduces the quoted request line in record.url to the URL.
static void clean_url(char* url)
{
    // Whether the text may hold a "%" escape or a ":" of a scheme; known
    // only for the URL copied out of a request line.
    bool escapes = true, colons = true;
    if (url[0] && url[1] == '-') {
        strcpy(url, "-");
    } else {
        char* p = url[0] ? url + 1 : url;
        while (*p && *p != ' ') p++;
        // A single word stays as it is and is reduced to "/" below.
        if (*p) {
            while (*p == ' ') p++;
            if (p[0] == '/' && p[1] == '/') p++;
            char* out = url;
            escapes = colons = false;
            for (char c; (c = *p) && c != ' ' && c != '"'; p++) {
                escapes |= c == '%';
                colons |= c == ':';
                *out++ = c;
            }
            *out = '\0';
        }
    }
    if (escapes) url_unescape(url);
    if (url[0] && (escapes || colons)) {
        char* scheme_end = strstr(url + 1, "://");
        if (scheme_end) lower_ascii(url, scheme_end);
    }
    cut_at_non_url_char(url);
    if (!url[0]) strcpy(url, "/");

    for (nlist* alias = settings.index_alias; alias; alias = alias->next) {
        // An empty alias would match every URL at its start.
        if (!alias->text[0]) continue;
        char* at = strstr(url, alias->text);
        if (!at) continue;
        if (at == url || at[-1] == '/') {
            *at = '\0';
            break;
        }
    }
    if (!url[0]) strcpy(url, "/");
}

// Unquotes the referrer, moves its query part into search_tail and lower-cases
// the scheme and host of an http referrer.
static void clean_referrer(char* referrer, char* search_tail)
{
    search_tail[0] = '\0';
    url_unescape(referrer);
    if (referrer[0] == '"') {
        size_t i = 1;
        while (!referrer_stops.member[(unsigned char)referrer[i]]) i++;
        memmove(referrer, referrer + 1, i - 1);
        int cut = referrer[i] != '\0';
        referrer[i - 1] = '\0';
        // Without a stop byte the closing quote goes.
        if (!cut && i > 1) referrer[i - 2] = '\0';
    }
    if (referrer[0]) {
        char* p = referrer;
        while (url_chars.member[(unsigned char)*p]) p++;
        if (*p) {
            size_t n = strnlen(p, search_tail_size - 1);
            memcpy(search_tail, p, n);
            search_tail[n] = '\0';
            *p = '\0';
        }
        if (!referrer[0]) strcpy(referrer, "-");
    }
    if (referrer[0] == 'h' || referrer[0] == 'H') {
        char* slash = strchr(referrer, '/');
        if (!slash) {
            lower_ascii(referrer, referrer + strlen(referrer));
        } else {
            lower_ascii(referrer, slash);
            if (slash[1] == '/') {
                char* host = slash + 2;
                char* host_end = strchr(host, '/');
                lower_ascii(host, host_end ? host_end : host + strlen(host));
            }
        }
    }
}

static void clean_agent(char* agent)
{
    if (agent[0] == '"' || agent[0] == '(') {
        size_t len = strlen(agent);
        if (len <= 1) {
            agent[0] = '\0';
        } else {
            memmove(agent, agent + 1, len - 2);
            agent[len - 2] = '\0';
        }
    }
    char* p = agent;
    while (!agent_stops.member[(unsigned char)*p]) p++;
    *p = '\0';
}

static void clean_user(char* user)
{
    if (!user[0]) {
        strcpy(user, "-");
        return;
    }
    char* p = user;
    while (*p) {
        unsigned char c = (unsigned char)*p;
        if ((c >= 0x01 && c <= 0x1f) || c >= 0x80 || c == '"') break;
        p++;
    }
    *p = '\0';
    url_unescape(user);
}

static void warn_truncated(log_record* r, console_message_id id)
{
    if (settings.verbosity > 0)
        note_printf(r->notes, stderr, "%s [%lu]\n", msg(id), (unsigned long)r->line_number);
}

void clean_record_fields(log_record* r)
{
    clean_url(r->url);
    clean_referrer(r->referrer, r->search_tail);
    if (settings.mangle_agents) mangle_agent(r->agent, settings.mangle_agents);
    if (strlen(r->referrer) > max_referrer_length) {
        r->referrer[max_referrer_length] = '\0';
        warn_truncated(r, msg_warning_truncating_oversized_referrer_field);
    }
    if (strlen(r->url) > max_url_length) {
        r->url[max_url_length] = '\0';
        warn_truncated(r, msg_warning_truncating_oversized_request_field);
    }
    clean_agent(r->agent);
    clean_user(r->user);
}

// The shortened agent as it is built; never longer than an agent field holds.
struct agent_text {
    char text[agent_size];
    int length;
};

static void add_char(agent_text* out, char c)
{
    if (out->length < max_agent_length) out->text[out->length++] = c;
}

static void add_span(agent_text* out, const char* from, const char* to)
{
    for (; from < to; from++) add_char(out, *from);
}

// The agent field as it stands while the result is written over its front:
// the result so far, then the rest of the old text.
static void field_view(const char* field, const agent_text* out, char* view)
{
    memcpy(view, field, agent_size);
    size_t length = strlen(field);
    if ((size_t)out->length < length) length = (size_t)out->length;
    memcpy(view, out->text, length);
}

// The word that starts at `word` (Opera or Mozilla) and as much of its
// version as the level keeps: the major number (level 5), then the dot and
// the next character (4), one more digit (3), the rest up to a blank or "("
// (2), and at level 1 also the first item of the agent's parentheses.
// `field` is the agent as it was. A blank ending the word becomes "/" when
// `slash_separator`.
static void mangle_browser(const char* field, const char* word, int level, int slash_separator,
                           agent_text* out)
{
    const char* p = word;
    while (*p && *p != '/' && *p != ' ') add_char(out, *p++);
    if (*p == ' ' && slash_separator) {
        add_char(out, '/');
        p++;
    }
    while (*p && *p != '.') add_char(out, *p++);
    if (level <= 4 && *p == '.') {
        add_char(out, *p++);
        if (*p) add_char(out, *p++);
    }
    if (level <= 3 && *p >= '0' && *p <= '9') add_char(out, *p++);
    if (level <= 2)
        while (*p && *p != ' ' && *p != '(') add_char(out, *p++);
    if (level <= 1) {
        char view[agent_size];
        field_view(field, out, view);
        const char* open = strchr(view, '(');
        if (open) {
            const char* end = open + 1;
            while (*end && *end != ';' && *end != ')') end++;
            add_char(out, ' ');
            add_char(out, '(');
            add_span(out, open + 1, end);
            add_char(out, ')');
        }
    }
}

// The text after "compatible;" (the browser a compatible agent names),
// refined by level; returns 0 when the agent is to stay as it is.
static int mangle_compatible(const char* field, const char* compatible, int level, agent_text* out)
{
    const char* semicolon = strchr(compatible, ';');
    if (!semicolon || strcmp(semicolon + 1, ")\"") == 0) return 0;
    const char* p = semicolon + 1;
    while (*p == ' ') p++;
    while (*p && *p != '.' && *p != ';') add_char(out, *p++);
    if (level <= 4 && *p == '.') {
        add_char(out, *p++);
        if (*p) add_char(out, *p++);
    }
    if (level <= 3 && *p >= '0' && *p <= '9') add_char(out, *p++);
    if (level <= 2)
        while (*p && *p != ';' && *p != '(') add_char(out, *p++);
    if (level <= 1) {
        char view[agent_size];
        field_view(field, out, view);
        const char* close = strchr(view, ')');
        if (close) {
            const char* start = close;
            while (start > view && start[-1] != ';' && start[-1] != '(') start--;
            while (start < close && *start == ' ') start++;
            add_char(out, ' ');
            add_char(out, '(');
            add_span(out, start, close);
            add_char(out, ')');
        }
    }
    return 1;
}

void mangle_agent(char* agent, int level)
{
    if (!level) return;
    // Work on a terminated copy of at most one field's worth.
    char field[agent_size];
    memset(field, 0, sizeof field);
    strncpy(field, agent, max_agent_length);

    agent_text out;
    out.length = 0;
    const char* at;
    if ((at = strstr(field, "ompatible"))) {
        if (!mangle_compatible(field, at, level, &out)) return;
    } else if ((at = strstr(field, "Opera"))) {
        mangle_browser(field, at, level, 0, &out);
    } else if ((at = strstr(field, "Mozilla"))) {
        mangle_browser(field, at, level, 1, &out);
    } else {
        return;
    }
    memcpy(agent, out.text, (size_t)out.length);
    agent[out.length] = '\0';
}

static int is_white(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int extract_search_string(const char* search_tail, const char* key, char* out, int size)
{
    if (size <= 0) return -1;
    out[0] = '\0';
    char needle[max_search_key_length + 2];
    needle[0] = '?';
    strncpy(needle + 1, key, max_search_key_length);
    needle[max_search_key_length + 1] = '\0';
    const char* p = strstr(search_tail, needle);
    if (!p) {
        needle[0] = '&';
        p = strstr(search_tail, needle);
    }
    if (!p) return -1;
    p = strchr(p, '=');
    if (!p) return -1;
    p++;

    int n = 0;
    for (; *p && *p != '&' && n < size - 1; p++) {
        char c = *p;
        if (c == '"' || c == ',' || c == '?') continue;
        if (c == '+') c = ' ';
        if (c == ' ' && n > 0 && out[n - 1] == ' ') continue;
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
        out[n++] = c;
    }
    while (n > 0 && is_white((unsigned char)out[n - 1])) n--;
    out[n] = '\0';
    int start = 0;
    while (start < n && is_white((unsigned char)out[start])) start++;
    if (start == n) return -1;
    for (int i = start; i < n; i++)
        if ((unsigned char)out[i] < 0x20 || out[i] == 0x7f) out[i] = '_';
    return start;
}

int find_search_string(const char* referrer, const char* search_tail, char* out, int size)
{
    // A search string follows "?key" or "&key": without either there is
    // none, whatever the engine, so the engine list is not tried.
    if (!strpbrk(search_tail, "?&")) return -1;
    const char* key = match_glist(settings.search_engine, referrer);
    if (!key) return -1;
    return extract_search_string(search_tail, key, out, size);
}

void tally_search_string(char* text, int start)
{
    if (tally_snode(text + start, 1, &tables.search_table) && settings.verbosity > 0)
        fprintf(stderr, "%s %s\n", msg(msg_error_adding_search_string_node), text);
}

void record_search_terms(const char* referrer, const char* search_tail)
{
    char text[search_tail_size];
    int start = find_search_string(referrer, search_tail, text, (int)sizeof text);
    if (start >= 0) tally_search_string(text, start);
}
