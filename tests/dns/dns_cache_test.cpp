// The cache record layout, storing and reading records, opening the cache
// and the per-record replacement of an address by its cached name.
#include <gtest/gtest.h>

#include <cstring>
#include <db_185.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#include "core/parsers.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "dns/dns_fixture.h"
#include "test_support.h"

namespace {

// The record the tests parse into.
log_record record;

// The raw helpers go straight to the database handle, past db_put and db_get, so tests can check
// the exact stored bytes and plant records that db_put would not write. Both need a cache that is
// already open.
struct DnsCache : DnsFixture {
    // Writes the records into a fresh cache file and closes it.
    void fill(std::initializer_list<std::pair<const char*, const char*>> records,
              uint32_t stamp)
    {
        // An existing file keeps its records, so a second call to fill updates the cache instead
        // of replacing it.
        ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
        // db_put takes the stamp of a record from this field, so it has to be set before the loop.
        dns_state.dns_pass_time = stamp;
        for (auto& r : records) db_put(r.first, r.second, 0);
        // Closing lets each test reopen the file in the mode it needs.
        close_dns_cache();
    }

    // The raw stored value of a key in the open database.
    std::string raw_value(const char* key_text)
    {
        DB* db = static_cast<DB*>(dns_state.dns_cache_db);
        // The key is the bare text without its NUL, so its size is strlen and not one more.
        DBT key{const_cast<char*>(key_text), strlen(key_text)}, value{nullptr, 0};
        if (db->get(db, &key, &value, 0) != 0) return "<none>";
        // The data belongs to the database library and may change with the next call, hence the
        // copy. The explicit size keeps the zero bytes.
        return std::string(static_cast<const char*>(value.data), value.size);
    }

