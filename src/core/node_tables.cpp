#include "core/node_tables.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/lists.h"
#include "core/parsers.h"
#include "core/record_loop.h"
#include "core/settings.h"

NodeTables tables;
const char empty_url[] = "";

// Every node type starts with its text pointer, so the index can reach the
// text of any node through a void pointer.
static_assert(offsetof(hnode, string) == 0);
static_assert(offsetof(unode, string) == 0);
static_assert(offsetof(rnode, string) == 0);
static_assert(offsetof(anode, string) == 0);
static_assert(offsetof(snode, string) == 0);
static_assert(offsetof(inode, string) == 0);
static_assert(offsetof(dnode, string) == 0);

// ---------------------------------------------------------------------------
// Hashing

// What one pass over a text yields: its bucket, a full 32-bit hash for the
// index, and its length.
struct text_key {
    uint32_t bucket;
    uint32_t hash;
    size_t len;
};

static inline uint32_t mix32(uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return h;
}

// The bucket hash (h * 31 + c, c a signed byte) and an FNV-1a hash for the
// index, computed together.
static inline void hash_text(const char* text, text_key* key)
{
    uint32_t h = 0, f = 2166136261u;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    for (; *p; p++) {
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
        f = (f ^ *p) * 16777619u;
    }
    key->bucket = h & (bucket_count - 1);
    key->hash = mix32(f);
    key->len = static_cast<size_t>(p - reinterpret_cast<const unsigned char*>(text));
}

int node_hash(const char* text)
{
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return static_cast<int>(h & (bucket_count - 1));
}

// Hashes the text; a text over the limit is reported (tag names the node
// type's creator), cut in the caller's buffer and hashed again.
static void key_text(char* text, size_t limit, const char* tag, text_key* key)
{
    hash_text(text, key);
    if (key->len <= limit) return;
    if (settings.verbosity != 0) {
        fprintf(stderr, tag, msg(msg_warning_string_exceeds_storage_size),
                static_cast<int>(key->len));
        if (settings.debug) fprintf(stderr, ":\n--> %s", text);
        fputs("\n", stderr);
    }
    text[limit] = '\0';
    hash_text(text, key);
}

// ---------------------------------------------------------------------------
// Index

enum { index_min_capacity = 1024 };

static inline const char* node_text(const void* node)
{
    return *static_cast<char* const*>(node);
}

static inline uint32_t probe_start(uint32_t hash, uint32_t group)
{
    return group ? hash ^ 0x9e3779b9u : hash;
}

static void* index_find(const node_index* ix, const char* text, uint32_t hash, uint32_t group)
{
    if (ix->capacity == 0) return nullptr;
    uint32_t mask = ix->capacity - 1;
    for (uint32_t i = probe_start(hash, group) & mask;; i = (i + 1) & mask) {
        const index_slot* s = &ix->slots[i];
        if (!s->node) return nullptr;
        if (s->hash == hash && s->group == group && strcmp(node_text(s->node), text) == 0)
            return s->node;
    }
}

static void slot_put(index_slot* slots, uint32_t mask, void* node, uint32_t hash, uint32_t group)
{
    uint32_t i = probe_start(hash, group) & mask;
    while (slots[i].node) i = (i + 1) & mask;
    slots[i].node = node;
    slots[i].hash = hash;
    slots[i].group = group;
}

// Makes room for one more node, doubling the index past 5/8 load; 0, or 1
// when out of memory.
static int index_reserve(node_index* ix)
{
    if ((static_cast<uint64_t>(ix->count) + 1) * 8 <= static_cast<uint64_t>(ix->capacity) * 5)
        return 0;
    uint32_t capacity = ix->capacity ? ix->capacity * 2 : static_cast<uint32_t>(index_min_capacity);
    if (capacity == 0) return 1;
    index_slot* slots = static_cast<index_slot*>(calloc(capacity, sizeof(index_slot)));
    if (!slots) return 1;
    for (uint32_t i = 0; i < ix->capacity; i++)
        if (ix->slots[i].node)
            slot_put(slots, capacity - 1, ix->slots[i].node, ix->slots[i].hash, ix->slots[i].group);
    free(ix->slots);
    ix->slots = slots;
    ix->capacity = capacity;
    return 0;
}

