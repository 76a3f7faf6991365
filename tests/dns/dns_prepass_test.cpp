// The pre-pass: the age rule, which log addresses are queued, the order of
// the work list, the reverse lookup of the loopback address and the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <db_185.h>
#include <fcntl.h>
#include <fstream>
#include <netdb.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <vector>

#include <arpa/inet.h>

#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "dns/dns_fixture.h"
#include "dns/dns_prepass.h"
#include "test_support.h"

namespace {

// Drives the pre-pass functions inside the test process instead of running the built program. The
// log tests fill a cache file, point log_input at a temporary log and read the outcome from the
// chains of tables.dns_queue_table. The work list tests put nodes into that table themselves and
// link them into a list, which one of them then resolves. The cache has to be open before a record
// is written, and dns_state.dns_pass_time has to be set before each step that stamps a record or
// judges its age.
std::string clf(const std::string& host)
{
    return host + " - - [10/Jan/2002:10:00:00 +0000] \"GET /a.html HTTP/1.0\" 200 100 \"-\" \"A/1\"\n";
}

// Collects the texts from every bucket chain into a sorted set, so that an expected result can be
// written down without knowing which bucket an address falls into.
std::set<std::string> queued()
{
    std::set<std::string> texts;
    for (int b = 0; b < bucket_count; b++)
        for (dnode* d = tables.dns_queue_table.bucket[b]; d; d = d->next) texts.insert(d->string);
    return texts;
}

// Whether the hosts file answers for 127.0.0.1, so its reverse lookup never
// leaves the machine.
bool loopback_in_hosts_file()
{
    std::ifstream f("/etc/hosts");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("127.0.0.1", 0) == 0 && line.size() > 10 &&
            (line[9] == ' ' || line[9] == '\t'))
            return true;
    return false;
}

struct DnsPrepass : DnsFixture {
    void scan(const std::string& log_text)
    {
        std::string log = dir.file("log");
        write_file(log, log_text);
        FILE* f = fopen(log.c_str(), "r");
        ASSERT_NE(f, nullptr);
        // log_input is shared by the whole process, so it is put back before the stream it points
        // to is closed.
        LogInput saved = log_input;
        log_input.log_stream = f;
        log_input.log_gz_stream = nullptr;
        queue_log_addresses();
        log_input = saved;
        fclose(f);
    }
};

TEST(DnsAge, RecordsThreeDaysOldOrOlderAreLookedUpAgain)
{
    const uint32_t now = 1000000000u;
    // The limit is 3 * 24 * 3600 = 259200 seconds, and reaching it exactly already counts as old.
    // For the stamp now + 1 the unsigned difference wraps to 4294967295, which is also far past
    // the limit.
    struct { uint32_t stamp; int expected; } cases[] = {
        {now, 0},
        {now - 259199u, 0},
        {now - 259200u, 1},
        {now - 10000000u, 1},
        {now + 1, 1},  // stamped after the pass started
        {0, 1},
    };
    for (auto& c : cases) EXPECT_EQ(needs_lookup(now, c.stamp), c.expected) << c.stamp;
}

TEST_F(DnsPrepass, QueuesAddressesTheCacheLacksOrHoldsStaleOnce)
{
    const uint32_t now = 1000000000u;
    ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
    // db_put stamps a record with the pass time, so the time is moved back before each put: 259199
    // seconds leaves the first record just fresh, 259200 makes the second just stale. It must be
    // set to now again before the scan.
    dns_state.dns_pass_time = now - 259199u;
    db_put("192.0.2.10", "fresh.example.com", 0);
    dns_state.dns_pass_time = now - 259200u;
    db_put("192.0.2.11", "stale.example.com", 0);
    dns_state.dns_pass_time = now;

    std::string log;
    for (int i = 0; i < 1000; i++) log += clf("192.0.2.1");
    log += clf("192.0.2.10") + clf("192.0.2.11") + clf("255.255.255.255") +
           clf("host.example.com") + clf("192.0.2.300") + "not a log line\n" +
           clf("192.0.2.2");
    // An oversized line is dropped with its rest; the next line still counts.
    log += "192.0.2.50 - - [10/Jan/2002:10:00:00 +0000] \"GET /" + std::string(12000, 'a') +
           " HTTP/1.0\" 200 100\n" + clf("192.0.2.3");
    scan(log);

    EXPECT_EQ(queued(), (std::set<std::string>{"192.0.2.1", "192.0.2.11", "192.0.2.2",
                                               "192.0.2.3"}));
    for (int b = 0; b < bucket_count; b++)
        for (dnode* d = tables.dns_queue_table.bucket[b]; d; d = d->next)
            EXPECT_EQ(d->addr, inet_addr(d->string)) << d->string;
}

