/*
 * Checks the hash tables that tally hosts, URLs, users, referrers, agents, search phrases and DNS
 * entries. A test calls start for empty tables, stores URLs where entry and exit counts matter,
 * and sends requests through helpers that set the current request before they tally. The tally
 * functions find or create a node by text and by whether it is a group, and host tallies also move
 * entry and exit counts on the URL nodes. The results are then read by walking the bucket chains
 * directly, so a mistake in the tables' own lookup cannot hide itself. The global tables, settings
 * and current request are shared by all of these helpers.
 */
#include "core/node_tables.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/lists.h"
#include "core/parsers.h"
#include "core/settings.h"
#include "test_support.h"

namespace {

// Fresh tables and settings; "htm*" makes .html a page, .gif not.
void start()
{
    reset_process_state();
    append_nlist("htm*", &settings.page_type);
}

// The URL of the request the host and user tallies follow.
char request_url[1024];
// Points at request_url for the whole run; the text behind the pointer changes from request to
// request.
visit_request request = {request_url, {0, 0, -1}, -1, false, false, nullptr};

void set_url(const char* url)
{
    snprintf(request_url, sizeof request_url, "%s", url);
    // The request is announced again after each change of URL, as its address stays the same and
    // does not show that the text is new.
    set_visit_request(&request);
}

// Node lookups that walk the bucket chain, independent of the index.
hnode* find_host(host_table* t, const char* text, int kind = kind_plain)
{
    // Kinds are compared only as group or not group. A lookup with kind_plain therefore also finds
    // a hidden node, which the tests rely on before they check its kind.
    for (hnode* n = t->bucket[node_hash(text)]; n; n = n->next)
        if (strcmp(n->string, text) == 0 && ((n->kind == kind_group) == (kind == kind_group)))
            return n;
    return nullptr;
}

unode* find_url(const char* text, int kind = kind_plain)
{
    for (unode* n = tables.url_table.bucket[node_hash(text)]; n; n = n->next)
        if (strcmp(n->string, text) == 0 && ((n->kind == kind_group) == (kind == kind_group)))
            return n;
    return nullptr;
}

inode* find_user(const char* text)
{
    for (inode* n = tables.user_table.bucket[node_hash(text)]; n; n = n->next)
        if (strcmp(n->string, text) == 0) return n;
    return nullptr;
}

// Taking the bucket array by reference lets the compiler refuse one of any other length, and lets
// one function serve every node type.
template <typename Node>
size_t count_nodes(Node* const (&bucket)[bucket_count])
{
    size_t n = 0;
    for (int b = 0; b < bucket_count; b++)
        for (Node* p = bucket[b]; p; p = p->next) n++;
    return n;
}

// Receives the counts of new nodes in calls whose count a test does not look at.
uint32_t scratch;

void add_url(const char* url)
{
    // The tally functions may shorten or rewrite the text in place, so they get a writable copy,
    // here with room for more than the 1023 characters a URL node keeps.
    char buf[1100];
    snprintf(buf, sizeof buf, "%s", url);
    ASSERT_EQ(0, tally_unode(buf, kind_plain, 1, 0, &scratch, 0, 0, &tables.url_table));
}

// One request of a host: the record's URL is `url`.
void host_hit(host_table* t, const char* host, const char* url, uint32_t time,
              int kind = kind_plain, uint32_t* counter = &scratch)
{
    char buf[200];
    snprintf(buf, sizeof buf, "%s", host);
    // Has to come before the tally, which judges by the current request's URL whether this hit is
    // a page and so part of a visit. The visits argument is 0, as in any live request; other
    // values belong to restored hosts.
    set_url(url);
    ASSERT_EQ(0, tally_hnode(buf, kind, 1, 0, 100, counter, 0, time, "", t));
}

void user_hit(const char* user, const char* url, uint32_t time)
{
    char buf[100];
    snprintf(buf, sizeof buf, "%s", user);
    set_url(url);
    ASSERT_EQ(0, tally_inode(buf, kind_plain, 1, 0, 100, &scratch, 0, time, &tables.user_table));
}

}  // namespace

// Each step multiplies by 31 and adds the next byte as a signed value, and the mask keeps the low
// 11 bits. "ab" gives 97 * 31 + 98 = 3105, which is bucket 1057. The byte 0x80 counts as -128 and
// lands in 1920, where an unsigned reading would give 128. Platforms differ in the sign of plain
// char, so the cases with high bytes pin the result down.
TEST(NodeHash, SignedBytesTimes31MaskedTo2047)
{
    struct Case {
        const char* text;
        int bucket;
    } cases[] = {
        {"", 0},
        {"a", 97},
        {"ab", (97 * 31 + 98) & 0x7ff},
        {"\x80", (0u - 128u) & 0x7ff},
        {"a\xff", (97 * 31 - 1) & 0x7ff},
        {"\xff\xff", (0u - 31u - 1u) & 0x7ff},
        {"/index.html", 1206},
        {"www.example.co.uk", 445},
        {"caf\xe9", 289},
    };
    for (const Case& c : cases) EXPECT_EQ(c.bucket, node_hash(c.text)) << c.text;
}

