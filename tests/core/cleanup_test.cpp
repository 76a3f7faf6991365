/*
 * Drives the cleaning of a parsed log record: request line, referrer, agent and user are reduced
 * to the text that is wanted, and search words are drawn from the query part of the referrer. The
 * cleaning tests follow one path: start_clean_state, load_record into the one shared record,
 * clean_record_fields, then a look at the fields. A setting such as the mangle level must be
 * changed after the reset, which would undo it. Character classes, unescaping, mangling and search
 * extraction are also called directly.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/cleanup.h"
#include "core/lists.h"
#include "core/parsers.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

// The record the tests parse into.
log_record record;

// Copies at most size - 1 bytes into the zeroed field, so text that is too long is cut and still
// ends in a null byte.
void set_field(char* field, size_t size, const std::string& text)
{
    memset(field, 0, size);
    memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// Fills the record as a parser leaves it; the agent is cut to its 63 bytes.
void load_record(const std::string& url, const std::string& referrer = "",
                 const std::string& agent = "", const std::string& user = "bob")
{
    memset(&record, 0, sizeof record);
    set_field(record.url, sizeof record.url, url);
    set_field(record.referrer, sizeof record.referrer, referrer);
    set_field(record.agent, sizeof record.agent, agent);
    set_field(record.user, sizeof record.user, user);
}

// Adds "index." after the reset, because the reset leaves the alias list empty and without an
// alias /docs/index.html would not shorten to /docs/.
void start_clean_state()
{
    reset_process_state();
    append_nlist("index.", &settings.index_alias);
}

std::string request(const std::string& url) { return "\"GET " + url + " HTTP/1.0\""; }

}  // namespace

TEST(UrlChars, UrlCharacterSet)
{
    for (unsigned char c : std::string("azAZ09:/\\.,' *-+_@~()[]")) EXPECT_TRUE(is_url_char(c)) << c;
    for (int c : {0x80, 0xe9, 0xff}) EXPECT_TRUE(is_url_char((unsigned char)c)) << c;
    for (unsigned char c : std::string("?#;=&%\"<>!$^{}|`\t\n\x7f")) EXPECT_FALSE(is_url_char(c)) << int(c);
    EXPECT_FALSE(is_url_char(0));
}

TEST(UrlChars, HexDigitValues)
{
    struct { char c; int value; } cases[] = {
        {'0', 0}, {'9', 9}, {'A', 10}, {'F', 15}, {'a', 10}, {'f', 15},
        {'G', 0}, {'g', 0}, {'%', 0}, {' ', 0},
    };
    for (auto& t : cases) EXPECT_EQ(hex_digit_value((unsigned char)t.c), t.value) << t.c;
}

TEST(UrlUnescape, DecodesInPlace)
{
    // A "%" is acted on when the character right after it is a hex digit. "%4G" gives 4 * 16 + 0 =
    // 64, which is "@", while "%zz" stays as it is.
    struct { const char* in; const char* out; } cases[] = {
        {"plain/text", "plain/text"},
        {"%41%62", "Ab"},
        {"/a%20b", "/a b"},
        {"/%7Euser/", "/~user/"},
        {"x%4", "x"},            // "%" and one digit at the end are dropped
        {"%4", ""},
        {"x%4G", "x@"},          // a second non-digit counts as 0
        {"a%0Ab", "a_b"},        // control characters become "_"
        {"a%00b", "a_b"},
        {"a%1fb", "a_b"},
        {"a%7Fb", "a_b"},
        {"a%e9b", "a\xe9" "b"},
        {"%zz", "%zz"},          // no digit: the "%" stays
        {"100%", "100%"},
        {"%%41", "%A"},
        {"%2541", "%41"},        // a decoded "%" is not decoded again
    };
    for (auto& t : cases) {
        char buf[64];
        strcpy(buf, t.in);
        EXPECT_EQ(url_unescape(buf), buf);
        EXPECT_STREQ(buf, t.out) << t.in;
    }
    EXPECT_EQ(url_unescape(nullptr), nullptr);
}

TEST(CleanUrl, RequestLines)
{
    start_clean_state();
    // The URL is taken out of the request before it is decoded: "/x%4" gives "/x", whereas
    // decoding the whole line would pair the 4 with the blank after it and give "@". The cut at a
    // character outside the URL set comes after decoding, so "/a%25b" first becomes "/a%b" and
    // then "/a". An alias match is case-sensitive and drops everything from the alias on.
    struct { std::string line; const char* url; } cases[] = {
        {request("/cgi-bin/find.cgi?x=1"), "/cgi-bin/find.cgi"},
        {request("//a/b"), "/a/b"},
        {request("/docs/index.html"), "/docs/"},
        {request("/docs/Index.html"), "/docs/Index.html"},
        {request("/a%20b"), "/a b"},
        {request("/%7Euser/"), "/~user/"},
        {request("/index.html"), "/"},
        {request("/page#part"), "/page"},
        {request("/page;jsessionid=7"), "/page"},
        {request("/a%25b"), "/a"},            // a decoded "%" ends the URL
        {request("/x%4"), "/x"},
        {request("/x%4G"), "/x@"},
        {request("/a%0Ab"), "/a_b"},
        {request("FTP://Host/Path"), "ftp://Host/Path"},
        {"\"GET   /spaced HTTP/1.0\"", "/spaced"},
        {"\"GET /no-protocol\"", "/no-protocol"},
        {"\"GET\"", "/"},
        {"\"-\"", "-"},
        {"\"-GET /x HTTP/1.0\"", "-"},
        {"", "/"},
        // The first occurrence of an alias counts only at the start or after "/".
        {request("/myindex.html"), "/myindex.html"},
        {request("/myindex.html/index.html"), "/myindex.html/index.html"},
    };
    for (auto& t : cases) {
        load_record(t.line);
        clean_record_fields(&record);
        EXPECT_STREQ(record.url, t.url) << t.line;
    }
}

TEST(CleanUrl, IndexAliasesInListOrder)
{
    start_clean_state();
    append_nlist("default.", &settings.index_alias);
    append_nlist("home*", &settings.index_alias);
    // The list now holds "index.", "default." and "home*", in that order. In
    // /a/xdefault.htm/index.html only the index part goes, since "default." there follows an x and
    // not a slash.
    struct { std::string url; const char* expected; } cases[] = {
        {"/a/default.htm", "/a/"},
        {"/a/xdefault.htm/index.html", "/a/xdefault.htm/"},
        {"/a/home*.html", "/a/"},     // the asterisk is literal here
        {"/a/homepage.html", "/a/homepage.html"},
        {"/default.asp", "/"},
    };
    for (auto& t : cases) {
        load_record(request(t.url));
        clean_record_fields(&record);
        EXPECT_STREQ(record.url, t.expected) << t.url;
    }
}

TEST(CleanReferrer, QuotesQueryPartAndCase)
{
    start_clean_state();
    // search_tail keeps the text from the "?" or "#" on, decoded but with its case intact; a cut
    // at "<" or a control character leaves it empty. Lower-casing stops at the path, and the FTP
    // and News rows show referrers that keep their case entirely. A referrer that is nothing but a
    // query becomes "-".
    struct { std::string in; const char* referrer; const char* tail; } cases[] = {
        {"\"-\"", "-", ""},
        {"\"\"", "", ""},
        {"\"", "", ""},
        {"", "", ""},
        {"\"?q=1\"", "-", "?q=1"},
        {"\"HTTP://Big.Host.ORG/Some/Path?Q=1\"", "http://big.host.org/Some/Path", "?Q=1"},
        {"\"HTTP://Big.Host.ORG\"", "http://big.host.org", ""},
        {"\"HTTP:Big/Path\"", "http:big/Path", ""},
        {"\"HOST.Example\"", "host.example", ""},
        {"\"FTP://Big.Host/Path\"", "FTP://Big.Host/Path", ""},
        {"\"News.Example.COM/A\"", "News.Example.COM/A", ""},
        {"\"http://a.b/x<script>\"", "http://a.b/x", ""},
        {"\"http://a.b/x\x01y\"", "http://a.b/x", ""},
        {"\"http://a.b/%0Ax\"", "http://a.b/_x", ""},
        {"\"http://a.b/a b\"", "http://a.b/a b", ""},
        {"\"http://a.b/s?q=Red+%22Wine%22&lang=en\"", "http://a.b/s", "?q=Red+\"Wine\"&lang=en"},
        {"\"http://a.b/p#top\"", "http://a.b/p", "#top"},
        {"http://A.B/C", "http://a.b/C", ""},
    };
    for (auto& t : cases) {
        load_record(request("/"), t.in);
        clean_record_fields(&record);
        EXPECT_STREQ(record.referrer, t.referrer) << t.in;
        EXPECT_STREQ(record.search_tail, t.tail) << t.in;
    }
}

TEST(CleanReferrer, QueryPartKeepsAt255Characters)
{
    start_clean_state();
    // The query is 3 + 400 = 403 characters long, so the tail keeps "?q=" and 252 of the x's. The
    // referrer is not affected, as it ends before the "?".
    std::string query = "?q=" + std::string(400, 'x');
    load_record(request("/"), "\"http://a.b/s" + query + "\"");
    clean_record_fields(&record);
    EXPECT_STREQ(record.referrer, "http://a.b/s");
    EXPECT_EQ(std::string(record.search_tail), query.substr(0, 255));
}

TEST(CleanRecord, LengthCutsWarnOnce)
{
    // The first two rows pass the limits: 9 + 190 = 199 referrer characters are cut to 127, and
    // 2000 URL characters to 1023. The last row meets both limits exactly, with 9 + 118 = 127 and
    // 1 + 1022 = 1023, and must give no warning.
    struct Case {
        const char* field;
        std::string url, referrer;
        size_t url_length, referrer_length;
        const char* warning;
    } cases[] = {
        {"referrer", request("/"), "\"http://a/" + std::string(190, 'r') + "\"", 1, 127,
         "Warning: Truncating oversized referrer field [42]\n"},
        {"url", request("/" + std::string(1999, 'u')), "", 1023, 0,
         "Warning: Truncating oversized request field [42]\n"},
        {"neither", request("/" + std::string(1022, 'u')), "\"http://a/" + std::string(118, 'r') + "\"",
         1023, 127, ""},
    };
    for (auto& t : cases) {
        start_clean_state();
        load_record(t.url, t.referrer);
        // load_record zeroes the whole record, so the line number that the warning prints in
        // brackets has to be set after it.
        record.line_number = 42;
        testing::internal::CaptureStderr();
        clean_record_fields(&record);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(strlen(record.url), t.url_length) << t.field;
        EXPECT_EQ(strlen(record.referrer), t.referrer_length) << t.field;
        EXPECT_EQ(err, t.warning) << t.field;

        // Quiet keeps the warning, really quiet drops it.
        for (int verbosity : {1, 0}) {
            settings.verbosity = verbosity;
            load_record(t.url, t.referrer);
            record.line_number = 42;
            testing::internal::CaptureStderr();
            clean_record_fields(&record);
            err = testing::internal::GetCapturedStderr();
            EXPECT_EQ(err, verbosity ? t.warning : "") << t.field << " verbosity " << verbosity;
        }
    }
}

TEST(CleanRecord, AgentAndUser)
{
    start_clean_state();
    // load_record cuts this to the quote and 62 a's. Cleaning then takes off the first and the
    // last character without asking whether the last is a quote, as the "(paren)" row shows too,
    // so 61 a's are left.
    std::string long_agent = "\"" + std::string(70, 'a');  // parser keeps 63, no closing quote
    // A user that is empty from the start becomes "-", but one emptied by the cut, such as "\xe9",
    // stays empty.
    struct { std::string agent, user; std::string clean_agent; const char* clean_user; } cases[] = {
        {"\"Lynx/2.8\"", "", "Lynx/2.8", "-"},
        {long_agent, "bob", std::string(61, 'a'), "bob"},
        {"\"Agent\xe9X\"", "bob\xe9x", "Agent", "bob"},
        {"\"A<b>\"", "a\x01" "b", "A", "a"},
        {"\"A\x7f" "b\"", "say\"hi", "A", "say"},
        {"(paren)", "a%20b", "paren", "a b"},
        {"\"", "-", "", "-"},
        {"x", "%41", "x", "A"},
        {"", "\xe9", "", ""},
    };
    for (auto& t : cases) {
        load_record(request("/"), "", t.agent, t.user);
        clean_record_fields(&record);
        EXPECT_EQ(std::string(record.agent), t.clean_agent) << t.agent;
        EXPECT_STREQ(record.user, t.clean_user) << t.user;
    }
}

struct MangleCase {
    std::string agent;
    std::string by_level[5];  // levels 5, 4, 3, 2, 1
};

static void check_mangle_table(const MangleCase* cases, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        for (int level = 5; level >= 1; level--) {
            // State and record are set up afresh for each level, as mangling rewrites the agent in
            // place.
            start_clean_state();
            settings.mangle_agents = level;
            load_record(request("/"), "", cases[i].agent);
            clean_record_fields(&record);
            EXPECT_EQ(std::string(record.agent), cases[i].by_level[5 - level])
                << cases[i].agent << " level " << level;
        }
    }
}

TEST(MangleAgents, BrowserAndVersionByLevel)
{
    const std::string compat = "Mozilla/4.0 (compatible;)";
    // Higher levels keep less. For MSIE 5.01, level 5 keeps the major number 5, level 4 one more
    // digit as 5.0, levels 3 and 2 the whole 5.01, and level 1 adds the system in brackets. Agents
    // with nothing to pick out, such as Wget/1.5.3, lose only their quotes.
    const MangleCase cases[] = {
        {"\"Mozilla/4.0 (compatible; MSIE 5.5; Windows NT 5.0)\"",
         {"MSIE 5", "MSIE 5.5", "MSIE 5.5", "MSIE 5.5", "MSIE 5.5 (Windows NT 5.0)"}},
        {"\"Mozilla/4.0 (compatible; MSIE 5.01; Windows 98)\"",
         {"MSIE 5", "MSIE 5.0", "MSIE 5.01", "MSIE 5.01", "MSIE 5.01 (Windows 98)"}},
        {"\"Opera/5.02 (Windows 98; U) [en]\"",
         {"Opera/5", "Opera/5.0", "Opera/5.02", "Opera/5.02", "Opera/5.02 (Windows 98)"}},
        {"\"Mozilla/4.76 [en] (X11; U; Linux 2.2.16 i686)\"",
         {"Mozilla/4", "Mozilla/4.7", "Mozilla/4.76", "Mozilla/4.76", "Mozilla/4.76 (X11)"}},
        {"\"Mozilla/4.0 (compatible;)\"", {compat, compat, compat, compat, compat}},
        {"\"Wget/1.5.3\"", {"Wget/1.5.3", "Wget/1.5.3", "Wget/1.5.3", "Wget/1.5.3", "Wget/1.5.3"}},
    };
    check_mangle_table(cases, std::size(cases));
}

// Agents that end where a form still looks for more text.
TEST(MangleAgents, ShortAndCutAgentsStayInBounds)
{
    // These texts stop right after a word, a dot, a bracket or a ";", so the search for a version
    // or system has to end with the string. A missing ")" is supplied: "Mozilla/5.0 (X11" gives
    // "Mozilla/5.0 (X11)" at level 1.
    const MangleCase cases[] = {
        {"\"", {"", "", "", "", ""}},
        {"\"\"", {"", "", "", "", ""}},
        {"\"Opera\"", {"Opera\"", "Opera\"", "Opera\"", "Opera\"", "Opera\""}},
        {"\"Opera", {"Opera", "Opera", "Opera", "Opera", "Opera"}},
        {"\"Mozilla\"", {"Mozilla\"", "Mozilla\"", "Mozilla\"", "Mozilla\"", "Mozilla\""}},
        {"\"Mozilla/4.", {"Mozilla/4", "Mozilla/4.", "Mozilla/4.", "Mozilla/4.", "Mozilla/4."}},
        {"\"Mozilla/4.\"", {"Mozilla/4", "Mozilla/4.\"", "Mozilla/4.\"", "Mozilla/4.\"", "Mozilla/4.\""}},
        {"\"Opera 7.1", {"Opera 7", "Opera 7.1", "Opera 7.1", "Opera 7.1", "Opera 7.1"}},
        {"\"Mozilla (X11)\"",
         {"Mozilla/(X11)\"", "Mozilla/(X11)\"", "Mozilla/(X11)\"", "Mozilla/(X11)\"",
          "Mozilla/(X11)\" (X11)"}},
        {"\"Mozilla/5.0 (X11", {"Mozilla/5", "Mozilla/5.0", "Mozilla/5.0", "Mozilla/5.0",
                                "Mozilla/5.0 (X11)"}},
        {"\"x (compatible;", {"", "", "", "", ""}},
        {"\"x (compatible; )\"", {")\"", ")\"", ")\"", ")\"", ")\" ()"}},
        {"\"x (compatible; Bot", {"Bot", "Bot", "Bot", "Bot", "Bot"}},
        {"\"x (compatible; Bot.", {"Bot", "Bot.", "Bot.", "Bot.", "Bot."}},
        {"compatible", {"compatible", "compatible", "compatible", "compatible", "compatible"}},
    };
    check_mangle_table(cases, std::size(cases));
}

// The longest forms would outgrow the 63-byte field; they are cut there.
TEST(MangleAgents, ResultNeverOutgrowsTheField)
{
    start_clean_state();
    std::string bs(46, 'B');
    // Both agents fill the field with their opening quote: 16 + 46 + 1 = 63 and 7 + 56 = 63 bytes.
    // The full texts have 96 and 122 characters, but only the first 63 are compared, so the second
    // one ends at the blank before its bracket: 62 + 1.
    struct { std::string agent; std::string full; } cases[] = {
        // Form A: the text before the first ")" is repeated in brackets.
        {"\"a (compatible; " + bs + ")", bs + ") (" + bs + ")"},
        // Form B: the text after the first "(" is repeated in brackets.
        {"\"Opera(" + std::string(56, 'C'), "Opera(" + std::string(56, 'C') + " (" + std::string(57, 'C') + ")"},
    };
    for (auto& t : cases) {
        ASSERT_EQ(t.agent.size(), 63u);
        load_record(request("/"), "", t.agent);
        mangle_agent(record.agent, 1);
        EXPECT_EQ(std::string(record.agent), t.full.substr(0, 63)) << t.agent;
    }
}

TEST(SearchStrings, ExtractedFromQueryPart)
{
    // The key counts only right after "?" or "&", so "aq=" is not taken for "q=", and the first
    // match decides. The value runs to the next "&". Plus signs become blanks, runs of blanks
    // shrink to one, and quotes, commas and question marks are dropped.
    struct { const char* tail; const char* key; const char* text; } cases[] = {
        {"?q=Red+\"Wine\"&lang=en", "q=", "red wine"},
        {"?aq=x&q=y", "q=", "y"},
        {"?aq=x", "q=", nullptr},
        {"?q=  ", "q=", nullptr},
        {"?q=", "q=", nullptr},
        {"?q=A++B", "q=", "a b"},
        {"?q=a+\"+b", "q=", "a b"},
        {"?q=a,b?c", "q=", "abc"},
        {"?q=+TRIM+ME+", "q=", "trim me"},
        {"?q=a\tb", "q=", "a_b"},
        {"?q=x\x7fy&q=z", "q=", "x_y"},
        {"&p=Hello", "p=", "hello"},
        {"?lang=en&query=one", "query=", "one"},
        {"", "q=", nullptr},
    };
    for (auto& t : cases) {
        char out[256];
        // The result is an offset into out, since the text need not begin at its first byte. A
        // negative one means that there are no search words, and out is then not looked at.
        int start = extract_search_string(t.tail, t.key, out, (int)sizeof out);
        if (!t.text) {
            EXPECT_LT(start, 0) << t.tail;
            continue;
        }
        ASSERT_GE(start, 0) << t.tail;
        EXPECT_STREQ(out + start, t.text) << t.tail;
    }
}

TEST(SearchStrings, FromCleanedReferrerAndBoundedOutput)
{
    start_clean_state();
    load_record(request("/"), "\"http://www.finder.com/search?q=Red+%22Wine%22&lang=en\"");
    clean_record_fields(&record);
    char out[256];
    int start = extract_search_string(record.search_tail, "q=", out, (int)sizeof out);
    ASSERT_GE(start, 0);
    EXPECT_STREQ(out + start, "red wine");

    load_record(request("/"), "\"http://www.finder.com/search?q=%20%20\"");
    clean_record_fields(&record);
    EXPECT_LT(extract_search_string(record.search_tail, "q=", out, (int)sizeof out), 0);

    // Four bytes hold three characters and the null byte, so the rest of the value is dropped.
    char small[4];
    start = extract_search_string("?q=abcdef", "q=", small, (int)sizeof small);
    ASSERT_GE(start, 0);
    EXPECT_STREQ(small + start, "abc");
}
