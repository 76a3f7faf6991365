/*
 * Checks that a month's counters and its hash tables can be saved to a state file and restored,
 * and that damaged files and failed saves give the right result codes. Saving takes two steps:
 * save_run_data() writes a temporary file, then commit_run_data() puts it in place of the previous
 * one or abandon_run_data() drops it. The helpers fill the global core and tables, turn them into
 * comparable text, and build state files line by line. The state is global, so tests begin with a
 * reset, and the round trips clear it again between save and restore.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "catalogue/catalogue.h"
#include "core/lists.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "state/run_state.h"
#include "test_support.h"

namespace {

// 16 April 2002 23:59:59 in seconds since 1970.
const uint32_t april_16_last_second = 1019001599u;

void start_clean(const std::string& state_name)
{
    // The reset comes first because the lines below set up what the tests need on top of it. The
    // epoch day must be 1 January 1970 for a restored log time to come out as seconds since 1970,
    // such as 1019001599.
    reset_process_state();
    core.epoch_day = day_number(1, 1, 1970);
    set_text_setting(&settings.incremental_name, state_name.c_str());
    settings.verbosity = 1;
}

// Sets only the calendar fields. core.log_time, the same moment in seconds, is separate, and a
// test that compares it must set it too, as build_full_state() does.
void set_log_time(int year, int month, int day, int hour, int minute, int second)
{
    core.log_year = year, core.log_month = month, core.log_day = day;
    core.log_hour = hour, core.log_minute = minute, core.log_second = second;
}

// Tallies with a writable copy of the text, as the tally functions want.
void add_url(const char* text, int kind, uint32_t hits, double bytes, uint32_t entries,
             uint32_t exits)
{
    std::string t = text;
    // The new-node count ends up in this local and is dropped, here and in the helpers below. The
    // month totals in core therefore stay as each test sets them by hand.
    uint32_t counter = 0;
    // A failed ASSERT in a helper leaves the helper but not the test that called it, so callers
    // that depend on the nodes check for themselves.
    ASSERT_EQ(tally_unode(t.data(), kind, hits, bytes, &counter, entries, exits, &tables.url_table), 0);
}

// The tally is given visits + 1 because the node ends up with one less than it is passed: a host
// added with 1 visit is expected in the file with 1. last_url should be the URL table's own copy,
// from lookup_url_string(), or empty_url, since last_url_text() compares addresses.
void add_host(host_table* table, const char* text, int kind, uint32_t hits, uint32_t files,
              double bytes, uint32_t visits, uint32_t last_time, const char* last_url)
{
    std::string t = text;
    uint32_t counter = 0;
    ASSERT_EQ(tally_hnode(t.data(), kind, hits, files, bytes, &counter, visits + 1, last_time,
                          last_url, table),
              0);
}

void add_referrer(const char* text, int kind, uint32_t hits)
{
    std::string t = text;
    uint32_t counter = 0;
    ASSERT_EQ(tally_rnode(t.data(), kind, hits, &counter, &tables.referrer_table), 0);
}

void add_agent(const char* text, int kind, uint32_t hits)
{
    std::string t = text;
    uint32_t counter = 0;
    ASSERT_EQ(tally_anode(t.data(), kind, hits, &counter, &tables.agent_table), 0);
}

void add_search(const char* text, uint32_t hits)
{
    std::string t = text;
    ASSERT_EQ(tally_snode(t.data(), hits, &tables.search_table), 0);
}

// Visits are passed one higher for the same reason as in add_host(). Users have no last URL.
void add_user(const char* text, int kind, uint32_t hits, uint32_t files, double bytes,
              uint32_t visits, uint32_t last_time)
{
    std::string t = text;
    uint32_t counter = 0;
    ASSERT_EQ(tally_inode(t.data(), kind, hits, files, bytes, &counter, visits + 1, last_time,
                          &tables.user_table),
              0);
}

// ---------------------------------------------------------------------------
// Snapshots of the state, for comparing before a save and after a restore.

std::string counters_text()
{
    // Puts the counters into one string, so a single comparison covers them and a failure prints
    // both versions. std::fixed stays in force for the rest of the stream; without it a large
    // double would show just six significant digits, and 3000004096 could not be told from
    // 3000000000.
    const CoreState& c = core;
    std::ostringstream s;
    s << c.log_year << ' ' << c.log_month << ' ' << c.log_day << ' ' << c.log_hour << ' '
      << c.log_minute << ' ' << c.log_second << " t" << c.log_time << '\n'
      << c.month_hits << ' ' << c.month_files << ' ' << c.month_sites << ' ' << c.month_urls << ' '
      << c.month_referrers << ' ' << c.month_agents << ' ' << std::fixed << c.month_bytes << ' '
      << c.month_pages << ' ' << c.month_visits << ' ' << c.month_users << '\n'
      << c.today_new_sites << ' ' << c.hour_hit_count << ' ' << c.max_hour_hits << ' '
      << c.first_day << ' ' << c.last_day << '\n';
    for (int i = 0; i < 31; i++)
        s << c.day_hits[i] << ' ' << c.day_files[i] << ' ' << c.day_bytes[i] << ' '
          << c.day_sites[i] << ' ' << c.day_pages[i] << ' ' << c.day_visits[i] << '\n';
    for (int i = 0; i < 24; i++)
        s << c.hour_hits[i] << ' ' << c.hour_files[i] << ' ' << c.hour_bytes[i] << ' '
          << c.hour_pages[i] << '\n';
    for (int i = 0; i < response_count; i++) s << core.response_counts[i] << '\n';
    return s.str();
}

// One entry per node in walk order: its bucket and a description.
typedef std::vector<std::pair<int, std::string>> walk;

std::string last_url_text(const char* last_url)
{
    // An address comparison: empty_url is a marker for no page, not a text to look up.
    if (last_url == empty_url) return "(none)";
    // A host's last URL is the URL table's own copy of the text.
    if (lookup_url_string(last_url) != last_url) return "(not the table's copy)";
    return last_url;
}

// Goes through the buckets in order and each chain from its head. The bucket number is kept with
// the text so that reversed_chains() can see where one chain ends and the next begins.
walk walk_urls()
{
    walk w;
    for (int b = 0; b < bucket_count; b++)
        for (const unode* n = tables.url_table.bucket[b]; n; n = n->next) {
            std::ostringstream s;
            s << n->string << '|' << n->kind << ' ' << n->hits << ' ' << n->files << ' '
              << std::fixed << n->bytes << ' ' << n->entries << ' ' << n->exits;
            w.push_back({b, s.str()});
        }
    return w;
}

// Takes the table as a parameter because the monthly and daily hosts are two tables of the same
// type. The last URL goes through last_url_text(), so a host that points at a stray copy of the
// right text still shows up as a difference.
walk walk_hosts(const host_table* t)
{
    walk w;
    for (int b = 0; b < bucket_count; b++)
        for (const hnode* n = t->bucket[b]; n; n = n->next) {
            std::ostringstream s;
            s << n->string << '|' << n->kind << ' ' << n->hits << ' ' << n->files << ' '
              << std::fixed << n->bytes << ' ' << n->visits << ' ' << n->last_time << '|'
              << last_url_text(n->last_url);
            w.push_back({b, s.str()});
        }
    return w;
}

walk walk_referrers()
{
    walk w;
    for (int b = 0; b < bucket_count; b++)
        for (const rnode* n = tables.referrer_table.bucket[b]; n; n = n->next)
            w.push_back({b, std::string(n->string) + "|" + std::to_string(n->kind) + " " +
                                std::to_string(n->hits)});
    return w;
}

walk walk_agents()
{
    walk w;
    for (int b = 0; b < bucket_count; b++)
        for (const anode* n = tables.agent_table.bucket[b]; n; n = n->next)
            w.push_back({b, std::string(n->string) + "|" + std::to_string(n->kind) + " " +
                                std::to_string(n->hits)});
    return w;
}

// Search strings have no kind, so the entry is just the text and its hits.
walk walk_searches()
{
    walk w;
    for (int b = 0; b < bucket_count; b++)
        for (const snode* n = tables.search_table.bucket[b]; n; n = n->next)
            w.push_back({b, std::string(n->string) + "|" + std::to_string(n->hits)});
    return w;
}

walk walk_users()
{
    walk w;
    for (int b = 0; b < bucket_count; b++)
        for (const inode* n = tables.user_table.bucket[b]; n; n = n->next) {
            std::ostringstream s;
            s << n->string << '|' << n->kind << ' ' << n->hits << ' ' << n->files << ' '
              << std::fixed << n->bytes << ' ' << n->visits << ' ' << n->last_time;
            w.push_back({b, s.str()});
        }
    return w;
}

// Holds copies of the texts rather than pointers to nodes, so a snapshot stays usable after the
// tables are cleared.
struct tables_snapshot {
    walk urls, month_hosts, day_hosts, referrers, agents, searches, users;
};

tables_snapshot snapshot_tables()
{
    // The values fill the members in the order of their declaration. They all have the same type,
    // so a swapped pair would still compile and compare the wrong tables.
    return {walk_urls(),      walk_hosts(&tables.month_host_table),
            walk_hosts(&tables.day_host_table), walk_referrers(), walk_agents(),
            walk_searches(),  walk_users()};
}

// A restore puts each node at the head of its chain, so the buckets come back
// in the same order and each chain in reverse.
walk reversed_chains(const walk& w)
{
    walk out;
    size_t i = 0;
    while (i < w.size()) {
        // Moves j past the end of the run of entries that share a bucket, so i to j - 1 is one
        // chain.
        size_t j = i;
        while (j < w.size() && w[j].first == w[i].first) j++;
        // Counting k from j down to i + 1 and using k - 1 keeps the unsigned index from going
        // below 0 when i is 0. Entries A and B in bucket 3 and C in bucket 5 come out as B, A, C.
        for (size_t k = j; k > i; k--) out.push_back(w[k - 1]);
        i = j;
    }
    return out;
}

// A month's state with every kind of node, chains of more than one node
// ("Aa" and "BB" share a bucket), a host without a page and a user without
// visits.
void build_full_state()
{
    // The calendar fields and log_time have to name the same second, because the restore works
    // log_time out again and the test compares both.
    set_log_time(2002, 4, 16, 23, 59, 59);
    core.log_time = april_16_last_second;
    // Set by hand, as the add functions drop their counts. Referrers and agents must not be 0
    // here: in a month without them their group nodes are not written, and the round trip would
    // lose those nodes.
    core.month_hits = 120, core.month_files = 100, core.month_sites = 3, core.month_urls = 4;
    core.month_referrers = 2, core.month_agents = 1, core.month_bytes = 3000004096.0;
    core.month_pages = 40, core.month_visits = 7, core.month_users = 2;
    core.today_new_sites = 2, core.hour_hit_count = 9, core.max_hour_hits = 30;
    core.first_day = 1, core.last_day = 16;
    // Each column starts from its own number and grows by day, so a swapped column or a shifted
    // day shows up. Day 1 has 10 hits and 5 files, day 31 has 40 and 35.
    for (int i = 0; i < 31; i++) {
        core.day_hits[i] = 10u + i, core.day_files[i] = 5u + i, core.day_bytes[i] = 1000.0 * i;
        core.day_sites[i] = 2u + i, core.day_pages[i] = 3u + i, core.day_visits[i] = 1u + i;
    }
    for (int i = 0; i < 24; i++) {
        core.hour_hits[i] = 20u + i, core.hour_files[i] = 7u + i;
        core.hour_bytes[i] = 512.0 * i, core.hour_pages[i] = 4u + i;
    }
    // The counts run 1, 4, 7 and so on, so no two entries are alike and none is 0.
    for (int i = 0; i < response_count; i++) core.response_counts[i] = 3u * i + 1;

    // URLs go in before the hosts, because the hosts below look up their last URL in the URL table
    // and need it to be there.
    add_url("/index.html", kind_plain, 40, 81920, 5, 2);
    add_url("/Aa", kind_plain, 3, 300, 0, 0);
    add_url("/BB", kind_plain, 4, 400, 1, 1);
    add_url("/logo.gif", kind_hidden, 30, 9000, 0, 0);
    add_url("/docs/", kind_group, 12, 1200, 0, 0);

    add_host(&tables.month_host_table, "a.example.com", kind_plain, 50, 40, 60000, 3,
             april_16_last_second - 100, lookup_url_string("/index.html"));
    add_host(&tables.month_host_table, "b.example.com", kind_hidden, 2, 1, 200, 0, 0, empty_url);
    // The two hosts that share a bucket point at the two URLs that share one, each at the other's
    // namesake, so a last URL matched by bucket instead of by text would be noticed.
    add_host(&tables.month_host_table, "Aa", kind_plain, 5, 5, 500, 1, 1018000000u,
             lookup_url_string("/BB"));
    add_host(&tables.month_host_table, "BB", kind_plain, 6, 5, 600, 2, 1018000100u,
             lookup_url_string("/Aa"));
    add_host(&tables.month_host_table, ".example.com", kind_group, 52, 41, 60200, 0, 0,
             empty_url);
    add_host(&tables.day_host_table, "a.example.com", kind_plain, 9, 8, 7000, 1,
             april_16_last_second - 100, lookup_url_string("/index.html"));

    add_referrer("http://search.example/find?q=x", kind_plain, 5);
    add_referrer("- (Direct Request)", kind_plain, 20);
    add_referrer("Search engines", kind_group, 5);
    add_agent("Mozilla/4.0 (compatible)", kind_plain, 60);
    add_agent("Mozilla", kind_group, 60);
    add_search("cheap flights", 3);
    add_search("Aa", 1);
    add_user("alice", kind_plain, 10, 9, 1000, 3, april_16_last_second - 5000);
    add_user("bob", kind_hidden, 1, 1, 10, 0, 1018000000u);
    add_user("staff", kind_group, 11, 10, 1010, 0, 0);
}

void clear_for_restore()
{
    // Clears the counters and the tables but leaves the settings, so the restore still finds the
    // state file by name. The epoch day has to be set again after the reset.
    reset_core_state();
    core.epoch_day = day_number(1, 1, 1970);
    clear_all_tables();
}

TEST(RunState, SaveThenRestoreGivesBackTheMonth)
{
    TempDir dir;
    start_clean(dir.file("tallyrook.current"));
    build_full_state();
    // Confirms that the five URLs were really added; otherwise empty tables could match empty
    // tables and the test would pass without checking anything.
    ASSERT_EQ(walk_urls().size(), 5u);
    std::string counters = counters_text();
    tables_snapshot saved = snapshot_tables();

    ASSERT_EQ(save_run_data(), 0);
    ASSERT_EQ(commit_run_data(), 0);
    // After the commit a single file remains, so the temporary has taken the state file's name.
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"tallyrook.current"});
    // Without this the checks below could be met by values left over from build_full_state().
    clear_for_restore();
    ASSERT_EQ(restore_run_data(), 0);

    // A successful restore sets this flag; a failed one, or a run without a state file, leaves it
    // 0, as later tests check.
    EXPECT_EQ(core.skip_old_records, 1);
    EXPECT_EQ(core.log_time, april_16_last_second);
    EXPECT_EQ(counters_text(), counters);
    tables_snapshot restored = snapshot_tables();
    EXPECT_EQ(restored.urls, reversed_chains(saved.urls));
    EXPECT_EQ(restored.month_hosts, reversed_chains(saved.month_hosts));
    EXPECT_EQ(restored.day_hosts, reversed_chains(saved.day_hosts));
    EXPECT_EQ(restored.referrers, reversed_chains(saved.referrers));
    EXPECT_EQ(restored.agents, reversed_chains(saved.agents));
    EXPECT_EQ(restored.searches, reversed_chains(saved.searches));
    EXPECT_EQ(restored.users, reversed_chains(saved.users));
}

TEST(RunState, SharedBucketsHoldTheirChainsInTheTest)
{
    // The round trip above relies on these texts sharing a bucket.
    EXPECT_EQ(node_hash("/Aa"), node_hash("/BB"));
    // If the hash changed and parted these pairs, the chains might shrink to single nodes and the
    // reversal of chains would no longer be tested.
    EXPECT_EQ(node_hash("Aa"), node_hash("BB"));
}

// The expected file of a small month, line by line from the file's formats.
std::string small_state_file()
{
    std::string f;
    f += "# Tallyrook V2.01-10 Incremental Data - 04/16/2002 23:59:59\n";
    f += "2002 4 16 23 59 59\n";
    // The month totals in order: hits, files, sites, URLs, referrers, agents, bytes, pages, visits
    // and users. Bytes are written as a whole number without a fraction.
    f += "3 2 1 1 0 0 3000004096 1 1 0\n";
    // New sites today, hits in the current hour, the highest hourly hits, then the first and last
    // day of the month seen.
    f += "1 3 3 16 16\n";
    for (int day = 1; day <= 31; day++)
        f += day == 16 ? "3 2 4096 1 1 1\n" : "0 0 0 0 0 0\n";
    for (int hour = 0; hour < 24; hour++) f += hour == 23 ? "3 2 4096 1\n" : "0 0 0 0\n";
    // Entry 3 counts the code 200, entry 21 the code 404.
    for (int i = 0; i < 41; i++) f += i == 3 ? "2\n" : i == 21 ? "1\n" : "0\n";
    // A node takes a line with its text and a line of numbers, here kind, hits, files, bytes,
    // entries and exits. Start lines without a suffix end in a space, which is part of the format.
    f += "# -urls- \n/index.html\n0 2 0 4096 1 0\n# End Of Table - urls\n";
    // Hosts have a third line for the last URL, after kind, hits, files, bytes, visits and last
    // time.
    f += "# -sites- (monthly)\n10.0.0.1\n0 3 2 4096 1 1019001599\n/index.html\n"
         "# End Of Table - sites (monthly)\n";
    // A host without a last URL gets a single dash on its third line, so each host still takes
    // three lines.
    f += "# -sites- (daily)\n10.0.0.2\n0 1 0 0 0 0\n-\n# End Of Table - sites (daily)\n";
    // A section without nodes still writes its start and end lines, which the restore needs to
    // find.
    f += "# -referrers- \n# End Of Table - referrers\n";
    f += "# -agents- \n# End Of Table - agents\n";
    f += "# -search strings- \n# End Of Table - search strings\n";
    f += "# -usernames- \n# End Of Table - usernames\n";
    return f;
}

TEST(RunState, SmallMonthIsWrittenInTheFileFormat)
{
    TempDir dir;
    start_clean(dir.file("state"));
    settings.verbosity = 2;
    set_log_time(2002, 4, 16, 23, 59, 59);
    core.month_hits = 3, core.month_files = 2, core.month_sites = 1, core.month_urls = 1;
    // Above 2147483647, so a total squeezed into a signed 32-bit number on the way to the file
    // would show. The day and hour figures stay at 4096.
    core.month_bytes = 3000004096.0, core.month_pages = 1, core.month_visits = 1;
    core.today_new_sites = 1, core.hour_hit_count = 3, core.max_hour_hits = 3;
    core.first_day = 16, core.last_day = 16;
    core.day_hits[15] = 3, core.day_files[15] = 2, core.day_bytes[15] = 4096;
    core.day_sites[15] = 1, core.day_pages[15] = 1, core.day_visits[15] = 1;
    core.hour_hits[23] = 3, core.hour_files[23] = 2, core.hour_bytes[23] = 4096;
    core.hour_pages[23] = 1;
    core.response_counts[response_index(200)] = 2;
    core.response_counts[response_index(404)] = 1;
    add_url("/index.html", kind_plain, 2, 4096, 1, 0);
    add_host(&tables.month_host_table, "10.0.0.1", kind_plain, 3, 2, 4096, 1,
             april_16_last_second, lookup_url_string("/index.html"));
    add_host(&tables.day_host_table, "10.0.0.2", kind_plain, 1, 0, 0, 0, 0, empty_url);
    // Group nodes of a month without referrers or agents are not written.
    add_referrer("Search engines", kind_group, 2);
    add_agent("Mozilla", kind_group, 2);
    // Both tables hold a group node, but the month's count is still 0, and that is the condition
    // for leaving the nodes out of the file.
    ASSERT_EQ(core.month_referrers, 0u);

    testing::internal::CaptureStdout();
    // The result is kept and checked after the capture has ended, so a failed ASSERT cannot leave
    // stdout captured for the tests that follow.
    int result = save_run_data();
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(result, 0);
    ASSERT_EQ(commit_run_data(), 0);
    EXPECT_EQ(out, "Saving current run data... [04/16/2002 23:59:59]\n");
    EXPECT_EQ(read_file(dir.file("state")), small_state_file());
}

// ---------------------------------------------------------------------------
// Reading damaged and incomplete files.

// A valid file with one node in every section; its line numbers (from 0) are
// what the cases below edit.
std::vector<std::string> valid_state_lines()
{
    // The numbered comments are used as indexes by read_cases and by the tests that erase a line,
    // so a line added or removed here shifts all the edits after it.
    std::vector<std::string> l;
    l.push_back("# Tallyrook V2.01-10 Incremental Data - 04/16/2002 23:59:59");  // 0
    l.push_back("2002 4 16 23 59 59");                                          // 1
    l.push_back("3 2 1 1 1 1 4096 1 1 1");                                       // 2
    l.push_back("1 3 3 16 16");                                                  // 3
    for (int i = 0; i < 31; i++) l.push_back("0 0 0 0 0 0");                     // 4-34
    for (int i = 0; i < 24; i++) l.push_back("0 0 0 0");                         // 35-58
    // Entry i gets the count i + 1, so a restore that is off by one entry is seen at once.
    for (int i = 0; i < 41; i++) l.push_back(std::to_string(i + 1));             // 59-99
    const char* sections[] = {
        "# -urls- ", "/index.html", "0 2 0 4096 1 0", "# End Of Table - urls",  // 100-103
        "# -sites- (monthly)", "10.0.0.1", "0 3 2 4096 1 1019001599", "/index.html",
        "# End Of Table - sites (monthly)",                                    // 104-108
        "# -sites- (daily)", "10.0.0.1", "0 3 2 4096 0 1019001599", "/gone.html",
        "# End Of Table - sites (daily)",                                      // 109-113
        "# -referrers- ", "http://r.example/", "0 1", "# End Of Table - referrers",  // 114-117
        "# -agents- ", "Mozilla/4.0", "0 3", "# End Of Table - agents",              // 118-121
        "# -search strings- ", "cheap flights", "1",
        "# End Of Table - search strings",                                      // 122-125
        "# -usernames- ", "alice", "0 3 2 4096 1 1019001599",
        "# End Of Table - usernames",                                           // 126-129
    };
    // The daily host names /gone.html, which is not among the URLs, to give the restore a last URL
    // that it cannot match.
    for (const char* s : sections) l.push_back(s);
    return l;
}

std::string join(const std::vector<std::string>& lines)
{
    std::string f;
    // The last line gets a newline too, so a file cut by line count ends cleanly after a whole
    // line. No lines at all give an empty file.
    for (const std::string& s : lines) f += s + "\n";
    return f;
}

// One damaged file and the result expected for it. A row either cuts the file short or replaces
// one line; -1 turns the unused edit off.
struct read_case {
    const char* what;
    int keep;             // lines kept from the start, or -1 for all
    int line;             // line replaced, or -1
    const char* replacement;
    int code;
};

const read_case read_cases[] = {
    {"complete file", -1, -1, nullptr, 0},
    {"empty file", 0, -1, nullptr, 1},
    {"another version", -1, 0, "# Tallyrook V2.00-10 Incremental Data - 04/16/2002 23:59:59", 99},
    {"not a state file", -1, 0, "hello", 99},
    {"another revision", -1, 0, "# Tallyrook V2.01-07 Incremental Data - 01/01/1999 00:00:00", 0},
    {"no line 2", 1, -1, nullptr, 2},
    {"no line 3", 2, -1, nullptr, 3},
    {"no line 4", 3, -1, nullptr, 4},
    {"no day lines", 4, -1, nullptr, 5},
    {"ends within the day lines", 20, -1, nullptr, 5},
    {"no hour lines", 35, -1, nullptr, 6},
    {"ends within the hour lines", 58, -1, nullptr, 6},
    {"no response lines", 59, -1, nullptr, 7},
    {"ends within the response lines", 99, -1, nullptr, 7},
    {"ends after the response lines", 100, -1, nullptr, 10},
    {"URL start line differs", -1, 100, "# -url-", 10},
    {"URL name without number line", 102, -1, nullptr, 10},
    {"URL number line without digit", -1, 102, "x 2 0 4096 1 0", 10},
    {"ends after the URL section", 104, -1, nullptr, 8},
    {"monthly host start line differs", -1, 104, "# -hosts- (monthly)", 8},
    {"monthly host number line without digit", -1, 106, " 0 3 2 4096 1 1019001599", 8},
    {"monthly host without last URL", 107, -1, nullptr, 8},
    {"ends after the monthly hosts", 109, -1, nullptr, 9},
    {"daily host without last URL", 112, -1, nullptr, 9},
    {"ends after the daily hosts", 114, -1, nullptr, 11},
    {"referrer number line without digit", -1, 116, "-1", 11},
    {"ends after the referrers", 118, -1, nullptr, 12},
    {"agent number line without digit", -1, 120, " 3", 12},
    {"agent start line differs", -1, 118, "# -agent-", 12},
    {"ends after the agents", 122, -1, nullptr, 13},
    {"search string count without digit", -1, 124, "many", 13},
    {"ends after the search strings", 126, -1, nullptr, 14},
    {"ends after a username's name line", 128, -1, nullptr, 14},
    // Every section is closed by its end line: a file that ends inside one,
    // even after a whole node, was cut short.
    {"URL section without end line", 103, -1, nullptr, 10},
    {"monthly hosts without end line", 108, -1, nullptr, 8},
    {"daily hosts without end line", 113, -1, nullptr, 9},
    {"referrers without end line", 117, -1, nullptr, 11},
    {"agents without end line", 121, -1, nullptr, 12},
    {"search strings without end line", 125, -1, nullptr, 13},
    {"username node without end line", 129, -1, nullptr, 14},
    {"number line with a digit and fewer fields", -1, 116, "0", 0},
    // Damaged values that would index outside the month's arrays.
    {"month 13", -1, 1, "2002 13 16 23 59 59", 2},
    {"month 0", -1, 1, "2002 0 16 23 59 59", 2},
    {"day 32", -1, 1, "2002 4 32 23 59 59", 2},
    {"day 0", -1, 1, "2002 4 0 23 59 59", 2},
    {"hour 24", -1, 1, "2002 4 16 24 59 59", 2},
    {"minute 60", -1, 1, "2002 4 16 23 60 59", 2},
    {"unreadable log time", -1, 1, "garbage", 2},
    {"first day 0", -1, 3, "1 3 3 0 16", 4},
    {"last day 32", -1, 3, "1 3 3 16 32", 4},
    {"URL kind 3", -1, 102, "3 2 0 4096 1 0", 10},
    {"monthly host kind 7", -1, 106, "7 3 2 4096 1 1019001599", 8},
    {"referrer kind 9", -1, 116, "9 1", 11},
    {"username kind 5", -1, 128, "5 3 2 4096 1 1019001599", 14},
    // Numbers that are not finite or do not fit their field.
    {"month bytes nan", -1, 2, "3 2 1 1 1 1 nan 1 1 1", 3},
    {"month bytes inf", -1, 2, "3 2 1 1 1 1 inf 1 1 1", 3},
    {"month hits 2^32", -1, 2, "4294967296 2 1 1 1 1 4096 1 1 1", 3},
    {"month hits 2^64", -1, 2, "18446744073709551616 2 1 1 1 1 4096 1 1 1", 3},
    {"month users negative", -1, 2, "3 2 1 1 1 1 4096 1 1 -1", 3},
    {"month hits 2^32 - 1", -1, 2, "4294967295 2 1 1 1 1 4096 1 1 1", 0},
    {"log month beyond an int", -1, 1, "2002 4294967300 16 23 59 59", 2},
    {"last day beyond an int", -1, 3, "1 3 3 16 4294967312", 4},
    {"day hits 2^32", -1, 4, "4294967296 0 0 0 0 0", 5},
    {"day bytes nan", -1, 20, "0 0 nan 0 0 0", 5},
    {"hour bytes -inf", -1, 35, "0 0 -inf 0", 6},
    {"response count 2^32", -1, 59, "4294967296", 7},
    {"URL bytes nan", -1, 102, "0 2 0 nan 1 0", 10},
    {"URL hits 2^32", -1, 102, "0 4294967296 0 4096 1 0", 10},
    {"URL kind 2^32", -1, 102, "4294967296 2 0 4096 1 0", 10},
    {"monthly host last time 2^32", -1, 106, "0 3 2 4096 1 4294967296", 8},
    {"daily host bytes inf", -1, 111, "0 3 2 inf 0 1019001599", 9},
    {"referrer hits 2^32", -1, 116, "0 4294967296", 11},
    {"agent hits 10^23", -1, 120, "0 99999999999999999999999", 12},
    {"search string hits 2^32", -1, 124, "4294967296", 13},
    {"username bytes inf", -1, 128, "0 3 2 inf 1 1019001599", 14},
};

TEST(RunState, RestoreResultCodes)
{
    TempDir dir;
    for (const read_case& c : read_cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a reset, because a restore that fails late may already have filled
        // counters and tables from the sections before the damage.
        start_clean(dir.file("state"));
        std::vector<std::string> lines = valid_state_lines();
        // A replacement keeps the line count, so the damage stays in the one line and the rest of
        // the file remains valid.
        if (c.line >= 0) lines[static_cast<size_t>(c.line)] = c.replacement;
        if (c.keep >= 0) lines.resize(static_cast<size_t>(c.keep));
        write_file(dir.file("state"), join(lines));
        EXPECT_EQ(restore_run_data(), c.code);
        // The flag must be set only when the whole file was accepted; a partial restore must not
        // cause log records to be skipped.
        EXPECT_EQ(core.skip_old_records, c.code == 0 ? 1 : 0);
    }
}

TEST(RunState, RestoredNodesAndLastUrls)
{
    TempDir dir;
    start_clean(dir.file("state"));
    // The URL matches the Hide list now: it comes back hidden. The host keeps
    // its saved kind.
    append_nlist("/index.html", &settings.hide_url);
    append_nlist("10.0.0.1", &settings.hide_site);
    write_file(dir.file("state"), join(valid_state_lines()));
    ASSERT_EQ(restore_run_data(), 0);

    EXPECT_EQ(core.log_time, april_16_last_second);
    EXPECT_EQ(core.month_sites, 1u);
    EXPECT_EQ(core.month_urls, 1u);
    EXPECT_EQ(core.today_new_sites, 1u);

    // The file has a single URL, so the head of its bucket must be that node and there is no chain
    // to search.
    const unode* u = tables.url_table.bucket[node_hash("/index.html")];
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->kind, kind_hidden);
    EXPECT_EQ(u->files, 0u);
    EXPECT_EQ(u->entries, 1u);

    const hnode* month = tables.month_host_table.bucket[node_hash("10.0.0.1")];
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->kind, kind_plain);
    EXPECT_EQ(month->visits, 1u);
    // Compares addresses, not texts: the host must share the string that the URL node holds.
    EXPECT_EQ(month->last_url, u->string);  // the URL table's copy

    // Saved with no visits and a last URL the URL table does not hold.
    const hnode* day = tables.day_host_table.bucket[node_hash("10.0.0.1")];
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->visits, 0u);
    EXPECT_EQ(day->last_time, april_16_last_second);
    // /gone.html is not in the URL table, so there is no copy to point at, and the host falls back
    // to the marker for no page.
    EXPECT_EQ(day->last_url, empty_url);

    for (int i = 0; i < response_count; i++)
        EXPECT_EQ(core.response_counts[i], static_cast<uint32_t>(i + 1));
}

// A file with one response count fewer is still accepted. The reader then meets the URL start line
// where the last count would be, and must use it as the start of the section instead of losing it.
TEST(RunState, FileWithFortyResponseCountsIsRestored)
{
    TempDir dir;
    start_clean(dir.file("state"));
    std::vector<std::string> lines = valid_state_lines();
    lines.erase(lines.begin() + 99);  // the count of the code 505
    write_file(dir.file("state"), join(lines));
    // A leftover value in the last entry shows whether the restore sets it to 0 when the file has
    // no count for it.
    core.response_counts[40] = 77;
    ASSERT_EQ(restore_run_data(), 0);
    EXPECT_EQ(core.response_counts[39], 40u);
    EXPECT_EQ(core.response_counts[40], 0u);
    // The URL node is there, so the line that ended the counts was not swallowed.
    EXPECT_NE(tables.url_table.bucket[node_hash("/index.html")], nullptr);
}

TEST(RunState, ConsoleLinesOfTheRestore)
{
    TempDir dir;
    struct {
        bool file_there;
        int verbosity;
        std::string out;
    } cases[] = {
        {false, 2, "Previous run data not found...\n"},
        {false, 1, ""},
        {true, 2, "Reading previous run data.. " + dir.file("state") + "\n"},
        {true, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out);
        start_clean(dir.file("state"));
        // The directory is shared by all the cases, so a file written by an earlier one has to go
        // before a case that expects none.
        remove(dir.file("state").c_str());
        if (c.file_there) write_file(dir.file("state"), join(valid_state_lines()));
        settings.verbosity = c.verbosity;
        testing::internal::CaptureStdout();
        int result = restore_run_data();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out);
        // No state file is not an error: the restore returns 0, but the skip flag and the log time
        // stay 0.
        EXPECT_EQ(result, 0);
        EXPECT_EQ(core.skip_old_records, c.file_there ? 1 : 0);
        EXPECT_EQ(core.log_time, c.file_there ? april_16_last_second : 0u);
    }
}

// ---------------------------------------------------------------------------
// Failed saves never leave a partial file under the state file's name.

TEST(RunState, FailedSaveKeepsThePreviousFile)
{
    TempDir dir;
    const std::string previous = join(valid_state_lines());
    start_clean(dir.file("state"));
    build_full_state();
    write_file(dir.file("state"), previous);

    // The file-size limit stops the temporary partway through.
    int result = 0;
    std::string err;
    // The full state needs well over 1000 bytes, so the write fails partway, while the short error
    // line still fits under the limit.
    with_file_size_limit(1000, [&] {
        testing::internal::CaptureStderr();
        result = save_run_data();
        err = testing::internal::GetCapturedStderr();
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(err, "Error: Unable to write file " + dir.file("state") + " (File too large)\n");
    // A failed save removes its temporary, so a commit straight after it has nothing to move and
    // must report failure without touching the previous file.
    EXPECT_EQ(commit_run_data(), 1);  // nothing is left to commit
    EXPECT_EQ(read_file(dir.file("state")), previous);
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"state"});

    // Saved, then abandoned: the previous file stays, the temporary goes.
    ASSERT_EQ(save_run_data(), 0);
    // The previous file and the saved temporary, side by side until a commit or an abandon.
    EXPECT_EQ(dir_entries(dir.path).size(), 2u);
    abandon_run_data();
    EXPECT_EQ(read_file(dir.file("state")), previous);
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"state"});

    // The saved temporary cannot take the name: it is removed.
    ASSERT_EQ(mkdir(dir.file("busy").c_str(), 0755), 0);
    set_text_setting(&settings.incremental_name, dir.file("busy").c_str());
    ASSERT_EQ(rmdir(dir.file("busy").c_str()), 0);
    // Nothing has this name at the moment, so the save succeeds and the trouble is put off until
    // the commit.
    ASSERT_EQ(save_run_data(), 0);
    // A directory now takes the name between save and commit. A regular file cannot be renamed
    // over a directory, so the commit must fail, report it and remove the temporary.
    ASSERT_EQ(mkdir(dir.file("busy").c_str(), 0755), 0);
    write_file(dir.file("busy/x"), "");
    testing::internal::CaptureStderr();
    EXPECT_EQ(commit_run_data(), 1);
    // The comparison stops at the opening bracket, as the system's own error text follows it.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Error: Unable to write file " +
                                                          dir.file("busy") + " ("),
              std::string::npos);
    EXPECT_EQ(dir_entries(dir.path), (std::vector<std::string>{"busy", "state"}));

    // A directory in the state file's place is refused; so is a directory
    // that does not exist.
    testing::internal::CaptureStderr();
    // This time the directory is there before the save, which refuses it at once and creates no
    // temporary.
    EXPECT_EQ(save_run_data(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Error: Not a regular file: " + dir.file("busy") + "\n");
    set_text_setting(&settings.incremental_name, dir.file("none/state").c_str());
    EXPECT_EQ(save_run_data(), 1);
    EXPECT_EQ(dir_entries(dir.path), (std::vector<std::string>{"busy", "state"}));
}

TEST(RunState, FailedWriteIsReported)
{
    FILE* full = fopen("/dev/full", "w");
    if (!full) GTEST_SKIP() << "no /dev/full";
    // Unbuffered, so the device's out-of-space error is raised by the writes themselves and
    // write_run_data() can see it before it returns.
    setvbuf(full, nullptr, _IONBF, 0);
    reset_process_state();
    build_full_state();
    // Takes an open stream, so no state file name has to be set for this test.
    EXPECT_EQ(write_run_data(full), 1);
    fclose(full);
}

TEST(RunState, SaveReplacesThePreviousFile)
{
    TempDir dir;
    start_clean(dir.file("state"));
    write_file(dir.file("state"), "old contents\n");
    // Permissions narrower than the usual default, so that the check at the end can tell kept ones
    // from those of a newly created file.
    chmod(dir.file("state").c_str(), 0600);
    build_full_state();
    ASSERT_EQ(save_run_data(), 0);
    // Until it is committed the save leaves the previous file alone.
    EXPECT_EQ(read_file(dir.file("state")), "old contents\n");
    ASSERT_EQ(commit_run_data(), 0);
    std::string saved = read_file(dir.file("state"));
    // rfind() with position 0 can match only at the very start, which makes this a test of the
    // file's first line.
    EXPECT_EQ(saved.rfind("# Tallyrook V2.01-10 Incremental Data - 04/16/2002 23:59:59\n", 0), 0u);
    EXPECT_EQ(dir_entries(dir.path), std::vector<std::string>{"state"});
    struct stat st;
    ASSERT_EQ(stat(dir.file("state").c_str(), &st), 0);
    // The temporary replaces the old file, yet the result must have the old file's 0600, so the
    // save carries the permissions over.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

// Texts from the log that read like a section's end line are nodes like any
// other: they survive the round trip and the following sections still load.
TEST(RunState, TextsThatLookLikeEndLines)
{
    TempDir dir;
    start_clean(dir.file("tallyrook.current"));
    set_log_time(2002, 4, 16, 23, 59, 59);
    // The first and last day must lie between 1 and 31, because the restore rejects a 0 in that
    // line with code 4.
    core.first_day = 1;
    core.last_day = 16;
    core.month_agents = 1;
    core.month_users = 1;
    // The text equals the end line of its own section, so a reader that checked for the end by
    // text alone would stop here and lose the node. The searches and users below repeat this for
    // their sections.
    add_agent("# End Of Table - agents", kind_plain, 3);
    add_search("# End Of Table - search strings", 2);
    add_user("# End Of Table - usernames", kind_plain, 1, 0, 10, 1, 5);
    // A second user in the same section shows that nodes beside the lookalike are loaded as well.
    add_user("bob", kind_plain, 4, 1, 20, 1, 6);
    tables_snapshot saved = snapshot_tables();
    ASSERT_EQ(save_run_data(), 0);
    ASSERT_EQ(commit_run_data(), 0);
    clear_for_restore();
    ASSERT_EQ(restore_run_data(), 0);
    tables_snapshot restored = snapshot_tables();
    EXPECT_EQ(restored.agents, reversed_chains(saved.agents));
    EXPECT_EQ(restored.searches, reversed_chains(saved.searches));
    EXPECT_EQ(restored.users, reversed_chains(saved.users));
    // States the count outright, so the test cannot pass with both snapshots lacking the same
    // user.
    EXPECT_EQ(restored.users.size(), 2u);
}
