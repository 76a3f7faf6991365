// The bundled demo: the sample log with the demo settings, as scripts/sample.sh
// runs it, writes every kind of page and file the program can write and
// prints no error.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

TEST(Demo, SampleLogWritesEveryKindOfPageWithoutAnError)
{
    const std::string source = TALLYROOK_SOURCE_DIR;
    TempDir d;
    RunResult r = run_tallyrook(
        d.path, "-c '" + source + "/sample/demo.conf' '" + source + "/sample/access_log'");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    for (const char* word : {"Error", "Warning", "bad", "ignored"})
        EXPECT_EQ(r.out.find(word), std::string::npos) << word << " in:\n" << r.out;

    for (const char* name : {"index.html", "usage.png", "tallyrook.hist"})
        EXPECT_TRUE(file_exists(d.file(name))) << name;
    // The sample log covers October and November 2026.
    for (std::string month : {"202610", "202611"}) {
        for (const char* chart : {"daily_usage_", "hourly_usage_", "ctry_usage_"})
            EXPECT_TRUE(file_exists(d.file(chart + month + ".png"))) << chart << month;
        std::string page = read_file(d.file("usage_" + month + ".html"));
        ASSERT_FALSE(page.empty()) << month;
        struct {
            const char* kind;
            const char* label;
        } lists[] = {{"site_", "View All Sites"},    {"url_", "View All URLs"},
                     {"ref_", "View All Referrers"}, {"agent_", "View All User Agents"},
                     {"search_", "View All Search Strings"}, {"user_", "View All Usernames"}};
        for (const auto& l : lists) {
            std::string list = l.kind + month + ".html";
            EXPECT_TRUE(file_exists(d.file(list))) << list;
            EXPECT_NE(page.find("<A HREF=\"./" + list + "\">" + l.label + "</A>"), std::string::npos)
                << l.label;
            std::string dump = d.file(l.kind + month + ".tab");
            EXPECT_FALSE(read_file(dump).empty()) << dump;
        }
    }
}