static inline void index_add(node_index* ix, void* node, uint32_t hash, uint32_t group)
{
    slot_put(ix->slots, ix->capacity - 1, node, hash, group);
    ix->count++;
}

static void index_clear(node_index* ix)
{
    free(ix->slots);
    ix->slots = nullptr;
    ix->capacity = 0;
    ix->count = 0;
}

// ---------------------------------------------------------------------------
// Creators: node and text in one block, the text right after the node.

static void* alloc_node(size_t node_size, const char* text, size_t len)
{
    char* block = static_cast<char*>(malloc(node_size + len + 1));
    if (!block) return nullptr;
    memcpy(block + node_size, text, len + 1);
    return block;
}

// Frees a node and its text; a text that was allocated on its own is freed
// on its own.
static void free_node(void* node, size_t node_size)
{
    char* text = *static_cast<char**>(node);
    if (text != static_cast<char*>(node) + node_size) free(text);
    free(node);
}

static hnode* make_hnode(const char* text, size_t len)
{
    hnode* n = static_cast<hnode*>(alloc_node(sizeof(hnode), text, len));
    if (!n) return nullptr;
    *n = hnode{};
    n->string = reinterpret_cast<char*>(n + 1);
    n->last_url = empty_url;
    return n;
}

static unode* make_unode(const char* text, size_t len)
{
    unode* n = static_cast<unode*>(alloc_node(sizeof(unode), text, len));
    if (!n) return nullptr;
    *n = unode{};
    n->string = reinterpret_cast<char*>(n + 1);
    return n;
}

static rnode* make_rnode(const char* text, size_t len)
{
    rnode* n = static_cast<rnode*>(alloc_node(sizeof(rnode), text, len));
    if (!n) return nullptr;
    *n = rnode{};
    n->string = reinterpret_cast<char*>(n + 1);
    return n;
}

static anode* make_anode(const char* text, size_t len)
{
    anode* n = static_cast<anode*>(alloc_node(sizeof(anode), text, len));
    if (!n) return nullptr;
    *n = anode{};
    n->string = reinterpret_cast<char*>(n + 1);
    return n;
}

static snode* make_snode(const char* text, size_t len)
{
    snode* n = static_cast<snode*>(alloc_node(sizeof(snode), text, len));
    if (!n) return nullptr;
    *n = snode{};
    n->string = reinterpret_cast<char*>(n + 1);
    return n;
}

static inode* make_inode(const char* text, size_t len)
{
    inode* n = static_cast<inode*>(alloc_node(sizeof(inode), text, len));
    if (!n) return nullptr;
    *n = inode{};
    n->string = reinterpret_cast<char*>(n + 1);
    n->visits = 1;
    return n;
}

static dnode* make_dnode(const char* text, size_t len)
{
    dnode* n = static_cast<dnode*>(alloc_node(sizeof(dnode), text, len));
    if (!n) return nullptr;
    *n = dnode{};
    n->string = reinterpret_cast<char*>(n + 1);
    return n;
}

hnode* new_hnode(const char* text) { return make_hnode(text, strlen(text)); }
unode* new_unode(const char* text) { return make_unode(text, strlen(text)); }
rnode* new_rnode(const char* text) { return make_rnode(text, strlen(text)); }
anode* new_anode(const char* text) { return make_anode(text, strlen(text)); }
snode* new_snode(const char* text) { return make_snode(text, strlen(text)); }
inode* new_inode(const char* text) { return make_inode(text, strlen(text)); }
dnode* new_dnode(const char* text) { return make_dnode(text, strlen(text)); }

// ---------------------------------------------------------------------------
// URL lookups used by the visit logic

static inline uint32_t group_class(int kind) { return kind == kind_group ? 1 : 0; }

// The URL table's copy of a text (plain or hidden node first, else a group
// node of that text), or empty_url.
static const char* url_string(const char* url, const text_key& key)
{
    node_index* ix = &tables.url_table.index;
    unode* u = static_cast<unode*>(index_find(ix, url, key.hash, 0));
    if (!u) u = static_cast<unode*>(index_find(ix, url, key.hash, 1));
    return u ? u->string : empty_url;
}

const char* lookup_url_string(const char* url)
{
    if (!url) return empty_url;
    text_key key;
    hash_text(url, &key);
    return url_string(url, key);
}

