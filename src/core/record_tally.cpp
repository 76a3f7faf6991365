/*
 * Adds one parsed record to the counters in core and to the node tables. The tally helpers count
 * the record's own texts, and the group helpers count the name that a text matches in a configured
 * list, as group nodes beside the plain ones. tally_record runs them all, while tally_main_part
 * and tally_lane_part divide the same work in two. Each of the three sets a visit request before
 * the table work and clears it at the end. The prefetch functions add nothing to any count and
 * only prepare the lookups.
 */
#include "core/record_tally.h"

#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/cleanup.h"
#include "core/lists.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"

// Verbosity 0 silences these messages. The helpers return nothing, so a failed tally never stops
// the record's remaining tallies.
static void tally_failed(console_message_id message, const char* text)
{
    if (settings.verbosity >= 1) fprintf(stderr, "%s %s\n", msg(message), text);
}

// The record's hits, files, pages and bytes in the month, day and hour counters.
static void count_totals(const record_date& d, int status, double bytes, int page)
{
    core.month_hits++;
    core.hour_hit_count++;
    // Days count from 1 and hours from 0: a hit on day 31 in hour 23 goes to day_hits[30] and
    // hour_hits[23].
    core.day_hits[d.day - 1]++;
    core.hour_hits[d.hour]++;
    core.month_bytes += bytes;
    core.day_bytes[d.day - 1] += bytes;
    core.hour_bytes[d.hour] += bytes;
    if (status == 200) {
        core.month_files++;
        core.day_files[d.day - 1]++;
        core.hour_files[d.hour]++;
    }
    // The page flag is tested apart from the status, so a record with the flag set and status 404
    // adds a page but no file.
    if (page) {
        core.month_pages++;
        core.day_pages[d.day - 1]++;
        core.hour_pages[d.hour]++;
    }
}

// The key of a record text for its tally, when the parse stage worked it out.
static inline const text_key* known(const record_text& t) { return t.key.len ? &t.key : nullptr; }

static inline double bytes_of(const parsed_record* r) { return r->bytes; }
// Status 206 gives 1 here but 0 in group_file_of and in count_totals, so the files of the hosts
// can add up to more than the month's files.
static inline uint32_t file_of(const parsed_record* r) { return r->status == 200 || r->status == 206; }
// Groups count files for status 200 only.
static inline uint32_t group_file_of(const parsed_record* r) { return r->status == 200; }
// Lets a record into the URL and user tallies. A 404 record fails here but still counts in the
// totals, the hosts and the groups, which do not ask.
static inline bool counts_url(const parsed_record* r)
{
    return r->status == 200 || r->status == 304 || r->status == 206;
}

// The counter of the lane part's group tallies: like group_scratch, read by
// nothing, but of the lane's own.
static uint32_t lane_group_scratch;

// The && runs the tally only for a counted status. A nonzero result means the node could not be
// added, and only this table then misses the record.
static void tally_url(parsed_record* r)
{
    if (counts_url(r) && tally_unode(r->url.text, kind_plain, 1, bytes_of(r), &core.month_urls, 0,
                                     0, &tables.url_table, known(r->url)))
        tally_failed(msg_error_adding_url_node_skipping, r->url.text);
}

static void tally_user(parsed_record* r)
{
    if (counts_url(r) && tally_inode(r->user.text, kind_plain, 1, file_of(r), bytes_of(r),
                                     &core.month_users, 0, r->tally_time, &tables.user_table,
                                     known(r->user)))
        tally_failed(msg_error_adding_username_node_skipping, r->user.text);
}

// TopReferrers 0 turns this tally off altogether, while group_referrer does not look at that
// setting and goes on counting.
static void tally_referrer(parsed_record* r)
{
    if (settings.top_referrers && r->referrer.text[0])
        if (tally_rnode(r->referrer.text, kind_plain, 1, &core.month_referrers,
                        &tables.referrer_table, known(r->referrer)))
            tally_failed(msg_error_adding_referrer_node_skipping, r->referrer.text);
}

static void tally_hosts(parsed_record* r)
{
    int failed = tally_record_host(r->host.text, file_of(r), bytes_of(r), &core.today_new_sites,
                                   &core.month_sites, r->tally_time, known(r->host));
    // The result is a bit mask, as the day and month tables can fail separately: 3 prints both
    // messages.
    if (failed & 1) tally_failed(msg_error_adding_host_node_daily_skipping, r->host.text);
    if (failed & 2) tally_failed(msg_error_adding_host_node_monthly_skipping, r->host.text);
}

static void tally_agent(parsed_record* r)
{
    if (settings.top_agents && r->agent.text[0])
        if (tally_anode(r->agent.text, kind_plain, 1, &core.month_agents, &tables.agent_table,
                        known(r->agent)))
            tally_failed(msg_error_adding_user_agent_node_skipping, r->agent.text);
}

static void tally_search(parsed_record* r)
{
    if (r->search) tally_search_string(r->search, r->search_start);
}

// Counts whatever the status, unlike tally_url. No key is passed, because the record's key belongs
// to its URL and not to the group name.
static void group_url(parsed_record* r)
{
    if (char* name = match_glist(settings.group_url, r->url.text))
        if (tally_unode(name, kind_group, 1, bytes_of(r), &core.group_scratch, 0, 0, &tables.url_table))
            tally_failed(msg_error_adding_url_node_skipping, name);
}

static void group_site(parsed_record* r)
{
    char* name = match_glist(settings.group_site, r->host.text);
    // A GroupSite match wins, and the domain suffix is tried only without one, so a host adds to
    // one group at most.
    if (!name && settings.group_domains) name = const_cast<char*>(domain_suffix(r->host.text));
    if (name && tally_hnode(name, kind_group, 1, group_file_of(r), bytes_of(r), &core.group_scratch,
                            0, r->tally_time, "", &tables.month_host_table))
        tally_failed(msg_error_adding_host_node_monthly_skipping, name);
}

