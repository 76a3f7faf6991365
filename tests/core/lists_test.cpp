/*
 * Checks the wildcard matcher and the two list types that hold such patterns, nlist with one text
 * per entry and glist with a pattern and a name. A list starts as a null pointer, grows at its
 * tail through the append functions, which return 0 on success, and is searched from its oldest
 * entry on. A test that builds a list also frees it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/lists.h"
#include "core/settings.h"
#include "test_support.h"

TEST(Lists, WildcardMatch)
{
    // A leading star needs at least one character to stand for, so "xabc" matches "*abc" and "abc"
    // does not, while a trailing star may stand for nothing. With no star at either end the
    // pattern is looked for as a literal substring: "a*b" is found in "a*b" but not in "ab".
    struct { const char* text; const char* pattern; int match; } cases[] = {
        {"", "*", 1},          {"anything", "*", 1},     {"x", "*x", 0},
        {"xabc", "*abc", 1},   {"xyzabc", "*abc", 1},    {"abc", "*abc", 0},
        {"abc", "*a*c", 1},    {"zzc", "*a*c", 1},       {"ac", "*a*c", 0},
        {"x", "x*", 1},        {"abc", "abc*", 1},       {"abcdef", "abc*", 1},
        {"ab", "abc*", 0},     {"abz", "a*x*", 1},       {"axb", "x", 1},
        {"x", "X", 0},         {"/a.gif", "*.gif", 1},   {".gif", "*.gif", 0},
        {"/img", "/img*", 1},  {"/img/a.gif", "/img*", 1}, {"/images/a.gif", "/img*", 0},
        {"fcgi", "cgi", 1},    {"text", "", 1},          {"a*b", "a*b", 1},
        {"ab", "a*b", 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(wildcard_match(c.text, c.pattern), c.match) << c.text << " ~ " << c.pattern;
}

TEST(Lists, PatternListEntriesAreCutTo79WithAWarning)
{
    reset_process_state();
    nlist* list = nullptr;
    std::string t79(79, 'a'), t80(80, 'b');
    testing::internal::CaptureStderr();
    ASSERT_EQ(append_nlist(t79.c_str(), &list), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    testing::internal::CaptureStderr();
    ASSERT_EQ(append_nlist(t80.c_str(), &list), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[new_nlist] Warning: String exceeds storage size\n");
    // The first text appended stays at the head and the cut one follows it.
    EXPECT_EQ(std::string(list->text), t79);
    EXPECT_EQ(std::string(list->next->text), std::string(79, 'b'));
    settings.verbosity = 0;
    testing::internal::CaptureStderr();
    append_nlist(t80.c_str(), &list);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    free_nlist(list);
}

TEST(Lists, FirstMatchingEntryWins)
{
    nlist* list = nullptr;
    EXPECT_EQ(match_nlist(list, "x"), nullptr);
    append_nlist("a*", &list);
    append_nlist("ab*", &list);
    nlist* hit = match_nlist(list, "abc");
    ASSERT_NE(hit, nullptr);
    // Both patterns fit "abc"; the order of appending decides, not the longer pattern.
    EXPECT_STREQ(hit->text, "a*");
    EXPECT_EQ(match_nlist(list, "zz"), nullptr);
    free_nlist(list);
}

TEST(Lists, GroupLinesSplitIntoPatternAndName)
{
    struct { std::string line; const char* pattern; const char* name; } cases[] = {
        {"/img* Image files", "/img*", "Image files"},
        {"/img*\t  Image   files", "/img*", "Image   files"},
        {"word", "word", "word"},
        {"word   ", "word", "word"},
        // Cut to 79 characters before the split: a name past that is lost.
        {std::string(78, 'p') + "  name", "", ""},
    };
    // A null pattern marks the case whose expected text is built at run time. The cut leaves 78
    // letters and one blank, so no name remains and the pattern serves as the name, as for "word
    // ".
    cases[4].pattern = nullptr;
    for (auto& c : cases) {
        glist* list = nullptr;
        ASSERT_EQ(append_glist(c.line.c_str(), &list), 0);
        if (!c.pattern) {
            EXPECT_EQ(std::string(list->pattern), std::string(78, 'p'));
            EXPECT_EQ(std::string(list->name), std::string(78, 'p'));
        } else {
            EXPECT_STREQ(list->pattern, c.pattern) << c.line;
            EXPECT_STREQ(list->name, c.name) << c.line;
        }
        free_glist(list);
    }
    glist* engines = nullptr;
    append_glist("google. q=", &engines);
    append_glist("yahoo.com p=", &engines);
    EXPECT_STREQ(match_glist(engines, "www.yahoo.com/search"), "p=");
    EXPECT_EQ(match_glist(engines, "example.org"), nullptr);
    free_glist(engines);
}
