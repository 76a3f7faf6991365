// The seven sections of the state file, one per node table, in file order:
// the table both the writer and the reader of the state file follow.
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "state/run_state.h"

// A search string name line is kept longer than a search string may be:
// the tally function cuts it, with its warning.
enum { search_name_limit = 255 };

static const void* url_chain(int bucket) { return tables.url_table.bucket[bucket]; }
static const void* month_host_chain(int bucket) { return tables.month_host_table.bucket[bucket]; }
static const void* day_host_chain(int bucket) { return tables.day_host_table.bucket[bucket]; }
static const void* referrer_chain(int bucket) { return tables.referrer_table.bucket[bucket]; }
static const void* agent_chain(int bucket) { return tables.agent_table.bucket[bucket]; }
static const void* search_chain(int bucket) { return tables.search_table.bucket[bucket]; }
static const void* user_chain(int bucket) { return tables.user_table.bucket[bucket]; }

// A URL node's files are never counted: the file holds 0 for them.
static const void* take_url(const void* node, state_record* r)
{
    const unode* n = static_cast<const unode*>(node);
    *r = {n->string, n->kind, n->hits, 0, n->entries, n->exits, n->bytes, nullptr};
    return n->next;
}

// The last URL is told by identity with empty_url, not by its text.
static const void* take_host(const void* node, state_record* r)
{
    const hnode* n = static_cast<const hnode*>(node);
    *r = {n->string, n->kind, n->hits, n->files, n->visits, n->last_time, n->bytes,
          n->last_url == empty_url ? "-" : n->last_url};
    return n->next;
}

static const void* take_referrer(const void* node, state_record* r)
{
    const rnode* n = static_cast<const rnode*>(node);
    *r = {n->string, n->kind, n->hits, 0, 0, 0, 0, nullptr};
    return n->next;
}

static const void* take_agent(const void* node, state_record* r)
{
    const anode* n = static_cast<const anode*>(node);
    *r = {n->string, n->kind, n->hits, 0, 0, 0, 0, nullptr};
    return n->next;
}

static const void* take_search(const void* node, state_record* r)
{
    const snode* n = static_cast<const snode*>(node);
    *r = {n->string, kind_plain, n->hits, 0, 0, 0, 0, nullptr};
    return n->next;
}

static const void* take_user(const void* node, state_record* r)
{
    const inode* n = static_cast<const inode*>(node);
    *r = {n->string, n->kind, n->hits, n->files, n->visits, n->last_time, n->bytes, nullptr};
    return n->next;
}

// Put back through the tally functions. Hosts and users go in by their
// restore form (a visits argument of the saved visits + 1), which keeps the
// saved kind and visit; the others take the current Hide lists. The
// counters the tallies count new nodes into are never read: the month's
// distinct totals come from the head.
static int put_url(char* name, const state_record& r, uint32_t* counter)
{
    return tally_unode(name, r.kind, uint32_t(r.hits), r.bytes, counter, uint32_t(r.a),
                       uint32_t(r.b), &tables.url_table);
}

static int put_host(char* name, const state_record& r, uint32_t* counter, host_table* table)
{
    return tally_hnode(name, r.kind, uint32_t(r.hits), uint32_t(r.files), r.bytes, counter,
                       uint32_t(r.a) + 1, uint32_t(r.b), r.last_url, table);
}

static int put_month_host(char* name, const state_record& r, uint32_t* counter)
{
    return put_host(name, r, counter, &tables.month_host_table);
}

static int put_day_host(char* name, const state_record& r, uint32_t* counter)
{
    return put_host(name, r, counter, &tables.day_host_table);
}

static int put_referrer(char* name, const state_record& r, uint32_t* counter)
{
    return tally_rnode(name, r.kind, uint32_t(r.hits), counter, &tables.referrer_table);
}

static int put_agent(char* name, const state_record& r, uint32_t* counter)
{
    return tally_anode(name, r.kind, uint32_t(r.hits), counter, &tables.agent_table);
}

static int put_search(char* name, const state_record& r, uint32_t*)
{
    return tally_snode(name, uint32_t(r.hits), &tables.search_table);
}

static int put_user(char* name, const state_record& r, uint32_t* counter)
{
    return tally_inode(name, r.kind, uint32_t(r.hits), uint32_t(r.files), r.bytes, counter,
                       uint32_t(r.a) + 1, uint32_t(r.b), &tables.user_table);
}

// The URLs come first, so that the hosts' last URLs are found in the
// rebuilt URL table. The referrer and agent sections are empty in a month
// without referrers or agents (a month whose referrers are all grouped).
const state_section state_sections[state_section_count] = {
    {"# -urls- \n", 9, "# End Of Table - urls\n", restore_urls, url_limit, numbers_full,
     false, nullptr, msg_error_adding_url_node_skipping, url_chain, take_url, put_url},
    {"# -sites- (monthly)\n", 10, "# End Of Table - sites (monthly)\n", restore_month_hosts,
     host_limit, numbers_full, true, nullptr, msg_error_adding_host_node_monthly_skipping,
     month_host_chain, take_host, put_month_host},
    {"# -sites- (daily)\n", 10, "# End Of Table - sites (daily)\n", restore_day_hosts,
     host_limit, numbers_full, true, nullptr, msg_error_adding_host_node_daily_skipping,
     day_host_chain, take_host, put_day_host},
    {"# -referrers- \n", 14, "# End Of Table - referrers\n", restore_referrers, referrer_limit,
     numbers_kind_hits, false, &core.month_referrers, msg_error_adding_referrer_node_skipping,
     referrer_chain, take_referrer, put_referrer},
    {"# -agents- \n", 11, "# End Of Table - agents\n", restore_agents, agent_limit,
     numbers_kind_hits, false, &core.month_agents, msg_error_adding_user_agent_node_skipping,
     agent_chain, take_agent, put_agent},
    {"# -search strings- \n", 16, "# End Of Table - search strings\n", restore_search_strings,
     search_name_limit, numbers_hits, false, nullptr, msg_error_adding_search_string_node,
     search_chain, take_search, put_search},
    {"# -usernames- \n", 10, "# End Of Table - usernames\n", restore_users, user_limit,
     numbers_full, false, nullptr, msg_error_adding_username_node_skipping, user_chain,
     take_user, put_user},
};