TEST(Visits, PagesWithinAndAfterTimeoutMoveEntriesAndExits)
{
    start();
    add_url("/a.html");
    add_url("/b.html");
    add_url("/c.html");
    host_table* month = &tables.month_host_table;
    host_hit(month, "h.example.com", "/a.html", 10000);
    host_hit(month, "h.example.com", "/b.html", 10600);
    host_hit(month, "h.example.com", "/c.html", 10600 + 1800);

    hnode* h = find_host(month, "h.example.com");
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(2u, h->visits);
    EXPECT_EQ(3u, h->hits);
    EXPECT_EQ(300.0, h->bytes);
    EXPECT_EQ(12400u, h->last_time);
    // Compares pointers, not texts: the host refers to the string inside the URL node instead of
    // holding a copy.
    EXPECT_EQ(find_url("/c.html")->string, h->last_url);

    struct Expect {
        const char* url;
        uint32_t entries, exits;
    } before[] = {{"/a.html", 1, 0}, {"/b.html", 0, 1}, {"/c.html", 1, 0}};
    // The exit of /c.html is still 0 because the second visit is open; an exit is counted once a
    // later page or the closing ends the visit.
    for (const Expect& e : before) {
        EXPECT_EQ(e.entries, find_url(e.url)->entries) << e.url;
        EXPECT_EQ(e.exits, find_url(e.url)->exits) << e.url;
    }

    // One second short of the timeout the visit stays open; at exactly 1800 it is closed. Closing
    // counts the exit page but leaves the host's visits and last_time as they were.
    close_open_visits(12400 + 1799);
    EXPECT_EQ(0u, find_url("/c.html")->exits);
    close_open_visits(12400 + 1800);
    EXPECT_EQ(1u, find_url("/c.html")->exits);
    EXPECT_EQ(2u, h->visits);
    EXPECT_EQ(12400u, h->last_time);
    EXPECT_EQ(2u, sum_visits(month));
}

TEST(Visits, DayTableCountsVisitsButNoEntriesOrExits)
{
    start();
    add_url("/a.html");
    add_url("/b.html");
    add_url("/c.html");
    // Same times as in the month table test, so two visits again. Entries and exits live on the
    // shared URL nodes, and counting them from the day table too would double them for a request
    // tallied in both.
    host_table* day = &tables.day_host_table;
    host_hit(day, "h", "/a.html", 10000);
    host_hit(day, "h", "/b.html", 10600);
    host_hit(day, "h", "/c.html", 12400);
    EXPECT_EQ(2u, find_host(day, "h")->visits);
    for (const char* u : {"/a.html", "/b.html", "/c.html"}) {
        EXPECT_EQ(0u, find_url(u)->entries) << u;
        EXPECT_EQ(0u, find_url(u)->exits) << u;
    }
    EXPECT_EQ(nullptr, find_host(&tables.month_host_table, "h"));
}

TEST(Visits, SecondPageAtGapStartsNewVisitAtTimeoutOrWhenDatedEarlier)
{
    struct Case {
        int gap;
        uint32_t visits;
    } cases[] = {
        {1800, 2},
        {1799, 1},
        {0, 1},
        {-300, 2},  // a page dated before the previous one
    };
    for (const Case& c : cases) {
        start();
        add_url("/p.html");
        add_url("/q.html");
        uint32_t t0 = 50000, t1 = static_cast<uint32_t>(50000 + c.gap);
        host_hit(&tables.month_host_table, "h", "/p.html", t0);
        host_hit(&tables.month_host_table, "h", "/q.html", t1);
        user_hit("bob", "/p.html", t0);
        user_hit("bob", "/q.html", t1);
        SCOPED_TRACE(c.gap);
        hnode* h = find_host(&tables.month_host_table, "h");
        EXPECT_EQ(c.visits, h->visits);
        EXPECT_EQ(t1, h->last_time);
        EXPECT_EQ(c.visits, find_user("bob")->visits);
        EXPECT_EQ(t1, find_user("bob")->last_time);
        // Host and user both went through the same two pages, yet a new visit adds one entry and
        // one exit, not two: user tallies leave the URL nodes alone.
        EXPECT_EQ(c.visits - 1, find_url("/q.html")->entries);
        EXPECT_EQ(c.visits - 1, find_url("/p.html")->exits);
    }
}

