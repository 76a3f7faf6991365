// Build-time converter of a message catalogue.  Reads a catalogue source in
// UTF-8 and writes the C++ source that the build compiles: every string
// literal converted into the character set in force, every byte above 127 as
// a three-digit octal escape, so the written source is pure ASCII.
//
// A comment line of its own "// charset: NAME" (NAME one of ASCII,
// ISO-8859-1, CP866, KOI8-R) sets the character set of the literals that
// follow it, up to the next such line; before the first one it is ASCII.
// The build fails on a character the character set cannot hold, on a
// non-ASCII byte outside literals and comments, and on a catalogue whose
// groups are not complete: each group must hold exactly its number of texts
// (the written source asserts the counts against catalogue.h), so a group
// that lacks an entry cannot leave a null text behind.
//
// Non-ASCII characters in comments are written as '?'.  The written source
// keeps the lines of the catalogue source and names it in a #line directive,
// so the compiler's messages point into the catalogue source.
//
// Usage: make_catalogue <catalogue.cpp> <output.cpp>
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static const char* source_name;

[[noreturn]] static void fail(int line, const std::string& message)
{
    fprintf(stderr, "%s:%d: %s\n", source_name, line, message.c_str());
    exit(1);
}

static const char* const charset_names[] = {"ASCII", "ISO-8859-1", "CP866", "KOI8-R"};

// ---- Converting literals ---------------------------------------------------

struct converter {
    const char* charset = "ASCII";
    iconv_t cd = (iconv_t)-1;
};

static void set_charset(converter* conv, const char* name, int line)
{
    const char* known = nullptr;
    for (const char* n : charset_names)
        if (strcmp(n, name) == 0) known = n;
    if (!known) fail(line, std::string("unknown character set \"") + name + "\"");
    if (conv->cd != (iconv_t)-1) iconv_close(conv->cd);
    conv->charset = known;
    conv->cd = iconv_open(known, "UTF-8");
    if (conv->cd == (iconv_t)-1) fail(line, std::string("iconv cannot convert into ") + known);
}

// Length of the UTF-8 sequence at p (0 when it is not a valid one).
static int utf8_length(const unsigned char* p, const unsigned char* end)
{
    int n = p[0] < 0x80 ? 1 : (p[0] & 0xE0) == 0xC0 ? 2 : (p[0] & 0xF0) == 0xE0 ? 3
                             : (p[0] & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || p + n > end) return 0;
    for (int i = 1; i < n; i++)
        if ((p[i] & 0xC0) != 0x80) return 0;
    if (n == 2 && p[0] < 0xC2) return 0;  // overlong
    return n;
}

