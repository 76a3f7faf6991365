/*
 * Checks how the log reader cuts plain and compressed logs into pieces, with fgets on the plain
 * file as the yardstick. The reader takes its stream from the global log_input, where these tests
 * set one of the plain and the gzip stream and leave the other null. It also keeps state of its
 * own between calls, so reset_log_reader has to run after a stream is opened or rewound and before
 * the first next_log_piece. Each test puts the saved log_input back when it is done, since the
 * tests share that global.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>
#include <zlib.h>

#include "core/log_input.h"
#include "test_support.h"

namespace {

void write_gz(const std::string& path, const std::string& text)
{
    // Empty text skips the write, but opening and closing still leave a file that can be opened as
    // an empty log.
    gzFile gz = gzopen(path.c_str(), "wb");
    ASSERT_NE(gz, nullptr);
    if (!text.empty()) {
        ASSERT_EQ(gzwrite(gz, text.data(), (unsigned)text.size()), (int)text.size());
    }
    gzclose(gz);
}

std::vector<std::string> read_plain(const std::string& path)
{
    // Reference reading: fgets returns at most line_buffer_size - 1 characters and stops after a
    // newline, so a longer line comes back in several pieces. Each piece is stored as a C string
    // and therefore ends at its first NUL byte.
    std::vector<std::string> lines;
    FILE* f = fopen(path.c_str(), "r");
    static char buffer[line_buffer_size];
    while (fgets(buffer, line_buffer_size, f)) lines.push_back(buffer);
    fclose(f);
    return lines;
}

// The pieces next_log_piece hands out for the open log.
std::vector<std::string> read_pieces()
{
    std::vector<std::string> pieces;
    // Drops what the reader still holds from an earlier log; without it the first pieces could
    // come from there.
    reset_log_reader();
    while (const char* piece = next_log_piece()) pieces.push_back(piece);
    EXPECT_EQ(next_log_piece(), nullptr);  // stays at the end
    return pieces;
}

// The pieces of a compressed log, made the open log for the call.
std::vector<std::string> read_gz(gzFile gz)
{
    // The caller keeps ownership of gz: the stream is neither opened nor closed here, and the
    // previous log_input is put back before the return.
    LogInput saved = log_input;
    log_input.log_stream = nullptr;
    log_input.log_gz_stream = gz;
    log_input.log_gz_name = nullptr;
    std::vector<std::string> pieces = read_pieces();
    log_input = saved;
    return pieces;
}

}  // namespace

TEST(NextLogPiece, SplitsACompressedLogByTheLineBuffer)
{
    reset_process_state();
    // The three lengths sit around the buffer limit of 10239 characters plus the terminator. With
    // its newline the 10239 line is one too long, the 10238 line just fits, and the 25000 line
    // needs three pieces.
    const std::string line10239(10239, 'a');
    const std::string line10238(10238, 'b');
    const std::string line25000(25000, 'c');
    std::string text = "first line\n\n";
    for (int i = 0; i < 3000; i++) text += "line " + std::to_string(i) + "\n";
    text += line10239 + "\n" + line10238 + "\n" + line25000 + "\n" + "tail without newline";

    TempDir dir;
    write_file(dir.file("log"), text);
    write_gz(dir.file("log.gz"), text);
    gzFile gz = gzopen(dir.file("log.gz").c_str(), "rb");
    ASSERT_NE(gz, nullptr);
    std::vector<std::string> got = read_gz(gz);
    gzclose(gz);

    EXPECT_EQ(got, read_plain(dir.file("log")));
    // The pieces the record loop sees, by the line buffer's size.
    ASSERT_EQ(got.size(), 2u + 3000u + 2u + 1u + 3u + 1u);
    EXPECT_EQ(got[0], "first line\n");
    EXPECT_EQ(got[1], "\n");
    // The line fills the buffer before its newline is reached, so the newline comes as a piece of
    // its own.
    EXPECT_EQ(got[3002], line10239);
    EXPECT_EQ(got[3003], "\n");
    EXPECT_EQ(got[3004], line10238 + "\n");
    EXPECT_EQ(got[3005], line25000.substr(0, 10239));
    EXPECT_EQ(got[3006], line25000.substr(0, 10239));
    // The rest is 25000 - 20478 = 4522 characters, which leaves room for the newline.
    EXPECT_EQ(got[3007], line25000.substr(0, 25000 - 2 * 10239) + "\n");
    EXPECT_EQ(got.back(), "tail without newline");
}

// The DNS pre-pass reads the log, which is then rewound for the statistics
// pass: the second reading gives the same pieces.
TEST(NextLogPiece, ReadsAgainFromTheStartAfterARewind)
{
    TempDir dir;
    write_gz(dir.file("log.gz"), "one\ntwo\n");
    write_file(dir.file("log"), "one\ntwo\n");
    LogInput saved = log_input;
    for (bool packed : {false, true}) {
        log_input.log_gz_stream = packed ? gzopen(dir.file("log.gz").c_str(), "rb") : nullptr;
        log_input.log_stream = packed ? nullptr : fopen(dir.file("log").c_str(), "r");
        log_input.log_gz_name = nullptr;
        std::vector<std::string> first = read_pieces();
        // Rewinding moves the stream only; the reader's own buffer and its end mark are dropped by
        // the reset inside read_pieces.
        if (packed)
            gzrewind(log_input.log_gz_stream);
        else
            rewind(log_input.log_stream);
        std::vector<std::string> second = read_pieces();
        if (packed) gzclose(log_input.log_gz_stream); else fclose(log_input.log_stream);
        EXPECT_EQ(first, (std::vector<std::string>{"one\n", "two\n"})) << packed;
        EXPECT_EQ(second, first) << packed;
    }
    log_input = saved;
}

TEST(NextLogPiece, ResetForgetsTheBufferedRestOfTheOldLog)
{
    TempDir dir;
    write_gz(dir.file("a.gz"), "a1\na2\na3\n");
    write_gz(dir.file("b.gz"), "b1\n");
    LogInput saved = log_input;
    log_input.log_stream = nullptr;
    log_input.log_gz_name = nullptr;
    log_input.log_gz_stream = gzopen(dir.file("a.gz").c_str(), "rb");
    reset_log_reader();
    const char* first = next_log_piece();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "a1\n");
    // Closed while a2 and a3 are still unread. The second log must then yield b1 alone, with
    // nothing left over from the first.
    gzclose(log_input.log_gz_stream);

    log_input.log_gz_stream = gzopen(dir.file("b.gz").c_str(), "rb");
    EXPECT_EQ(read_pieces(), (std::vector<std::string>{"b1\n"}));
    gzclose(log_input.log_gz_stream);
    log_input = saved;
}

TEST(NextLogPiece, DeliversThePiecesThatFgetsGivesForPlainAndCompressedLogs)
{
    std::string many;  // lines that cross the reader's block ends
    for (int i = 0; i < 40000; i++) many += "line number " + std::to_string(i) + "\n";
    // fgets reads on past the NUL to the newline, so "ab", NUL, "cd" and the newline form one
    // piece. Stored as a C string it compares as "ab", and the next piece is "ef" with its
    // newline.
    std::string nul_inside = std::string("ab") + '\0' + "cd\nef\n";
    const std::string cases[] = {
        "",
        "one line\n",
        "tail without newline",
        "\n\n\n",
        std::string(10238, 'b') + "\n" + "next\n",
        std::string(10239, 'a') + "\n" + "next\n",
        std::string(10239, 'a'),
        std::string(25000, 'c') + "\n" + "short",
        many + std::string(30000, 'd') + "\n" + many,
        nul_inside,
    };
    LogInput saved = log_input;
    for (const std::string& text : cases) {
        TempDir dir;
        write_file(dir.file("log"), text);
        write_gz(dir.file("log.gz"), text);
        std::vector<std::string> expected = read_plain(dir.file("log"));

        log_input.log_gz_stream = nullptr;
        log_input.log_stream = fopen(dir.file("log").c_str(), "r");
        std::vector<std::string> plain = read_pieces();
        fclose(log_input.log_stream);

        log_input.log_stream = nullptr;
        log_input.log_gz_stream = gzopen(dir.file("log.gz").c_str(), "rb");
        std::vector<std::string> packed = read_pieces();
        gzclose(log_input.log_gz_stream);

        EXPECT_EQ(plain, expected) << text.size();
        EXPECT_EQ(packed, expected) << text.size();
    }
    log_input = saved;
}

TEST(NextLogPiece, PiecesAreWritableAndEndAtTheLine)
{
    TempDir dir;
    write_file(dir.file("log"), "first line\nsecond\n");
    LogInput saved = log_input;
    log_input.log_gz_stream = nullptr;
    log_input.log_stream = fopen(dir.file("log").c_str(), "r");
    reset_log_reader();
    char* first = next_log_piece();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "first line\n");
    // Index 5 is the blank after "first". Overwriting it must not disturb the line that follows in
    // the reader's buffer.
    first[5] = '\0';  // the record loop splits lines in place
    const char* second = next_log_piece();
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second, "second\n");
    EXPECT_EQ(next_log_piece(), nullptr);
    fclose(log_input.log_stream);
    log_input = saved;
}

TEST(LogReaders, ReportTheBytesReadNulBytesIncluded)
{
    const std::string text = std::string("ab") + '\0' + "cd\n" + std::string(12000, 'x') + '\0' + "\nend";
    // The first line is 2 + 1 + 2 + 1 = 6 bytes. The second has 12000 letters, a NUL and a
    // newline: 10239 bytes fill one piece and 1763 are left for the next. The tail without a
    // newline is 3 bytes. A length taken with strlen would stop at the NUL bytes.
    const std::vector<size_t> lengths = {6, 10239, 12000 - 10239 + 2, 3};
    TempDir dir;
    write_file(dir.file("log"), text);
    write_gz(dir.file("log.gz"), text);
    LogInput saved = log_input;
    for (const char* name : {"log", "log.gz"}) {
        // Index 3 is the terminator of "log" but the dot of "log.gz".
        bool packed = name[3] != '\0';
        log_input.log_stream = packed ? nullptr : fopen(dir.file(name).c_str(), "r");
        log_input.log_gz_stream = packed ? gzopen(dir.file(name).c_str(), "rb") : nullptr;
        std::vector<size_t> pieces;
        size_t n = 0;
        reset_log_reader();
        while (next_log_piece(&n)) pieces.push_back(n);
        EXPECT_EQ(pieces, lengths) << name;
        EXPECT_EQ(log_read_failure(), nullptr) << name;
        if (packed) gzclose(log_input.log_gz_stream); else fclose(log_input.log_stream);
    }
    log_input = saved;
}

TEST(LogReaders, TellAFailedReadFromTheEndOfTheLog)
{
    std::string text;
    for (int i = 0; i < 30000; i++) text += "line " + std::to_string(i) + "\n";
    TempDir dir;
    write_gz(dir.file("whole.gz"), text);
    std::string packed = read_file(dir.file("whole.gz"));
    // Half of the compressed bytes still open as a gzip log, but the data breaks off before the
    // stream's end.
    write_file(dir.file("half.gz"), packed.substr(0, packed.size() / 2));
    // A directory can be opened for reading here, and the error shows up only when the first read
    // fails.
    ASSERT_EQ(system(("mkdir '" + dir.file("folder") + "'").c_str()), 0);
    struct Case {
        const char* name;
        bool gzip;
        const char* reason;  // the end of the failure text; null: a real end
    } cases[] = {
        {"whole.gz", true, nullptr},
        {"half.gz", true, "unexpected end of file"},
        {"folder", false, "Is a directory"},
        {"folder", true, "Is a directory"},
    };
    LogInput saved = log_input;
    auto ends_with = [](const char* s, const std::string& end) {
        // A null reason becomes an empty text, so a failure that goes unreported fails the
        // comparison instead of crashing it.
        std::string t = s ? s : "";
        return t.size() >= end.size() && t.compare(t.size() - end.size(), end.size(), end) == 0;
    };
    for (const Case& c : cases) {
        std::string path = dir.file(c.name);
        log_input.log_stream = c.gzip ? nullptr : fopen(path.c_str(), "r");
        log_input.log_gz_stream = c.gzip ? gzopen(path.c_str(), "rb") : nullptr;
        ASSERT_TRUE(log_input.log_stream || log_input.log_gz_stream) << c.name;
        reset_log_reader();
        size_t lines = 0;
        while (next_log_piece()) lines++;
        // next_log_piece returns null both at the end and on a failed read; log_read_failure tells
        // the two apart, and has to be asked before the next reset.
        const char* why = log_read_failure();
        if (!c.reason) {
            EXPECT_EQ(why, nullptr) << c.name << " " << why;
            EXPECT_EQ(lines, 30000u);
        } else {
            EXPECT_TRUE(ends_with(why, c.reason)) << c.name << ": " << (why ? why : "null");
        }
        reset_log_reader();
        EXPECT_EQ(log_read_failure(), nullptr);  // a reset forgets it
        if (c.gzip) gzclose(log_input.log_gz_stream); else fclose(log_input.log_stream);
    }
    log_input = saved;
}