TEST(Visits, NonPageRequestLeavesVisitStateAlone)
{
    start();
    add_url("/p.html");
    add_url("/logo.gif");
    host_hit(&tables.month_host_table, "h", "/p.html", 1000);
    // The image comes 8000 seconds after the page, far past the timeout, but since it is no page
    // it neither opens a visit nor moves last_time. It still counts as a hit.
    host_hit(&tables.month_host_table, "h", "/logo.gif", 9000);
    hnode* h = find_host(&tables.month_host_table, "h");
    EXPECT_EQ(1u, h->visits);
    EXPECT_EQ(1000u, h->last_time);
    EXPECT_EQ(find_url("/p.html")->string, h->last_url);
    EXPECT_EQ(2u, h->hits);
}

TEST(Visits, UserCountsFirstRequestAsVisitHostOnlyItsFirstPage)
{
    start();
    add_url("/img.gif");
    add_url("/page.html");
    host_hit(&tables.month_host_table, "h", "/img.gif", 5000);
    user_hit("ann", "/img.gif", 5000);
    hnode* h = find_host(&tables.month_host_table, "h");
    EXPECT_EQ(0u, h->visits);
    // A last_time of 0 together with empty_url is the state of a host that has not asked for a
    // page yet.
    EXPECT_EQ(0u, h->last_time);
    EXPECT_EQ(empty_url, h->last_url);
    EXPECT_EQ(1u, find_user("ann")->visits);
    EXPECT_EQ(0u, find_user("ann")->last_time);

    host_hit(&tables.month_host_table, "h", "/page.html", 5001);
    user_hit("ann", "/page.html", 5001);
    EXPECT_EQ(1u, h->visits);
    // The image gave the user a first visit but left last_time at 0. The page at 5001 is then more
    // than 1800 seconds after that 0 and counts as a second visit, while for the host it is the
    // first.
    EXPECT_EQ(2u, find_user("ann")->visits);
    EXPECT_EQ(1u, find_url("/page.html")->entries);
    EXPECT_EQ(0u, find_url("/img.gif")->exits);
}

TEST(Visits, PageMissingFromUrlTableLeavesEmptyLastUrl)
{
    start();
    // The URL was never added to the table, so there is no node to carry the entry and no string
    // for last_url to point to. The visit itself is still counted.
    host_hit(&tables.month_host_table, "h", "/missing.html", 7000);
    hnode* h = find_host(&tables.month_host_table, "h");
    EXPECT_EQ(1u, h->visits);
    EXPECT_EQ(7000u, h->last_time);
    EXPECT_EQ(empty_url, h->last_url);
    close_open_visits(7000 + 1800);  // nothing to count, nothing to crash on
    EXPECT_EQ(empty_url, lookup_url_string("/missing.html"));
}

TEST(Visits, SiteGroupMovesPagesButIsLeftOutOfSumsAndClosing)
{
    start();
    add_url("/a.html");
    add_url("/b.html");
    uint32_t sites = 0;
    host_table* month = &tables.month_host_table;
    host_hit(month, "example.com", "/a.html", 1000, kind_group, &sites);
    host_hit(month, "example.com", "/b.html", 1000 + 1800, kind_group, &sites);
    // Creating a group node leaves the counter of distinct sites untouched.
    EXPECT_EQ(0u, sites);
    hnode* g = find_host(month, "example.com", kind_group);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(kind_group, g->kind);
    EXPECT_EQ(2u, g->visits);
    EXPECT_EQ(1u, find_url("/a.html")->entries);
    EXPECT_EQ(1u, find_url("/a.html")->exits);
    EXPECT_EQ(1u, find_url("/b.html")->entries);
    // The members of a group are tallied as hosts of their own, so adding the group's visits would
    // count them twice.
    EXPECT_EQ(0u, sum_visits(month));
    // The last page was at 2800 and the timeout ends at 4600, so 4610 would close this visit if
    // the node were not a group.
    close_open_visits(1000 + 3600 + 10);
    EXPECT_EQ(0u, find_url("/b.html")->exits);

    // A plain host of the same text is a node of its own.
    host_hit(month, "example.com", "/b.html", 9000, kind_plain, &sites);
    EXPECT_EQ(1u, sites);
    EXPECT_EQ(1u, find_host(month, "example.com")->visits);
    EXPECT_EQ(1u, sum_visits(month));
}

TEST(Visits, ExitsAndEntriesGoToPlainUrlNotToGroupOfSameText)
{
    start();
    char g[] = "/a.html";
    // The group node is stored first and alone, so the entry count below finds the text but no
    // plain URL to add to.
    ASSERT_EQ(0, tally_unode(g, kind_group, 1, 0, &scratch, 0, 0, &tables.url_table));
    count_entry_page("/a.html");
    EXPECT_EQ(0u, find_url("/a.html", kind_group)->entries);
    // A lookup by text is satisfied by the group node, although entry and exit counts are not.
    EXPECT_STREQ("/a.html", lookup_url_string("/a.html"));
    add_url("/a.html");
    count_entry_page("/a.html");
    count_exit_page("/a.html");
    // A null page is accepted and changes nothing.
    count_exit_page(nullptr);
    EXPECT_EQ(1u, find_url("/a.html")->entries);
    EXPECT_EQ(1u, find_url("/a.html")->exits);
    EXPECT_EQ(0u, find_url("/a.html", kind_group)->entries);
    EXPECT_EQ(empty_url, lookup_url_string("/nowhere"));
}

