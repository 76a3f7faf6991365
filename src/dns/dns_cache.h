// The DNS cache database: per-record replacement of an address by its name.
#pragma once

struct log_record;

struct DnsState {
    void* dns_cache_db;  // the cache database open for the main pass, or null
};

extern DnsState dns_state;

// Replaces record->host by its cached name when the cache holds one.
void resolve_from_cache(log_record* rec);
