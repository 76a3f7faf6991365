// Stores the input as the cached value of one address in a real cache
// database, then reads it back the three ways the program does: db_get, the
// main pass's per-record lookup and the pre-pass's queueing decision.
//
// Input: the stored value as another writer may have left it (a time
// stamp, a reserved word, a name that may lack its NUL, any padding).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <db_185.h>
#include <fcntl.h>

#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "core/log_input.h"
#include "dns/dns_prepass.h"
#include "fuzz_support.h"

static const char address[] = "10.0.0.1";

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    enter_scratch_directory();
    return 0;
}

// A new database for each input: one kept open would keep the library's
// buffers from input to input.
static DB* open_cache()
{
    DB* db = dbopen("fuzz-cache.db", O_RDWR | O_CREAT | O_TRUNC, 0664, DB_HASH, nullptr);
    if (!db) abort();
    return db;
}

// The name the reader hands out lies inside the value and ends at its NUL;
// the record read from the database is the same.
static void check_entry(const uint8_t* value, size_t size)
{
    bool has_name = size > dns_record_header &&
                    memchr(value + dns_record_header, 0, size - dns_record_header) != nullptr;
    dns_cache_entry entry;
    int rc = decode_dns_record(value, size, &entry);
    if (rc != (has_name ? db_found : db_malformed)) abort();
    if (rc == db_found) {
        if (entry.name != reinterpret_cast<const char*>(value) + dns_record_header) abort();
        if (dns_record_header + entry.name_length >= size) abort();
    }
    dns_cache_entry stored;
    if (db_get(address, &stored) != rc) abort();
    if (rc == db_found &&
        (stored.time_stamp != entry.time_stamp || stored.name_length != entry.name_length ||
         memcmp(stored.name, entry.name, entry.name_length + 1) != 0))
        abort();
}

// The host is the address, or the cached name cut to the host field, fit
// for the reports.
static void check_lookup()
{
    log_record record;
    memset(&record, 0, sizeof record);
    strcpy(record.host, address);
    resolve_from_cache(record.host);
    size_t n = strnlen(record.host, sizeof record.host);
    if (n >= sizeof record.host) abort();
    if (strcmp(record.host, address) != 0 && !usable_host_name(record.host, n)) abort();
}

static void queue_from_log()
{
    static char line[] = "10.0.0.1 - - [10/Oct/2001:13:55:36 -0700] \"GET / HTTP/1.0\" 200 1\n";
    FILE* log = fmemopen(line, strlen(line), "r");
    if (!log) abort();
    log_input.log_stream = log;
    log_input.log_gz_stream = nullptr;
    queue_log_addresses();
    log_input.log_stream = nullptr;
    fclose(log);
    clear_dnodes(&tables.dns_queue_table);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    reset_fuzz_state();
    DB* db = open_cache();
    // A copy of exactly the input's size, so that reading past the value is
    // caught (the database's own buffer goes on past it).
    uint8_t* value = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) memcpy(value, data, size);
    DBT key, stored;
    key.data = const_cast<char*>(address);
    key.size = strlen(address);
    stored.data = value;
    stored.size = size;
    if (db->put(db, &key, &stored, 0) != 0) {
        db->close(db);
        free(value);
        return 0;
    }
    dns_state.dns_cache_db = db;
    dns_state.dns_pass_time = 1000000000u;

    check_entry(value, size);
    check_lookup();
    queue_from_log();

    dns_state.dns_cache_db = nullptr;
    db->close(db);
    free(value);
    return 0;
}