TEST(Tally, RejectedTextsStoreNothing)
{
    // A leading hyphen rejects URLs, agents and users; an empty text rejects users, search phrases
    // and DNS entries; a leading blank rejects the last two. A rejected text is no error: the call
    // returns 0.
    struct Case {
        const char* what;
        const char* text;
    } cases[] = {
        {"url", "-"}, {"url", "-/x"},  {"agent", "-"},  {"agent", "-bot"},
        {"user", ""}, {"user", "-"},   {"user", "-x"},  {"search", ""},
        {"search", " term"}, {"dns", ""}, {"dns", " 1.2.3.4"},
    };
    for (const Case& c : cases) {
        start();
        char buf[64];
        snprintf(buf, sizeof buf, "%s", c.text);
        // Starts at 7 so that a counter set to 0 or 1 by mistake is noticed as well as one that
        // was raised.
        uint32_t counter = 7;
        std::string what = c.what;
        int rc = -1;
        size_t nodes = 0;
        if (what == "url") {
            rc = tally_unode(buf, kind_plain, 1, 0, &counter, 0, 0, &tables.url_table);
            nodes = count_nodes(tables.url_table.bucket);
        } else if (what == "agent") {
            rc = tally_anode(buf, kind_plain, 1, &counter, &tables.agent_table);
            nodes = count_nodes(tables.agent_table.bucket);
        } else if (what == "user") {
            rc = tally_inode(buf, kind_plain, 1, 0, 0, &counter, 0, 0, &tables.user_table);
            nodes = count_nodes(tables.user_table.bucket);
        } else if (what == "search") {
            rc = tally_snode(buf, 1, &tables.search_table);
            nodes = count_nodes(tables.search_table.bucket);
        } else {
            uint32_t addr = 1;
            rc = store_dnode(buf, &addr, &tables.dns_queue_table);
            nodes = count_nodes(tables.dns_queue_table.bucket);
        }
        EXPECT_EQ(0, rc) << c.what << " '" << c.text << "'";
        EXPECT_EQ(0u, nodes) << c.what << " '" << c.text << "'";
        EXPECT_EQ(7u, counter) << c.what << " '" << c.text << "'";
    }
}

TEST(Tally, HyphenReferrerCountedAsDirectRequest)
{
    start();
    const char* inputs[] = {"-", "-junk"};
    uint32_t refs = 0;
    for (const char* in : inputs) {
        // The call replaces the text in the caller's buffer with the longer label, 18 characters
        // and the terminator, so a buffer sized for "-" would not do.
        char buf[64];
        snprintf(buf, sizeof buf, "%s", in);
        ASSERT_EQ(0, tally_rnode(buf, kind_plain, 1, &refs, &tables.referrer_table));
        EXPECT_STREQ("- (Direct Request)", buf);
    }
    // Both inputs end up as the same text, so the second call raises the hits of the first node
    // and the counter stays at 1.
    EXPECT_EQ(1u, refs);
    ASSERT_EQ(1u, count_nodes(tables.referrer_table.bucket));
    rnode* r = tables.referrer_table.bucket[node_hash("- (Direct Request)")];
    ASSERT_NE(nullptr, r);
    EXPECT_STREQ("- (Direct Request)", r->string);
    EXPECT_EQ(2u, r->hits);
}

