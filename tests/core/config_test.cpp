// Configuration keywords, configuration files, command-line options and the
// usage and version texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "catalogue/catalogue.h"
#include "core/settings.h"
#include "platform/platform.h"
#include "test_support.h"

namespace {

// An argument list that outlives the parse: option texts are kept by pointer.
struct Args {
    // argv points into these strings, so words must not change once argv is built, and a copied
    // Args would still point into the strings of the original.
    std::vector<std::string> words;
    std::vector<char*> argv;
    explicit Args(std::vector<std::string> w) : words(std::move(w))
    {
        // The program name goes in before any pointer is taken, because an insert moves the
        // strings and would leave earlier pointers dangling. The closing null is not counted by
        // argc, just as in main.
        words.insert(words.begin(), "tallyrook");
        for (auto& s : words) argv.push_back(s.data());
        argv.push_back(nullptr);
    }
    int argc() const { return static_cast<int>(words.size()); }
};

// Writes a configuration file, reads it and returns what went to stdout.
std::string read_conf(const TempDir& dir, const std::string& text, const char* name = "t.conf")
{
    std::string path = dir.file(name);
    write_file(path, text);
    testing::internal::CaptureStdout();
    read_config_file(path.c_str());
    // The capture works on the file descriptor, so text still in the stdio buffer has to be
    // flushed before it is collected.
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::vector<std::string> list_texts(const nlist* l)
{
    std::vector<std::string> out;
    for (; l; l = l->next) out.push_back(l->text);
    return out;
}

struct ChildResult {
    int status;
    std::string out;
};

// Runs parse_options in a child process with stdout on a pipe.
ChildResult run_options_in_child(const std::vector<std::string>& words)
{
    // Text still buffered here would be copied into the child by fork and could come out again on
    // the pipe, mixed with the output under test.
    fflush(stdout);
    int fds[2];
    if (pipe(fds) != 0) return {-1, ""};
    pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[1]);
        Args a(words);
        parse_options(a.argc(), a.argv.data());
        // _exit does not flush stdio, so whatever was printed is flushed by hand. Status 99
        // differs from the 1 that help and version end with.
        fflush(stdout);
        _exit(99);  // parse_options returned instead of ending the process
    }
    // The parent must drop its own write end, or read would never see end of file after the child
    // is gone.
    close(fds[1]);
    std::string out;
    char buf[4096];
    // Reading goes on to end of file before waitpid, because a child that fills the pipe would
    // block while the parent waited for it.
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int st = 0;
    waitpid(pid, &st, 0);
    // A child killed by a signal has no exit status and is reported as -1, so it cannot match an
    // expected status.
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

}  // namespace

