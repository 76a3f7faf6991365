// The catalogue converter run on variants of the English catalogue source:
// texts converted into the marked character set, and the faults that must
// stop the build.
#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

const std::string english_source =
    read_file(std::string(TALLYROOK_SOURCE_DIR) + "/src/catalogue/english.cpp");

std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The English source with the first marker and the word "records" replaced.
std::string variant(const std::string& charset, const std::string& records)
{
    std::string s = replaced(english_source, "// charset: ASCII", "// charset: " + charset);
    return replaced(s, "\"records\",", "\"" + records + "\",");
}

struct Conversion {
    int status;
    std::string output;  // the written source
    std::string err;
};

Conversion convert(const std::string& source)
{
    TempDir d;
    write_file(d.file("in.cpp"), source);
    RunResult r = run_program(TALLYROOK_MAKE_CATALOGUE, d.path, "in.cpp out.cpp");
    return {r.status, read_file(d.file("out.cpp")), r.err};
}

TEST(MakeCatalogue, TextsAreWrittenInTheMarkedCharacterSet)
{
    struct Case {
        const char* charset;
        const char* utf8;
        const char* written;
    } cases[] = {
        {"ASCII", "records", "\"records\",  // msg_records"},
        {"ISO-8859-1", "Eintr\xc3\xa4ge", "\"Eintr\\344ge\",  // msg_records"},
        // "записей" in code page 866 and in KOI8-R.
        {"CP866", "\xd0\xb7\xd0\xb0\xd0\xbf\xd0\xb8\xd1\x81\xd0\xb5\xd0\xb9",
         "\"\\247\\240\\257\\250\\341\\245\\251\",  // msg_records"},
        {"KOI8-R", "\xd0\xb7\xd0\xb0\xd0\xbf\xd0\xb8\xd1\x81\xd0\xb5\xd0\xb9",
         "\"\\332\\301\\320\\311\\323\\305\\312\",  // msg_records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charset);
        Conversion r = convert(variant(c.charset, c.utf8));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.output.find(c.written), std::string::npos);
        for (unsigned char ch : r.output) ASSERT_LT(ch, 0x80);
        // The counts are tied to catalogue.h by the compiler.
        EXPECT_NE(r.output.find("static_assert(253 == country_count"), std::string::npos);
    }
}

TEST(MakeCatalogue, FaultsStopTheBuild)
{
    const std::string cyrillic_a = "\xd0\xb0";
    struct Case {
        const char* what;
        std::string source;
        const char* message;
    } cases[] = {
        {"character the set lacks", variant("ISO-8859-1", cyrillic_a),
         "cannot be written in ISO-8859-1"},
        {"non-ASCII under ASCII", variant("ASCII", "r\xc3\xa9"), "under the ASCII character set"},
        {"unknown set", variant("UTF-8", "records"), "unknown character set"},
        {"null text", replaced(english_source, "\"Kenya\",", "nullptr,"),
         "country_names entry 120 is not a text"},
        {"short month missing", replaced(english_source, "\"Nov\", \"Dec\"", "\"Nov\""),
         "short_month_names holds 11 texts, not 12"},
        {"help lines unended",
         replaced(english_source, "        nullptr,\n    },\n    nullptr,", "    },\n    nullptr,"),
         "help_lines must end with a nullptr entry"},
        {"non-ASCII in code", replaced(english_source, "catalogue =", "catalogu\xc3\xa9 ="),
         "outside texts and comments"},
        {"numeric escape", variant("ISO-8859-1", "Eintr\\344ge"), "only simple escapes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Conversion r = convert(c.source);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.output, "");
    }
    // A group one text short still converts, but its count no longer
    // matches catalogue.h and the compiler stops.
    Conversion r = convert(replaced(english_source, "        \"Kenya\",  // ke\n", ""));
    ASSERT_EQ(r.status, 0);
    EXPECT_NE(r.output.find("static_assert(252 == country_count"), std::string::npos);
}

}  // namespace