TEST(Tally, HiddenNodeTakesPlainCallsGroupCallMakesSecondNode)
{
    start();
    append_nlist("secret", &settings.hide_url);
    append_nlist("secret", &settings.hide_referrer);
    append_nlist("secret", &settings.hide_agent);
    append_nlist("secret", &settings.hide_user);
    append_nlist("secret", &settings.hide_site);
    struct Table {
        const char* what;
    } kinds[] = {{"url"}, {"referrer"}, {"agent"}, {"user"}, {"host"}};
    for (const Table& t : kinds) {
        SCOPED_TRACE(t.what);
        std::string what = t.what;
        uint32_t counter = 0;
        auto call = [&](int kind) {
            // A fresh copy for each call. The text matches "secret" in the middle, which is enough
            // for a pattern without stars.
            char buf[64] = "/top/secret/x";
            if (what == "url")
                return tally_unode(buf, kind, 1, 0, &counter, 0, 0, &tables.url_table);
            if (what == "referrer")
                return tally_rnode(buf, kind, 1, &counter, &tables.referrer_table);
            if (what == "agent") return tally_anode(buf, kind, 1, &counter, &tables.agent_table);
            if (what == "user")
                return tally_inode(buf, kind, 1, 0, 0, &counter, 0, 0, &tables.user_table);
            return tally_hnode(buf, kind, 1, 0, 0, &counter, 0, 0, "", &tables.month_host_table);
        };
        // Kinds of the nodes of the text, newest first.
        auto kinds_of = [&]() {
            std::vector<std::pair<int, uint32_t>> out;
            // The chain is listed without comparing texts, which works because each of these
            // tables receives no other text in this test.
            int b = node_hash("/top/secret/x");
            if (what == "url")
                for (unode* n = tables.url_table.bucket[b]; n; n = n->next) out.push_back({n->kind, n->hits});
            if (what == "referrer")
                for (rnode* n = tables.referrer_table.bucket[b]; n; n = n->next) out.push_back({n->kind, n->hits});
            if (what == "agent")
                for (anode* n = tables.agent_table.bucket[b]; n; n = n->next) out.push_back({n->kind, n->hits});
            if (what == "user")
                for (inode* n = tables.user_table.bucket[b]; n; n = n->next) out.push_back({n->kind, n->hits});
            if (what == "host")
                for (hnode* n = tables.month_host_table.bucket[b]; n; n = n->next) out.push_back({n->kind, n->hits});
            return out;
        };
        // Not a page, so the host and user calls do not touch the visit state.
        set_url("/x.gif");
        ASSERT_EQ(0, call(kind_plain));
        ASSERT_EQ(0, call(kind_plain));
        EXPECT_EQ(1u, counter);
        // The plain calls create one node, marked hidden by the pattern, and the second call finds
        // it again despite asking for kind_plain.
        std::vector<std::pair<int, uint32_t>> one = {{kind_hidden, 2}};
        EXPECT_EQ(one, kinds_of());
        ASSERT_EQ(0, call(kind_group));
        ASSERT_EQ(0, call(kind_hidden));
        EXPECT_EQ(1u, counter);
        // The group call adds a second node at the head of the chain and does not raise the
        // counter. The hidden call goes to the older node, whose hits become 3.
        std::vector<std::pair<int, uint32_t>> two = {{kind_group, 1}, {kind_hidden, 3}};
        EXPECT_EQ(two, kinds_of());
    }
}

TEST(Tally, HideAllSitesHidesEveryNewHostOfBothTablesButNotGroups)
{
    start();
    settings.hide_all_sites = 1;
    set_url("/x.gif");
    // No hide_site pattern is set, so the setting alone hides the hosts. The last case uses a text
    // that the month table already holds as hidden and still gets a group node of its own.
    struct Case {
        host_table* table;
        int kind;
        int expect;
    } cases[] = {
        {&tables.month_host_table, kind_plain, kind_hidden},
        {&tables.day_host_table, kind_plain, kind_hidden},
        {&tables.month_host_table, kind_group, kind_group},
    };
    for (const Case& c : cases) {
        char buf[] = "visitor.example.net";
        ASSERT_EQ(0, tally_hnode(buf, c.kind, 1, 0, 0, &scratch, 0, 0, "", c.table));
        hnode* n = find_host(c.table, "visitor.example.net", c.kind);
        ASSERT_NE(nullptr, n);
        EXPECT_EQ(c.expect, n->kind);
    }
}

