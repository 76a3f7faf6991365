#include "core/record_tally.h"

#include <cstdio>

#include "catalogue/catalogue.h"
#include "core/cleanup.h"
#include "core/lists.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"

static void tally_failed(console_message_id message, const char* text)
{
    if (settings.verbosity >= 1) fprintf(stderr, "%s %s\n", msg(message), text);
}

// The record's hits, files, pages and bytes in the month, day and hour counters.
static void count_totals(const record_date& d, int status, double bytes, int page)
{
    core.month_hits++;
    core.hour_hit_count++;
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
    if (page) {
        core.month_pages++;
        core.day_pages[d.day - 1]++;
        core.hour_pages[d.hour]++;
    }
}

// The key of a record text for its tally, when the parse stage worked it out.
static inline const text_key* known(const record_text& t) { return t.key.len ? &t.key : nullptr; }

static void tally_groups(parsed_record* r, int status, double bytes, uint32_t t)
{
    uint32_t group_file = status == 200 ? 1 : 0;
    char* name;
    if ((name = match_glist(settings.group_url, r->url.text)))
        if (tally_unode(name, kind_group, 1, bytes, &core.group_scratch, 0, 0, &tables.url_table))
            tally_failed(msg_error_adding_url_node_skipping, name);
    name = match_glist(settings.group_site, r->host.text);
    if (!name && settings.group_domains) name = const_cast<char*>(domain_suffix(r->host.text));
    if (name)
        if (tally_hnode(name, kind_group, 1, group_file, bytes, &core.group_scratch, 0, t, "",
                        &tables.month_host_table))
            tally_failed(msg_error_adding_host_node_monthly_skipping, name);
    if ((name = match_glist(settings.group_referrer, r->referrer.text)))
        if (tally_rnode(name, kind_group, 1, &core.group_scratch, &tables.referrer_table))
            tally_failed(msg_error_adding_referrer_node_skipping, name);
    if ((name = match_glist(settings.group_agent, r->agent.text)))
        if (tally_anode(name, kind_group, 1, &core.group_scratch, &tables.agent_table))
            tally_failed(msg_error_adding_user_agent_node_skipping, name);
    if ((name = match_glist(settings.group_user, r->user.text)))
        if (tally_inode(name, kind_group, 1, group_file, bytes, &core.group_scratch, 0, t,
                        &tables.user_table))
            tally_failed(msg_error_adding_username_node_skipping, name);
}

void tally_record(parsed_record* r, const record_date& d)
{
    int status = r->status;
    double bytes = r->bytes;
    uint32_t file = (status == 200 || status == 206) ? 1 : 0;
    uint32_t t = core.record_time;
    count_totals(d, status, bytes, r->page);

    // The visits of the host and user tallies follow this record's URL.
    visit_request request = {r->url.text, r->url.key, r->page, true, false, nullptr};
    tables.visit = &request;

    if (status == 200 || status == 304 || status == 206) {
        if (tally_unode(r->url.text, kind_plain, 1, bytes, &core.month_urls, 0, 0,
                        &tables.url_table, known(r->url)))
            tally_failed(msg_error_adding_url_node_skipping, r->url.text);
        if (tally_inode(r->user.text, kind_plain, 1, file, bytes, &core.month_users, 0, t,
                        &tables.user_table, known(r->user)))
            tally_failed(msg_error_adding_username_node_skipping, r->user.text);
    }
    if (settings.top_referrers && r->referrer.text[0])
        if (tally_rnode(r->referrer.text, kind_plain, 1, &core.month_referrers,
                        &tables.referrer_table, known(r->referrer)))
            tally_failed(msg_error_adding_referrer_node_skipping, r->referrer.text);
    if (tally_hnode(r->host.text, kind_plain, 1, file, bytes, &core.today_new_sites, 0, t, "",
                    &tables.day_host_table, known(r->host)))
        tally_failed(msg_error_adding_host_node_daily_skipping, r->host.text);
    if (tally_hnode(r->host.text, kind_plain, 1, file, bytes, &core.month_sites, 0, t, "",
                    &tables.month_host_table, known(r->host)))
        tally_failed(msg_error_adding_host_node_monthly_skipping, r->host.text);
    if (settings.top_agents && r->agent.text[0])
        if (tally_anode(r->agent.text, kind_plain, 1, &core.month_agents, &tables.agent_table,
                        known(r->agent)))
            tally_failed(msg_error_adding_user_agent_node_skipping, r->agent.text);

    if (r->search) tally_search_string(r->search, r->search_start);
    tally_groups(r, status, bytes, t);
    tables.visit = nullptr;
}

void prefetch_record_slots(const parsed_record* r)
{
    if (r->outcome != outcome_dated) return;
    // The texts were written by the thread that parsed them.
    __builtin_prefetch(r->host.text);
    __builtin_prefetch(r->url.text);
    __builtin_prefetch(r->referrer.text);
    if (r->url.key.len) prefetch_slot(&tables.url_table.index, r->url.key.hash);
    if (r->referrer.key.len) prefetch_slot(&tables.referrer_table.index, r->referrer.key.hash);
    if (r->agent.key.len) prefetch_slot(&tables.agent_table.index, r->agent.key.hash);
    if (r->user.key.len) prefetch_slot(&tables.user_table.index, r->user.key.hash);
    if (r->host.key.len) {
        prefetch_slot(&tables.day_host_table.index, r->host.key.hash);
        prefetch_slot(&tables.month_host_table.index, r->host.key.hash);
    }
}

void prefetch_record_nodes(const parsed_record* r)
{
    if (r->outcome != outcome_dated) return;
    if (r->url.key.len) prefetch_node(&tables.url_table.index, r->url.key);
    if (r->referrer.key.len) prefetch_node(&tables.referrer_table.index, r->referrer.key);
    if (r->agent.key.len) prefetch_node(&tables.agent_table.index, r->agent.key);
    if (r->user.key.len) prefetch_node(&tables.user_table.index, r->user.key);
    if (r->host.key.len) {
        prefetch_node(&tables.day_host_table.index, r->host.key);
        prefetch_node(&tables.month_host_table.index, r->host.key);
    }
}