// The non-group URL node of a text, or null. empty_url stands for "no page
// yet" and never names a node.
static unode* counted_url(const char* url)
{
    if (!url || url == empty_url) return nullptr;
    text_key key;
    hash_text(url, &key);
    return static_cast<unode*>(index_find(&tables.url_table.index, url, key.hash, 0));
}

void count_entry_page(const char* url)
{
    if (unode* u = counted_url(url)) u->entries++;
}

void count_exit_page(const char* url)
{
    if (unode* u = counted_url(url)) u->exits++;
}

// ---------------------------------------------------------------------------
// Tally operations

// Visit step of a host node that the record's page request reaches (found
// nodes), or its first page (new nodes, first_page set).
static void host_page(hnode* n, uint32_t time, bool month_table, bool first_page)
{
    const char* url = record.url;
    text_key key;
    hash_text(url, &key);
    unode* entry = static_cast<unode*>(index_find(&tables.url_table.index, url, key.hash, 0));
    if (first_page) {
        if (month_table && entry) entry->entries++;
        n->visits = 1;
    } else if (time - n->last_time >= static_cast<uint32_t>(settings.visit_timeout)) {
        n->visits++;
        if (month_table) {
            count_exit_page(n->last_url);
            if (entry) entry->entries++;
        }
    }
    n->last_url = entry ? entry->string : url_string(url, key);
    n->last_time = time;
}

int tally_hnode(char* text, int kind, uint32_t hits, uint32_t files, double bytes,
                uint32_t* counter, uint32_t visits, uint32_t time, const char* last_url,
                host_table* table)
{
    text_key key;
    key_text(text, host_limit, "[new_hnode] %s (%d)", &key);
    uint32_t group = group_class(kind);
    bool month_table = table == &tables.month_host_table;

    hnode* n = static_cast<hnode*>(index_find(&table->index, text, key.hash, group));
    if (n) {
        n->hits += hits;
        n->files += files;
        n->bytes += bytes;
        if (is_page_url(record.url)) host_page(n, time, month_table, false);
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = make_hnode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->kind = kind;
    n->hits = hits;
    n->files = files;
    n->bytes = bytes;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, group);
    if (!group && counter) (*counter)++;

    if (visits != 0) {
        n->visits = visits - 1;
        n->last_time = time;
        n->last_url = lookup_url_string(last_url);
        return 0;
    }
    if (is_page_url(record.url)) host_page(n, time, month_table, true);
    if (!group && (settings.hide_all_sites || match_nlist(settings.hide_site, text)))
        n->kind = kind_hidden;
    return 0;
}

int tally_unode(char* text, int kind, uint32_t hits, double bytes, uint32_t* counter,
                uint32_t entries, uint32_t exits, url_table_t* table)
{
    if (text[0] == '-') return 0;
    text_key key;
    key_text(text, url_limit, "[new_unode] %s (%d)", &key);
    uint32_t group = group_class(kind);

    unode* n = static_cast<unode*>(index_find(&table->index, text, key.hash, group));
    if (n) {
        n->hits += hits;
        n->bytes += bytes;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = make_unode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->kind = kind;
    n->hits = hits;
    n->entries = entries;
    n->exits = exits;
    n->bytes = bytes;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, group);
    if (!group && counter) (*counter)++;
    if (!group && match_nlist(settings.hide_url, text)) n->kind = kind_hidden;
    return 0;
}

int tally_rnode(char* text, int kind, uint32_t hits, uint32_t* counter, referrer_table_t* table)
{
    static const char direct_request[] = "- (Direct Request)";
    if (text[0] == '-') memcpy(text, direct_request, sizeof direct_request);
    text_key key;
    key_text(text, referrer_limit, "[new_rnode] %s (%d)", &key);
    uint32_t group = group_class(kind);

    rnode* n = static_cast<rnode*>(index_find(&table->index, text, key.hash, group));
    if (n) {
        n->hits += hits;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = make_rnode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->kind = kind;
    n->hits = hits;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, group);
    if (!group && counter) (*counter)++;
    if (!group && match_nlist(settings.hide_referrer, text)) n->kind = kind_hidden;
    return 0;
}

