// Runs the built program with a DNS cache: names from a prefilled cache in
// the reports, a cache that cannot be opened, and the pre-pass over logs
// whose only address is the loopback one (answered by the hosts file).
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cctype>
#include <fcntl.h>
#include <fstream>
#include <netdb.h>
#include <string>
#include <sys/socket.h>
#include <zlib.h>

#include "catalogue/catalogue.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "test_support.h"

namespace {

// Each test sets up a temporary directory with a log and, where needed, a configuration or cache,
// runs the built program there and judges it by its console output and the files it leaves. Caches
// are prefilled and inspected through the program's own cache functions in the test process, and
// such a cache must be closed before the program opens it. Tests that need a real lookup use only
// the loopback address and skip themselves when the hosts file does not list it.
std::string line(const std::string& host, const std::string& stamp = "10/Jan/2002:10:00:00")
{
    return host + " - - [" + stamp + " +0000] \"GET /a.html HTTP/1.0\" 200 100 \"-\" \"A/1\"\n";
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Makes the program write its sites as tab-separated text. The dump's name below carries the month
// of the default stamp, January 2002, so records of another month would land in a different file.
const char* const dump_config = "DumpSites yes\nDumpExtension txt\n";
const char* const site_dump = "site_200201.txt";

// Writes the records into the cache file `path`, stamped `stamp`.
void prefill(const std::string& path,
             std::initializer_list<std::pair<const char*, const char*>> records,
             uint32_t stamp = 1000)
{
    reset_process_state();
    dns_state = DnsState{};
    set_text_setting(&settings.dns_cache, path.c_str());
    ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
    // db_put takes the stamp from the pass time, so this has to come before the records. The
    // default of 1000 is far in the past, yet the main pass still uses such records; only the
    // pre-pass asks for their age.
    dns_state.dns_pass_time = stamp;
    for (auto& r : records) db_put(r.first, r.second, 0);
    // The records have to be on disk and the file released before the program is started on it.
    close_dns_cache();
    set_text_setting(&settings.dns_cache, nullptr);
}

// The name the resolver gives for 127.0.0.1, lower-cased as the reports
// show hosts; empty when the hosts file does not answer for it (then the
// lookup could leave the machine, and the test is skipped).
std::string loopback_name()
{
    std::ifstream f("/etc/hosts");
    std::string l;
    bool listed = false;
    while (std::getline(f, l))
        if (l.rfind("127.0.0.1", 0) == 0 && l.size() > 10 && (l[9] == ' ' || l[9] == '\t'))
            listed = true;
    if (!listed) return "";
    uint32_t addr = inet_addr("127.0.0.1");
    hostent* h = gethostbyaddr(&addr, 4, AF_INET);
    if (!h || !h->h_name) return "";
    std::string name = h->h_name;
    // The cast matters because tolower is undefined for the negative values a plain char can hold.
    for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return name;
}

const char* country_name(const char* tld)
{
    // The two arrays run in parallel, so the index of the matching code also picks the name. An
    // unknown domain gives null, which the caller has to check.
    for (int i = 0; i < country_count; i++)
        if (country_codes[i] == tld_code(tld)) return catalogue.country_names[i];
    return nullptr;
}

TEST(DnsRun, CachedAddressesAreReplacedByTheirNames)
{
    TempDir d;
    // The mixed case shows that names are lower-cased on their way into the report.
    prefill(d.file("dns.db"), {{"192.0.2.5", "Host.Example.DE"}});
    write_file(d.file("tallyrook.conf"), dump_config);
    write_file(d.file("log"), line("192.0.2.5") + line("192.0.2.9", "10/Jan/2002:10:00:01"));
    RunResult r = run_tallyrook(d.path, "-D dns.db log");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(contains(r.out, "Using DNS cache file dns.db\n"));
    std::string sites = read_file(d.file(site_dump));
    // The tab and the newline tie the match to a whole field at the end of a line, so a longer
    // host containing this one would not pass.
    EXPECT_TRUE(contains(sites, "\thost.example.de\n")) << sites;
    EXPECT_TRUE(contains(sites, "\t192.0.2.9\n")) << sites;
    EXPECT_FALSE(contains(sites, "\t192.0.2.5\n")) << sites;
}

TEST(DnsRun, LookupsAndTheirTracesStayInLogOrderOnAnyThreads)
{
    // Under Debug every lookup of an address writes its trace; the traces sit
    // between the record messages of the lines around them.
    TempDir d;
    prefill(d.file("dns.db"), {{"192.0.2.5", "host.example.de"}, {"192.0.2.7", "other.example.fr"}});
    write_file(d.file("tallyrook.conf"), dump_config);
    std::string log;
    for (int i = 0; i < 40; i++) {
        char stamp[32];
        snprintf(stamp, sizeof stamp, "%02d/Jan/2002:10:%02d:00", 10 + i / 20, i % 60);
        log += i % 5 == 2 ? "not a record\n" : line(i % 3 ? "192.0.2.5" : i % 2 ? "192.0.2.7" : "192.0.2.9", stamp);
    }
    write_file(d.file("log"), log);
    std::string console[2], sites[2];
    for (int t = 0; t < 2; t++) {
        // The two rounds differ only in the thread setting, 1 and then 8. Sending standard error
        // into the same file makes the comparison cover the order between the two streams as well.
        std::string cmd = "cd '" + d.path + "' && TZ=UTC TALLYROOK_BLOCK_LINES=3 TALLYROOK_THREADS=" +
                          (t ? "8" : "1") + " '" TALLYROOK_BIN "' -i -d -D dns.db log >console 2>&1";
        ASSERT_EQ(system(cmd.c_str()), 0);
        console[t] = read_file(d.file("console"));
        sites[t] = read_file(d.file(site_dump));
        // Everything from " records" on is cut off because the summary goes on with timings, which
        // differ from run to run.
        console[t] = console[t].substr(0, console[t].find(" records"));
    }
    EXPECT_TRUE(contains(console[0], "Checking 192.0.2.9... not found\n"));
    // The number in brackets is the stamp that prefill gave the record.
    EXPECT_TRUE(contains(console[0], "Checking 192.0.2.5... found: host.example.de (1000)\n"));
    EXPECT_EQ(console[1], console[0]);
    EXPECT_EQ(sites[1], sites[0]);
    EXPECT_TRUE(contains(sites[0], "\tother.example.fr\n")) << sites[0];
}

TEST(DnsRun, ResolvedNamesArePlacedInTheCountryTable)
{
    // The name comes from the catalogue the program uses, so the test does not depend on how the
    // country is spelled.
    const char* germany = country_name("de");
    ASSERT_NE(germany, nullptr);
    TempDir d;
    prefill(d.file("dns.db"), {{"192.0.2.5", "host.example.de"}});
    write_file(d.file("log"), line("192.0.2.5"));
    ASSERT_EQ(run_tallyrook(d.path, "-Q -D dns.db log").status, 0);
    EXPECT_TRUE(contains(read_file(d.file("usage_200201.html")), germany));
    // Without the cache the address stays unresolved.
    TempDir plain;
    // A second directory keeps the history and cache of the first run out of this one.
    write_file(plain.file("log"), line("192.0.2.5"));
    ASSERT_EQ(run_tallyrook(plain.path, "-Q log").status, 0);
    EXPECT_FALSE(contains(read_file(plain.file("usage_200201.html")), germany));
}

TEST(DnsRun, CacheThatCannotBeOpenedLeavesAddressesAndTheRunGoesOn)
{
    // A directory in the cache's place: with and without the pre-pass, the
    // error is shown once and the addresses are counted as they are.
    for (const char* options : {"-q -D dns.db log", "-q -N 3 -D dns.db log"}) {
        SCOPED_TRACE(options);
        TempDir d;
        ASSERT_EQ(system(("mkdir '" + d.file("dns.db") + "'").c_str()), 0);
        write_file(d.file("tallyrook.conf"), dump_config);
        write_file(d.file("log"), line("192.0.2.5"));
        RunResult r = run_tallyrook(d.path, options);
        EXPECT_EQ(r.status, 0);
        // The whole error output is compared, so a second copy of the message would fail the test.
        EXPECT_EQ(r.err, "Error: Unable to open DNS cache file dns.db\n");
        EXPECT_TRUE(contains(read_file(d.file(site_dump)), "\t192.0.2.5\n"));
    }
}

TEST(DnsRun, EmptyCacheFileIsRemovedAndReportedForTheMainPass)
{
    TempDir d;
    // A file of no bytes is not a database. The run removes it, reports that the cache cannot be
    // opened and still ends with status 0.
    write_file(d.file("dns.db"), "");
    write_file(d.file("log"), line("192.0.2.5"));
    RunResult r = run_tallyrook(d.path, "-q -D dns.db log");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "Error: Unable to open DNS cache file dns.db\n");
    EXPECT_FALSE(file_exists(d.file("dns.db")));
}

TEST(DnsRun, PrePassFillsTheCacheAndTheReportShowsTheName)
{
    std::string name = loopback_name();
    if (name.empty()) GTEST_SKIP() << "127.0.0.1 is not answered by /etc/hosts";
    TempDir d;
    write_file(d.file("tallyrook.conf"), dump_config);
    // The loopback address appears twice but is looked up once, and the host name needs no lookup,
    // hence the "1 addresses" below.
    write_file(d.file("log"), line("127.0.0.1") + line("www.example.com", "10/Jan/2002:10:00:01") +
                                  line("127.0.0.1", "10/Jan/2002:10:00:02"));
    RunResult r = run_tallyrook(d.path, "-N 500 -D dns.db log");
    ASSERT_EQ(r.status, 0) << r.err;
    // The option asked for 500 but the line shows 100, the most the program accepts.
    EXPECT_TRUE(contains(r.out, "DNS Lookup (100): 1 addresses in ")) << r.out;
    EXPECT_TRUE(contains(r.out, "\nUsing DNS cache file dns.db\n")) << r.out;
    EXPECT_TRUE(contains(r.out, "\n3 records in ")) << r.out;  // the log was read again
    std::string sites = read_file(d.file(site_dump));
    EXPECT_TRUE(contains(sites, "\t" + name + "\n")) << sites;
    EXPECT_FALSE(contains(sites, "\t127.0.0.1\n")) << sites;

    // A second run finds the fresh record and looks nothing up.
    r = run_tallyrook(d.path, "-N 1 -D dns.db log");
    EXPECT_TRUE(contains(r.out, "DNS Lookup (1): None to process\n")) << r.out;
}

TEST(DnsRun, PrePassOverACompressedLogRereadsItWhole)
{
    std::string name = loopback_name();
    if (name.empty()) GTEST_SKIP() << "127.0.0.1 is not answered by /etc/hosts";
    TempDir d;
    std::string text = line("127.0.0.1") + line("www.example.com", "10/Jan/2002:10:00:01");
    gzFile f = gzopen(d.file("log.gz").c_str(), "wb");
    gzwrite(f, text.data(), static_cast<unsigned>(text.size()));
    // Closing writes out what zlib still holds; before that the program could find a truncated
    // log.
    gzclose(f);
    RunResult r = run_tallyrook(d.path, "-N 1 -D dns.db log.gz");
    ASSERT_EQ(r.status, 0) << r.err;
    // Both lines are counted, although the pre-pass has already read through the compressed file
    // once.
    EXPECT_TRUE(contains(r.out, "\n2 records in ")) << r.out;
}

TEST(DnsRun, PrePassConsoleLines)
{
    std::string name = loopback_name();
    if (name.empty()) GTEST_SKIP() << "127.0.0.1 is not answered by /etc/hosts";
    // A null starts means that the beginning of the output is not checked; dns_text tells whether
    // "DNS" may appear at all. Under -Q the pass reports only when -T is given and there was
    // something to look up, so the second and the fourth case stay silent.
    struct { const char* options; std::string log; const char* starts; bool dns_text; } cases[] = {
        // Only names: nothing to look up.
        {"-N 2 -D dns.db log", line("www.example.com"), nullptr, true},
        {"-Q -T -N 2 -D dns.db log", line("www.example.com"), nullptr, false},
        // Quiet with TimeMe: the pass's own line, then the run's summary.
        {"-Q -T -N 2 -D dns.db log", line("127.0.0.1"), "DNS: 1 addresses in ", true},
        {"-Q -N 2 -D dns.db log", line("127.0.0.1"), nullptr, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.options);
        TempDir d;
        write_file(d.file("log"), c.log);
        RunResult r = run_tallyrook(d.path, c.options);
        EXPECT_EQ(r.status, 0);
        if (c.starts) {
            EXPECT_EQ(r.out.rfind(c.starts, 0), 0u) << r.out;
        }
        EXPECT_EQ(contains(r.out, "DNS"), c.dns_text) << r.out;
        // Without -Q an empty work list is announced, so this line is expected only for the first
        // case.
        if (std::string(c.options).find("-Q") == std::string::npos) {
            EXPECT_TRUE(contains(r.out, "DNS Lookup (2): None to process\n")) << r.out;
        }
    }
}

TEST(DnsRun, PrePassOnStandardInputEndsTheRun)
{
    std::string name = loopback_name();
    if (name.empty()) GTEST_SKIP() << "127.0.0.1 is not answered by /etc/hosts";
    TempDir d;
    std::string log = line("127.0.0.1");
    // The log is fed through standard input, which cannot be read a second time. After a pre-pass
    // that looked something up the run therefore ends with status 0, writing neither pages nor
    // history.
    RunResult r = run_tallyrook(d.path, "-Q -N 1 -D dns.db -", &log);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(file_exists(d.file("usage_200201.html")));
    EXPECT_FALSE(file_exists(d.file("index.html")));
    EXPECT_FALSE(file_exists(d.file("tallyrook.hist")));

    // The cache holds the name for the next run.
    reset_process_state();
    // Starts from an empty DNS state, so the name found below can only come from the file the
    // program wrote.
    dns_state = DnsState{};
    std::string cache = d.file("dns.db");
    set_text_setting(&settings.dns_cache, cache.c_str());
    ASSERT_EQ(open_dns_cache(), 1);
    dns_cache_entry e;
    EXPECT_EQ(db_get("127.0.0.1", &e), db_found);
    close_dns_cache();
    set_text_setting(&settings.dns_cache, nullptr);
}

}  // namespace
