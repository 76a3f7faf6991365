// The node tables: hosts (month and day), URLs, referrers, user agents,
// search strings, user names and the DNS work queue.
//
// Each table is 2048 bucket chains, new nodes linked at the head; walking a
// table means buckets 0..2047, each chain from its head. That order is what
// the reports, the state file and the DNS queue see. Lookups go through a
// separate index so that finding a node does not walk a long chain.
#pragma once
#include <cstddef>
#include <cstdint>

enum { bucket_count = 2048 };
enum { kind_plain = 0, kind_hidden = 1, kind_group = 2 };
enum {
    host_limit = 127,
    url_limit = 1023,
    referrer_limit = 127,
    agent_limit = 63,
    search_limit = 63,
    user_limit = 63,
    dns_limit = 127,
};

struct unode;

struct hnode {
    char* string;
    int kind;
    uint32_t hits;
    uint32_t files;
    uint32_t visits;
    uint32_t last_time;
    const char* last_url;  // borrowed from the URL table, or empty_url
    double bytes;
    hnode* next;
    uint32_t full_hash;
    unode* last_url_node;  // the non-group URL node last_url is the text of, when known
    hnode* day_node;       // a month node's node in the day table, while day_serial
    uint32_t day_serial;   // is the day table's serial
};

struct unode {
    char* string;
    int kind;
    uint32_t hits;
    uint32_t files;
    uint32_t entries;
    uint32_t exits;
    double bytes;
    unode* next;
    uint32_t full_hash;
};

struct rnode {
    char* string;
    int kind;
    uint32_t hits;
    rnode* next;
    uint32_t full_hash;
};

struct anode {
    char* string;
    int kind;
    uint32_t hits;
    anode* next;
    uint32_t full_hash;
};

struct snode {
    char* string;
    uint32_t hits;
    snode* next;
    uint32_t full_hash;
};

struct inode {
    char* string;
    int kind;
    uint32_t hits;
    uint32_t files;
    uint32_t visits;
    uint32_t last_time;
    double bytes;
    inode* next;
    uint32_t full_hash;
};

struct dnode {
    char* string;
    uint32_t addr;  // network byte order
    dnode* queue_next;
    dnode* next;
    uint32_t full_hash;
};

// Open-addressing index over a table's nodes (linear probing, no deletions:
// a table is only ever emptied whole). A slot keeps the node's full hash and
// its kind class (1 for group nodes) so most probes never touch the node.
struct index_slot {
    void* node;  // null for a free slot
    uint32_t hash;
    uint32_t group;
};

struct node_index {
    index_slot* slots;
    uint32_t capacity;  // a power of two, 0 while empty
    uint32_t count;
};

// Memory for a table's nodes and their texts, taken from the system in large
// chunks and given back whole when the table is cleared.
struct node_arena {
    void* chunk;  // newest chunk (it starts with a link to the one before), or null
    size_t used;  // bytes of the newest chunk in use
};

struct host_table {
    hnode* bucket[bucket_count];
    node_index index;
    node_arena arena;
    uint32_t serial;  // counts the times the table was emptied
};
struct url_table_t { unode* bucket[bucket_count]; node_index index; node_arena arena; };
struct referrer_table_t { rnode* bucket[bucket_count]; node_index index; node_arena arena; };
struct agent_table_t { anode* bucket[bucket_count]; node_index index; node_arena arena; };
struct search_table_t { snode* bucket[bucket_count]; node_index index; node_arena arena; };
struct user_table_t { inode* bucket[bucket_count]; node_index index; node_arena arena; };
struct dns_table_t { dnode* bucket[bucket_count]; node_index index; node_arena arena; };

// A text's length and its full 32-bit hash for the index. The bucket hash is
// needed only when a node is made, so lookups never compute it.
struct text_key {
    uint32_t hash;
    size_t len;
    int bucket;  // node_hash of the text, or -1 when not worked out
};