TEST(Tally, RestoreKeepsSavedKindOfHostsAndUsersButHidesUrlsNow)
{
    start();
    append_nlist("secret", &settings.hide_site);
    append_nlist("secret", &settings.hide_user);
    append_nlist("secret", &settings.hide_url);
    append_nlist("secret", &settings.hide_referrer);
    append_nlist("secret", &settings.hide_agent);
    add_url("/entry.html");
    set_url("/entry.html");  // a page: the restore must not count it
    uint32_t counter = 0;

    char u[] = "/secret.html";
    // Has to precede the host restored below, whose last page is looked up among the stored URLs.
    // For a URL the two saved counts are taken over unchanged as entries and exits.
    ASSERT_EQ(0, tally_unode(u, kind_plain, 4, 10, &counter, 2, 3, &tables.url_table));
    unode* un = find_url("/secret.html");
    ASSERT_NE(nullptr, un);
    EXPECT_EQ(kind_hidden, un->kind);
    EXPECT_EQ(2u, un->entries);
    EXPECT_EQ(3u, un->exits);
    EXPECT_EQ(0u, un->files);
    char r[] = "http://secret/";
    ASSERT_EQ(0, tally_rnode(r, kind_plain, 1, &counter, &tables.referrer_table));
    EXPECT_EQ(kind_hidden, tables.referrer_table.bucket[node_hash(r)]->kind);
    char a[] = "secret-agent";
    ASSERT_EQ(0, tally_anode(a, kind_plain, 1, &counter, &tables.agent_table));
    EXPECT_EQ(kind_hidden, tables.agent_table.bucket[node_hash(a)]->kind);

    char h[] = "secret.host";
    // A visits argument other than 0 on a new node marks a restored host. The value passed is one
    // more than the visits to store: 3 gives 2 here, and the 1 passed for the user gives 0. The
    // kind is taken as given, though the name matches a hide_site pattern.
    ASSERT_EQ(0, tally_hnode(h, kind_plain, 9, 5, 1e6, &counter, 3, 77777, "/secret.html",
                             &tables.month_host_table));
    hnode* hn = find_host(&tables.month_host_table, "secret.host");
    ASSERT_NE(nullptr, hn);
    EXPECT_EQ(kind_plain, hn->kind);
    EXPECT_EQ(2u, hn->visits);
    EXPECT_EQ(77777u, hn->last_time);
    EXPECT_EQ(un->string, hn->last_url);
    EXPECT_EQ(9u, hn->hits);
    EXPECT_EQ(5u, hn->files);

    char i[] = "secretary";
    ASSERT_EQ(0, tally_inode(i, kind_plain, 2, 1, 5, &counter, 1, 66666, &tables.user_table));
    inode* in = find_user("secretary");
    EXPECT_EQ(kind_plain, in->kind);
    EXPECT_EQ(0u, in->visits);
    EXPECT_EQ(66666u, in->last_time);
    // URL, referrer, agent, host and user share this counter, and each created one node.
    EXPECT_EQ(5u, counter);

    // A saved last page that the URL table lacks gives empty_url.
    char h2[] = "other.host";
    ASSERT_EQ(0, tally_hnode(h2, kind_hidden, 1, 0, 0, &counter, 1, 5, "/gone.html",
                             &tables.month_host_table));
    hnode* h2n = find_host(&tables.month_host_table, "other.host");
    EXPECT_EQ(empty_url, h2n->last_url);
    EXPECT_EQ(kind_hidden, h2n->kind);
    // The visits argument of 1 marks the restore and stores no visit.
    EXPECT_EQ(0u, h2n->visits);

    // Restoring onto an existing node is an ordinary call: visits argument ignored.
    char h3[] = "secret.host";
    // The existing node would treat a page as a live request and move its visit state, so a URL
    // that is no page is set first.
    set_url("/x.gif");
    ASSERT_EQ(0, tally_hnode(h3, kind_plain, 1, 0, 0, &counter, 9, 1, "/x", &tables.month_host_table));
    EXPECT_EQ(2u, hn->visits);
    EXPECT_EQ(10u, hn->hits);
    EXPECT_EQ(77777u, hn->last_time);
    // The restores above ran while this page was the current request; a count here would mean one
    // of them was taken for a visit.
    EXPECT_EQ(0u, find_url("/entry.html")->entries);
}

TEST(Tally, LongTextIsCutWarnedAndCountedUnderItsCut)
{
    // Each limit is the longest text that a node of that type keeps, without the terminator.
    struct Case {
        const char* tag;
        size_t limit;
    } cases[] = {
        {"new_hnode", 127}, {"new_unode", 1023}, {"new_rnode", 127}, {"new_anode", 63},
        {"new_snode", 63},  {"new_inode", 63},   {"new_dnode", 127},
    };
    const std::string warn = "Warning: String exceeds storage size";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        start();
        set_url("/x.gif");
        std::string tag = c.tag;
        auto call = [&](char* buf) {
            if (tag == "new_hnode")
                return tally_hnode(buf, kind_plain, 1, 0, 0, &scratch, 0, 0, "", &tables.month_host_table);
            if (tag == "new_unode")
                return tally_unode(buf, kind_plain, 1, 0, &scratch, 0, 0, &tables.url_table);
            if (tag == "new_rnode") return tally_rnode(buf, kind_plain, 1, &scratch, &tables.referrer_table);
            if (tag == "new_anode") return tally_anode(buf, kind_plain, 1, &scratch, &tables.agent_table);
            if (tag == "new_snode") return tally_snode(buf, 1, &tables.search_table);
            if (tag == "new_inode")
                return tally_inode(buf, kind_plain, 1, 0, 0, &scratch, 0, 0, &tables.user_table);
            return store_dnode(buf, nullptr, &tables.dns_queue_table);
        };
        std::string text(c.limit + 7, 'x');
        // Cycling letters make a cut at the wrong place visible, which a run of one letter would
        // show by its length alone.
        for (size_t k = 0; k < text.size(); k++) text[k] = static_cast<char>('a' + k % 26);
        std::vector<char> buf(text.begin(), text.end());
        buf.push_back('\0');

        // Exactly at the limit: no warning, nothing cut.
        std::vector<char> exact(text.begin(), text.begin() + c.limit);
        exact.push_back('\0');
        testing::internal::CaptureStderr();
        ASSERT_EQ(0, call(exact.data()));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());

        testing::internal::CaptureStderr();
        ASSERT_EQ(0, call(buf.data()));
        // The number in the message is the length before the cut, so a search phrase with its
        // limit of 63 reports 70.
        std::string expect = "[" + tag + "] " + warn + " (" + std::to_string(c.limit + 7) + ")\n";
        EXPECT_EQ(expect, testing::internal::GetCapturedStderr());
        // The caller's buffer is cut as well, which is why the steps below refill it with the full
        // text before each call.
        EXPECT_EQ(text.substr(0, c.limit), std::string(buf.data()));

        // Under Debug the whole uncut text follows.
        settings.debug = 1;
        buf.assign(text.begin(), text.end());
        buf.push_back('\0');
        testing::internal::CaptureStderr();
        ASSERT_EQ(0, call(buf.data()));
        EXPECT_EQ("[" + tag + "] " + warn + " (" + std::to_string(c.limit + 7) + "):\n--> " + text +
                      "\n",
                  testing::internal::GetCapturedStderr());

        // Quiet: no message, still cut.
        settings.verbosity = 0;
        buf.assign(text.begin(), text.end());
        buf.push_back('\0');
        testing::internal::CaptureStderr();
        ASSERT_EQ(0, call(buf.data()));
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(c.limit, strlen(buf.data()));
    }
}

