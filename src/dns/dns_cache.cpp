#include "dns/dns_cache.h"

DnsState dns_state;

// The cache database is not built yet, so it is never open and this is never
// reached from the record loop.
void resolve_from_cache(log_record*) {}
