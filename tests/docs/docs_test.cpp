// The manual page and the sample configuration keep up with the program:
// every keyword of the keyword table and every option letter is documented,
// with the keyword's kind and default, and the sample configuration reads
// back without a warning.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "core/settings.h"
#include "test_support.h"

namespace {

// Checks the documents against the tables and code they describe. The manual page is rendered by
// groff to plain text, cut into sections and parsed into keyword entries, which are compared with
// keyword_table; its option tags are compared with the letters found in the program's sources. The
// sample configuration is held against the order of the page and then read by the real
// configuration reader. Defaults are taken from the live settings, so the process state has to be
// reset before they are read.
const std::string source_dir = TALLYROOK_SOURCE_DIR;
const std::string man_page = source_dir + "/man/tallyrook.1";
const std::string sample_config = source_dir + "/sample/tallyrook.conf";

// The outcome of a shell command; status is its exit code, or -1 when it did not exit normally,
// for instance when a signal ended it.
struct Command {
    int status;
    std::string out;
    std::string err;
};

// The redirections are appended to the text, so the command should be a single one: in a pipeline
// they would catch only the last part. Both files are read into the result before the temporary
// directory goes away.
Command run_command(const std::string& command)
{
    TempDir io;
    std::string out = io.file("out"), err = io.file("err");
    int rc = system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(rc) ? WEXITSTATUS(rc) : -1, read_file(out), read_file(err)};
}

// The page as plain text, lines wide enough that no entry tag wraps.
std::string rendered_page()
{
    // The -P option hands -cbou to the terminal driver, which turns off colour escapes, overstruck
    // bold and underlining. Without it the control characters would get in the way of the patterns
    // that parse the page.
    Command c = run_command("groff -man -Tutf8 -ww -P-cbou -rLL=300n '" + man_page + "'");
    EXPECT_EQ(c.status, 0) << "groff failed (package groff-base, installed by scripts/deps.sh)\n"
                           << c.err;
    return c.out;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines of one section (from its heading at the left margin to the next).
std::vector<std::string> section(const std::vector<std::string>& page, const std::string& name)
{
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : page) {
        // Any line that starts without a blank counts as a heading, the page's header and footer
        // included, so these end a section too. Empty lines are no headings and stay in the
        // section.
        bool heading = !line.empty() && line[0] != ' ';
        if (heading) inside = line == name;
        else if (inside) out.push_back(line);
    }
    return out;
}

// A blank line gives npos, which is larger than any indent, so callers have to deal with blank
// lines first.
size_t indent_of(const std::string& line) { return line.find_first_not_of(' '); }

struct KeywordEntry {
    std::string keyword;
    std::string kind;
    std::string text;  // the paragraph, its lines joined by single blanks
};

// The tagged paragraphs of the KEYWORDS section: a tag line "Keyword kind" at
// the section's indent, then its text, indented deeper.
std::vector<KeywordEntry> keyword_entries(const std::vector<std::string>& page)
{
    // A tag has exactly seven blanks and two words. A line at the same indent with one word or
    // three is not taken for an entry.
    static const std::regex tag("^ {7}([A-Za-z0-9]+) (\\S+)$");
    std::vector<KeywordEntry> entries;
    bool in_text = false;
    for (const std::string& line : section(page, "KEYWORDS")) {
        std::smatch m;
        if (std::regex_match(line, m, tag)) {
            entries.push_back({m[1], m[2], ""});
            in_text = true;
        } else if (line.find_first_not_of(' ') == std::string::npos) {
            // A blank line does not end the entry, so a description may run over several
            // paragraphs.
            continue;
        } else if (in_text && indent_of(line) > 7) {
            // in_text is set only after an entry was added, so back() is valid here. Splitting
            // into words and joining them again removes the indent and the padding, so that a
            // phrase such as "Default: " is found even where the page breaks its line.
            std::string& text = entries.back().text;
            std::istringstream words(line);
            for (std::string w; words >> w;) text += (text.empty() ? "" : " ") + w;
        } else {
            // Text back at the tag indent belongs to no entry and is skipped, as is what follows
            // it until the next tag.
            in_text = false;
        }
    }
    return entries;
}

// The option letters the program accepts, from the option string in the
// sources (wherever the file holding it lives).
std::string option_letters()
{
    // The first group is the text between the quotes of the option_string initializer.
    static const std::regex declaration("option_string\\[\\]\\s*=\\s*\"([^\"]*)\"");
    std::string letters;
    for (const auto& f : std::filesystem::recursive_directory_iterator(source_dir + "/src")) {
        if (f.path().extension() != ".cpp") continue;
        std::string text = read_file(f.path().string());
        std::smatch m;
        // Only letters are kept, so an option string "ab:c" gives "abc"; the colon merely marks an
        // option that takes a value. An empty result means that no declaration matched, which the
        // caller checks.
        if (std::regex_search(text, m, declaration))
            for (char c : m[1].str())
                if (isalpha(static_cast<unsigned char>(c))) letters += c;
    }
    return letters;
}

