/*
 * Pins the fixed tables that reports draw on: country codes with their names, status texts, help
 * lines and labels. Codes and names are parallel, so one index must give tld_code("de") in the
 * first and "Germany" in the second, while a status goes through response_index before it selects
 * a text.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "catalogue/catalogue.h"

TEST(Catalogue, TldCodePacksFiveBitsPerLetter)
{
    EXPECT_EQ(tld_code("a"), 1u);
    EXPECT_EQ(tld_code("z"), 26u);
    // Each letter counts from a = 1 and moves the earlier ones up five bits: "ab" is 1 * 32 + 2 =
    // 34, and "abc" is 34 * 32 + 3 = 1091.
    EXPECT_EQ(tld_code("ab"), 34u);
    EXPECT_EQ(tld_code("abc"), 1091u);
    EXPECT_EQ(tld_code(""), 0u);
}

TEST(Catalogue, CountryCodesAndNames)
{
    EXPECT_STREQ(catalogue.country_names[0], "Unresolved/Unknown");
    EXPECT_EQ(country_codes[0], 0u);
    EXPECT_EQ(country_codes[1], tld_code("com"));
    EXPECT_EQ(country_codes[63], tld_code("de"));
    EXPECT_STREQ(catalogue.country_names[63], "Germany");
    EXPECT_EQ(country_codes[234], tld_code("us"));
    EXPECT_EQ(country_codes[252], tld_code("zw"));
    EXPECT_STREQ(catalogue.country_names[252], "Zimbabwe");
    // Every code is distinct, so a domain finds exactly one entry.
    for (int i = 1; i < country_count; i++)
        for (int j = i + 1; j < country_count; j++) ASSERT_NE(country_codes[i], country_codes[j]);
}

TEST(Catalogue, ResponseEntries)
{
    // Statuses with no text of their own, even negative ones, must share the undefined entry
    // instead of indexing outside the table.
    struct { int status; const char* text; } cases[] = {
        {200, "Code 200 - OK"}, {307, "Code 307 - Moved Temporarily"},
        {306, "Undefined response code"}, {0, "Undefined response code"},
        {999, "Undefined response code"}, {-1, "Undefined response code"},
        {505, "Code 505 - HTTP Version Not Supported"}, {100, "Code 100 - Continue"},
    };
    for (auto& c : cases) EXPECT_STREQ(catalogue.response_texts[response_index(c.status)], c.text) << c.status;
}

TEST(Catalogue, GroupSizes)
{
    int n = 0;
    while (catalogue.help_lines[n]) n++;
    EXPECT_EQ(n, 38);
    EXPECT_STREQ(catalogue.language_name, "English");
    EXPECT_STREQ(msg(msg_error_unable_to_open_file), "Error: Unable to open file");
    EXPECT_STREQ(label(lbl_view_all_usernames), "View All Usernames");
    EXPECT_STREQ(label(lbl_sites_2), "Sites");
    EXPECT_STREQ(catalogue.report_title, "Usage Statistics for");
    EXPECT_STREQ(catalogue.other_label, "Other");
}