TEST_F(DnsPrepass, QueuesAddressesWhoseRecordIsMalformed)
{
    // A record too short to hold its stamp and name is looked up again, so
    // that the new record replaces it.
    ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
    DB* db = static_cast<DB*>(dns_state.dns_cache_db);
    char key_text[] = "192.0.2.7";
    char bytes[] = "\1\0\0";
    // The record goes in through the database handle because db_put would write a complete one.
    // The key length is 9, without the terminating null.
    DBT key{key_text, strlen(key_text)}, value{bytes, 3};
    ASSERT_EQ(db->put(db, &key, &value, 0), 0);
    dns_state.dns_pass_time = 1000000000u;
    scan(clf("192.0.2.7"));
    EXPECT_EQ(queued(), (std::set<std::string>{"192.0.2.7"}));
}

TEST_F(DnsPrepass, WorkListRunsFromTheHighestBucketDownInQueueOrder)
{
    std::vector<std::string> texts;
    // More texts than buckets, so that chains hold several nodes.
    for (int i = 0; i < 12; i++)
        for (int j = 0; j < 256; j++)
            texts.push_back("192.0." + std::to_string(i) + "." + std::to_string(j));
    for (auto& t : texts) {
        // store_dnode is given a writable, null-terminated copy, so the text kept for the
        // comparison cannot change.
        std::vector<char> buf(t.begin(), t.end());
        buf.push_back(0);
        uint32_t addr = inet_addr(t.c_str());
        ASSERT_EQ(store_dnode(buf.data(), &addr, &tables.dns_queue_table), 0);
    }
    // Expected: by bucket descending, and within one bucket by queue order.
    std::vector<std::pair<int, int>> order;
    for (int i = 0; i < static_cast<int>(texts.size()); i++)
        order.push_back({-node_hash(texts[i].c_str()), i});
    std::sort(order.begin(), order.end());

    uint32_t count = 0;
    dnode* d = build_work_list(&count);
    EXPECT_EQ(count, texts.size());
    for (auto& o : order) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(std::string(d->string), texts[o.second]);
        // The work list has its own link, queue_next, apart from the next link of the bucket
        // chains.
        d = d->queue_next;
    }
    EXPECT_EQ(d, nullptr);

    clear_dnodes(&tables.dns_queue_table);
    // count still holds 3072 from the first call, so the zero below shows that an empty table
    // resets it.
    EXPECT_EQ(build_work_list(&count), nullptr);
    EXPECT_EQ(count, 0u);
}

TEST_F(DnsPrepass, LoopbackIsResolvedAndStoredWithThePassTime)
{
    if (!loopback_in_hosts_file()) GTEST_SKIP() << "127.0.0.1 not in /etc/hosts";
    uint32_t addr = inet_addr("127.0.0.1");
    hostent* h = gethostbyaddr(&addr, 4, AF_INET);
    ASSERT_NE(h, nullptr);
    // gethostbyaddr returns static storage that a later lookup may overwrite, so the name is
    // copied before resolve_list runs.
    std::string expected = h->h_name;

    ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
    dns_state.dns_pass_time = 123456789u;
    char text[] = "127.0.0.1";
    ASSERT_EQ(store_dnode(text, &addr, &tables.dns_queue_table), 0);
    uint32_t count;
    settings.debug = 1;
    ::testing::internal::CaptureStdout();
    resolve_list(build_work_list(&count));
    std::string trace = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(trace.find("Got a result: 127.0.0.1 -> " + expected + "\n"), std::string::npos)
        << trace;

    dns_cache_entry e;
    ASSERT_EQ(db_get("127.0.0.1", &e), db_found);
    EXPECT_EQ(std::string(e.name), expected);
    EXPECT_EQ(e.time_stamp, 123456789u);
}

TEST_F(DnsPrepass, SummaryLine)
{
    // Ticks are hundredths of a second, so 350 prints as 3.50 and 12 addresses give 12 * 100 / 350
    // = 3 per second. The rate is left out when it comes to 0 (5 in 10 seconds), when it exceeds
    // the count (200 against 100) and when no time passed. Verbosity 0 and 1 add the "DNS: "
    // prefix.
    struct { int verbosity; uint32_t count, ticks; const char* line; } cases[] = {
        {0, 12, 350, "DNS: 12 addresses in 3.50 seconds, 3/sec\n"},
        {1, 12, 350, "DNS: 12 addresses in 3.50 seconds, 3/sec\n"},
        {2, 12, 350, "12 addresses in 3.50 seconds, 3/sec\n"},
        {2, 5, 1000, "5 addresses in 10.00 seconds\n"},      // rate 0
        {2, 100, 50, "100 addresses in 0.50 seconds\n"},     // rate above the count
        {2, 1, 0, "1 addresses in 0.00 seconds\n"},
        {2, 200, 200, "200 addresses in 2.00 seconds, 100/sec\n"},
    };
    for (auto& c : cases) {
        settings.verbosity = c.verbosity;
        FILE* out = tmpfile();
        ASSERT_NE(out, nullptr);
        print_dns_summary(out, c.count, c.ticks);
        // A stream open for update must be repositioned between writing and reading.
        rewind(out);
        char buf[200] = {};
        size_t n = fread(buf, 1, sizeof buf - 1, out);
        fclose(out);
        EXPECT_EQ(std::string(buf, n), c.line);
    }
}

}  // namespace