// What the page calls each kind of value.
std::string kind_word(int kind)
{
    // Kinds that a user writes in the same way share one word, although the program stores them
    // differently. The "?" makes a kind unknown here fail the comparison with the page.
    switch (kind) {
    case kw_text: return "text";
    case kw_number: return "number";
    case kw_not_n_is_yes:
    case kw_quiet: return "yes-unless-n";
    case kw_y_is_yes:
    case kw_really_quiet:
    case kw_gmt_time: return "no-unless-y";
    case kw_pattern_list: return "pattern";
    case kw_group_list: return "group";
    case kw_log_type: return "clf|ftp|squid";
    default: return "?";
    }
}

// The built-in default of a keyword as the page writes it, or "" for lists,
// whose defaults are told in words.
std::string default_word(const keyword_entry& kw)
{
    // The target has no type of its own, so this pointer is dereferenced only for the kinds whose
    // target is an int; text is read through another cast below.
    const int* flag = static_cast<const int*>(kw.target);
    switch (kw.kind) {
    case kw_number: return std::to_string(*flag);
    case kw_not_n_is_yes:
    case kw_y_is_yes:
    case kw_gmt_time: return *flag ? "yes" : "no";
    // Quiet and really quiet are two levels of one setting, verbosity 1 and 0, so each is answered
    // by comparing the level instead of by reading a flag.
    case kw_quiet: return settings.verbosity == 1 ? "yes" : "no";
    case kw_really_quiet: return settings.verbosity == 0 ? "yes" : "no";
    case kw_log_type: return "clf";
    case kw_text: {
        const char* text = *static_cast<char* const*>(kw.target);
        return text ? text : "unset";
    }
    default: return "";
    }
}

// The keyword lines of the sample configuration: "#Keyword value".
std::vector<std::string> sample_keywords()
{
    // A letter must follow the '#' directly. An explanation has a blank there and does not match.
    static const std::regex keyword_line("^#([A-Za-z][A-Za-z0-9]*)\\s.*");
    std::vector<std::string> out;
    for (const std::string& line : lines_of(read_file(sample_config))) {
        std::smatch m;
        if (std::regex_match(line, m, keyword_line)) out.push_back(m[1]);
    }
    return out;
}

}  // namespace

TEST(ManPage, RendersWithoutWarnings)
{
    // The page is set at groff's own width and at a narrow 65 characters, since line-breaking
    // warnings depend on the width.
    for (const char* width : {"", " -rLL=65n"}) {
        Command c = run_command(std::string("groff -man -Tutf8 -ww -P-cbou") + width + " '" + man_page + "'");
        EXPECT_EQ(c.status, 0) << "groff (package groff-base) is needed";
        EXPECT_EQ(c.err, "") << "width" << width;
        EXPECT_NE(c.out.find("KEYWORDS"), std::string::npos);
    }
}

TEST(ManPage, DocumentsEveryOptionLetter)
{
    std::string letters = option_letters();
    ASSERT_FALSE(letters.empty()) << "option string not found in src/";

    // A tag line may name two options, the second after a comma: "-a, -b" gives both a and b. The
    // word boundary keeps a longer word such as "-abc" from counting as option a.
    static const std::regex tag("^ {7}-([A-Za-z])\\b(?:.*?, -([A-Za-z])\\b)?.*");
    std::set<char> documented;
    for (const std::string& line : section(lines_of(rendered_page()), "OPTIONS")) {
        std::smatch m;
        if (!std::regex_match(line, m, tag)) continue;
        documented.insert(m[1].str()[0]);
        if (m[2].matched) documented.insert(m[2].str()[0]);
    }
    // Both directions are checked, so neither an undocumented option nor a documented one that the
    // program lacks gets through.
    for (char c : letters) EXPECT_TRUE(documented.count(c)) << "option -" << c << " not in OPTIONS";
    for (char c : documented)
        EXPECT_NE(letters.find(c), std::string::npos) << "OPTIONS has -" << c << ", the program not";
}