TEST(Tally, SearchPhraseOf70MergesWithSameFirst63)
{
    start();
    std::string base(63, 'q');
    for (size_t k = 0; k < base.size(); k++) base[k] = static_cast<char>('a' + k % 26);
    // Both phrases are 70 characters long and differ only after the 63 that are kept. The cut
    // comes before the lookup, so the second call finds the node of the first.
    std::string one = base + "1234567", two = base + "abcdefg";
    testing::internal::CaptureStderr();
    for (const std::string& s : {one, two}) {
        std::vector<char> buf(s.begin(), s.end());
        buf.push_back('\0');
        ASSERT_EQ(0, tally_snode(buf.data(), 1, &tables.search_table));
    }
    EXPECT_EQ("[new_snode] Warning: String exceeds storage size (70)\n"
              "[new_snode] Warning: String exceeds storage size (70)\n",
              testing::internal::GetCapturedStderr());
    ASSERT_EQ(1u, count_nodes(tables.search_table.bucket));
    snode* s = tables.search_table.bucket[node_hash(base.c_str())];
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(base, s->string);
    EXPECT_EQ(2u, s->hits);
}

TEST(Tally, StoreDnodeKeepsFirstAddress)
{
    start();
    uint32_t first = 0x0100007f, second = 0x0200007f;
    char a[] = "127.0.0.1", b[] = "127.0.0.1", c[] = "10.0.0.1";
    EXPECT_EQ(0, store_dnode(a, &first, &tables.dns_queue_table));
    // The same text again is no error, but the stored address stays that of the first call.
    EXPECT_EQ(0, store_dnode(b, &second, &tables.dns_queue_table));
    EXPECT_EQ(0, store_dnode(c, nullptr, &tables.dns_queue_table));
    ASSERT_EQ(2u, count_nodes(tables.dns_queue_table.bucket));
    dnode* d = tables.dns_queue_table.bucket[node_hash("127.0.0.1")];
    while (d && strcmp(d->string, "127.0.0.1") != 0) d = d->next;
    ASSERT_NE(nullptr, d);
    EXPECT_EQ(first, d->addr);
    // Storing an entry does not link it to another through queue_next.
    EXPECT_EQ(nullptr, d->queue_next);
    dnode* e = tables.dns_queue_table.bucket[node_hash("10.0.0.1")];
    while (e && strcmp(e->string, "10.0.0.1") != 0) e = e->next;
    ASSERT_NE(nullptr, e);
    // A null address pointer is allowed and stores 0.
    EXPECT_EQ(0u, e->addr);
}

TEST(Tables, ClearingDayHostsLeavesMonthAndUrlsAndTablesRefill)
{
    start();
    add_url("/p.html");
    uint32_t day_sites = 0, month_sites = 0;
    host_hit(&tables.day_host_table, "h", "/p.html", 100, kind_plain, &day_sites);
    host_hit(&tables.month_host_table, "h", "/p.html", 100, kind_plain, &month_sites);
    clear_hnodes(&tables.day_host_table);
    EXPECT_EQ(0u, count_nodes(tables.day_host_table.bucket));
    ASSERT_NE(nullptr, find_host(&tables.month_host_table, "h"));
    // Both tables tallied the page, but the entry came from the month table alone and outlives the
    // clearing of the day table.
    EXPECT_EQ(1u, find_url("/p.html")->entries);
    EXPECT_EQ(find_url("/p.html")->string, find_host(&tables.month_host_table, "h")->last_url);

    // The cleared table finds nothing of its old contents.
    host_hit(&tables.day_host_table, "h", "/p.html", 200, kind_plain, &day_sites);
    // The counter belongs to the caller and is not lowered by the clearing, so the same host
    // counts as new again. Its single hit shows that nothing of the old node came back.
    EXPECT_EQ(2u, day_sites);
    EXPECT_EQ(1u, find_host(&tables.day_host_table, "h")->hits);
    EXPECT_EQ(1u, month_sites);

    clear_unodes(&tables.url_table);
    EXPECT_EQ(0u, count_nodes(tables.url_table.bucket));
    // The lookup has to forget the cleared nodes too, or it would hand out a string that is no
    // longer in the table.
    EXPECT_EQ(empty_url, lookup_url_string("/p.html"));
    add_url("/p.html");
    EXPECT_EQ(1u, find_url("/p.html")->hits);
}

