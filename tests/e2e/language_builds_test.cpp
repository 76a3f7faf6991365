// The four language builds: each prints its own texts in its own character
// sets, and all of them count a log the same way.  Expected bytes are the
// catalogue texts encoded by hand: ISO 8859-1 for the German console, HTML
// character references in the German pages, code page 866 for the Russian
// console and KOI8-R for the Russian pages and charts.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>

#include "reports/chart_fonts.h"
#include "reports/chart_pictures.h"
#include "test_support.h"

namespace {

struct Build {
    const char* program;
    const char* language;
    const char* usage;           // "Usage" and "[options] [log file]"
    const char* options;
    const char* help_line;       // one help line
    const char* records;         // the summary line's word "records"
    const char* console_month;   // October on the console
    const char* title;           // report_title
    const char* summary_period;  // "Summary Period"
    const char* page_month;      // October in the pages
    const char* short_months[12];
};

const Build builds[] = {
    {TALLYROOK_BIN, "English", "Usage", "[options] [log file]",
     "-h        = print this help message", "records", "October", "Usage Statistics for",
     "Summary Period", "October",
     {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
    {TALLYROOK_BIN_DE, "German", "Syntax", "[Optionen] [Protokolldatei]",
     "-q        = Informationsmeldungen unterdr\xfc" "cken", "Eintr\xe4ge", "Oktober",
     "Aufruf-Statistik f&uuml;r", "Auslastungsstatistik f&uuml;r den Zeitraum", "Oktober",
     {"Jan", "Feb", "Mar", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"}},
    {TALLYROOK_BIN_IT, "Italian", "Sintassi", "[parametri] [file di log]",
     "-h        = mostra questo messaggio di aiuto", "record", "Ottobre", "Statistiche per",
     "Riepilogo per il periodo", "Ottobre",
     {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"}},
    // Console texts in code page 866, page texts in KOI8-R.
    {TALLYROOK_BIN_RU, "Russian",
     "\x88\xe1\xaf\xae\xab\xec\xa7\xae\xa2\xa0\xad\xa8\xa5",
     "[\xaf\xa0\xe0\xa0\xac\xa5\xe2\xe0\xeb] [\xe3\xe7\xf1\xe2\xad\xeb\xa9 \xe4\xa0\xa9\xab]",
     "-h        = \xa2\xeb\xa2\xa5\xe1\xe2\xa8 \xed\xe2\xe3 \xe1\xaf\xe0\xa0\xa2\xaa\xe3",
     "\xa7\xa0\xaf\xa8\xe1\xa5\xa9", "\x8e\xaa\xe2\xef\xa1\xe0\xec",
     "\xf3\xd4\xc1\xd4\xc9\xd3\xd4\xc9\xcb\xc1 \xc9\xd3\xd0\xcf\xcc\xd8\xda\xcf\xd7\xc1\xce\xc9\xd1 "
     "\xd3\xc5\xd2\xd7\xc5\xd2\xc1",
     "\xf0\xc5\xd2\xc9\xcf\xc4 \xd3\xd4\xc1\xd4\xc9\xd3\xd4\xc9\xcb\xc9",
     "\xef\xcb\xd4\xd1\xc2\xd2\xd8",
     {"\xf1\xce\xd7", "\xe6\xc5\xd7", "\xed\xc1\xd2", "\xe1\xd0\xd2", "\xed\xc1\xca",
      "\xe9\xc0\xce", "\xe9\xc0\xcc", "\xe1\xd7\xc7", "\xf3\xc5\xce", "\xef\xcb\xd4",
      "\xee\xcf\xd1", "\xe4\xc5\xcb"}},
};

const std::string october_log =
    "host.example.de - - [10/Oct/2001:13:55:36 +0000] \"GET /a.html HTTP/1.0\" 200 2326 "
    "\"-\" \"Mozilla/4.0\"\n"
    "10.0.0.1 - - [11/Oct/2001:14:00:00 +0000] \"GET /b.gif HTTP/1.0\" 404 100 "
    "\"http://example.org/\" \"Lynx/2.8\"\n";

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(LanguageBuilds, UsageAndHelpLines)
{
    TempDir d;
    for (const Build& b : builds) {
        SCOPED_TRACE(b.language);
        RunResult r = run_program(b.program, d.path, "-Q -h");
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
                  std::string(b.usage) + ": " + b.program + " " + b.options);
        EXPECT_TRUE(contains(r.out, std::string("\n") + b.help_line + "\n")) << r.out;
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 39);
    }
}

TEST(LanguageBuilds, VersionLineNamesTheLanguage)
{
    TempDir d;
    for (const Build& b : builds) {
        RunResult r = run_program(b.program, d.path, "-V");
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(std::regex_search(
            r.out, std::regex(std::string("^Tallyrook V2\\.01-10 \\(.+ .+\\) ") + b.language + "\n")))
            << r.out;
    }
}

TEST(LanguageBuilds, ConsoleAndPageTextsInTheirCharacterSets)
{
    for (const Build& b : builds) {
        SCOPED_TRACE(b.language);
        TempDir d;
        write_file(d.file("log"), october_log);
        RunResult r = run_program(b.program, d.path, "-n test log");
        ASSERT_EQ(r.status, 0) << r.err;
        // The month's console line takes the console's month name.
        EXPECT_TRUE(contains(r.out, std::string(" ") + b.console_month + " 2001\n")) << r.out;
        EXPECT_TRUE(contains(r.out, std::string("\n2 ") + b.records + " ")) << r.out;

        std::string page = read_file(d.file("usage_200110.html"));
        EXPECT_TRUE(contains(page, std::string(" <TITLE>") + b.title + " test - " + b.page_month +
                                       " 2001</TITLE>\n"));
        EXPECT_TRUE(contains(page, std::string("<SMALL><STRONG>\n") + b.summary_period + ": " +
                                       b.page_month + " 2001<BR>\n"));
        if (std::string(b.console_month) != b.page_month) {
            EXPECT_FALSE(contains(r.out, b.page_month));
            EXPECT_FALSE(contains(page, b.console_month));
        }
        // The English, German and Italian pages are ASCII throughout.
        if (std::string(b.language) != "Russian") {
            for (unsigned char c : page) ASSERT_LT(c, 0x80) << "byte " << (int)c;
        }
    }
}

// The year chart's month labels are drawn from the short month names; the
// Russian ones, in KOI8-R, with the Cyrillic glyphs of the font's upper half.
TEST(LanguageBuilds, ChartMonthLabels)
{
    enum { black = 2 };
    for (const Build& b : builds) {
        SCOPED_TRACE(b.language);
        TempDir d;
        write_file(d.file("log"), october_log);
        ASSERT_EQ(run_program(b.program, d.path, "-Q -n test log").status, 0);
        Picture pic;
        ASSERT_TRUE(read_png(d.file("usage.png"), &pic));
        // The chart starts at the month after the newest one in the history.
        int first = 10;
        for (int k = 0; k < 12; k++) {
            const char* name = b.short_months[(first + k) % 12];
            int x = 28 + 23 * k;
            PixelSet drawn = pixels_of(pic, black, x, 238, x + 17, 249);
            EXPECT_FALSE(drawn.empty()) << k;
            EXPECT_EQ(drawn, text_pixels(&chart_font_small, x, 238, name, false)) << k;
        }
    }
}

// Catalogue texts stay out of the dumps (without their header lines), the
// history and the state file, so every build writes the same ones.
TEST(LanguageBuilds, SameLogGivesTheSameNumbersInEveryBuild)
{
    const char* files[] = {"tallyrook.hist",  "tallyrook.current", "site_202610.tab",
                           "url_202610.tab",  "ref_202610.tab",    "agent_202610.tab",
                           "user_202611.tab", "search_202611.tab"};
    std::string log = read_file(std::string(TALLYROOK_SOURCE_DIR) + "/sample/access_log");
    std::string config = "DumpSites yes\nDumpURLs yes\nDumpReferrers yes\nDumpAgents yes\n"
                         "DumpUsers yes\nDumpSearchStr yes\n";
    TempDir english;
    write_file(english.file("tallyrook.conf"), config);
    write_file(english.file("log"), log);
    ASSERT_EQ(run_program(builds[0].program, english.path, "-Q -p -n test log").status, 0);
    for (const Build& b : builds) {
        SCOPED_TRACE(b.language);
        TempDir d;
        write_file(d.file("tallyrook.conf"), config);
        write_file(d.file("log"), log);
        ASSERT_EQ(run_program(b.program, d.path, "-Q -p -n test log").status, 0);
        for (const char* f : files) {
            std::string expected = read_file(english.file(f));
            EXPECT_FALSE(expected.empty()) << f;
            EXPECT_EQ(read_file(d.file(f)), expected) << f;
        }
    }
}

}  // namespace
