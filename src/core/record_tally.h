// The tallies of one counted record: its URL, user, referrer, hosts (day
// and month) and agent, its month, day and hour totals, its search string
// and its groups.
#pragma once

struct parsed_record;
struct record_date;

// Counts the record at the date `d` (its own, or the previous record's after
// hour folding).
void tally_record(parsed_record* r, const record_date& d);

// Fetches ahead what the record's lookups will read: the index slots of its
// texts (far ahead), then the nodes they name (closer to its turn).
void prefetch_record_slots(const parsed_record* r);
void prefetch_record_nodes(const parsed_record* r);