int tally_anode(char* text, int kind, uint32_t hits, uint32_t* counter, agent_table_t* table)
{
    if (text[0] == '-') return 0;
    text_key key;
    key_text(text, agent_limit, "[new_anode] %s (%d)", &key);
    uint32_t group = group_class(kind);

    anode* n = static_cast<anode*>(index_find(&table->index, text, key.hash, group));
    if (n) {
        n->hits += hits;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = make_anode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->kind = kind;
    n->hits = hits;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, group);
    if (!group && counter) (*counter)++;
    if (!group && match_nlist(settings.hide_agent, text)) n->kind = kind_hidden;
    return 0;
}

int tally_snode(char* text, uint32_t count, search_table_t* table)
{
    if (text[0] == '\0' || text[0] == ' ') return 0;
    text_key key;
    key_text(text, search_limit, "[new_snode] %s (%d)", &key);

    snode* n = static_cast<snode*>(index_find(&table->index, text, key.hash, 0));
    if (n) {
        n->hits += count;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = make_snode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->hits = count;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, 0);
    return 0;
}

int tally_inode(char* text, int kind, uint32_t hits, uint32_t files, double bytes,
                uint32_t* counter, uint32_t visits, uint32_t time, user_table_t* table)
{
    if (text[0] == '\0' || text[0] == '-') return 0;
    text_key key;
    key_text(text, user_limit, "[new_inode] %s (%d)", &key);
    uint32_t group = group_class(kind);

    inode* n = static_cast<inode*>(index_find(&table->index, text, key.hash, group));
    if (n) {
        n->hits += hits;
        n->files += files;
        n->bytes += bytes;
        if (is_page_url(record.url)) {
            if (time - n->last_time >= static_cast<uint32_t>(settings.visit_timeout)) n->visits++;
            n->last_time = time;
        }
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = make_inode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->kind = kind;
    n->hits = hits;
    n->files = files;
    n->bytes = bytes;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, group);
    if (!group && counter) (*counter)++;

    if (visits != 0) {
        n->visits = visits - 1;
        n->last_time = time;
        return 0;
    }
    if (is_page_url(record.url)) n->last_time = time;
    if (!group && match_nlist(settings.hide_user, text)) n->kind = kind_hidden;
    return 0;
}

int store_dnode(char* text, const uint32_t* addr, dns_table_t* table)
{
    if (text[0] == '\0' || text[0] == ' ') return 0;
    text_key key;
    key_text(text, dns_limit, "[new_dnode] %s (%d)", &key);
    if (index_find(&table->index, text, key.hash, 0)) return 0;

    if (index_reserve(&table->index)) return 1;
    dnode* n = make_dnode(text, key.len);
    if (!n) return 1;
    n->full_hash = key.hash;
    n->addr = addr ? *addr : 0;
    n->next = table->bucket[key.bucket];
    table->bucket[key.bucket] = n;
    index_add(&table->index, n, key.hash, 0);
    return 0;
}

// ---------------------------------------------------------------------------
// Clearing

void clear_hnodes(host_table* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (hnode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

void clear_unodes(url_table_t* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (unode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

void clear_rnodes(referrer_table_t* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (rnode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

void clear_anodes(agent_table_t* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (anode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

void clear_snodes(search_table_t* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (snode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

void clear_inodes(user_table_t* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (inode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

void clear_dnodes(dns_table_t* table)
{
    for (int b = 0; b < bucket_count; b++) {
        for (dnode *n = table->bucket[b], *next; n; n = next) {
            next = n->next;
            free_node(n, sizeof *n);
        }
        table->bucket[b] = nullptr;
    }
    index_clear(&table->index);
}

// ---------------------------------------------------------------------------
// Visits

void close_open_visits(uint32_t time)
{
    uint32_t timeout = static_cast<uint32_t>(settings.visit_timeout);
    for (int b = 0; b < bucket_count; b++)
        for (hnode* n = tables.month_host_table.bucket[b]; n; n = n->next)
            if (n->kind != kind_group && time - n->last_time >= timeout)
                count_exit_page(n->last_url);
}

uint32_t sum_visits(host_table* table)
{
    uint32_t sum = 0;
    for (int b = 0; b < bucket_count; b++)
        for (hnode* n = table->bucket[b]; n; n = n->next)
            if (n->kind != kind_group) sum += n->visits;
    return sum;
}
