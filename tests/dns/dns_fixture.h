// A test with a DNS cache file in a fresh temporary directory, named by the
// DNSCache setting, and the process-wide state (the DNS state included)
// reset; the cache is closed and the work queue emptied at the end.
#pragma once
#include <string>

#include "core/node_tables.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "test_support.h"

struct DnsFixture : ::testing::Test {
    TempDir dir;
    std::string cache;

    void SetUp() override
    {
        reset_process_state();
        dns_state = DnsState{};
        cache = dir.file("dns.db");
        set_text_setting(&settings.dns_cache, cache.c_str());
    }
    void TearDown() override
    {
        if (dns_state.dns_cache_db) close_dns_cache();
        set_text_setting(&settings.dns_cache, nullptr);
        clear_dnodes(&tables.dns_queue_table);
    }
};