TEST(Tables, WalkOrderIsBucketsAscendingEachChainNewestFirst)
{
    start();
    // Texts that share one bucket, found by brute force.
    std::vector<std::string> same;
    int target = node_hash("agent-0");
    // With 2048 buckets about one text in 2048 fits, so five turn up long before the cap, which
    // merely keeps the loop from running forever.
    for (int k = 0; same.size() < 5 && k < 1000000; k++) {
        std::string t = "agent-" + std::to_string(k);
        if (node_hash(t.c_str()) == target) same.push_back(t);
    }
    ASSERT_EQ(5u, same.size());
    std::vector<std::string> all = same;
    // The chain check below allows just the five texts in the target bucket, so any text added
    // here must hash elsewhere. The last one has bytes above 0x7f, which are negative when read as
    // signed.
    for (const char* t : {"Mozilla/5.0", "curl/8.0", "Wget", "\xe9t\xe9"}) all.push_back(t);
    for (const std::string& t : all) {
        std::vector<char> buf(t.begin(), t.end());
        buf.push_back('\0');
        ASSERT_EQ(0, tally_anode(buf.data(), kind_plain, 1, &scratch, &tables.agent_table));
    }
    std::vector<std::string> chain;
    for (anode* n = tables.agent_table.bucket[target]; n; n = n->next) chain.push_back(n->string);
    std::vector<std::string> newest_first(same.rbegin(), same.rend());
    EXPECT_EQ(newest_first, chain);

    int last_bucket = -1;
    size_t seen = 0;
    for (int b = 0; b < bucket_count; b++)
        for (anode* n = tables.agent_table.bucket[b]; n; n = n->next) {
            EXPECT_EQ(b, node_hash(n->string)) << n->string;
            EXPECT_LE(last_bucket, b);
            last_bucket = b;
            seen++;
        }
    EXPECT_EQ(all.size(), seen);
}

TEST(Tables, MillionDistinctUrlsAreEachFoundAgain)
{
    start();
    const uint32_t n = 1000000;
    uint32_t urls = 0;
    char buf[64];
    // The second round must find each node of the first: one missed lookup would raise urls above
    // a million or leave a node with a single hit. Walking chains of nearly 500 nodes for each
    // call would make this very slow.
    for (int round = 0; round < 2; round++)
        for (uint32_t k = 0; k < n; k++) {
            snprintf(buf, sizeof buf, "/shop/item%u/view", k);
            ASSERT_EQ(0, tally_unode(buf, kind_plain, 1, 10, &urls, 0, 0, &tables.url_table));
        }
    // Group nodes of some of the same texts stay apart.
    for (uint32_t k = 0; k < n; k += 100) {
        snprintf(buf, sizeof buf, "/shop/item%u/view", k);
        ASSERT_EQ(0, tally_unode(buf, kind_group, 1, 0, &urls, 0, 0, &tables.url_table));
    }
    EXPECT_EQ(n, urls);
    // Deviations are counted and checked once at the end, instead of one expectation for each of
    // the 1,010,000 nodes.
    size_t nodes = 0, groups = 0, bad = 0;
    for (int b = 0; b < bucket_count; b++)
        for (unode* u = tables.url_table.bucket[b]; u; u = u->next) {
            nodes++;
            if (u->kind == kind_group) {
                groups++;
                if (u->hits != 1) bad++;
            } else if (u->hits != 2 || u->bytes != 20) {
                bad++;
            }
        }
    EXPECT_EQ(n + n / 100, nodes);
    EXPECT_EQ(n / 100, groups);
    EXPECT_EQ(0u, bad);
    // A sample is enough here; the step of 997 does not line up with the group nodes, which sit at
    // multiples of 100.
    for (uint32_t k = 0; k < n; k += 997) {
        snprintf(buf, sizeof buf, "/shop/item%u/view", k);
        EXPECT_STREQ(buf, lookup_url_string(buf));
    }
    // The first number past the stored range must not be taken for one of its neighbours.
    EXPECT_EQ(empty_url, lookup_url_string("/shop/item1000000/view"));
}
