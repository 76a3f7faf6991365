/*
 * Keeps host names for addresses in a Berkeley DB 1.85 hash file. The functions share one handle
 * in dns_state: open_cache_file sets it, lookups and stores check it for null, and close_dns_cache
 * clears it. A store packs the name and its stamp with encode_dns_record; a lookup unpacks them
 * with decode_dns_record, which leaves the name inside the database's own buffer.
 * resolve_from_cache therefore copies the name out at once, before another database call can
 * overwrite it.
 */
#include "dns/dns_cache.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <db_185.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "catalogue/catalogue.h"
#include "core/parsers.h"
#include "core/settings.h"

// Static storage starts at zero, so the handle is null and lookups change nothing until an open
// succeeds.
DnsState dns_state;

static DB* cache_db() { return static_cast<DB*>(dns_state.dns_cache_db); }

// Adding 7 before the integer division rounds up: 11 characters give 31 / 8 * 8 = 24, 12 give 32 /
// 8 * 8 = 32. Header, name and NUL need 9 + name_length bytes, so at least four zero bytes follow
// the NUL.
size_t dns_record_size(size_t name_length) { return (13 + name_length + 7) / 8 * 8; }

// Shifting out single bytes fixes the stored order whatever the host's byte order is.
static void put_u32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

static uint32_t get_u32(const unsigned char* p)
{
    // The top byte is widened to unsigned first; shifted by 24 as an int, a byte of 128 or more
    // would run into the sign bit.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void encode_dns_record(unsigned char* value, uint32_t time_stamp, uint32_t reserved,
                       const char* name)
{
    size_t len = strlen(name);
    memset(value, 0, dns_record_size(len));
    put_u32(value, time_stamp);
    put_u32(value + 4, reserved);
    memcpy(value + dns_record_header, name, len + 1);
}

int db_get(const char* address, dns_cache_entry* entry)
{
    DB* db = cache_db();
    if (!db) return db_error;
    DBT key, value;
    key.data = const_cast<char*>(address);
    // The key leaves out the NUL. db_put measures it the same way, and the two must agree or
    // stored records are not found.
    key.size = strlen(address);
    value.data = nullptr;
    value.size = 0;
    int rc = db->get(db, &key, &value, 0);
    if (rc != 0) return rc;
    return decode_dns_record(value.data, value.size, entry);
}

int decode_dns_record(const void* value, size_t size, dns_cache_entry* entry)
{
    // Another writer's file may hold anything: never read past the value.
    const unsigned char* v = static_cast<const unsigned char*>(value);
    // A value of exactly 8 bytes is refused too, as it has no room for even the NUL. Nine bytes
    // can hold an empty name, which decodes with length 0 and is turned down later by
    // usable_host_name.
    if (!v || size <= dns_record_header) return db_malformed;
    const char* name = reinterpret_cast<const char*>(v + dns_record_header);
    const void* nul = memchr(name, 0, size - dns_record_header);
    if (!nul) return db_malformed;
    entry->time_stamp = get_u32(v);
    entry->name = name;
    entry->name_length = static_cast<size_t>(static_cast<const char*>(nul) - name);
    return db_found;
}

void db_put(const char* address, const char* name, uint32_t reserved)
{
    DB* db = cache_db();
    if (!db) return;
    size_t size = dns_record_size(strlen(name));
    unsigned char* value = static_cast<unsigned char*>(calloc(1, size));
    if (!value) return;
    // The stamp is the start of the pass, so records stored in one pass have the same age.
    encode_dns_record(value, dns_state.dns_pass_time, reserved, name);
    DBT key, data;
    key.data = const_cast<char*>(address);
    key.size = strlen(address);
    data.data = value;
    data.size = size;
    if (db->put(db, &key, &data, 0) < 0 && settings.verbosity == 2)
        fputs("db_put fail!\n", stderr);
    free(value);
}

int open_cache_file(int flags)
{
    const char* name = settings.dns_cache;
    // Cleared first, so that each early return below leaves the cache marked as closed.
    dns_state.dns_cache_db = nullptr;
    if (!name) return 0;
    struct stat st;
    bool openable = true;
    if (stat(name, &st) != 0) {
        // A missing file goes on to dbopen: with O_CREAT it is made, read-only the open fails and
        // the message is printed.
        if (errno != ENOENT) return 0;
    } else if (!S_ISREG(st.st_mode)) {
        // A directory or device is no database; the library would only
        // complain about it in its own words.
        openable = false;
    } else if (st.st_size == 0) {
        // With the empty file gone, a creating open builds a new database, while a read-only open
        // fails as for a missing file.
        unlink(name);
    }
    DB* db = openable ? dbopen(name, flags, 0664, DB_HASH, nullptr) : nullptr;
    if (!db) {
        if (settings.verbosity != 0)
            fprintf(stderr, "%s %s\n", msg(msg_error_unable_to_open_dns_cache_file), name);
        return 0;
    }
    dns_state.dns_cache_db = db;
    dns_state.dns_cache_fd = db->fd(db);
    return 1;
}

int open_dns_cache() { return open_cache_file(O_RDONLY); }

int close_dns_cache()
{
    struct flock unlock;
    memset(&unlock, 0, sizeof unlock);
    unlock.l_type = F_UNLCK;
    unlock.l_whence = SEEK_SET;
    unlock.l_start = 0;
    // Length 0 from offset 0 means the whole file, however long it is. The request goes out before
    // the close, while the descriptor still belongs to the database.
    unlock.l_len = 0;
    fcntl(dns_state.dns_cache_fd, F_SETLK, &unlock);
    DB* db = cache_db();
    if (db) db->close(db);
    dns_state.dns_cache_db = nullptr;
    return 1;
}

int usable_host_name(const char* name, size_t length)
{
    if (length == 0) return 0;
    for (size_t i = 0; i < length; i++) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // The unsigned cast lets bytes from 128 up pass; as negative chars they would count as
        // control characters.
        if (c <= ' ' || c == 0x7f) return 0;
    }
    return 1;
}

void resolve_from_cache(char* host)
{
    if (!cache_db()) return;
    if (settings.debug) fprintf(stderr, "Checking %s...", host);
    dns_cache_entry entry;
    int rc = db_get(host, &entry);
    // An unfit name is treated like a broken record, so the host keeps its address text.
    if (rc == db_found && !usable_host_name(entry.name, entry.name_length)) rc = db_malformed;
    switch (rc) {
    case db_found: {
        // A longer name is cut to host_size - 1 characters, which leaves the last byte for the
        // NUL.
        size_t n = entry.name_length < host_size - 1 ? entry.name_length : host_size - 1;
        memcpy(host, entry.name, n);
        host[n] = 0;
        if (settings.debug)
            fprintf(stderr, " found: %s (%ld)\n", host,
                    static_cast<long>(static_cast<int32_t>(entry.time_stamp)));
        break;
    }
    case db_not_found:
        if (settings.debug) fputs(" not found\n", stderr);
        break;
    case db_error:
        if (settings.debug) fputs(" Lookup error\n", stderr);
        break;
    default:
        if (settings.debug) fputs(" Invalid response\n", stderr);
        break;
    }
}