// The page request whose visits the host and user tallies follow: the URL
// of the record being counted and its page flag (-1: test the URL when
// needed). The record tally keeps the URL's key and, once looked up, its
// plain URL node (keep_entry). Each thread that tallies sets its own
// (set_visit_request); without one the tallies follow the empty URL.
struct visit_request {
    const char* url;
    text_key url_key;
    int page;
    bool keep_entry;
    bool entry_known;
    unode* entry;
};

struct NodeTables {
    host_table month_host_table;
    host_table day_host_table;
    url_table_t url_table;
    referrer_table_t referrer_table;
    agent_table_t agent_table;
    search_table_t search_table;
    user_table_t user_table;
    dns_table_t dns_queue_table;
};

extern NodeTables tables;
extern const char empty_url[];
// What a referrer starting with "-" is counted as.
enum { direct_request_size = 19 };
extern const char direct_request[direct_request_size];

// The request the calling thread's tallies follow from now on (null: none).
void set_visit_request(visit_request* request);

uint32_t index_hash(const char* text, size_t len);
// The key of a text, its bucket included.
text_key key_of(const char* text);
// Fetch ahead what a lookup of the key will read: the index slot, then
// (once that has arrived) the node it names.
void prefetch_slot(const node_index* ix, uint32_t hash);
void prefetch_node(const node_index* ix, const text_key& key);

int node_hash(const char* text);

hnode* new_hnode(const char* text);
unode* new_unode(const char* text);
rnode* new_rnode(const char* text);
anode* new_anode(const char* text);
snode* new_snode(const char* text);
inode* new_inode(const char* text);
dnode* new_dnode(const char* text);

// Tally operations: 0 done (or text rejected), 1 out of memory. `text` is the
// caller's writable buffer and may be cut (or, for referrers, rewritten).
// `known`, when given, is the key of the text as it is tallied (for a
// referrer starting with "-", of direct_request), worked out beforehand.
int tally_hnode(char* text, int kind, uint32_t hits, uint32_t files, double bytes,
                uint32_t* counter, uint32_t visits, uint32_t time, const char* last_url,
                host_table* table, const text_key* known = nullptr);
// A counted record's host, tallied as tally_hnode tallies it into the day
// table and then into the month table (kind plain, one hit, no visits
// restored, empty last URL); the month node keeps its day node, so that the
// host's next record of the day finds it without a lookup. Returns 0, or
// bit 1 when the day tally ran out of memory, bit 2 when the month tally did.
int tally_record_host(char* text, uint32_t files, double bytes, uint32_t* day_counter,
                      uint32_t* month_counter, uint32_t time, const text_key* known);
int tally_unode(char* text, int kind, uint32_t hits, double bytes, uint32_t* counter,
                uint32_t entries, uint32_t exits, url_table_t* table,
                const text_key* known = nullptr);
int tally_rnode(char* text, int kind, uint32_t hits, uint32_t* counter,
                referrer_table_t* table, const text_key* known = nullptr);
int tally_anode(char* text, int kind, uint32_t hits, uint32_t* counter, agent_table_t* table,
                const text_key* known = nullptr);
int tally_snode(char* text, uint32_t count, search_table_t* table);
int tally_inode(char* text, int kind, uint32_t hits, uint32_t files, double bytes,
                uint32_t* counter, uint32_t visits, uint32_t time, user_table_t* table,
                const text_key* known = nullptr);
int store_dnode(char* text, const uint32_t* addr, dns_table_t* table);

void clear_hnodes(host_table* table);
void clear_unodes(url_table_t* table);
void clear_rnodes(referrer_table_t* table);
void clear_anodes(agent_table_t* table);
void clear_snodes(search_table_t* table);
void clear_inodes(user_table_t* table);
// Only for tests: the DNS queue is otherwise never emptied.
void clear_dnodes(dns_table_t* table);

const char* lookup_url_string(const char* url);
void count_entry_page(const char* url);
void count_exit_page(const char* url);
void close_open_visits(uint32_t time);
uint32_t sum_visits(host_table* table);
