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
const char direct_request[direct_request_size] = "- (Direct Request)";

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

static inline uint64_t mix64(uint64_t h, uint64_t w)
{
    h = (h ^ w) * 0xff51afd7ed558ccdull;
    return h ^ (h >> 32);
}

// The index hash, eight bytes at a time.
uint32_t index_hash(const char* text, size_t len)
{
    uint64_t h = 0x9e3779b97f4a7c15ull ^ len;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    size_t n = len;
    for (; n >= 8; n -= 8, p += 8) {
        uint64_t w;
        memcpy(&w, p, 8);
        h = mix64(h, w);
    }
    if (n) {
        uint64_t w = 0;
        for (size_t i = 0; i < n; i++) w |= static_cast<uint64_t>(p[i]) << (8 * i);
        h = mix64(h, w);
    }
    h *= 0xc4ceb9fe1a85ec53ull;
    h ^= h >> 29;
    return static_cast<uint32_t>(h ^ (h >> 32));
}

static inline void hash_text(const char* text, text_key* key)
{
    key->len = strlen(text);
    key->hash = index_hash(text, key->len);
    key->bucket = -1;
}

int node_hash(const char* text)
{
    uint32_t h = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; p++)
        h = h * 31u + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
    return static_cast<int>(h & (bucket_count - 1));
}

// ---------------------------------------------------------------------------
// The page request the visits follow

// Outside the record loop the request is the empty URL, which the page test
// takes for a page.
static visit_request no_request = {empty_url, {0, 0, -1}, -1, false, false, nullptr};

static thread_local visit_request* visit;

void set_visit_request(visit_request* request) { visit = request; }

static inline visit_request* current_request() { return visit ? visit : &no_request; }

static inline int request_is_page(visit_request* v)
{
    if (v->page < 0) return is_page_url(v->url);
    return v->page;
}

text_key key_of(const char* text)
{
    text_key key;
    hash_text(text, &key);
    key.bucket = node_hash(text);
    return key;
}

