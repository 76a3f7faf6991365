#include "core/parsers.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "catalogue/catalogue.h"
#include "core/console_notes.h"
#include "core/settings.h"

// All parsers work on a line already split by split_fields: field ends are
// terminators inside the line, and `end` is the line's end (its newline, or
// its terminator when it has none). Nothing at or beyond `end` is read.

// End of the field starting at p: its terminator or the line end.
static char* field_end(char* p, char* end)
{
    if (p >= end) return p;
    char* q = static_cast<char*>(memchr(p, 0, static_cast<size_t>(end - p)));
    return q ? q : end;
}

// Start of the field after the one that ends at q (one separator).
static char* next_field(char* q, char* end) { return q < end ? q + 1 : end; }

// Start of the field after the one starting at p, passing over a run of
// separators.
static char* next_field_run(char* p, char* end)
{
    p = field_end(p, end);
    while (p < end && !*p) p++;
    return p;
}

// Copies the field at p into dst, at most limit characters, terminated.
// Returns the field's whole length.
static int copy_field(char* dst, char* p, char* end, int limit)
{
    int len = (int)(field_end(p, end) - p);
    int n = len < limit ? len : limit;
    memcpy(dst, p, n);
    dst[n] = 0;
    return len;
}

static bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The decimal number at the start of a field, read like atoi (leading white
// space, optional sign, digits) but never past the line end and clamped to
// the range of long long instead of overflowing.
static long long field_number(const char* p, const char* end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) p++;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    long long value = 0;
    for (; p < end && is_digit(*p); p++) {
        int digit = *p - '0';
        value = value > (LLONG_MAX - digit) / 10 ? LLONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

static int32_t field_int(const char* p, const char* end)
{
    long long v = field_number(p, end);
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// The byte count of a field that begins with a digit, else 0; a count too
// large for the record's 32 bits is held as the largest it can take.
static uint32_t field_bytes(const char* p, const char* end)
{
    if (p >= end || !is_digit(*p)) return 0;
    long long v = field_number(p, end);
    return v > UINT32_MAX ? UINT32_MAX : (uint32_t)v;
}

// The warning for a field longer than its limit; under Debug with the whole
// field as it stood in the line (a terminator left by split_fields was a blank).
static void warn_truncated(log_record* r, console_message_id id, const char* text, int len)
{
    if (settings.verbosity == 0) return;
    note_string(r->notes, stderr, msg(id));
    if (settings.debug) {
        note_text(r->notes, stderr, ": ", 2);
        for (int i = 0; i < len;) {
            // Runs between terminators as they are, each terminator as a blank.
            int run = 0;
            while (i + run < len && text[i + run]) run++;
            note_text(r->notes, stderr, text + i, static_cast<size_t>(run));
            i += run;
            if (i < len) note_text(r->notes, stderr, " ", 1), i++;
        }
    }
    note_text(r->notes, stderr, "\n", 1);
}

// The bytes split_fields acts on outside quotes (the terminator included).
struct split_class {
    bool special[256];
};

static constexpr split_class make_split_class()
{
    split_class t{};
    const char members[] = "\"[]() ";
    t.special[0] = true;
    for (const char* m = members; *m; m++) t.special[static_cast<unsigned char>(*m)] = true;
    return t;
}

static constexpr split_class split_chars = make_split_class();

void split_fields(char* line)
{
    int brackets = 0, parens = 0;
    char* p = line;
    for (;;) {
        while (!split_chars.special[static_cast<unsigned char>(*p)]) p++;
        char c = *p;
        if (!c) return;
        if (c == '"') {
            // Inside quotes only the closing quote counts.
            p = strchr(p + 1, '"');
            if (!p) return;
        } else if (c == '[') {
            brackets++;
        } else if (c == ']') {
            if (brackets) brackets--;
        } else if (c == '(') {
            parens++;
        } else if (c == ')') {
            if (parens) parens--;
        } else if (!brackets && !parens) {
            *p = 0;  // a blank
        }
        p++;
    }
}

int parse_clf_line(char* line, log_record* r)
{
    char* end = strchrnul(line, '\n');
    split_fields(line);

    char* p = line;
    int len = copy_field(r->host, p, end, host_size - 1);
    if (len > host_size - 1) warn_truncated(r, msg_warning_truncating_oversized_hostname, p, len);
    p = next_field(p + len, end);
    p = next_field(field_end(p, end), end);  // ident
    if (p >= end) return 0;

    // The user name runs up to the opening bracket of the date and may
    // contain blanks.
    char* bracket = static_cast<char*>(memchr(p, '[', static_cast<size_t>(end - p)));
    if (!bracket) bracket = end;
    len = (int)(bracket - p);
    int n = len < user_size - 1 ? len : user_size - 1;
    for (int i = 0; i < n; i++) r->user[i] = p[i] ? p[i] : ' ';
    r->user[n] = 0;
    if (len > user_size - 1) warn_truncated(r, msg_warning_truncating_oversized_username, p, len);
    while (n > 0 && r->user[n - 1] == ' ') r->user[--n] = 0;
    p = bracket;

    len = copy_field(r->date, p, end, date_size - 1);
    if (len > date_size - 1) warn_truncated(r, msg_warning_truncating_oversized_date_field, p, len);
    if (r->date[0] != '[' || r->date[3] != '/') return 0;
    p = next_field(p + len, end);
    if (p >= end) return 0;

    len = copy_field(r->url, p, end, url_size - 1);
    if (len > url_size - 1) warn_truncated(r, msg_warning_truncating_oversized_request_field, p, len);
    p = next_field(p + len, end);
    if (r->url[0] != '"' || p >= end) return 0;

    r->status = field_int(p, end);
    p = next_field(field_end(p, end), end);
    if (p >= end) return 1;  // common format without a byte count

    r->bytes = field_bytes(p, end);
    p = next_field(field_end(p, end), end);

    len = copy_field(r->referrer, p, end, referrer_size - 1);
    if (len > referrer_size - 1) warn_truncated(r, msg_warning_truncating_oversized_referrer_field, p, len);
    p = next_field(p + len, end);

    copy_field(r->agent, p, end, agent_size - 1);  // cut silently
    return 1;
}

enum { ftp_file_name_limit = 8172 };

int parse_ftp_line(char* line, log_record* r)
{
    char* end = strchrnul(line, '\n');
    split_fields(line);

    // field[1] .. field[12]: weekday, month, day, time, year, transfer time,
    // host, size, file name, type, action flag, direction.
    char* field[13];
    field[1] = line;
    for (int i = 2; i <= 12; i++) field[i] = next_field_run(field[i - 1], end);

    int month_len = (int)(field_end(field[2], end) - field[2]);
    int time_len = (int)(field_end(field[4], end) - field[4]);
    long long day = field_number(field[3], end);
    long long year = field_number(field[5], end);
    if (time_len < 6 || field[4][2] != ':' || field[4][5] != ':') return 0;
    if (year < 1990 || year > 2100 || day < 1 || day > 31) return 0;

    // A month or time longer than usual cannot give a valid stamp; the date
    // then stays empty, which the date check rejects.
    if (month_len <= 3 && time_len <= 8)
        snprintf(r->date, date_size, "[%02d/%.*s/%4d:%.*s -0000]", (int)day, month_len, field[2],
                 (int)year, time_len, field[4]);

    copy_field(r->host, field[7], end, host_size - 1);
    r->bytes = field_bytes(field[8], end);

    int name_len = (int)(field_end(field[9], end) - field[9]);
    if (name_len > ftp_file_name_limit) name_len = ftp_file_name_limit;
    const char* method = field[12] < end && field[12][0] == 'i' ? "POST" : "GET";
    snprintf(r->url, url_size, "\"%s %.*s HTTP/1.0\"", method, name_len, field[9]);

    // The user follows the one-character direction and the access mode.
    char* p = field[12];
    for (int i = 0; i < 2 && p < end; i++) p++;
    p = next_field(field_end(p, end), end);
    copy_field(r->user, p, end, user_size - 1);

    r->status = end > line && end[-1] == 'i' ? 206 : 200;
    return 1;
}

int parse_squid_line(char* line, log_record* r)
{
    char* end = strchrnul(line, '\n');
    split_fields(line);

    char* p = line;
    // Whole seconds: a fraction after the point is dropped. A time that has
    // no local-time form leaves the date empty, and the date check rejects it.
    time_t seconds = (time_t)field_number(p, end);
    struct tm local_time;
    struct tm* local = localtime_r(&seconds, &local_time);
    if (local && !strftime(r->date, date_size, "[%d/%b/%Y:%H:%M:%S -0000]", local))
        r->date[0] = 0;
    p = next_field_run(p, end);  // elapsed time
    p = next_field_run(p, end);  // client

    int len = copy_field(r->host, p, end, host_size - 1);
    if (len > host_size - 1) warn_truncated(r, msg_warning_truncating_oversized_hostname, p, len);
    p = next_field(p + len, end);

    // Result/code: a field without "/" gives status 0.
    char* code_end = field_end(p, end);
    char* slash = (char*)memchr(p, '/', code_end - p);
    if (slash) r->status = field_int(slash + 1, code_end);
    p = next_field_run(p, end);

    r->bytes = field_bytes(p, end);
    p = next_field_run(p, end);

    // The request is quote, method, blank, URL, quote. When method and URL
    // do not both fit, the method keeps its room first and the URL is cut,
    // so the request always keeps its closing quote.
    char* method = p;
    int method_len = (int)(field_end(method, end) - method);
    char* url = next_field(method + method_len, end);
    int url_len = (int)(field_end(url, end) - url);
    int room = url_size - 4;  // quotes, blank and terminator
    char* out = r->url;
    *out++ = '"';
    int n = method_len < room ? method_len : room;
    memcpy(out, method, n);
    out += n;
    if (method_len > room) warn_truncated(r, msg_warning_truncating_oversized_request_field, method, method_len);
    *out++ = ' ';
    room -= n;
    n = url_len < room ? url_len : room;
    memcpy(out, url, n);
    out += n;
    if (url_len > room && method_len <= url_size - 4)
        warn_truncated(r, msg_warning_truncating_oversized_request_field, url, url_len);
    *out++ = '"';
    *out = 0;

    p = next_field(url + url_len, end);
    if (p >= end) return 0;  // no ident field

    while (p < end && (*p == ' ' || !*p)) p++;
    n = 0;
    while (p < end && *p && *p != ' ' && n < user_size - 1) r->user[n++] = *p++;
    r->user[n] = 0;
    return 1;
}

// Empties the fields a parser may leave unset. Readers stop at a field's
// terminator, except the date check, which reads fixed positions of the
// date field: that one is cleared whole.
static void clear_record(log_record* r)
{
    r->host[0] = 0;
    memset(r->date, 0, sizeof r->date);
    r->url[0] = 0;
    r->status = 0;
    r->bytes = 0;
    r->addr = 0;
    r->referrer[0] = 0;
    r->agent[0] = 0;
    r->search_tail[0] = 0;
    r->user[0] = 0;
}

int parse_log_line(char* line, log_record* r)
{
    clear_record(r);
    if (settings.log_type == log_type_ftp) return parse_ftp_line(line, r);
    if (settings.log_type == log_type_squid) return parse_squid_line(line, r);
    return parse_clf_line(line, r);
}