// The caller picks the scratch counter because group_url and group_site write core.group_scratch.
// The lane part may run on another thread and must not write the same counter.
static void group_referrer(parsed_record* r, uint32_t* scratch)
{
    if (char* name = match_glist(settings.group_referrer, r->referrer.text))
        if (tally_rnode(name, kind_group, 1, scratch, &tables.referrer_table))
            tally_failed(msg_error_adding_referrer_node_skipping, name);
}

static void group_agent(parsed_record* r, uint32_t* scratch)
{
    if (char* name = match_glist(settings.group_agent, r->agent.text))
        if (tally_anode(name, kind_group, 1, scratch, &tables.agent_table))
            tally_failed(msg_error_adding_user_agent_node_skipping, name);
}

static void group_user(parsed_record* r, uint32_t* scratch)
{
    if (char* name = match_glist(settings.group_user, r->user.text))
        if (tally_inode(name, kind_group, 1, group_file_of(r), bytes_of(r), scratch, 0,
                        r->tally_time, &tables.user_table))
            tally_failed(msg_error_adding_username_node_skipping, name);
}

// The visits of the host and user tallies follow the record's URL; the lane
// part, whose user tally needs only the page flag, keeps no URL node.
static visit_request request_of(const parsed_record* r, bool keep_entry)
{
    return visit_request{r->url.text, r->url.key, r->page, keep_entry, false, nullptr};
}

void tally_record(parsed_record* r, const record_date& d)
{
    count_totals(d, r->status, bytes_of(r), r->page);
    visit_request request = request_of(r, true);
    // The request is a local variable: it must be set before the host and user tallies that rely
    // on it, and cleared before returning so that no pointer to it stays behind.
    set_visit_request(&request);
    tally_url(r);
    tally_user(r);
    tally_referrer(r);
    tally_hosts(r);
    tally_agent(r);
    tally_search(r);
    group_url(r);
    group_site(r);
    group_referrer(r, &core.group_scratch);
    group_agent(r, &core.group_scratch);
    group_user(r, &core.group_scratch);
    set_visit_request(nullptr);
}

// Stays within core, the URL table and the host tables. A call added here that reaches the
// referrer, agent or user table would break the split between the threads.
void tally_main_part(parsed_record* r, const record_date& d)
{
    count_totals(d, r->status, bytes_of(r), r->page);
    visit_request request = request_of(r, true);
    set_visit_request(&request);
    tally_url(r);
    tally_hosts(r);
    group_url(r);
    group_site(r);
    set_visit_request(nullptr);
}

// A record needs this and tally_main_part once each, or tally_record alone; mixing them would
// count it twice.
void tally_lane_part(parsed_record* r)
{
    visit_request request = request_of(r, false);
    set_visit_request(&request);
    tally_user(r);
    tally_referrer(r);
    tally_agent(r);
    tally_search(r);
    group_referrer(r, &lane_group_scratch);
    group_agent(r, &lane_group_scratch);
    group_user(r, &lane_group_scratch);
    set_visit_request(nullptr);
}

static bool names_fit(const glist* list, size_t limit)
{
    // A name of exactly limit characters still fits, and an empty list passes.
    for (; list; list = list->next)
        if (strlen(list->name) > limit) return false;
    return true;
}

bool lane_part_apart()
{
    return names_fit(settings.group_agent, agent_limit) && names_fit(settings.group_user, user_limit);
}

void prefetch_record_slots(const parsed_record* r)
{
    if (r->outcome != outcome_dated) return;
    // The texts were written by the thread that parsed them.
    __builtin_prefetch(r->host.text);
    __builtin_prefetch(r->url.text);
    // A zero length means there is no ready key and so no hash to find a slot by. Skipping the
    // prefetch costs only time.
    if (r->url.key.len) prefetch_slot(&tables.url_table.index, r->url.key.hash);
    if (r->host.key.len) {
        // One host key serves both tables, since both are looked up by the same text.
        prefetch_slot(&tables.day_host_table.index, r->host.key.hash);
        prefetch_slot(&tables.month_host_table.index, r->host.key.hash);
    }
}

void prefetch_record_nodes(const parsed_record* r)
{
    if (r->outcome != outcome_dated) return;
    // Finding the node takes the whole key, where the slot needed only its hash.
    if (r->url.key.len) prefetch_node(&tables.url_table.index, r->url.key);
    if (r->host.key.len) {
        prefetch_node(&tables.day_host_table.index, r->host.key);
        prefetch_node(&tables.month_host_table.index, r->host.key);
    }
}

void prefetch_lane_slots(const parsed_record* r)
{
    if (r->outcome != outcome_dated) return;
    // Only the referrer's text is fetched ahead; the agent and user get their index slots alone.
    __builtin_prefetch(r->referrer.text);
    if (r->referrer.key.len) prefetch_slot(&tables.referrer_table.index, r->referrer.key.hash);
    if (r->agent.key.len) prefetch_slot(&tables.agent_table.index, r->agent.key.hash);
    if (r->user.key.len) prefetch_slot(&tables.user_table.index, r->user.key.hash);
}

void prefetch_lane_nodes(const parsed_record* r)
{
    if (r->outcome != outcome_dated) return;
    if (r->referrer.key.len) prefetch_node(&tables.referrer_table.index, r->referrer.key);
    if (r->agent.key.len) prefetch_node(&tables.agent_table.index, r->agent.key);
    if (r->user.key.len) prefetch_node(&tables.user_table.index, r->user.key);
}