// Hashes the text; a text over the limit is reported (under the name of
// the node type's creator), cut in the caller's buffer and hashed again.
static void key_text(char* text, size_t limit, const char* creator, const text_key* known,
                     text_key* key)
{
    if (known && known->len <= limit) {
        *key = *known;
        return;
    }
    hash_text(text, key);
    if (key->len <= limit) return;
    if (settings.verbosity != 0) {
        fprintf(stderr, "[%s] %s (%d)", creator, msg(msg_warning_string_exceeds_storage_size),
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

static void* index_find(const node_index* ix, const char* text, const text_key& key, uint32_t group)
{
    if (ix->capacity == 0) return nullptr;
    uint32_t mask = ix->capacity - 1;
    for (uint32_t i = probe_start(key.hash, group) & mask;; i = (i + 1) & mask) {
        const index_slot* s = &ix->slots[i];
        if (!s->node) return nullptr;
        if (s->hash == key.hash && s->group == group &&
            memcmp(node_text(s->node), text, key.len + 1) == 0)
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
    // Written before it is read: fresh pages that are read first are mapped
    // to the shared zero page, and replacing that mapping at the first write
    // interrupts every thread of the process.
    index_slot* slots = static_cast<index_slot*>(malloc(sizeof(index_slot) * capacity));
    if (!slots) return 1;
    memset(slots, 0, sizeof(index_slot) * capacity);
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

void prefetch_slot(const node_index* ix, uint32_t hash)
{
    if (ix->capacity) __builtin_prefetch(&ix->slots[hash & (ix->capacity - 1)]);
}

void prefetch_node(const node_index* ix, const text_key& key)
{
    if (!ix->capacity) return;
    const index_slot* s = &ix->slots[key.hash & (ix->capacity - 1)];
    if (s->node && s->hash == key.hash) {
        // The node (at most 72 bytes) and the text after it, up to three lines.
        const char* node = static_cast<const char*>(s->node);
        __builtin_prefetch(node);
        __builtin_prefetch(node + 64);
        if (72 + key.len + 1 > 128) __builtin_prefetch(node + 128);
    }
}

// Empties the index. One that was well used keeps its room, so that the
// next day or month does not grow it again step by step.
static void index_clear(node_index* ix)
{
    if (ix->slots && static_cast<uint64_t>(ix->count) * 4 >= ix->capacity) {
        memset(ix->slots, 0, sizeof(index_slot) * ix->capacity);
        ix->count = 0;
        return;
    }
    free(ix->slots);
    ix->slots = nullptr;
    ix->capacity = 0;
    ix->count = 0;
}

// ---------------------------------------------------------------------------
// Arena

enum { arena_chunk_size = 1 << 16 };

// `size` bytes (rounded up to 8) from the table's arena, or null.
static void* arena_take(node_arena* a, size_t size)
{
    size = (size + 7) & ~static_cast<size_t>(7);
    if (!a->chunk || a->used + size > arena_chunk_size) {
        void** chunk = static_cast<void**>(malloc(arena_chunk_size));
        if (!chunk) return nullptr;
        *chunk = a->chunk;
        a->chunk = chunk;
        a->used = sizeof(void*);
    }
    char* p = static_cast<char*>(a->chunk) + a->used;
    a->used += size;
    return p;
}

static void arena_release(node_arena* a)
{
    for (void* chunk = a->chunk; chunk;) {
        void* before = *static_cast<void**>(chunk);
        free(chunk);
        chunk = before;
    }
    a->chunk = nullptr;
    a->used = 0;
}

// ---------------------------------------------------------------------------
// Creators: node and text in one block, the text right after the node. The
// tallies take the block from the table's arena; the new_* creators from
// malloc, for callers that free the node themselves.

static void* place_node(void* block, size_t node_size, const char* text, size_t len)
{
    if (!block) return nullptr;
    memcpy(static_cast<char*>(block) + node_size, text, len + 1);
    return block;
}

static void* alloc_node(size_t node_size, const char* text, size_t len)
{
    return place_node(malloc(node_size + len + 1), node_size, text, len);
}

static void* arena_node(node_arena* a, size_t node_size, const char* text, size_t len)
{
    return place_node(arena_take(a, node_size + len + 1), node_size, text, len);
}

// A table's node keeps its text unless someone gave it one allocated on its
// own, which is freed when the table is cleared.
static void free_own_text(void* node, size_t node_size)
{
    char* text = *static_cast<char**>(node);
    if (text != static_cast<char*>(node) + node_size) free(text);
}

// A node in a fresh block: every field zero, its text right behind it.
template <typename Node>
static Node* init_node(void* block)
{
    Node* n = static_cast<Node*>(block);
    if (!n) return nullptr;
    *n = Node{};
    n->string = reinterpret_cast<char*>(n + 1);
    return n;
}

static hnode* init_hnode(void* block)
{
    hnode* n = init_node<hnode>(block);
    if (n) n->last_url = empty_url;
    return n;
}

static inode* init_inode(void* block)
{
    inode* n = init_node<inode>(block);
    if (n) n->visits = 1;
    return n;
}

hnode* new_hnode(const char* text) { return init_hnode(alloc_node(sizeof(hnode), text, strlen(text))); }
unode* new_unode(const char* text) { return init_node<unode>(alloc_node(sizeof(unode), text, strlen(text))); }
rnode* new_rnode(const char* text) { return init_node<rnode>(alloc_node(sizeof(rnode), text, strlen(text))); }
anode* new_anode(const char* text) { return init_node<anode>(alloc_node(sizeof(anode), text, strlen(text))); }
snode* new_snode(const char* text) { return init_node<snode>(alloc_node(sizeof(snode), text, strlen(text))); }
inode* new_inode(const char* text) { return init_inode(alloc_node(sizeof(inode), text, strlen(text))); }
dnode* new_dnode(const char* text) { return init_node<dnode>(alloc_node(sizeof(dnode), text, strlen(text))); }

// ---------------------------------------------------------------------------
// URL lookups used by the visit logic

static inline uint32_t group_class(int kind) { return kind == kind_group ? 1 : 0; }

// The URL table's copy of a text (plain or hidden node first, else a group
// node of that text), or empty_url.
static const char* url_string(const char* url, const text_key& key)
{
    node_index* ix = &tables.url_table.index;
    unode* u = static_cast<unode*>(index_find(ix, url, key, 0));
    if (!u) u = static_cast<unode*>(index_find(ix, url, key, 1));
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
    return static_cast<unode*>(index_find(&tables.url_table.index, url, key, 0));
}

// The non-group URL node of a host's last URL. A text has one non-group
// node, so the node kept with the text is the one a lookup would find.
static unode* last_url_entry(const hnode* n)
{
    return n->last_url_node ? n->last_url_node : counted_url(n->last_url);
}

void count_entry_page(const char* url)
{
    if (unode* u = counted_url(url)) u->entries++;
}

void count_exit_page(const char* url)
{
    if (unode* u = counted_url(url)) u->exits++;
}

// The plain URL node of the request's URL, or null; looked up once per
// record while the record loop tallies (no plain URL node of that text is
// made after the lookup except by tally_unode, which notes it).
static unode* request_url_entry(visit_request* v, const text_key& key)
{
    if (v->entry_known) return v->entry;
    unode* entry = static_cast<unode*>(index_find(&tables.url_table.index, v->url, key, 0));
    if (v->keep_entry) {
        v->entry_known = true;
        v->entry = entry;
    }
    return entry;
}

// ---------------------------------------------------------------------------
// Tally operations

// Visit step of a host node that the record's page request reaches (found
// nodes), or its first page (new nodes, first_page set).
static void host_page(hnode* n, uint32_t time, bool month_table, bool first_page)
{
    visit_request* v = current_request();
    const char* url = v->url;
    text_key key;
    if (v->keep_entry)
        key = v->url_key;
    else
        hash_text(url, &key);
    unode* entry = request_url_entry(v, key);
    if (first_page) {
        if (month_table && entry) entry->entries++;
        n->visits = 1;
    } else if (time - n->last_time >= static_cast<uint32_t>(settings.visit_timeout)) {
        n->visits++;
        if (month_table) {
            if (unode* last = last_url_entry(n)) last->exits++;
            if (entry) entry->entries++;
        }
    }
    n->last_url_node = entry;
    if (entry) {
        n->last_url = entry->string;
    } else {
        // No plain node: a group node of the same text, else no page.
        unode* u = static_cast<unode*>(index_find(&tables.url_table.index, url, key, 1));
        n->last_url = u ? u->string : empty_url;
    }
    n->last_time = time;
}

// Links a new node in at the head of its bucket's chain and into the index.
template <typename Node>
static void link_node(Node* n, Node** bucket, node_index* index, const text_key& key,
                      uint32_t group)
{
    int b = key.bucket >= 0 ? key.bucket : node_hash(n->string);
    n->full_hash = key.hash;
    n->next = bucket[b];
    bucket[b] = n;
    index_add(index, n, key.hash, group);
}

// The counts of a found host node.
static void count_found_host(hnode* n, uint32_t hits, uint32_t files, double bytes, uint32_t time,
                             bool month_table)
{
    n->hits += hits;
    n->files += files;
    n->bytes += bytes;
    if (request_is_page(current_request())) host_page(n, time, month_table, false);
}

// tally_hnode once the text is keyed: the node counted, or null when out of
// memory.
static hnode* host_tally(char* text, const text_key& key, int kind, uint32_t hits, uint32_t files,
                         double bytes, uint32_t* counter, uint32_t visits, uint32_t time,
                         const char* last_url, host_table* table)
{
    uint32_t group = group_class(kind);
    bool month_table = table == &tables.month_host_table;

    hnode* n = static_cast<hnode*>(index_find(&table->index, text, key, group));
    if (n) {
        count_found_host(n, hits, files, bytes, time, month_table);
        return n;
    }

    if (index_reserve(&table->index)) return nullptr;
    n = init_hnode(arena_node(&table->arena, sizeof(hnode), text, key.len));
    if (!n) return nullptr;
    n->kind = kind;
    n->hits = hits;
    n->files = files;
    n->bytes = bytes;
    link_node(n, table->bucket, &table->index, key, group);
    if (!group && counter) (*counter)++;

    if (visits != 0) {
        n->visits = visits - 1;
        n->last_time = time;
        n->last_url = lookup_url_string(last_url);
        return n;
    }
    if (request_is_page(current_request())) host_page(n, time, month_table, true);
    if (!group && (settings.hide_all_sites || match_nlist(settings.hide_site, text)))
        n->kind = kind_hidden;
    return n;
}

int tally_hnode(char* text, int kind, uint32_t hits, uint32_t files, double bytes,
                uint32_t* counter, uint32_t visits, uint32_t time, const char* last_url,
                host_table* table, const text_key* known)
{
    text_key key;
    key_text(text, host_limit, "new_hnode", known, &key);
    return host_tally(text, key, kind, hits, files, bytes, counter, visits, time, last_url, table)
               ? 0
               : 1;
}

int tally_record_host(char* text, uint32_t files, double bytes, uint32_t* day_counter,
                      uint32_t* month_counter, uint32_t time, const text_key* known)
{
    host_table* day = &tables.day_host_table;
    host_table* month = &tables.month_host_table;
    if (!known || known->len > host_limit) {
        // A text to cut (and warn about) at each tally: as two calls do it.
        int failed = tally_hnode(text, kind_plain, 1, files, bytes, day_counter, 0, time, "", day);
        if (tally_hnode(text, kind_plain, 1, files, bytes, month_counter, 0, time, "", month))
            failed |= 2;
        return failed;
    }
    const text_key& key = *known;
    hnode* m = static_cast<hnode*>(index_find(&month->index, text, key, 0));
    hnode* d = m && m->day_serial == day->serial ? m->day_node : nullptr;
    int failed = 0;
    if (d)
        count_found_host(d, 1, files, bytes, time, false);
    else if (!(d = host_tally(text, key, kind_plain, 1, files, bytes, day_counter, 0, time, "", day)))
        failed |= 1;
    if (m)
        count_found_host(m, 1, files, bytes, time, true);
    else if (!(m = host_tally(text, key, kind_plain, 1, files, bytes, month_counter, 0, time, "",
                              month)))
        failed |= 2;
    if (m && d) {
        m->day_node = d;
        m->day_serial = day->serial;
    }
    return failed;
}

int tally_unode(char* text, int kind, uint32_t hits, double bytes, uint32_t* counter,
                uint32_t entries, uint32_t exits, url_table_t* table, const text_key* known)
{
    if (text[0] == '-') return 0;
    text_key key;
    key_text(text, url_limit, "new_unode", known, &key);
    uint32_t group = group_class(kind);
    // The record's own URL node is kept for the visit logic.
    visit_request* v = current_request();
    bool record_url = v->keep_entry && text == v->url && !group && table == &tables.url_table;

    unode* n = static_cast<unode*>(index_find(&table->index, text, key, group));
    if (n) {
        n->hits += hits;
        n->bytes += bytes;
        if (record_url) v->entry_known = true, v->entry = n;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = init_node<unode>(arena_node(&table->arena, sizeof(unode), text, key.len));
    if (!n) return 1;
    n->kind = kind;
    n->hits = hits;
    n->entries = entries;
    n->exits = exits;
    n->bytes = bytes;
    link_node(n, table->bucket, &table->index, key, group);
    if (record_url) v->entry_known = true, v->entry = n;
    if (!group && counter) (*counter)++;
    if (!group && match_nlist(settings.hide_url, text)) n->kind = kind_hidden;
    return 0;
}

int tally_rnode(char* text, int kind, uint32_t hits, uint32_t* counter, referrer_table_t* table,
                const text_key* known)
{
    if (text[0] == '-') memcpy(text, direct_request, sizeof direct_request);
    text_key key;
    key_text(text, referrer_limit, "new_rnode", known, &key);
    uint32_t group = group_class(kind);

    rnode* n = static_cast<rnode*>(index_find(&table->index, text, key, group));
    if (n) {
        n->hits += hits;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = init_node<rnode>(arena_node(&table->arena, sizeof(rnode), text, key.len));
    if (!n) return 1;
    n->kind = kind;
    n->hits = hits;
    link_node(n, table->bucket, &table->index, key, group);
    if (!group && counter) (*counter)++;
    if (!group && match_nlist(settings.hide_referrer, text)) n->kind = kind_hidden;
    return 0;
}

int tally_anode(char* text, int kind, uint32_t hits, uint32_t* counter, agent_table_t* table,
                const text_key* known)
{
    if (text[0] == '-') return 0;
    text_key key;
    key_text(text, agent_limit, "new_anode", known, &key);
    uint32_t group = group_class(kind);

    anode* n = static_cast<anode*>(index_find(&table->index, text, key, group));
    if (n) {
        n->hits += hits;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = init_node<anode>(arena_node(&table->arena, sizeof(anode), text, key.len));
    if (!n) return 1;
    n->kind = kind;
    n->hits = hits;
    link_node(n, table->bucket, &table->index, key, group);
    if (!group && counter) (*counter)++;
    if (!group && match_nlist(settings.hide_agent, text)) n->kind = kind_hidden;
    return 0;
}

int tally_snode(char* text, uint32_t count, search_table_t* table)
{
    const text_key* known = nullptr;
    if (text[0] == '\0' || text[0] == ' ') return 0;
    text_key key;
    key_text(text, search_limit, "new_snode", known, &key);

    snode* n = static_cast<snode*>(index_find(&table->index, text, key, 0));
    if (n) {
        n->hits += count;
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = init_node<snode>(arena_node(&table->arena, sizeof(snode), text, key.len));
    if (!n) return 1;
    n->hits = count;
    link_node(n, table->bucket, &table->index, key, 0);
    return 0;
}

int tally_inode(char* text, int kind, uint32_t hits, uint32_t files, double bytes,
                uint32_t* counter, uint32_t visits, uint32_t time, user_table_t* table,
                const text_key* known)
{
    if (text[0] == '\0' || text[0] == '-') return 0;
    text_key key;
    key_text(text, user_limit, "new_inode", known, &key);
    uint32_t group = group_class(kind);

    inode* n = static_cast<inode*>(index_find(&table->index, text, key, group));
    if (n) {
        n->hits += hits;
        n->files += files;
        n->bytes += bytes;
        if (request_is_page(current_request())) {
            if (time - n->last_time >= static_cast<uint32_t>(settings.visit_timeout)) n->visits++;
            n->last_time = time;
        }
        return 0;
    }

    if (index_reserve(&table->index)) return 1;
    n = init_inode(arena_node(&table->arena, sizeof(inode), text, key.len));
    if (!n) return 1;
    n->kind = kind;
    n->hits = hits;
    n->files = files;
    n->bytes = bytes;
    link_node(n, table->bucket, &table->index, key, group);
    if (!group && counter) (*counter)++;

    if (visits != 0) {
        n->visits = visits - 1;
        n->last_time = time;
        return 0;
    }
    if (request_is_page(current_request())) n->last_time = time;
    if (!group && match_nlist(settings.hide_user, text)) n->kind = kind_hidden;
    return 0;
}

int store_dnode(char* text, const uint32_t* addr, dns_table_t* table)
{
    const text_key* known = nullptr;
    if (text[0] == '\0' || text[0] == ' ') return 0;
    text_key key;
    key_text(text, dns_limit, "new_dnode", known, &key);
    if (index_find(&table->index, text, key, 0)) return 0;

    if (index_reserve(&table->index)) return 1;
    dnode* n = init_node<dnode>(arena_node(&table->arena, sizeof(dnode), text, key.len));
    if (!n) return 1;
    n->addr = addr ? *addr : 0;
    link_node(n, table->bucket, &table->index, key, 0);
    return 0;
}

// ---------------------------------------------------------------------------
// Clearing

// Visits every node of a host table once, eight chains at a time so that
// the memory waits of the chains overlap. The order is not the walk order:
// only for sums and frees.
static void visit_hnodes(host_table* table, void (*each)(hnode* n, void* data), void* data)
{
    const int lanes = 8;  // bucket_count is a multiple
    for (int b = 0; b < bucket_count; b += lanes) {
        hnode* lane[lanes];
        for (int i = 0; i < lanes; i++) lane[i] = table->bucket[b + i];
        for (bool more = true; more;) {
            more = false;
            for (int i = 0; i < lanes; i++) {
                hnode* n = lane[i];
                if (!n) continue;
                lane[i] = n->next;  // before the visit, which may free a text only
                each(n, data);
                more = true;
            }
        }
    }
}

static void free_hnode_text(hnode* n, void*) { free_own_text(n, sizeof *n); }

void clear_hnodes(host_table* table)
{
    table->serial++;
    visit_hnodes(table, free_hnode_text, nullptr);
    for (int b = 0; b < bucket_count; b++) table->bucket[b] = nullptr;
    index_clear(&table->index);
    arena_release(&table->arena);
}

// Frees every node of a table's chains with any text held apart from its
// arena, and empties the buckets, the index and the arena. One body for the
// node types, which differ only in their fields.
template <typename Node>
static void clear_table(Node** bucket, node_index* index, node_arena* arena)
{
    for (int b = 0; b < bucket_count; b++) {
        for (Node *n = bucket[b], *next; n; n = next) {
            next = n->next;
            free_own_text(n, sizeof *n);
        }
        bucket[b] = nullptr;
    }
    index_clear(index);
    arena_release(arena);
}

void clear_unodes(url_table_t* table) { clear_table(table->bucket, &table->index, &table->arena); }
void clear_rnodes(referrer_table_t* table) { clear_table(table->bucket, &table->index, &table->arena); }
void clear_anodes(agent_table_t* table) { clear_table(table->bucket, &table->index, &table->arena); }
void clear_snodes(search_table_t* table) { clear_table(table->bucket, &table->index, &table->arena); }
void clear_inodes(user_table_t* table) { clear_table(table->bucket, &table->index, &table->arena); }
void clear_dnodes(dns_table_t* table) { clear_table(table->bucket, &table->index, &table->arena); }

// ---------------------------------------------------------------------------
// Visits

// Counts the exit of a host whose visit is over at the time given; the
// counts do not depend on the order the hosts are visited in.
static void close_visit(hnode* n, void* data)
{
    uint32_t time = *static_cast<const uint32_t*>(data);
    if (n->kind != kind_group && time - n->last_time >= static_cast<uint32_t>(settings.visit_timeout))
        if (unode* last = last_url_entry(n)) last->exits++;
}

void close_open_visits(uint32_t time)
{
    visit_hnodes(&tables.month_host_table, close_visit, &time);
}

static void add_visits(hnode* n, void* sum)
{
    if (n->kind != kind_group) *static_cast<uint32_t*>(sum) += n->visits;
}

uint32_t sum_visits(host_table* table)
{
    uint32_t sum = 0;
    visit_hnodes(table, add_visits, &sum);
    return sum;
}
