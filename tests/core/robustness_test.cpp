// Hostile input: byte sequences that once broke the parsers or the readers,
// and the minimised inputs kept in fuzz/regressions, replayed through the
// paths they came from.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/lists.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "state/history.h"
#include "test_support.h"

namespace {

// The record the tests parse into.
log_record record;

int parse(int log_type, const std::string& line)
{
    settings.log_type = log_type;
    std::vector<char> buffer(line.begin(), line.end());
    buffer.push_back(0);
    return parse_log_line(buffer.data(), &record);
}

// A number longer than its field can hold is held at the field's limit; a
// run of digits must never overflow while it is read.
TEST(Robustness, OversizedNumbersAreHeldAtTheirLimit)
{
    reset_process_state();
    settings.verbosity = 0;
    setenv("TZ", "UTC", 1);
    tzset();
    const std::string nines(20, '9');
    const std::string clf_head = "h - - [10/Oct/2001:13:55:36 -0700] \"GET /a HTTP/1.0\" ";
    struct Case {
        int log_type;
        std::string line;
        int32_t status;
        uint32_t bytes;
    } cases[] = {
        {log_type_clf, clf_head + nines + " " + nines + " \"-\" \"A\"\n", INT32_MAX, UINT32_MAX},
        {log_type_clf, clf_head + "-" + nines + " 9223372036854775808\n", INT32_MIN, UINT32_MAX},
        {log_type_clf, clf_head + "200 9999999999999999999\n", 200, UINT32_MAX},
        {log_type_ftp, "Wed Oct 10 13:55:36 2001 1 h " + nines + " /a b _ o r u ftp 0 * c\n", 200,
         UINT32_MAX},
        {log_type_squid, "1002722136 5 h TCP_MISS/" + nines + " " + nines + " GET /a - NONE/- -\n",
         INT32_MAX, UINT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.log_type, c.line), 1) << c.line;
        EXPECT_EQ(record.status, c.status) << c.line;
        EXPECT_EQ(record.bytes, c.bytes) << c.line;
    }
}

// A Squid time too large for any calendar gives no date (the date check
// then rejects the record), never a made-up date from wrapped digits.
TEST(Robustness, SquidTimeBeyondTheCalendarGivesNoDate)
{
    reset_process_state();
    settings.verbosity = 0;
    const std::string line = std::string(30, '9') + " 5 h TCP_MISS/200 1 GET /a - NONE/- -\n";
    EXPECT_EQ(parse(log_type_squid, line), 1);
    EXPECT_STREQ(record.date, "");
}

// Replays one input of the line harness: two control bytes (log type,
// MangleAgents and GroupDomains in the first; end-of-run reports in bit 0 of
// the second), then the log, read by the record loop in a scratch directory.
void replay_log(const std::string& input)
{
    ASSERT_GE(input.size(), 2u);
    unsigned b0 = static_cast<unsigned char>(input[0]);
    settings.log_type = static_cast<int>(b0 % 3);
    settings.mangle_agents = static_cast<int>(b0 / 3 % 6);
    settings.group_domains = static_cast<int>(b0 / 18 % 3);
    settings.daily_graph = settings.hourly_graph = settings.country_graph = 0;
    core.epoch_day = day_number(1, 1, 1970);
    append_nlist("index.", &settings.index_alias);
    append_nlist("htm*", &settings.page_type);
    reset_month_counters();

    std::string log = input.substr(2);
    FILE* stream = fmemopen(log.data(), log.size(), "r");
    ASSERT_NE(stream, nullptr);
    log_input.log_stream = stream;
    run_record_loop();
    log_input.log_stream = nullptr;
    fclose(stream);

    // Every line is counted once, whatever becomes of it; a line longer than
    // the line buffer is read in pieces, each of which counts.
    EXPECT_GE(core.total_records, core.bad_records + core.ignored_records);
    if (log.find('\0') == std::string::npos && log.size() < line_buffer_size - 1) {
        size_t lines = 0;
        for (char c : log) lines += c == '\n';
        if (!log.empty() && log.back() != '\n') lines++;
        EXPECT_EQ(core.total_records, lines);
    }
}

void replay_config(const TempDir& dir, const std::string& input)
{
    std::string name = dir.file("replay.conf");
    write_file(name, input);
    read_config_file(name.c_str());
}

void replay_history(const TempDir& dir, const std::string& input)
{
    std::string name = dir.file("replay.hist");
    write_file(name, input);
    set_text_setting(&settings.history_name, name.c_str());
    read_history();
}

void replay_gzip(const TempDir& dir, const std::string& input)
{
    std::string name = dir.file("replay.gz");
    write_file(name, input);
    LogInput saved = log_input;
    log_input.log_stream = nullptr;
    log_input.log_gz_name = nullptr;
    log_input.log_gz_stream = gzopen(name.c_str(), "rb");
    ASSERT_NE(log_input.log_gz_stream, nullptr);
    reset_log_reader();
    size_t length;
    while (next_log_piece(&length)) ASSERT_LT(length, static_cast<size_t>(line_buffer_size));
    gzclose(log_input.log_gz_stream);
    log_input = saved;
}

// Each file's name starts with the harness it came from: line-, config-,
// history- or gz-.
TEST(Robustness, FuzzRegressionsReplayCleanly)
{
    std::filesystem::path folder = std::filesystem::path(TALLYROOK_SOURCE_DIR) / "fuzz" / "regressions";
    if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no fuzz/regressions folder";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        std::string input = read_file(entry.path().string());
        SCOPED_TRACE(name);
        reset_process_state();
        settings.verbosity = 0;
        TempDir dir;
        CurrentDir here(dir.path);
        if (name.rfind("line-", 0) == 0) replay_log(input);
        else if (name.rfind("config-", 0) == 0) replay_config(dir, input);
        else if (name.rfind("history-", 0) == 0) replay_history(dir, input);
        else if (name.rfind("gz-", 0) == 0) replay_gzip(dir, input);
        else ADD_FAILURE() << "unknown harness prefix";
        replayed++;
    }
    EXPECT_GT(replayed, 0);
    reset_process_state();
}

}  // namespace
