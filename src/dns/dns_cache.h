// The DNS cache database: address text -> host name found by a reverse
// lookup, with the time of that lookup. The pre-pass fills it; the main pass
// opens it read-only and replaces each IPv4 host by its cached name.
#pragma once
#include <cstddef>
#include <cstdint>

struct DnsState {
    void* dns_cache_db;      // the open cache database (a DB*), or null
    int dns_cache_fd;        // its file descriptor, for the unlock request
    uint32_t dns_pass_time;  // start of the pre-pass: stamp of every stored record
};

extern DnsState dns_state;

// The stored value: time_stamp (u32, little-endian), reserved (u32), the
// name with its NUL, zero padding up to a multiple of 8 bytes.
enum { dns_record_header = 8 };

// Size of the stored value for a name of `name_length` characters: the
// smallest multiple of 8 that is at least 13 + name_length.
size_t dns_record_size(size_t name_length);

// Fills `value` (dns_record_size(strlen(name)) bytes) with the record.
void encode_dns_record(unsigned char* value, uint32_t time_stamp, uint32_t reserved,
                       const char* name);

// A record as read back; `name` points into the database's buffer and is
// good until the next database call.
struct dns_cache_entry {
    uint32_t time_stamp;
    const char* name;
    size_t name_length;
};

enum { db_found = 0, db_not_found = 1, db_error = -1, db_malformed = 2 };

// Looks the address text up: db_found with `entry` filled, db_not_found,
// db_error, or db_malformed for a value too short to hold its header and a
// NUL-terminated name.
int db_get(const char* address, dns_cache_entry* entry);
// Reads a stored value of `size` bytes into `entry` (`name` then points into
// the value): db_found, or db_malformed as above.
int decode_dns_record(const void* value, size_t size, dns_cache_entry* entry);

// Stores (or replaces) the record of `address` stamped with dns_pass_time.
void db_put(const char* address, const char* name, uint32_t reserved);

// Opens the cache file named by settings.dns_cache with the open flags
// (O_RDONLY for the main pass, O_RDWR | O_CREAT for the pre-pass); an empty
// file is removed first. 1 when open, 0 when not ("Unable to open" is
// printed for a failed open, nothing when the file cannot be examined).
int open_cache_file(int flags);

// 1 when the cache is open read-only for the main pass, 0 when not.
int open_dns_cache();

// Sends the unlock request and closes the database; 1.
int close_dns_cache();

// Whether a name is fit to stand for a host in the reports, the dump files
// and the line-based state file: not empty, no blanks or control characters.
int usable_host_name(const char* name, size_t length);

// Replaces the host (a host field, room for 127 characters) by its cached
// name when the cache holds one.
void resolve_from_cache(char* host);
