/*
 * Tests the two helpers that guard text put into report pages: write_html_text(), which replaces
 * markup characters while writing to a stream, and is_safe_link(), which decides by the scheme
 * whether a text may become a link. Both tests run through tables of inputs and print the input on
 * failure.
 */
#include "reports/html.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

// write_html_text() needs a FILE*, so the text takes a detour through a temporary file. Closing it
// first flushes the buffer; reading earlier could return nothing.
static std::string escaped(const char* text)
{
    TempDir dir;
    std::string name = dir.file("out");
    FILE* out = fopen(name.c_str(), "w");
    write_html_text(out, text);
    fclose(out);
    return read_file(name);
}

// Text that already looks escaped is escaped again, "&amp;" to "&amp;amp;", so the reader sees
// what was logged. The percent sign and bytes above 0x7F pass unchanged.
TEST(WriteHtmlText, EscapesMarkupCharacters)
{
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"<", "&lt;"},
        {">", "&gt;"},
        {"&", "&amp;"},
        {"\"", "&quot;"},
        {"a<b>c&d\"e", "a&lt;b&gt;c&amp;d&quot;e"},
        {"\"><script>alert(1)</script>", "&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"&amp;", "&amp;amp;"},
        {"it's 100% \xe9t\xe9", "it's 100% \xe9t\xe9"},
    };
    for (const Case& c : cases) EXPECT_EQ(escaped(c.text), c.expected) << c.text;
}

// A colon ends a scheme only if no slash or question mark comes before it, so "dir/file:1" counts
// as relative. The scheme is compared whole and without regard to case: "HttpS" passes, "httpx"
// does not.
TEST(IsSafeLink, AcceptsOnlyWebSchemes)
{
    struct Case {
        const char* text;
        int safe;
    } cases[] = {
        {"/a.html", 1},
        {"", 1},
        {"- (Direct Request)", 1},
        {"page.html?x=a:b", 1},
        {"/path/with:colon", 1},
        {"dir/file:1", 1},
        {"http://www.example.com/", 1},
        {"HTTP://www.example.com/", 1},
        {"https://www.example.com/", 1},
        {"HttpS://www.example.com/", 1},
        {"ftp://ftp.example.com/pub", 1},
        {"javascript:alert(1)", 0},
        {"JavaScript:alert(1)", 0},
        {"javascript://%0aalert(1)", 0},
        {"vbscript:msgbox", 0},
        {"data:text/html,<script>alert(1)</script>", 0},
        {"mailto:someone@example.com", 0},
        {"file:///etc/passwd", 0},
        {"httpx://example.com/", 0},
        {"http+evil:x", 0},
        // Browsers drop leading blanks and inner tabs and line breaks.
        {" javascript:alert(1)", 0},
        {"\x01javascript:alert(1)", 0},
        {"java\tscript:alert(1)", 0},
        {"java\nscript:alert(1)", 0},
        {" http://www.example.com/", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(is_safe_link(c.text) != 0, c.safe != 0) << c.text;
}