// Appends the converted text to out: ASCII as it is, other bytes as octal escapes.
static void convert_text(converter* conv, const std::string& text, int line, std::string* out)
{
    const unsigned char* p = (const unsigned char*)text.data();
    const unsigned char* end = p + text.size();
    for (const unsigned char* q = p; q < end;) {
        int n = utf8_length(q, end);
        if (n == 0) fail(line, "the text is not valid UTF-8");
        if (n > 1 && strcmp(conv->charset, "ASCII") == 0)
            fail(line, "a non-ASCII character in a text under the ASCII character set");
        q += n;
    }
    std::string converted(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char* dst = &converted[0];
    size_t out_left = converted.size();
    iconv(conv->cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(conv->cd, &in, &in_left, &dst, &out_left) == (size_t)-1) {
        std::string bad(in, (size_t)utf8_length((const unsigned char*)in, end));
        fail(line, "\"" + bad + "\" cannot be written in " + conv->charset);
    }
    converted.resize(converted.size() - out_left);
    for (unsigned char c : converted) {
        if (c < 0x80) {
            *out += (char)c;
        } else {
            char esc[8];
            snprintf(esc, sizeof esc, "\\%03o", c);
            *out += esc;
        }
    }
}

// ---- Reading the source ----------------------------------------------------

enum token_kind { tok_text, tok_word, tok_punct };

struct token {
    token_kind kind;
    std::string text;
    int line;
};

struct reader {
    const std::string* src;
    size_t pos = 0;
    int line = 1;
    converter conv;
    std::string out;
    std::vector<token> tokens;
};

static bool is_word_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The charset name when the line that starts at `from` is a marker line.
static bool marker_line(const std::string& s, size_t from, std::string* name)
{
    size_t end = s.find('\n', from);
    std::string line = s.substr(from, end == std::string::npos ? std::string::npos : end - from);
    size_t a = line.find_first_not_of(" \t");
    if (a == std::string::npos || line.compare(a, 2, "//") != 0) return false;
    a = line.find_first_not_of(" \t", a + 2);
    if (a == std::string::npos || line.compare(a, 8, "charset:") != 0) return false;
    a = line.find_first_not_of(" \t", a + 8);
    size_t b = line.find_last_not_of(" \t\r");
    if (a == std::string::npos || b < a) return false;
    *name = line.substr(a, b - a + 1);
    return true;
}

// Copies a comment, non-ASCII characters as '?'.
static void copy_comment_char(reader* r)
{
    const std::string& s = *r->src;
    unsigned char c = (unsigned char)s[r->pos];
    if (c < 0x80) {
        if (c == '\n') r->line++;
        r->out += (char)c;
        r->pos++;
        return;
    }
    int n = utf8_length((const unsigned char*)s.data() + r->pos,
                        (const unsigned char*)s.data() + s.size());
    r->out += '?';
    r->pos += n ? n : 1;
}

static void read_line_comment(reader* r)
{
    const std::string& s = *r->src;
    while (r->pos < s.size() && s[r->pos] != '\n') copy_comment_char(r);
}

static void read_block_comment(reader* r)
{
    const std::string& s = *r->src;
    r->out += "/*";
    r->pos += 2;
    while (r->pos < s.size() && s.compare(r->pos, 2, "*/") != 0) copy_comment_char(r);
    if (r->pos >= s.size()) fail(r->line, "unterminated comment");
    r->out += "*/";
    r->pos += 2;
}

// A string literal: plain runs converted, simple escapes kept.  Numeric
// escapes would let bytes past the conversion, so the source writes the
// characters themselves.
static void read_string(reader* r)
{
    const std::string& s = *r->src;
    int start_line = r->line;
    std::string literal = "\"", run;
    r->pos++;
    for (;;) {
        if (r->pos >= s.size() || s[r->pos] == '\n') fail(start_line, "unterminated string");
        char c = s[r->pos];
        if (c == '"') break;
        if (c == '\\') {
            char e = r->pos + 1 < s.size() ? s[r->pos + 1] : '\0';
            if (!strchr("\"\\'?ntrabfv", e) || e == '\0')
                fail(r->line, "only simple escapes may stand in a text (write the character itself)");
            convert_text(&r->conv, run, r->line, &literal);
            run.clear();
            literal += c;
            literal += e;
            r->pos += 2;
            continue;
        }
        run += c;
        r->pos++;
    }
    convert_text(&r->conv, run, r->line, &literal);
    literal += '"';
    r->pos++;
    r->out += literal;
    r->tokens.push_back({tok_text, literal, start_line});
}

static void read_char_literal(reader* r)
{
    const std::string& s = *r->src;
    size_t start = r->pos++;
    while (r->pos < s.size() && s[r->pos] != '\'' && s[r->pos] != '\n') {
        if (s[r->pos] == '\\') r->pos++;
        r->pos++;
    }
    if (r->pos >= s.size() || s[r->pos] != '\'') fail(r->line, "unterminated character literal");
    r->pos++;
    std::string text = s.substr(start, r->pos - start);
    for (unsigned char c : text)
        if (c >= 0x80) fail(r->line, "a non-ASCII character outside texts and comments");
    r->out += text;
    r->tokens.push_back({tok_word, text, r->line});
}

// A preprocessor line is copied as it is; it must be ASCII.
static void read_directive(reader* r)
{
    const std::string& s = *r->src;
    while (r->pos < s.size() && s[r->pos] != '\n') {
        if ((unsigned char)s[r->pos] >= 0x80)
            fail(r->line, "a non-ASCII character outside texts and comments");
        r->out += s[r->pos++];
    }
}

static void read_source(reader* r)
{
    const std::string& s = *r->src;
    bool line_start = true;
    while (r->pos < s.size()) {
        char c = s[r->pos];
        std::string name;
        if (line_start && marker_line(s, r->pos, &name)) set_charset(&r->conv, name.c_str(), r->line);
        if (line_start && s.find_first_not_of(" \t", r->pos) < s.size() &&
            s[s.find_first_not_of(" \t", r->pos)] == '#') {
            read_directive(r);
            continue;
        }
        line_start = false;
        if (c == '\n') {
            r->out += c;
            r->pos++;
            r->line++;
            line_start = true;
        } else if (s.compare(r->pos, 2, "//") == 0) {
            read_line_comment(r);
        } else if (s.compare(r->pos, 2, "/*") == 0) {
            read_block_comment(r);
        } else if (c == '"') {
            if (!r->tokens.empty() && r->tokens.back().kind == tok_word &&
                r->out.size() && is_word_char(r->out.back()))
                fail(r->line, "texts take no encoding prefix");
            read_string(r);
        } else if (c == '\'') {
            read_char_literal(r);
        } else if (is_word_char(c)) {
            size_t start = r->pos;
            while (r->pos < s.size() && is_word_char(s[r->pos])) r->pos++;
            r->tokens.push_back({tok_word, s.substr(start, r->pos - start), r->line});
            r->out += s.substr(start, r->pos - start);
        } else if ((unsigned char)c >= 0x80) {
            fail(r->line, "a non-ASCII character outside texts and comments");
        } else {
            if (c != ' ' && c != '\t' && c != '\r')
                r->tokens.push_back({tok_punct, std::string(1, c), r->line});
            r->out += c;
            r->pos++;
        }
    }
}

// ---- Checking the groups ---------------------------------------------------

// One entry of a braced list: a text (one or more adjacent literals), a
// nested list, or anything else (kept as its first word).
struct entry {
    enum { text, list, other } kind;
    std::string word;
    std::vector<entry> items;
    int line;
};

static std::vector<entry> read_list(const std::vector<token>& t, size_t* i);

static entry read_entry(const std::vector<token>& t, size_t* i)
{
    entry e{entry::other, "", {}, t[*i].line};
    if (t[*i].kind == tok_punct && t[*i].text == "{") {
        e.kind = entry::list;
        e.items = read_list(t, i);
        return e;
    }
    bool texts_only = true;
    int depth = 0;
    for (; *i < t.size(); (*i)++) {
        const token& k = t[*i];
        if (depth == 0 && k.kind == tok_punct && (k.text == "," || k.text == "}")) break;
        if (k.kind == tok_punct && (k.text == "(" || k.text == "{")) depth++;
        if (k.kind == tok_punct && (k.text == ")" || k.text == "}")) depth--;
        if (k.kind != tok_text) texts_only = false;
        if (e.word.empty()) e.word = k.text;
    }
    if (texts_only && !e.word.empty()) e.kind = entry::text;
    return e;
}

// Reads "{ entry, entry, ... }" from the opening brace; a trailing comma is allowed.
static std::vector<entry> read_list(const std::vector<token>& t, size_t* i)
{
    std::vector<entry> items;
    int open_line = t[*i].line;
    (*i)++;
    for (;;) {
        if (*i >= t.size()) fail(open_line, "unterminated list");
        if (t[*i].kind == tok_punct && t[*i].text == "}") break;
        items.push_back(read_entry(t, i));
        if (*i < t.size() && t[*i].text == ",") (*i)++;
    }
    (*i)++;
    return items;
}

// The braced initializer that follows "name ... = {", or null.
static bool find_initializer(const std::vector<token>& t, const char* name, size_t* at)
{
    for (size_t i = 0; i + 1 < t.size(); i++) {
        if (t[i].kind != tok_word || t[i].text != name) continue;
        size_t j = i + 1;
        while (j < t.size() && t[j].text != "=" && t[j].text != ";" && t[j].text != "{") j++;
        if (j + 1 < t.size() && t[j].text == "=" && t[j + 1].text == "{") {
            *at = j + 1;
            return true;
        }
    }
    return false;
}

enum group_kind { one_text, text_list, month_list_or_null };

struct group {
    const char* name;
    group_kind kind;
    const char* count_name;  // enum of catalogue.h the count must equal, or null
    int count;               // fixed count when count_name is null
    bool null_ended;
};

static const group groups[] = {
    {"language_name", one_text, nullptr, 0, false},
    {"console_messages", text_list, "console_message_count", 0, false},
    {"help_lines", text_list, "help_line_count", 0, true},
    {"console_month_names", month_list_or_null, nullptr, 12, false},
    {"report_labels", text_list, "report_label_count", 0, false},
    {"short_month_names", text_list, nullptr, 12, false},
    {"long_month_names", text_list, nullptr, 12, false},
    {"response_texts", text_list, "response_count", 0, false},
    {"report_title", one_text, nullptr, 0, false},
    {"other_label", one_text, nullptr, 0, false},
    {"country_names", text_list, "country_count", 0, false},
};

static int count_texts(const entry& list, const group& g, bool null_ended)
{
    size_t n = list.items.size();
    if (null_ended) {
        if (n == 0 || list.items.back().kind != entry::other || list.items.back().word != "nullptr")
            fail(list.line, std::string(g.name) + " must end with a nullptr entry");
        n--;
    }
    for (size_t k = 0; k < n; k++)
        if (list.items[k].kind != entry::text) {
            fail(list.items[k].line,
                 std::string(g.name) + " entry " + std::to_string(k + 1) + " is not a text");
        }
    return (int)n;
}

static void check_fixed_count(const entry& list, const group& g, int n)
{
    if (n != g.count)
        fail(list.line, std::string(g.name) + " holds " + std::to_string(n) + " texts, not " +
                            std::to_string(g.count));
}

// Checks the catalogue's groups; returns the static_asserts that tie the
// counts to catalogue.h.
static std::string check_groups(const std::vector<token>& t)
{
    size_t at = 0;
    if (!find_initializer(t, "catalogue", &at)) fail(1, "no definition of the catalogue");
    entry cat{entry::list, "", {}, t[at].line};
    cat.items = read_list(t, &at);
    size_t group_count = sizeof groups / sizeof groups[0];
    if (cat.items.size() != group_count)
        fail(cat.line, "the catalogue has " + std::to_string(cat.items.size()) + " groups, not " +
                           std::to_string(group_count));
    std::string asserts = "\n// Every group holds exactly its number of texts.\n";
    for (size_t k = 0; k < group_count; k++) {
        const group& g = groups[k];
        const entry& e = cat.items[k];
        if (g.kind == one_text) {
            if (e.kind != entry::text) fail(e.line, std::string(g.name) + " is not a text");
        } else if (g.kind == month_list_or_null) {
            if (e.kind == entry::other && e.word == "nullptr") continue;
            size_t list_at = 0;
            if (e.kind != entry::other || !find_initializer(t, e.word.c_str(), &list_at))
                fail(e.line, std::string(g.name) + " must be nullptr or the name of a list in this file");
            entry months{entry::list, "", {}, t[list_at].line};
            months.items = read_list(t, &list_at);
            check_fixed_count(months, g, count_texts(months, g, false));
        } else {
            if (e.kind != entry::list) fail(e.line, std::string(g.name) + " is not a list of texts");
            int n = count_texts(e, g, g.null_ended);
            if (!g.count_name) {
                check_fixed_count(e, g, n);
                continue;
            }
            asserts += "static_assert(" + std::to_string(n) + " == " + g.count_name + ", \"" +
                       g.name + " holds " + std::to_string(n) + " texts, not " + g.count_name +
                       "\");\n";
        }
    }
    return asserts;
}

// ---- Main ----------------------------------------------------------------

static bool read_file(const char* name, std::string* text)
{
    FILE* f = fopen(name, "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, n);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: make_catalogue <catalogue.cpp> <output.cpp>\n");
        return 1;
    }
    source_name = argv[1];
    std::string src;
    if (!read_file(argv[1], &src)) {
        fprintf(stderr, "make_catalogue: cannot read %s\n", argv[1]);
        return 1;
    }
    reader r;
    r.src = &src;
    set_charset(&r.conv, "ASCII", 1);
    read_source(&r);
    iconv_close(r.conv.cd);
    std::string asserts = check_groups(r.tokens);

    std::string tmp = std::string(argv[2]) + ".tmp";
    FILE* out = fopen(tmp.c_str(), "wb");
    if (!out) {
        fprintf(stderr, "make_catalogue: cannot write %s\n", tmp.c_str());
        return 1;
    }
    fprintf(out, "// Generated from %s by make_catalogue; edit that file instead.\n", argv[1]);
    fprintf(out, "#line 1 \"%s\"\n", argv[1]);
    fwrite(r.out.data(), 1, r.out.size(), out);
    fputs(asserts.c_str(), out);
    if (fclose(out) != 0 || rename(tmp.c_str(), argv[2]) != 0) {
        fprintf(stderr, "make_catalogue: cannot write %s\n", argv[2]);
        remove(tmp.c_str());
        return 1;
    }
    return 0;
}
