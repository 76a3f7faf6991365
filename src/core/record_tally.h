// The tallies of one counted record: its URL, user, referrer, hosts (day
// and month) and agent, its month, day and hour totals, its search string
// and its groups.
//
// They fall into two parts that share no table or counter: the main part
// (totals, URL, hosts, URL and site groups) and the lane part (user,
// referrer, agent, search string, referrer, agent and user groups). The
// pipeline may run the lane part of a block on a thread of its own after the
// main part; the lane part then prints nothing but out-of-memory errors,
// except for a record marked lane_in_order, whose lane part the main thread
// runs in its turn.
#pragma once

struct parsed_record;
struct record_date;

// Counts the record at the date `d` (its own, or the previous record's after
// hour folding), both parts in the order of the tallies.
void tally_record(parsed_record* r, const record_date& d);
void tally_main_part(parsed_record* r, const record_date& d);
void tally_lane_part(parsed_record* r);

// Whether the lane part may run on a thread of its own: not when a group
// name of an agent or user group is longer than the table takes (its first
// use cuts it, with a warning, in its list).
bool lane_part_apart();

// Fetches ahead what the record's lookups will read: the index slots of its
// texts (far ahead), then the nodes they name (closer to its turn); for the
// main part's tables, or for the lane part's.
void prefetch_record_slots(const parsed_record* r);
void prefetch_record_nodes(const parsed_record* r);
void prefetch_lane_slots(const parsed_record* r);
void prefetch_lane_nodes(const parsed_record* r);
