// The DNS pre-pass: one pass over the whole log before the statistics pass
// that resolves every IPv4 client address the cache lacks or holds from a
// lookup three days old or older, and stores the names in the cache.
#pragma once
#include <cstdint>
#include <cstdio>

struct dnode;

// Runs the pass over the open log (log_input: the compressed stream, else
// the plain stream, else standard input). Reads the log to its end and
// leaves the cache closed; clears settings.dns_cache when the cache cannot
// be used. 0 in every case.
int dns_lookup_pass();

// Whether a cached record stamped `time_stamp` is old enough (three days or
// more, in unsigned 32-bit arithmetic) to be looked up again.
int needs_lookup(uint32_t pass_time, uint32_t time_stamp);

// Reads the open log from its start to its end and queues into tables.dns_queue_table each
// IPv4 host that the open cache lacks, holds malformed, or holds stale.
void queue_log_addresses();

// Links the queued nodes through queue_next: buckets 2047 down to 0, within
// a bucket from the first queued. Returns the first node; `count` gets the
// number of nodes.
dnode* build_work_list(uint32_t* count);

// Resolves each node of the list by a reverse lookup and stores the names.
void resolve_list(dnode* list);

// The pass's summary: "DNS: " below verbosity 2, the address count, the
// seconds (`ticks` hundredths) and the rate when it is at least 1 and at
// most the count.
void print_dns_summary(FILE* out, uint32_t count, uint32_t ticks);
