/*
 * Runs literal log lines in three formats through parse_log_line and compares the resulting
 * record, the return value and the text on stderr with tables of expected values. The settings
 * select the format and how much is reported, so tests reset the process state first and then set
 * what they need. All parses fill the same global record, so its fields have to be checked before
 * the next line is parsed. The field splitter is also tested on its own, and the last test cuts
 * lines at each length to find reads past their end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "core/parsers.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

// The record the tests parse into.
log_record record;

// Exactly 28 characters, the most that the date field keeps, so this stamp is stored whole while a
// longer one is cut.
const std::string stamp = "[10/Oct/2001:13:55:36 -0700]";
const std::string request = "\"GET /a.html HTTP/1.0\"";
const std::string agent = "\"Mozilla/4.0 (compatible; MSIE 5.0)\"";

// Parses a copy of the line in a buffer of exactly its size, so that a read
// past its end is caught by the address sanitizer.
int parse(const std::string& line)
{
    std::vector<char> buffer(line.begin(), line.end());
    // The terminator is the last byte of the buffer, so a parser that steps over it leaves the
    // allocation at once.
    buffer.push_back(0);
    return parse_log_line(buffer.data(), &record);
}

// Parses with stderr captured; returns the captured text.
std::string parse_capturing(const std::string& line, int* result)
{
    testing::internal::CaptureStderr();
    *result = parse(line);
    return testing::internal::GetCapturedStderr();
}

// Expected values as the record holds them: url is the whole request with its quotes, and date,
// referrer and agent keep their brackets or quotes as well.
struct Fields {
    std::string host, user, date, url;
    int status;
    unsigned bytes;
    std::string referrer, agent;
};

void expect_record(const Fields& f)
{
    EXPECT_EQ(record.host, f.host);
    EXPECT_EQ(record.user, f.user);
    EXPECT_EQ(record.date, f.date);
    EXPECT_EQ(record.url, f.url);
    EXPECT_EQ(record.status, f.status);
    EXPECT_EQ(record.bytes, f.bytes);
    EXPECT_EQ(record.referrer, f.referrer);
    EXPECT_EQ(record.agent, f.agent);
    // These two have no counterpart in Fields because they must be clear after each parse,
    // whatever the line holds.
    EXPECT_EQ(record.addr, 0u);
    EXPECT_STREQ(record.search_tail, "");
}

// The fields that split_fields leaves in a line of the given length.
std::vector<std::string> fields_of(const std::string& text)
{
    // split_fields marks the ends of fields by writing zeros into the text, so it needs a writable
    // copy.
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back(0);
    split_fields(buffer.data());
    std::vector<std::string> fields;
    std::string current;
    // Runs over the length of the text and not up to the first zero, since the zeros inside it are
    // the field ends. "a b  c" becomes a, 0, b, 0, 0, c, and the two zeros in a row yield the
    // empty third field.
    for (size_t i = 0; i < text.size(); i++) {
        if (buffer[i] == 0) {
            fields.push_back(current);
            current.clear();
        } else {
            current += buffer[i];
        }
    }
    // The last field ends at the terminator, which the loop does not reach, so it is added here.
    fields.push_back(current);
    return fields;
}

// Sets TZ for the life of the object and puts the old value back after.
struct ScopedTimeZone {
    std::string old;
    // Tells an unset TZ from an empty one, so that the destructor can remove the variable again
    // instead of setting it to "".
    bool had;
    explicit ScopedTimeZone(const char* zone)
    {
        const char* o = getenv("TZ");
        had = o != nullptr;
        // Copied because the setenv below may invalidate the pointer that getenv returned.
        if (had) old = o;
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed TZ at once; the destructor needs the same call
        // after restoring it.
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (had)
            setenv("TZ", old.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
};

}  // namespace

TEST(SplitFields, BlanksEndFieldsOutsideQuotesBracketsAndParentheses)
{
    // In the case that starts with [a, the bracket inside the quotes does not count, so the depth
    // stays 1 until the one after d. Were it counted, the blank after the closing quote would
    // split the field into two.
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"a b  c", {"a", "b", "", "c"}},
        {"h [10/Oct/2001:13:55:36 -0700] x", {"h", "[10/Oct/2001:13:55:36 -0700]", "x"}},
        {"\"GET / HTTP/1.0\" 200", {"\"GET / HTTP/1.0\"", "200"}},
        {"\"M (x; y)\" (a b) c", {"\"M (x; y)\"", "(a b)", "c"}},
        // Brackets inside quotes do not count.
        {"\"a [b\" c", {"\"a [b\"", "c"}},
        {"[a \"b] c\" d] e", {"[a \"b] c\" d]", "e"}},
        // A closing bracket never takes the depth below 0.
        {"] a ) b", {"]", "a", ")", "b"}},
        // A tab is an ordinary character; the newline stays in the last field.
        {"a\tb c\n", {"a\tb", "c\n"}},
    };
    for (const Case& c : cases) EXPECT_EQ(fields_of(c.text), c.fields) << c.text;
}

TEST(ParseClf, GoodLinesYieldTheirFields)
{
    // No log type is set after this, so the test relies on the reset leaving the common log format
    // selected.
    reset_process_state();
    // Ends right after the byte count without a newline, so that the cases can add a newline, a
    // referrer and agent, or both. The user text reaches up to the date's bracket, which is why
    // "John Smith" is one user, and its trailing blank is not stored. A byte count that is "-" or
    // absent is stored as 0.
    const std::string common = "h - - " + stamp + " " + request + " 200 2326";
    struct Case {
        std::string line;
        Fields f;
    } cases[] = {
        {common + "\n", {"h", "-", stamp, request, 200, 2326, "", ""}},
        {common + " \"http://r.example/\" " + agent + "\n",
         {"h", "-", stamp, request, 200, 2326, "\"http://r.example/\"", agent}},
        // A last line without newline keeps its last character.
        {common + " \"-\" " + agent, {"h", "-", stamp, request, 200, 2326, "\"-\"", agent}},
        {"h - John Smith " + stamp + " " + request + " 200 2326\n",
         {"h", "John Smith", stamp, request, 200, 2326, "", ""}},
        {"h - - " + stamp + " " + request + " 304 -\n", {"h", "-", stamp, request, 304, 0, "", ""}},
        {"h - - " + stamp + " " + request + " 404\n", {"h", "-", stamp, request, 404, 0, "", ""}},
        {"h - - " + stamp + " " + request + " 404", {"h", "-", stamp, request, 404, 0, "", ""}},
        {"10.0.0.1 ident bob " + stamp + " \"GET /x?a=b c HTTP/1.1\" 500 0\n",
         {"10.0.0.1", "bob", stamp, "\"GET /x?a=b c HTTP/1.1\"", 500, 0, "", ""}},
        // A byte count beyond 32 bits is held as the largest the field takes.
        {"h - - " + stamp + " " + request + " 200 99999999999\n",
         {"h", "-", stamp, request, 200, 4294967295u, "", ""}},
    };
    for (const Case& c : cases) {
        int result;
        std::string err = parse_capturing(c.line, &result);
        EXPECT_EQ(result, 1) << c.line;
        expect_record(c.f);
        EXPECT_EQ(err, "") << c.line;
    }
}

// The status is the last field a line must have: the good lines include one that ends right after
// 404, while these end earlier or have a malformed date or request. The return value 0 is the only
// sign of rejection.
TEST(ParseClf, BadLinesAreRejectedWithoutWarnings)
{
    reset_process_state();
    const char* lines[] = {
        "h - - [10/Oct/2001:13:55:36 -0700] GET 200 1\n",                   // request unquoted
        "h - - [10-Oct-2001:13:55:36 -0700] \"GET / HTTP/1.0\" 200 1\n",    // no "/" fourth
        "h - - 10/Oct/2001:13:55:36 \"GET / HTTP/1.0\" 200 1\n",            // no bracket
        "h - - [10/Oct/2001:13:55:36 -0700]\n",                             // ends after date
        "h - - [10/Oct/2001:13:55:36 -0700] \"GET / HTTP/1.0\"\n",          // ends after request
        "h - - [10/Oct/2001:13:55:36 -0700] \"GET / HTTP/1.0\" \n",
        "h -\n",                                                            // ends after ident
        "h\n",
        "h",
        "\n",
        "",
    };
    for (const char* line : lines) {
        int result;
        std::string err = parse_capturing(line, &result);
        EXPECT_EQ(result, 0) << line;
        EXPECT_EQ(err, "") << line;
    }
}

TEST(ParseClf, OversizedFieldsAreCutWithTheirWarning)
{
    // Starts with the blank that ends the user text, so that blank counts towards the user's
    // length.
    const std::string tail = " " + stamp + " " + request + " 200 1";
    // The 128th character differs from the others, so storing one character too many or the wrong
    // part would show.
    const std::string host127(127, 'a'), host128 = host127 + "b";
    // The limit is 63 characters including the blank before the bracket. 62 letters and the blank
    // just fit and draw no warning; 63 letters and the blank make 64, which warns although only
    // the blank is lost.
    const std::string user62(62, 'u'), user63(63, 'u');
    const std::string long_stamp = "[10/Oct/2001:13:55:36 -070000]";
    // 6 + 8190 + 1 = 8197 characters, of which the first 8191 are kept, so the closing quote is
    // lost.
    const std::string long_request = "\"GET /" + std::string(8190, 'x') + "\"";
    // With its two quotes this is 8191 characters, the longest referrer that fits; the next one is
    // a single character longer.
    const std::string ref8191 = "\"" + std::string(8189, 'r') + "\"";
    const std::string ref8192 = "\"" + std::string(8190, 'r') + "\"";
    const std::string agent70 = "\"" + std::string(68, 'm') + "\"";
    const std::string host_warning = "Warning: Truncating oversized hostname";
    const std::string user_warning = "Warning: Truncating oversized username";
    struct Case {
        std::string line;
        // Verbosity 0 silences the warning even when debug is on. At 1 and 2 it is printed, and
        // debug adds the full text from before the cut. The agent case runs with verbosity 2 and
        // debug on, so its silence does not come from the settings.
        int verbosity, debug;
        const char* field;
        std::string stored, err;
    } cases[] = {
        {host127 + " - -" + tail + "\n", 2, 0, "host", host127, ""},
        {host128 + " - -" + tail + "\n", 2, 0, "host", host127, host_warning + "\n"},
        {host128 + " - -" + tail + "\n", 2, 1, "host", host127, host_warning + ": " + host128 + "\n"},
        {host128 + " - -" + tail + "\n", 1, 0, "host", host127, host_warning + "\n"},
        {host128 + " - -" + tail + "\n", 0, 1, "host", host127, ""},
        // The user text runs up to the bracket, so it holds the blank too.
        {"h - " + user62 + tail + "\n", 2, 0, "user", user62, ""},
        {"h - " + user63 + tail + "\n", 2, 0, "user", user63, user_warning + "\n"},
        {"h - " + user63 + tail + "\n", 2, 1, "user", user63, user_warning + ": " + user63 + " \n"},
        {"h - " + user62 + "x y" + tail + "\n", 2, 1, "user", user62 + "x",
         user_warning + ": " + user62 + "x y \n"},
        {"h - - " + long_stamp + " " + request + " 200 1\n", 2, 0, "date", long_stamp.substr(0, 28),
         "Warning: Truncating oversized date field\n"},
        {"h - - " + stamp + " " + long_request + " 200 1\n", 2, 0, "url", long_request.substr(0, 8191),
         "Warning: Truncating oversized request field\n"},
        // A field that fits draws no warning, also as the last field.
        {"h - -" + tail + " " + ref8191 + "\n", 2, 0, "referrer", ref8191, ""},
        {"h - -" + tail + " " + ref8191, 2, 0, "referrer", ref8191, ""},
        {"h - -" + tail + " " + ref8192 + "\n", 2, 0, "referrer", ref8192.substr(0, 8191),
         "Warning: Truncating oversized referrer field\n"},
        // The agent is cut silently and loses its closing quote.
        {"h - -" + tail + " \"-\" " + agent70 + "\n", 2, 1, "agent", agent70.substr(0, 63), ""},
    };
    for (const Case& c : cases) {
        // Has to come before the two assignments, or it would undo them.
        reset_process_state();
        settings.verbosity = c.verbosity;
        settings.debug = c.debug;
        int result;
        std::string err = parse_capturing(c.line, &result);
        std::string field = c.field;
        // Points into the shared record, so it is valid for this case only until the next parse. A
        // name that matches none of the five tested here selects the agent.
        const char* stored = field == "host" ? record.host
                             : field == "user" ? record.user
                             : field == "date" ? record.date
                             : field == "url"  ? record.url
                             : field == "referrer" ? record.referrer
                                                   : record.agent;
        // Shows the length instead of the line, because some lines have more than 8000 characters.
        EXPECT_EQ(result, 1) << c.field << " " << c.line.size();
        EXPECT_EQ(stored, c.stored) << c.field << " " << c.line.size();
        EXPECT_EQ(err, c.err) << c.field << " " << c.line.size();
    }
}

// The parser rebuilds a date and a request in the form of the common log format. The direction o
// becomes GET and i becomes POST; the final c gives status 200 and i gives 206. A one-digit day is
// padded, so "Oct  1" becomes 01/Oct. Years from 1990 to 2100 and days from 1 to 31 pass, and the
// cases test just inside and outside the year limits.
TEST(ParseFtp, TransferLogLines)
{
    reset_process_state();
    settings.log_type = log_type_ftp;
    const std::string date = "[01/Oct/2001:13:55:36 -0000]";
    const std::string get = "\"GET /pub/a.txt HTTP/1.0\"";
    struct Case {
        std::string line;
        // The expected return value. When it is 0 the fields are left empty and are not compared.
        int good;
        Fields f;
    } cases[] = {
        {"Mon Oct  1 13:55:36 2001 1 ftp.example.com 2326 /pub/a.txt b _ o r alice ftp 0 * c\n", 1,
         {"ftp.example.com", "alice", date, get, 200, 2326, "", ""}},
        {"Mon Oct  1 13:55:36 2001 1 ftp.example.com 2326 /pub/a.txt b _ o r alice ftp 0 * i\n", 1,
         {"ftp.example.com", "alice", date, get, 206, 2326, "", ""}},
        {"Mon Oct  1 13:55:36 2001 1 ftp.example.com 2326 /pub/a.txt b _ o r alice ftp 0 * i", 1,
         {"ftp.example.com", "alice", date, get, 206, 2326, "", ""}},
        {"Mon Oct  1 13:55:36 2001 1 h 2326 /in/b.zip b _ i a bob ftp 0 * c\n", 1,
         {"h", "bob", date, "\"POST /in/b.zip HTTP/1.0\"", 200, 2326, "", ""}},
        {"Sun Dec 31 23:59:59 2100 9 h - /a b _ o r u ftp 0 * c\n", 1,
         {"h", "u", "[31/Dec/2100:23:59:59 -0000]", "\"GET /a HTTP/1.0\"", 200, 0, "", ""}},
        {"Mon Jan 1 00:00:00 1990 1 h 1 /a b _ o r u ftp 0 * c\n", 1,
         {"h", "u", "[01/Jan/1990:00:00:00 -0000]", "\"GET /a HTTP/1.0\"", 200, 1, "", ""}},
        // A month longer than three letters gives no date (which the date check rejects).
        {"Mon October 1 13:55:36 2001 1 h 1 /a b _ o r u ftp 0 * c\n", 1,
         {"h", "u", "", "\"GET /a HTTP/1.0\"", 200, 1, "", ""}},
        {"Mon Oct 1 13:55:36 1989 1 h 1 /a b _ o r u ftp 0 * c\n", 0, {}},
        {"Mon Oct 1 13:55:36 2101 1 h 1 /a b _ o r u ftp 0 * c\n", 0, {}},
        {"Mon Oct 0 13:55:36 2001 1 h 1 /a b _ o r u ftp 0 * c\n", 0, {}},
        {"Mon Oct 32 13:55:36 2001 1 h 1 /a b _ o r u ftp 0 * c\n", 0, {}},
        {"Mon Oct 1 13-55-36 2001 1 h 1 /a b _ o r u ftp 0 * c\n", 0, {}},
        {"Mon Oct 1 13:5 2001 1 h 1 /a b _ o r u ftp 0 * c\n", 0, {}},
        {"Mon Oct 1\n", 0, {}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        int result;
        std::string err = parse_capturing(c.line, &result);
        EXPECT_EQ(result, c.good) << c.line;
        if (c.good) expect_record(c.f);
        EXPECT_EQ(err, "") << c.line;
    }
}

TEST(ParseFtp, LongFieldsAreCutSilently)
{
    reset_process_state();
    settings.log_type = log_type_ftp;
    // Debug is on so that the empty stderr at the end shows that these cuts are silent by rule,
    // unlike those of the common log format.
    settings.debug = 1;
    const std::string host(130, 'h'), name = "/" + std::string(8199, 'f'), user(70, 'u');
    int result;
    std::string err = parse_capturing(
        "Mon Oct 1 13:55:36 2001 1 " + host + " 5 " + name + " b _ o r " + user + " ftp 0 * c\n", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record.host, host.substr(0, 127));
    // The name has 8200 characters and is cut to 8172 before the request is put together, so the
    // protocol and the closing quote survive: 5 + 8172 + 10 = 8187 characters, which is within the
    // field.
    EXPECT_EQ(record.url, "\"GET " + name.substr(0, 8172) + " HTTP/1.0\"");
    EXPECT_EQ(record.user, user.substr(0, 63));
    EXPECT_EQ(err, "");
}

TEST(ParseSquid, NativeProxyLogLines)
{
    reset_process_state();
    settings.log_type = log_type_squid;
    // 1000000000 seconds after the epoch in UTC. The fraction .999 in the first case is dropped
    // and not rounded up, or the time would end in 41.
    const std::string utc = "[09/Sep/2001:01:46:40 -0000]";
    // The rebuilt request holds only the method and the URL, without a protocol as in the FTP
    // case.
    const std::string get = "\"GET http://x.example/a.html\"";
    struct Case {
        // EST5 lies five hours behind UTC, so 01:46:40 on 9 September becomes 20:46:40 on the 8th.
        const char* zone;
        std::string line;
        int good;
        Fields f;
    } cases[] = {
        {"UTC", "1000000000.999    150 10.0.0.1 TCP_MISS/200 1234 GET http://x.example/a.html - DIRECT/10.0.0.2 text/html\n",
         1, {"10.0.0.1", "-", utc, get, 200, 1234, "", ""}},
        // The date is local time, with the zone text always -0000.
        {"EST5", "1000000000.5 150 10.0.0.1 TCP_MISS/200 1234 GET http://x.example/a.html - DIRECT/- -\n",
         1, {"10.0.0.1", "-", "[08/Sep/2001:20:46:40 -0000]", get, 200, 1234, "", ""}},
        {"UTC", "1000000000 5 h TCP_HIT/304 - GET http://x.example/a.html bob NONE/- -", 1,
         {"h", "bob", utc, get, 304, 0, "", ""}},
        {"UTC", "1000000000 5 h TCP_DENIED/403 0 CONNECT x.example:443  bob NONE/- -\n", 1,
         {"h", "bob", utc, "\"CONNECT x.example:443\"", 403, 0, "", ""}},
        // A result field without "/" gives status 0.
        {"UTC", "1000000000 5 h NONE 10 GET http://x.example/a.html - NONE/- -\n", 1,
         {"h", "-", utc, get, 0, 10, "", ""}},
        {"UTC", "1000000000 5 h TCP_MISS/200 10 GET http://x.example/a.html\n", 0, {}},
        {"UTC", "1000000000 5 h TCP_MISS/200 10 GET http://x.example/a.html", 0, {}},
        {"UTC", "1000000000\n", 0, {}},
    };
    for (const Case& c : cases) {
        // Has to exist before the line is parsed, as the parser turns the seconds into local time.
        // It is destroyed at the end of each pass, so no zone carries over to the next case.
        ScopedTimeZone zone(c.zone);
        int result;
        std::string err = parse_capturing(c.line, &result);
        EXPECT_EQ(result, c.good) << c.line;
        if (c.good) expect_record(c.f);
        EXPECT_EQ(err, "") << c.line;
    }
}

TEST(ParseSquid, OversizedHostAndRequestWarn)
{
    // Verbosity and debug stay as the reset leaves them; the expected messages are the short form
    // without the cut text.
    reset_process_state();
    settings.log_type = log_type_squid;
    ScopedTimeZone zone("UTC");
    const std::string host(128, 'h');
    int result;
    std::string err =
        parse_capturing("1000000000 5 " + host + " TCP_MISS/200 10 GET /a - NONE/- -\n", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(record.host, host.substr(0, 127));
    EXPECT_EQ(err, "Warning: Truncating oversized hostname\n");

    // Method and URL share the request's 8191 characters; the closing quote stays.
    const std::string url = "http://x/" + std::string(8181, 'u');
    // The URL has 9 + 8181 = 8190 characters. The opening quote, GET and the blank take 5 and the
    // closing quote 1, which leaves 8185 for the URL, so its last 5 characters are lost.
    err = parse_capturing("1000000000 5 h TCP_MISS/200 10 GET " + url + " - NONE/- -\n", &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(strlen(record.url), 8191u);
    EXPECT_EQ(record.url, "\"GET " + url.substr(0, 8185) + "\"");
    EXPECT_EQ(err, "Warning: Truncating oversized request field\n");
}

TEST(ParseLogLine, ClearsTheRecordAndDispatchesOnLogType)
{
    const std::string clf = "h - - " + stamp + " " + request + " 200 1\n";
    const std::string ftp = "Mon Oct 1 13:55:36 2001 1 h 1 /a b _ o r u ftp 0 * c\n";
    const std::string squid = "1000000000 5 h TCP_MISS/200 1 GET /a - NONE/- -\n";
    struct Case {
        // The value 7 stands for no known format and falls back to the common log format. The
        // lines of one format given to the parser of another must be rejected.
        int log_type;
        const std::string& line;
        int good;
    } cases[] = {
        {log_type_clf, clf, 1}, {log_type_clf, ftp, 0},   {log_type_ftp, ftp, 1},
        {log_type_ftp, clf, 0}, {log_type_squid, squid, 1}, {7, clf, 1},
    };
    ScopedTimeZone zone("UTC");
    for (const Case& c : cases) {
        reset_process_state();
        settings.log_type = c.log_type;
        // Fills the record with garbage so that anything the parse fails to clear stays visible.
        memset(&record, 'x', sizeof record);
        EXPECT_EQ(parse(c.line), c.good) << c.log_type << " " << c.line;
        // Checked for rejected lines as well: the record has to be cleared even when the parser
        // gives up.
        EXPECT_EQ(record.addr, 0u);
        EXPECT_STREQ(record.search_tail, "");
        if (c.good) {
            EXPECT_STREQ(record.host, "h");
        }
    }
}

TEST(ParseLogLine, EveryPrefixOfALineStaysInsideIt)
{
    // Each parser on each cut of a full line: with the sanitizer any read past
    // the cut fails the test; the cut right after the status must be good.
    const std::string clf = "h - John Smith " + stamp + " " + request + " 200 2326 \"-\" " + agent + "\n";
    const std::string ftp = "Mon Oct  1 13:55:36 2001 1 h 2326 /pub/a.txt b _ o r alice ftp 0 * i\n";
    const std::string squid = "1000000000.1   5 h TCP_MISS/200 10 GET /a - NONE/- -\n";
    // The index also serves as the log type in the loop, so the order must follow the numeric
    // values of the log types for each parser to get a line of its own format.
    const std::string* lines[] = {&clf, &ftp, &squid};
    reset_process_state();
    // Keeps warnings about the many cut lines out of the test output.
    settings.verbosity = 0;
    ScopedTimeZone zone("UTC");
    for (int type = 0; type < 3; type++) {
        settings.log_type = type;
        const std::string& line = *lines[type];
        // Covers the empty line at n = 0 and the whole line at the end. Results are ignored here,
        // since many of the cuts are rightly rejected.
        for (size_t n = 0; n <= line.size(); n++) parse(line.substr(0, n));
    }
    settings.log_type = log_type_clf;
    // The position of the blank before the byte count, so the prefix ends with the last digit of
    // 200. Taking off 4 more removes " 200" and leaves a line that ends at the request's closing
    // quote, which must be rejected.
    size_t after_status = clf.find(" 2326");
    EXPECT_EQ(parse(clf.substr(0, after_status)), 1);
    EXPECT_EQ(record.status, 200);
    EXPECT_EQ(parse(clf.substr(0, after_status - 4)), 0);
}