TEST(Settings, DefaultsMatchKeywordTable)
{
    reset_process_state();
    // Pointers to members let one loop compare many int settings. The keyword only labels a
    // failure and is not looked up here; Quiet stands beside verbosity, the setting it acts on.
    struct {
        const char* keyword;
        int Settings::*field;
        int expected;
    } cases[] = {
        {"IgnoreHist", &Settings::ignore_hist, 0},     {"Quiet", &Settings::verbosity, 2},
        {"TimeMe", &Settings::time_me, 0},             {"Debug", &Settings::debug, 0},
        {"HourlyGraph", &Settings::hourly_graph, 1},   {"HourlyStats", &Settings::hourly_stats, 1},
        {"TopSites", &Settings::top_sites, 30},        {"TopURLs", &Settings::top_urls, 30},
        {"TopReferrers", &Settings::top_referrers, 30}, {"TopAgents", &Settings::top_agents, 15},
        {"TopCountries", &Settings::top_countries, 30}, {"MangleAgents", &Settings::mangle_agents, 0},
        {"GMTTime", &Settings::gmt_time, 0},           {"GroupShading", &Settings::group_shading, 1},
        {"GroupHighlight", &Settings::group_highlight, 1}, {"Incremental", &Settings::incremental, 0},
        {"UseHTTPS", &Settings::use_https, 0},         {"VisitTimeout", &Settings::visit_timeout, 1800},
        {"GraphLegend", &Settings::graph_legend, 1},   {"GraphLines", &Settings::graph_lines, 2},
        {"FoldSeqErr", &Settings::fold_seq_err, 0},    {"CountryGraph", &Settings::country_graph, 1},
        {"TopKSites", &Settings::top_k_sites, 10},     {"TopKURLs", &Settings::top_k_urls, 10},
        {"TopEntry", &Settings::top_entry, 10},        {"TopExit", &Settings::top_exit, 10},
        {"TopSearch", &Settings::top_search, 20},      {"LogType", &Settings::log_type, 0},
        {"GroupDomains", &Settings::group_domains, 0}, {"HideAllSites", &Settings::hide_all_sites, 0},
        {"AllSites", &Settings::all_sites, 0},         {"AllUsers", &Settings::all_users, 0},
        {"TopUsers", &Settings::top_users, 20},        {"DumpHeader", &Settings::dump_header, 0},
        {"DumpSearchStr", &Settings::dump_search_str, 0}, {"DNSChildren", &Settings::dns_children, 0},
        {"DailyGraph", &Settings::daily_graph, 1},     {"DailyStats", &Settings::daily_stats, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(settings.*c.field, c.expected) << c.keyword;

    EXPECT_STREQ(settings.report_title, "Usage Statistics for");
    EXPECT_STREQ(settings.incremental_name, "tallyrook.current");
    EXPECT_STREQ(settings.history_name, "tallyrook.hist");
    EXPECT_STREQ(settings.html_extension, "html");
    EXPECT_STREQ(settings.dump_extension, "tab");
    // Null marks a text that was never set; for log_file it also means standard input.
    EXPECT_EQ(settings.output_dir, nullptr);
    EXPECT_EQ(settings.log_file, nullptr);
    EXPECT_EQ(settings.host_name, nullptr);
    EXPECT_EQ(settings.dump_path, nullptr);
    EXPECT_EQ(settings.dns_cache, nullptr);
    EXPECT_EQ(settings.hide_site, nullptr);
    EXPECT_EQ(settings.search_engine, nullptr);
}

TEST(Settings, KeywordNumbersFollowFixedOrder)
{
    // number is the position in keyword_table and also what find_keyword returns, so a new entry
    // anywhere but at the end would shift the numbers after it. Entry 0 is "Undefined", and 0 is
    // also the answer for a word that is not found, such as "topsites" in lower case or the
    // shortened "TopSite".
    struct {
        int number;
        const char* name;
    } cases[] = {
        {0, "Undefined"},    {1, "OutputDir"},     {6, "Quiet"},          {11, "TopSites"},
        {20, "IndexAlias"},  {29, "ReallyQuiet"},  {30, "GMTTime"},       {38, "IncrementalName"},
        {49, "PageType"},    {53, "FoldSeqErr"},   {60, "LogType"},       {61, "SearchEngine"},
        {70, "TopUsers"},    {75, "DumpPath"},     {84, "DNSCache"},      {87, "DailyStats"},
    };
    ASSERT_EQ(keyword_count, 88);
    for (const auto& c : cases) {
        EXPECT_STREQ(keyword_table[c.number].name, c.name);
        EXPECT_EQ(find_keyword(c.name), c.number) << c.name;
    }
    EXPECT_EQ(find_keyword("topsites"), 0);
    EXPECT_EQ(find_keyword("TopSite"), 0);
}

TEST(ConfigFile, NumberKeywords)
{
    struct {
        const char* keyword;
        int Settings::*field;
    } keywords[] = {
        {"TopSites", &Settings::top_sites},         {"TopURLs", &Settings::top_urls},
        {"TopReferrers", &Settings::top_referrers}, {"TopAgents", &Settings::top_agents},
        {"TopCountries", &Settings::top_countries}, {"MangleAgents", &Settings::mangle_agents},
        {"VisitTimeout", &Settings::visit_timeout}, {"GraphLines", &Settings::graph_lines},
        {"TopKSites", &Settings::top_k_sites},      {"TopKURLs", &Settings::top_k_urls},
        {"TopEntry", &Settings::top_entry},         {"TopExit", &Settings::top_exit},
        {"TopSearch", &Settings::top_search},       {"GroupDomains", &Settings::group_domains},
        {"TopUsers", &Settings::top_users},         {"DNSChildren", &Settings::dns_children},
    };
    // Reading a number stops at the first character that does not fit: "12abc" gives 12 and "abc"
    // gives 0. No range is enforced for these keywords, so -3 is stored as it is.
    struct {
        const char* value;
        int expected;
    } values[] = {{"50", 50}, {"-3", -3}, {"12abc", 12}, {"abc", 0}, {"0", 0}};
    TempDir dir;
    for (const auto& k : keywords) {
        for (const auto& v : values) {
            // Each pair starts from the defaults, so an expected value cannot be left over from
            // the keyword or value tried before.
            reset_process_state();
            std::string out = read_conf(dir, std::string(k.keyword) + " " + v.value + "\n");
            EXPECT_EQ(out, "");
            EXPECT_EQ(settings.*k.field, v.expected) << k.keyword << " " << v.value;
        }
    }
}

TEST(ConfigFile, YesNoKeywordsAreCaseSensitive)
{
    struct {
        const char* keyword;
        int Settings::*field;
        // Yes and no follow two rules. With this flag set, "no" is the one value tried here that
        // means no, so "No" and "x" turn TimeMe on. Without it only "yes" and "y" mean yes, so
        // "Yes" sets GroupShading to 0 although its default is 1.
        bool not_n_is_yes;
    } keywords[] = {
        {"IgnoreHist", &Settings::ignore_hist, true},      {"TimeMe", &Settings::time_me, true},
        {"Debug", &Settings::debug, true},                 {"HourlyGraph", &Settings::hourly_graph, true},
        {"HourlyStats", &Settings::hourly_stats, true},    {"DailyGraph", &Settings::daily_graph, true},
        {"DailyStats", &Settings::daily_stats, true},
        {"GroupShading", &Settings::group_shading, false}, {"GroupHighlight", &Settings::group_highlight, false},
        {"Incremental", &Settings::incremental, false},    {"UseHTTPS", &Settings::use_https, false},
        {"GraphLegend", &Settings::graph_legend, false},   {"FoldSeqErr", &Settings::fold_seq_err, false},
        {"CountryGraph", &Settings::country_graph, false}, {"HideAllSites", &Settings::hide_all_sites, false},
        {"AllSites", &Settings::all_sites, false},         {"AllURLs", &Settings::all_urls, false},
        {"AllReferrers", &Settings::all_referrers, false}, {"AllAgents", &Settings::all_agents, false},
        {"AllSearchStr", &Settings::all_search_str, false}, {"AllUsers", &Settings::all_users, false},
        {"DumpHeader", &Settings::dump_header, false},     {"DumpSites", &Settings::dump_sites, false},
        {"DumpURLs", &Settings::dump_urls, false},         {"DumpReferrers", &Settings::dump_referrers, false},
        {"DumpAgents", &Settings::dump_agents, false},     {"DumpUsers", &Settings::dump_users, false},
        {"DumpSearchStr", &Settings::dump_search_str, false},
    };
    struct {
        const char* value;
        int not_n_is_yes;
        int y_is_yes;
    } values[] = {
        {"yes", 1, 1}, {"y", 1, 1}, {"Yes", 1, 0}, {"no", 0, 0}, {"No", 1, 0}, {"N", 1, 0}, {"x", 1, 0},
    };
    TempDir dir;
    for (const auto& k : keywords) {
        for (const auto& v : values) {
            reset_process_state();
            read_conf(dir, std::string(k.keyword) + " " + v.value + "\n");
            EXPECT_EQ(settings.*k.field, k.not_n_is_yes ? v.not_n_is_yes : v.y_is_yes)
                << k.keyword << " " << v.value;
        }
    }
}

TEST(ConfigFile, TextKeywordsReplaceTheText)
{
    struct {
        const char* keyword;
        char* Settings::*field;
    } keywords[] = {
        {"OutputDir", &Settings::output_dir},         {"LogFile", &Settings::log_file},
        {"HostName", &Settings::host_name},           {"IncrementalName", &Settings::incremental_name},
        {"HistoryName", &Settings::history_name},     {"HTMLExtension", &Settings::html_extension},
        {"DumpPath", &Settings::dump_path},           {"DumpExtension", &Settings::dump_extension},
        {"DNSCache", &Settings::dns_cache},
    };
    TempDir dir;
    for (const auto& k : keywords) {
        reset_process_state();
        // The second line must replace the first, and its inner blank shows that the value runs on
        // past the first word.
        read_conf(dir, std::string(k.keyword) + " first\n" + k.keyword + " second value\n");
        ASSERT_NE(settings.*k.field, nullptr) << k.keyword;
        EXPECT_STREQ(settings.*k.field, "second value") << k.keyword;
    }
}

TEST(ConfigFile, ReportTitleKeepsInnerBlanksDropsOuterOnes)
{
    reset_process_state();
    TempDir dir;
    read_conf(dir, "ReportTitle   Statistics  of my   site \t \n");
    EXPECT_STREQ(settings.report_title, "Statistics  of my   site");
}

TEST(ConfigFile, PatternListsGrowAtTheEnd)
{
    struct {
        const char* keyword;
        nlist* Settings::*field;
    } keywords[] = {
        {"HideSite", &Settings::hide_site},         {"HideURL", &Settings::hide_url},
        {"HideReferrer", &Settings::hide_referrer}, {"HideAgent", &Settings::hide_agent},
        {"IndexAlias", &Settings::index_alias},     {"HTMLHead", &Settings::html_head},
        {"HTMLPost", &Settings::html_post},         {"HTMLTail", &Settings::html_tail},
        {"IgnoreSite", &Settings::ignore_site},     {"IgnoreURL", &Settings::ignore_url},
        {"IgnoreReferrer", &Settings::ignore_referrer}, {"IgnoreAgent", &Settings::ignore_agent},
        {"HTMLPre", &Settings::html_pre},           {"HTMLBody", &Settings::html_body},
        {"HTMLEnd", &Settings::html_end},           {"IncludeSite", &Settings::include_site},
        {"IncludeURL", &Settings::include_url},     {"IncludeReferrer", &Settings::include_referrer},
        {"IncludeAgent", &Settings::include_agent}, {"PageType", &Settings::page_type},
        {"HideUser", &Settings::hide_user},         {"IgnoreUser", &Settings::ignore_user},
        {"IncludeUser", &Settings::include_user},
    };
    TempDir dir;
    for (const auto& k : keywords) {
        reset_process_state();
        std::string kw = k.keyword;
        // The rest of the line is one entry, blanks and markup included, so "<b>two words</b>"
        // must not become two. A repeated keyword adds to the list here, where a text keyword
        // would replace its value.
        read_conf(dir, kw + " a\n" + kw + " <b>two words</b>\n");
        EXPECT_EQ(list_texts(settings.*k.field),
                  (std::vector<std::string>{"a", "<b>two words</b>"}))
            << k.keyword;
    }
}

TEST(ConfigFile, GroupListsSplitPatternAndName)
{
    struct {
        const char* keyword;
        glist* Settings::*field;
    } keywords[] = {
        {"GroupURL", &Settings::group_url},         {"GroupSite", &Settings::group_site},
        {"GroupReferrer", &Settings::group_referrer}, {"GroupAgent", &Settings::group_agent},
        {"SearchEngine", &Settings::search_engine}, {"GroupUser", &Settings::group_user},
    };
    TempDir dir;
    for (const auto& k : keywords) {
        reset_process_state();
        std::string kw = k.keyword;
        // The first run of blanks separates pattern and name, and the name may hold blanks itself.
        // The second line has no name, so its pattern serves as both.
        read_conf(dir, kw + " *.example.com   Example hosts\n" + kw + " /cgi-bin/*\n");
        glist* g = settings.*k.field;
        ASSERT_NE(g, nullptr) << k.keyword;
        EXPECT_STREQ(g->pattern, "*.example.com");
        EXPECT_STREQ(g->name, "Example hosts");
        ASSERT_NE(g->next, nullptr) << k.keyword;
        EXPECT_STREQ(g->next->pattern, "/cgi-bin/*");
        EXPECT_STREQ(g->next->name, "/cgi-bin/*");
        EXPECT_EQ(g->next->next, nullptr);
    }
}

TEST(ConfigFile, QuietAndReallyQuietSetVerbosity)
{
    // Quiet assigns on either answer: 2 for "no" and 1 for the other values here, "No" included.
    // ReallyQuiet sets 0 on a lower-case "yes" and otherwise leaves the level alone. That is why
    // "Quiet yes" then "ReallyQuiet no" ends at 1, while "ReallyQuiet yes" then "Quiet no" goes
    // back to 2.
    struct {
        const char* lines;
        int verbosity;
    } cases[] = {
        {"Quiet yes\n", 1},
        {"Quiet no\n", 2},
        {"Quiet No\n", 1},
        {"Quiet whatever\n", 1},
        {"ReallyQuiet yes\n", 0},
        {"ReallyQuiet no\n", 2},
        {"ReallyQuiet Yes\n", 2},
        {"Quiet yes\nReallyQuiet no\n", 1},
        {"ReallyQuiet yes\nQuiet no\n", 2},
        {"Quiet yes\nReallyQuiet yes\n", 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        reset_process_state();
        read_conf(dir, c.lines);
        EXPECT_EQ(settings.verbosity, c.verbosity) << c.lines;
    }
}

TEST(ConfigFile, GmtTimeAndLogType)
{
    // Both settings are checked for each line, so a keyword that disturbs the other one's setting
    // is caught. For LogType a single "s" is enough for squid, while values with a capital, such
    // as "FTP" or "Squid", give clf, which is also the default.
    struct {
        const char* line;
        int gmt_time;
        int log_type;
    } cases[] = {
        {"GMTTime yes\n", 1, log_type_clf},   {"GMTTime Yes\n", 0, log_type_clf},
        {"GMTTime no\n", 0, log_type_clf},    {"LogType ftp\n", 0, log_type_ftp},
        {"LogType squid\n", 0, log_type_squid}, {"LogType s\n", 0, log_type_squid},
        {"LogType clf\n", 0, log_type_clf},   {"LogType FTP\n", 0, log_type_clf},
        {"LogType Squid\n", 0, log_type_clf},
    };
    TempDir dir;
    for (const auto& c : cases) {
        reset_process_state();
        read_conf(dir, c.line);
        EXPECT_EQ(settings.gmt_time, c.gmt_time) << c.line;
        EXPECT_EQ(settings.log_type, c.log_type) << c.line;
    }
}

TEST(ConfigFile, LineSyntaxAndInvalidKeywords)
{
    TempDir dir;
    std::string name = dir.file("t.conf");
    // The warning shows at most 31 characters of a keyword, so 9 of these 40 are lost, and the
    // line after it must still be read.
    std::string long_kw(40, 'K');
    // A top_sites of 30 is the default and means that the line had no effect. "Undefined 5" is
    // rejected because that name has number 0, the same as a word not found. In "TopSites=5" the
    // "=" ends the keyword and belongs to the value, and "=5" reads as 0. "TopSites" or
    // "Undefined" with no value is passed over in silence.
    struct {
        const char* what;
        std::string text;
        std::string out;  // stdout; "%f" stands for the file name
        int top_sites;
    } cases[] = {
        {"plain", "TopSites 50\n", "", 50},
        {"lower case", "topsites 50\n", "Warning: Invalid keyword 'topsites' (%f)\n", 30},
        {"Undefined", "Undefined 5\n", "Warning: Invalid keyword 'Undefined' (%f)\n", 30},
        {"Undefined alone", "Undefined\n", "", 30},
        {"keyword only", "TopSites\n", "", 30},
        {"keyword and blanks", "TopSites   \n", "", 30},
        {"comment", "# TopSites 5\n", "", 30},
        {"blank first", " TopSites 5\n", "", 30},
        {"tab first", "\tTopSites 5\n", "", 30},
        {"empty line", "\n\nTopSites 6\n", "", 6},
        {"value after =", "TopSites=5\n", "", 0},
        {"tabs and CR", "TopSites\t 7 \t\r\n", "", 7},
        {"no final newline", "TopSites 8", "", 8},
        {"non-ASCII ends keyword", "Top\xe9Sites 5\n", "Warning: Invalid keyword 'Top' (%f)\n", 30},
        {"over-long keyword cut", long_kw + " 5\nTopSites 9\n",
         "Warning: Invalid keyword '" + std::string(31, 'K') + "' (%f)\n", 9},
        {"two invalid", "a 1\nTopSites 4\nb2 x y\n",
         "Warning: Invalid keyword 'a' (%f)\nWarning: Invalid keyword 'b2' (%f)\n", 4},
    };
    for (const auto& c : cases) {
        reset_process_state();
        std::string expected = c.out;
        // Puts the real path in place of each "%f". The loop ends when none is left, so the path
        // itself must not contain one.
        for (size_t at; (at = expected.find("%f")) != std::string::npos;)
            expected.replace(at, 2, name);
        EXPECT_EQ(read_conf(dir, c.text), expected) << c.what;
        EXPECT_EQ(settings.top_sites, c.top_sites) << c.what;
    }
}

TEST(ConfigFile, InvalidKeywordWarnedAtEveryVerbosity)
{
    TempDir dir;
    // The quiet line comes first in the file, so it is in force when the bad keyword is read. This
    // warning goes to stdout and, unlike the message for a file that cannot be opened, is not held
    // back by verbosity 0.
    for (const char* quiet : {"", "Quiet yes\n", "ReallyQuiet yes\n"}) {
        reset_process_state();
        std::string out = read_conf(dir, std::string(quiet) + "Bogus 1\n");
        EXPECT_EQ(out, "Warning: Invalid keyword 'Bogus' (" + dir.file("t.conf") + ")\n") << quiet;
    }
}

TEST(ConfigFile, OverlongValuesAndLinesAreCut)
{
    reset_process_state();
    TempDir dir;
    // A value is cut to 131 characters.
    read_conf(dir, "ReportTitle " + std::string(200, 'x') + "\n");
    EXPECT_EQ(std::string(settings.report_title), std::string(131, 'x'));

    // A line longer than the 10240-byte buffer is skipped whole with a
    // warning; the following lines are still read. A line that just fits
    // (10239 bytes with its newline) is taken.
    reset_process_state();
    // The title keeps its default because no part of the long line is stored, and the warning
    // names the keyword that the line began with.
    std::string out =
        read_conf(dir, "ReportTitle " + std::string(12000, 'y') + "\nTopSites 5\n");
    EXPECT_STREQ(settings.report_title, "Usage Statistics for");
    EXPECT_EQ(settings.top_sites, 5);
    EXPECT_EQ(out, "Warning: String exceeds storage size 'ReportTitle' (" + dir.file("t.conf") + ")\n");

    reset_process_state();
    // The keyword and its blank take 12 bytes, the z's 10226 and the newline 1, which makes 10239;
    // the null byte then fills the buffer. The value is still cut to 131, this time without a
    // warning.
    out = read_conf(dir, "ReportTitle " + std::string(10238 - 12, 'z') + "\n");
    EXPECT_EQ(std::string(settings.report_title), std::string(131, 'z'));
    EXPECT_EQ(out, "");
}

TEST(ConfigFile, OversizedLineIsNeverSplit)
{
    // The tail of a long line, where the buffer would cut it, reads as a
    // line of its own that ignores every site. Comments and lines that
    // begin with white space are skipped silently, long or not.
    const std::string tail = "IgnoreSite *\n";
    struct Case {
        std::string head;
        bool warned;
    } cases[] = {
        {"HideSite ", true},
        {"#", false},
        {"  HideSite ", false},
    };
    TempDir dir;
    for (const Case& c : cases) {
        for (size_t pieces : {1, 2}) {
            reset_process_state();
            // The fill makes everything before the tail exactly one or two times 10239 bytes,
            // whatever the length of head. With 10239 bytes read at a time, the tail would then
            // start the second or the third piece.
            std::string line = c.head + std::string(pieces * 10239 - c.head.size(), 'x') + tail;
            std::string out = read_conf(dir, line + "TopSites 7\n");
            // ignore_site would be set if the tail were read as a line, and hide_site if the start
            // of the line were stored after a cut. top_sites shows that reading picks up again at
            // the next real line.
            EXPECT_EQ(settings.ignore_site, nullptr) << c.head << pieces;
            EXPECT_EQ(settings.hide_site, nullptr) << c.head << pieces;
            EXPECT_EQ(settings.top_sites, 7) << c.head << pieces;
            EXPECT_EQ(out, c.warned ? "Warning: String exceeds storage size 'HideSite' (" +
                                          dir.file("t.conf") + ")\n"
                                    : "")
                << c.head << pieces;
        }
    }
}

TEST(ConfigFile, UnopenableFileReportedUnlessSilent)
{
    // Verbosity 1 still shows this message and 0 hides it. It goes to stderr, while configuration
    // warnings go to stdout, so both streams are captured and stdout must stay empty.
    struct {
        int verbosity;
        bool reported;
    } cases[] = {{2, true}, {1, true}, {0, false}};
    for (const auto& c : cases) {
        reset_process_state();
        settings.verbosity = c.verbosity;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        read_config_file("/nonexistent-dir/none.conf");
        fflush(stdout);
        fflush(stderr);
        std::string out = testing::internal::GetCapturedStdout();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, c.reported ? "Error: Unable to open configuration file "
                                    "/nonexistent-dir/none.conf\n"
                                  : "")
            << c.verbosity;
        // A file that cannot be opened does not end the run: the call returns and the default
        // stays.
        EXPECT_EQ(settings.top_sites, 30);
    }
}

TEST(Options, LettersSetTheirSettings)
{
    // Letters without an argument set a fixed value; -G, -H, -L and -Y switch off settings that
    // are on by default. Both -q and -Q act on verbosity, with 1 and 0. Numbers are read as in
    // configuration files, so "-S x" gives 0.
    struct {
        const char* option;
        const char* arg;  // null for a letter without argument
        int Settings::*field;
        int expected;
    } cases[] = {
        {"-A", "7", &Settings::top_agents, 7},     {"-C", "8", &Settings::top_countries, 8},
        {"-d", nullptr, &Settings::debug, 1},      {"-e", "3", &Settings::top_entry, 3},
        {"-E", "4", &Settings::top_exit, 4},       {"-f", nullptr, &Settings::fold_seq_err, 1},
        {"-F", "ftp", &Settings::log_type, 1},     {"-F", "squid", &Settings::log_type, 2},
        {"-F", "clf", &Settings::log_type, 0},     {"-g", "2", &Settings::group_domains, 2},
        {"-G", nullptr, &Settings::hourly_graph, 0}, {"-H", nullptr, &Settings::hourly_stats, 0},
        {"-i", nullptr, &Settings::ignore_hist, 1}, {"-l", "5", &Settings::graph_lines, 5},
        {"-L", nullptr, &Settings::graph_legend, 0}, {"-m", "600", &Settings::visit_timeout, 600},
        {"-M", "3", &Settings::mangle_agents, 3},  {"-N", "10", &Settings::dns_children, 10},
        {"-p", nullptr, &Settings::incremental, 1}, {"-q", nullptr, &Settings::verbosity, 1},
        {"-Q", nullptr, &Settings::verbosity, 0},  {"-R", "11", &Settings::top_referrers, 11},
        {"-S", "12", &Settings::top_sites, 12},    {"-T", nullptr, &Settings::time_me, 1},
        {"-U", "13", &Settings::top_urls, 13},     {"-X", nullptr, &Settings::hide_all_sites, 1},
        {"-Y", nullptr, &Settings::country_graph, 0}, {"-S", "x", &Settings::top_sites, 0},
    };
    for (const auto& c : cases) {
        reset_process_state();
        std::vector<std::string> w{c.option};
        if (c.arg) w.push_back(c.arg);
        Args a(w);
        parse_options(a.argc(), a.argv.data());
        EXPECT_EQ(settings.*c.field, c.expected) << c.option << " " << (c.arg ? c.arg : "");
        // An argument that its letter did not take would be read as the log name, so a null
        // log_file shows that the "7" in "-A 7" was used up.
        EXPECT_EQ(settings.log_file, nullptr) << c.option;
    }
}

TEST(Options, TextAndListLetters)
{
    reset_process_state();
    // Case matters: -s adds to hide_site, whereas -S sets top_sites, and -a, -r and -u differ from
    // -A, -R and -U in the same way. The list letters append, so each list holds one entry only
    // because the reset left it empty.
    Args a({"-o", "out", "-n", "www.example.org", "-t", "My title", "-x", "htm", "-D",
            "dns.db", "-a", "Bot*", "-I", "home.", "-P", "php", "-r", "*.local*", "-s", "*.lan",
            "-u", "/private/*"});
    parse_options(a.argc(), a.argv.data());
    EXPECT_STREQ(settings.output_dir, "out");
    EXPECT_STREQ(settings.host_name, "www.example.org");
    EXPECT_STREQ(settings.report_title, "My title");
    EXPECT_STREQ(settings.html_extension, "htm");
    EXPECT_STREQ(settings.dns_cache, "dns.db");
    EXPECT_EQ(list_texts(settings.hide_agent), std::vector<std::string>{"Bot*"});
    EXPECT_EQ(list_texts(settings.index_alias), std::vector<std::string>{"home."});
    EXPECT_EQ(list_texts(settings.page_type), std::vector<std::string>{"php"});
    EXPECT_EQ(list_texts(settings.hide_referrer), std::vector<std::string>{"*.local*"});
    EXPECT_EQ(list_texts(settings.hide_site), std::vector<std::string>{"*.lan"});
    EXPECT_EQ(list_texts(settings.hide_url), std::vector<std::string>{"/private/*"});
}

TEST(Options, ListsKeepFileOrderThenOptions)
{
    reset_process_state();
    TempDir dir;
    read_conf(dir, "HideSite a\nHideSite b\n");
    // -s appends to the same list as HideSite, so patterns read from the file before it stay in
    // front.
    Args args({"-s", "c"});
    parse_options(args.argc(), args.argv.data());
    EXPECT_EQ(list_texts(settings.hide_site), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Options, ConfigFileReadAtItsPlace)
{
    TempDir dir;
    std::string conf = dir.file("extra.conf");
    write_file(conf, "TopSites 5\nTopURLs 6\n");
    // The file is read at the moment -c is met, so the later source wins. With -S 7 before it the
    // file's 5 stands, and with -S 7 after it the 7 stands. In the third row the file puts 6 over
    // the 1 for TopURLs, and then -U 2 replaces it.
    struct {
        std::vector<std::string> words;
        int top_sites;
        int top_urls;
    } cases[] = {
        {{"-S", "7", "-c", conf}, 5, 6},
        {{"-c", conf, "-S", "7"}, 7, 6},
        {{"-U", "1", "-c", conf, "-U", "2"}, 5, 2},
    };
    for (const auto& c : cases) {
        reset_process_state();
        Args a(c.words);
        parse_options(a.argc(), a.argv.data());
        EXPECT_EQ(settings.top_sites, c.top_sites);
        EXPECT_EQ(settings.top_urls, c.top_urls);
    }
}

TEST(Options, ParsingStopsAtTheLogName)
{
    reset_process_state();
    TempDir dir;
    std::string conf = dir.file("extra.conf");
    write_file(conf, "TopSites 5\n");
    // access.log is the first word that is neither an option nor an option's argument, and what
    // follows it is ignored: debug stays 0, top_sites keeps the file's 5 instead of 9, and
    // second.log is not used. Parsing that moves options in front of other words, as GNU getopt
    // does by default, would break this.
    Args a({"-p", "-c", conf, "-Q", "access.log", "-d", "-S", "9", "second.log"});
    parse_options(a.argc(), a.argv.data());
    EXPECT_EQ(settings.incremental, 1);
    EXPECT_EQ(settings.top_sites, 5);
    EXPECT_EQ(settings.verbosity, 0);
    ASSERT_NE(settings.log_file, nullptr);
    EXPECT_STREQ(settings.log_file, "access.log");
    EXPECT_EQ(settings.debug, 0);
    EXPECT_EQ(settings.log_is_gzip, 0);
}

TEST(Options, UnknownLetterAndMissingArgumentIgnoredSilently)
{
    // A -c in last place lacks its argument and is dropped. In "-zS" the unknown z does not stop
    // the letters behind it, so S still takes the 6.
    struct {
        std::vector<std::string> words;
        int top_sites;
    } cases[] = {
        {{"-z", "-S", "5"}, 5},
        {{"-S", "5", "-z"}, 5},
        {{"-S", "5", "-c"}, 5},
        {{"-zS", "6"}, 6},
    };
    for (const auto& c : cases) {
        reset_process_state();
        Args a(c.words);
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        parse_options(a.argc(), a.argv.data());
        fflush(stdout);
        fflush(stderr);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(settings.top_sites, c.top_sites);
        EXPECT_EQ(settings.log_file, nullptr);
    }
}

TEST(Options, LogNameStdinAndGzip)
{
    // A name on the command line beats LogFile. One that starts with "-" means standard input,
    // which covers "-", "-stdin" from a file, and "-S" after "--", where it is no longer an
    // option. The gzip flag follows the final name, so "logs/b.gz" replaced by "c.log" gives 0. It
    // needs a lower-case ".gz" at the end: ".gz" alone is enough, "gz" is not.
    struct {
        const char* conf_log_file;  // LogFile line, or null
        std::vector<std::string> words;
        const char* log_file;       // null: standard input
        int gzip;
    } cases[] = {
        {nullptr, {}, nullptr, 0},
        {nullptr, {"-"}, nullptr, 0},
        {nullptr, {"access.log"}, "access.log", 0},
        {nullptr, {"a.gz"}, "a.gz", 1},
        {nullptr, {"a.GZ"}, "a.GZ", 0},
        {nullptr, {".gz"}, ".gz", 1},
        {nullptr, {"gz"}, "gz", 0},
        {nullptr, {"x.log", "y.gz"}, "x.log", 0},
        {nullptr, {"--", "-S"}, nullptr, 0},
        {"-stdin", {}, nullptr, 0},
        {"logs/b.gz", {}, "logs/b.gz", 1},
        {"logs/b.gz", {"c.log"}, "c.log", 0},
        {"c.log", {"-"}, nullptr, 0},
    };
    TempDir dir;
    for (const auto& c : cases) {
        reset_process_state();
        if (c.conf_log_file) read_conf(dir, std::string("LogFile ") + c.conf_log_file + "\n");
        Args a(c.words);
        parse_options(a.argc(), a.argv.data());
        if (c.log_file) {
            ASSERT_NE(settings.log_file, nullptr) << c.log_file;
            EXPECT_STREQ(settings.log_file, c.log_file);
        } else {
            EXPECT_EQ(settings.log_file, nullptr);
        }
        EXPECT_EQ(settings.log_is_gzip, c.gzip) << (c.log_file ? c.log_file : "stdin");
    }
}

TEST(Options, UsageAndVersionEndTheRun)
{
    std::string usage = "Usage: tallyrook [options] [log file]\n";
    for (int i = 0; i < help_line_count; i++) usage += std::string(catalogue.help_lines[i]) + "\n";

    // The version text names the running system, so the expected string is built from uname at run
    // time.
    struct utsname u;
    ASSERT_EQ(uname(&u), 0);
    std::string version_head = std::string("Tallyrook V2.01-10 (") + u.sysname + " " + u.release +
                               ") English\n" + credit_line + "\n";
    std::string plain = version_head + "\n";
    std::string debug = version_head + "Mod date: 16-Apr-2002  Options: DNS \nDefault config dir: " +
                        system_config_dir + "\n\n";

    // The first of -h, -v and -V ends the run, so letters behind it have no effect: "-v -d" prints
    // the plain text, while "-d -v" adds the debug lines. -Q silences neither text.
    struct {
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"-h"}, usage},
        {{"-Q", "-h"}, usage},
        {{"-h", "-v"}, usage},
        {{"-V"}, plain},
        {{"-v"}, plain},
        {{"-Q", "-v"}, plain},
        {{"-d", "-v"}, debug},
        {{"-v", "-d"}, plain},
        {{"-S", "3", "-d", "-V", "-h"}, debug},
    };
    for (const auto& c : cases) {
        // The child inherits these reset settings through fork, and what it changes stays in the
        // child.
        reset_process_state();
        ChildResult r = run_options_in_child(c.words);
        EXPECT_EQ(r.status, 1) << c.words[0];
        EXPECT_EQ(r.out, c.out) << c.words[0];
    }
}

TEST(Options, UsageHasThirtyEightHelpLines)
{
    reset_process_state();
    ChildResult r = run_options_in_child({"-h"});
    size_t lines = 0;
    // Counts newlines: one for the usage line and 38 for the help lines make 39.
    for (char ch : r.out) lines += ch == '\n';
    EXPECT_EQ(lines, 39u);
    // rfind with position 0 can match only at the very start, so this checks a prefix.
    EXPECT_EQ(r.out.rfind("Usage: tallyrook [options] [log file]\n-h        = print this help message\n", 0),
              0u);
    EXPECT_NE(r.out.find("\n-N num    = Number of DNS processes (0=disable)\n"), std::string::npos);
}