TEST(ManPage, DocumentsEveryKeywordWithItsKindAndDefault)
{
    // default_word reads the live settings, which an earlier test may have changed.
    reset_process_state();
    std::vector<KeywordEntry> entries = keyword_entries(lines_of(rendered_page()));
    for (const KeywordEntry& e : entries)
        EXPECT_NE(find_keyword(e.keyword.c_str()), 0) << "the page has an unknown keyword " << e.keyword;

    // Index 0 is what find_keyword returns for an unknown name, so the real keywords start at 1.
    for (int i = 1; i < keyword_count; i++) {
        const keyword_entry& kw = keyword_table[i];
        int found = 0;
        for (const KeywordEntry& e : entries) {
            if (e.keyword != kw.name) continue;
            found++;
            EXPECT_EQ(e.kind, kind_word(kw.kind)) << kw.name;
            std::string expected = default_word(kw);
            size_t at = e.text.find("Default: ");
            ASSERT_NE(at, std::string::npos) << kw.name << " has no default: " << e.text;
            // Lists have no fixed default word; for them it is enough that the entry has a
            // "Default: " at all.
            if (expected.empty()) continue;
            std::string given = e.text.substr(at + 9);
            EXPECT_EQ(given.rfind(expected, 0), 0u) << kw.name << ": " << given;
            // The default has to end where the expected text ends, or an expected 1 would also
            // accept "10." A text that stops right there is treated as if a full stop followed.
            char after = given.size() > expected.size() ? given[expected.size()] : '.';
            EXPECT_TRUE(after == '.' || after == ' ') << kw.name << ": " << given;
        }
        EXPECT_EQ(found, 1) << kw.name << " entries in KEYWORDS";
    }
}

TEST(SampleConfig, HasEveryKeywordOnceInTheOrderOfTheManPage)
{
    std::vector<std::string> page_order;
    for (const KeywordEntry& e : keyword_entries(lines_of(rendered_page())))
        page_order.push_back(e.keyword);
    ASSERT_EQ(page_order.size(), static_cast<size_t>(keyword_count - 1));
    // Comparing whole vectors catches a missing, a repeated and a misplaced keyword alike.
    EXPECT_EQ(sample_keywords(), page_order);

    // Each keyword line follows its one-line explanation.
    std::vector<std::string> lines = lines_of(read_file(sample_config));
    for (size_t i = 0; i < lines.size(); i++) {
        if (lines[i].size() < 2 || lines[i][0] != '#' || !isalpha(static_cast<unsigned char>(lines[i][1])))
            continue;
        // The check below looks at the line above, which the first line does not have.
        ASSERT_GT(i, 0u);
        EXPECT_EQ(lines[i - 1].rfind("# ", 0), 0u) << "no explanation above: " << lines[i];
        // More than 12 characters means at least 11 after the "# ", which rules out an empty
        // explanation.
        EXPECT_GT(lines[i - 1].size(), 12u) << lines[i - 1];
    }
}

TEST(SampleConfig, ReadsBackWithoutWarningsAndKeepsEveryDefault)
{
    // Uncomment every keyword line, as a user enabling all of them would.
    TempDir d;
    std::string uncommented;
    for (const std::string& line : lines_of(read_file(sample_config))) {
        bool keyword_line = line.size() > 1 && line[0] == '#' && isalpha(static_cast<unsigned char>(line[1]));
        // Only the '#' of keyword lines is dropped; explanations keep theirs and remain comments.
        uncommented += (keyword_line ? line.substr(1) : line) + "\n";
    }
    write_file(d.file("tallyrook.conf"), uncommented);

    reset_process_state();
    Settings defaults = settings;
    // Copying Settings copies text pointers, not the texts, so the default texts are saved as
    // strings before the reader can replace them.
    std::vector<std::string> default_texts(keyword_count);
    for (int i = 1; i < keyword_count; i++)
        if (keyword_table[i].kind == kw_text) {
            const char* text = *static_cast<char* const*>(keyword_table[i].target);
            default_texts[i] = text ? text : "";
        }

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    read_config_file(d.file("tallyrook.conf").c_str());
    fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(out, "") << "no Invalid keyword warning";
    EXPECT_EQ(err, "");

    // Values given as the default leave the setting as it was; examples of
    // unset texts and empty lists do set them.
    for (int i = 1; i < keyword_count; i++) {
        const keyword_entry& kw = keyword_table[i];
        // The distance of the target from the start of settings finds the same field in the saved
        // copy. This works only for targets that lie inside settings.
        size_t offset = static_cast<const char*>(kw.target) - reinterpret_cast<const char*>(&settings);
        switch (kw.kind) {
        case kw_text: {
            const char* now = *static_cast<char* const*>(kw.target);
            ASSERT_NE(now, nullptr) << kw.name;
            // A text that has a default must still equal it. One without a default only has to
            // have been set by its example.
            if (!default_texts[i].empty()) {
                EXPECT_EQ(default_texts[i], now) << kw.name;
            }
            break;
        }
        case kw_pattern_list:
        case kw_group_list:
            EXPECT_NE(*static_cast<void* const*>(kw.target), nullptr) << kw.name << " has no example";
            break;
        default: {
            int before;
            memcpy(&before, reinterpret_cast<const char*>(&defaults) + offset, sizeof before);
            EXPECT_EQ(*static_cast<const int*>(kw.target), before) << kw.name;
        }
        }
    }
    // Drops what the sample configuration set, so that later tests do not inherit it.
    reset_process_state();
}