    void put_raw(const char* key_text, const std::string& bytes)
    {
        DB* db = static_cast<DB*>(dns_state.dns_cache_db);
        DBT key{const_cast<char*>(key_text), strlen(key_text)};
        DBT value{const_cast<char*>(bytes.data()), bytes.size()};
        // Flag 0 overwrites a value already stored under the key.
        ASSERT_EQ(db->put(db, &key, &value, 0), 0);
    }
};

TEST(DnsRecord, SizeIsTheSmallestMultipleOfEightHoldingHeaderNameAndPadding)
{
    // The size is the name length plus 13, rounded up to a multiple of eight: 8 header bytes, the
    // NUL and at least four more zeros. Length 3 gives exactly 16, length 4 gives 17 and so 24,
    // and 127 gives 140 and so 144.
    struct { size_t length, size; } cases[] = {
        {0, 16}, {3, 16}, {4, 24}, {11, 24}, {12, 32}, {19, 32}, {127, 144},
    };
    for (auto& c : cases) EXPECT_EQ(dns_record_size(c.length), c.size) << c.length;
}

TEST_F(DnsCache, StoredValueHasStampZeroWordNameNulAndZeroPadding)
{
    // The four stamp bytes all differ, so the comparison also fixes their order in the file:
    // lowest byte first.
    fill({{"192.0.2.1", "abc"}, {"192.0.2.2", "abcd"}}, 0x01020304u);
    ASSERT_EQ(open_cache_file(O_RDONLY), 1);
    EXPECT_EQ(raw_value("192.0.2.1"),
              std::string("\x04\x03\x02\x01\0\0\0\0abc\0\0\0\0\0", 16));
    EXPECT_EQ(raw_value("192.0.2.2"),
              std::string("\x04\x03\x02\x01\0\0\0\0abcd\0\0\0\0\0\0\0\0\0\0\0\0", 24));
}

TEST_F(DnsCache, RecordsReadBackWithTheirStampAndASecondPutReplacesTheFirst)
{
    fill({{"192.0.2.1", "one.example.com"}, {"192.0.2.2", "two.example.net"}}, 1000);
    // Only the first address is written again, so the second must keep its old name and the stamp
    // 1000.
    fill({{"192.0.2.1", "new.example.org"}}, 2000);
    ASSERT_EQ(open_dns_cache(), 1);
    dns_cache_entry e;
    ASSERT_EQ(db_get("192.0.2.1", &e), db_found);
    EXPECT_EQ(std::string(e.name, e.name_length), "new.example.org");
    EXPECT_EQ(e.time_stamp, 2000u);
    ASSERT_EQ(db_get("192.0.2.2", &e), db_found);
    // Built without a length, so this also relies on the name being terminated by a NUL.
    EXPECT_EQ(std::string(e.name), "two.example.net");
    EXPECT_EQ(e.time_stamp, 1000u);
    // The key is the text exactly: another spelling of an address is another key.
    EXPECT_EQ(db_get("192.0.2.01", &e), db_not_found);
    EXPECT_EQ(db_get("192.0.2.3", &e), db_not_found);
}

TEST_F(DnsCache, ValuesTooShortForHeaderAndNameAreMalformed)
{
    ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
    put_raw("192.0.2.1", std::string("\1\0\0", 3));
    // The header alone, with no byte left for a name; the record before it is shorter than the
    // header itself.
    put_raw("192.0.2.2", std::string("\1\0\0\0\0\0\0\0", 8));
    put_raw("192.0.2.3", std::string("\1\0\0\0\0\0\0\0abc", 11));  // no NUL
    dns_cache_entry e;
    for (const char* key : {"192.0.2.1", "192.0.2.2", "192.0.2.3"})
        EXPECT_EQ(db_get(key, &e), db_malformed) << key;
}

TEST_F(DnsCache, ResolveReplacesCachedAddressesOnly)
{
    // 212 characters in all, more than the host field can take; 127 are kept and the last place
    // goes to the NUL.
    std::string long_name(200, 'x');
    long_name += ".example.com";
    fill({{"192.0.2.5", "host.example.de"}, {"192.0.2.6", long_name.c_str()}}, 1000);
    ASSERT_EQ(open_dns_cache(), 1);
    struct { const char* host; std::string expected; } cases[] = {
        {"192.0.2.5", "host.example.de"},     // found, however old its stamp
        {"192.0.2.6", long_name.substr(0, 127)},  // cut to the host field
        {"192.0.2.9", "192.0.2.9"},           // not cached
        {"192.0.2.05", "192.0.2.05"},         // another text of a cached address
    };
    for (auto& c : cases) {
        // The name is written over the address in place, so the host is filled afresh for each
        // case.
        strcpy(record.host, c.host);
        resolve_from_cache(record.host);
        EXPECT_EQ(std::string(record.host), c.expected) << c.host;
    }
}

TEST_F(DnsCache, ResolveLeavesTheHostForUnusableRecords)
{
    ASSERT_EQ(open_cache_file(O_RDWR | O_CREAT), 1);
    put_raw("192.0.2.1", std::string("\1\0\0", 3));
    // From here on the records have a valid size of 16 and are refused for their names: an empty
    // one, one with a line break and one with a blank. The host then keeps its address, just as
    // for an address that is not cached.
    put_raw("192.0.2.2", std::string("\1\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));  // empty name
    put_raw("192.0.2.3", std::string("\1\0\0\0\0\0\0\0a\nb\0\0\0\0\0", 16));
    put_raw("192.0.2.4", std::string("\1\0\0\0\0\0\0\0a b\0\0\0\0\0", 16));
    for (const char* host : {"192.0.2.1", "192.0.2.2", "192.0.2.3", "192.0.2.4"}) {
        strcpy(record.host, host);
        resolve_from_cache(record.host);
        EXPECT_STREQ(record.host, host);
    }
}

TEST_F(DnsCache, DebugTracesEachLookup)
{
    fill({{"192.0.2.5", "host.example.de"}}, 1234);
    ASSERT_EQ(open_dns_cache(), 1);
    settings.debug = 1;
    settings.verbosity = 0;  // the traces do not depend on it
    // The number in parentheses is the stamp stored with the record.
    struct { const char* host; const char* trace; } cases[] = {
        {"192.0.2.5", "Checking 192.0.2.5... found: host.example.de (1234)\n"},
        {"192.0.2.9", "Checking 192.0.2.9... not found\n"},
    };
    for (auto& c : cases) {
        strcpy(record.host, c.host);
        ::testing::internal::CaptureStderr();
        resolve_from_cache(record.host);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.trace);
    }
}

TEST_F(DnsCache, ResolveWithoutAnOpenCacheDoesNothing)
{
    strcpy(record.host, "192.0.2.5");
    // With debug on, a lookup would leave a trace, so the empty output shows that none was
    // attempted.
    settings.debug = 1;
    ::testing::internal::CaptureStderr();
    resolve_from_cache(record.host);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_STREQ(record.host, "192.0.2.5");
}

TEST_F(DnsCache, OpenFailures)
{
    const std::string error = "Error: Unable to open DNS cache file " + cache + "\n";
    // A failure is reported from verbosity 1 upwards; at 0 the call still returns 0 but prints
    // nothing.
    struct {
        const char* what;
        int verbosity;
        bool make_dir, make_empty;
        std::string err;
    } cases[] = {
        {"missing file", 1, false, false, error},
        {"directory in its place", 2, true, false, error},
        {"directory, quiet", 0, true, false, ""},
        {"empty file", 1, false, true, error},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before may have left a directory or nothing at all, so both calls are made and
        // their results ignored.
        remove(cache.c_str());
        rmdir(cache.c_str());
        if (c.make_dir) {
            ASSERT_EQ(mkdir(cache.c_str(), 0755), 0);
        }
        if (c.make_empty) write_file(cache, "");
        settings.verbosity = c.verbosity;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(open_dns_cache(), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.err);
        // A failed open must leave the handle null, since that is how the cache counts as closed.
        EXPECT_EQ(dns_state.dns_cache_db, nullptr);
        if (c.make_empty) {
            EXPECT_FALSE(file_exists(cache)) << "empty file not removed";
        }
    }
    // With no cache file configured, opening fails as well.
    set_text_setting(&settings.dns_cache, nullptr);
    EXPECT_EQ(open_dns_cache(), 0);
}

TEST_F(DnsCache, PutWithoutAnOpenCacheDoesNothing)
{
    // The file is not created as a side effect; only opening the cache with O_CREAT does that.
    db_put("192.0.2.1", "a.example.com", 0);
    EXPECT_FALSE(file_exists(cache));
}

}  // namespace
