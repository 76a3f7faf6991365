#include "reports/report_sort.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

double url_hits(const void* n) { return static_cast<const unode*>(n)->hits; }
double url_kbytes(const void* n) { return static_cast<const unode*>(n)->bytes; }
double url_entries(const void* n) { return static_cast<const unode*>(n)->entries; }
double url_exits(const void* n) { return static_cast<const unode*>(n)->exits; }
double site_hits(const void* n) { return static_cast<const hnode*>(n)->hits; }
double site_kbytes(const void* n) { return static_cast<const hnode*>(n)->bytes; }
double referrer_hits(const void* n) { return static_cast<const rnode*>(n)->hits; }
double search_hits(const void* n) { return static_cast<const snode*>(n)->hits; }
double user_hits(const void* n) { return static_cast<const inode*>(n)->hits; }
double agent_hits(const void* n) { return static_cast<const anode*>(n)->hits; }

// A node's text: every node begins with its text pointer.
static const char* node_text(const void* node) { return *static_cast<char* const*>(node); }

// Two array elements by the nodes' key, larger first; equal keys by text,
// ascending (strcmp compares bytes as unsigned values).
static int by_key(double (*key)(const void*), const void* a, const void* b)
{
    const void* x = *static_cast<void* const*>(a);
    const void* y = *static_cast<void* const*>(b);
    double key_x = key(x), key_y = key(y);
    if (key_x != key_y) return key_x < key_y ? 1 : -1;
    return strcmp(node_text(x), node_text(y));
}

int cmp_url_hits(const void* a, const void* b) { return by_key(url_hits, a, b); }
int cmp_url_kbytes(const void* a, const void* b) { return by_key(url_kbytes, a, b); }
int cmp_url_entries(const void* a, const void* b) { return by_key(url_entries, a, b); }
int cmp_url_exits(const void* a, const void* b) { return by_key(url_exits, a, b); }
int cmp_site_hits(const void* a, const void* b) { return by_key(site_hits, a, b); }
int cmp_site_kbytes(const void* a, const void* b) { return by_key(site_kbytes, a, b); }
int cmp_referrer_hits(const void* a, const void* b) { return by_key(referrer_hits, a, b); }
int cmp_search_hits(const void* a, const void* b) { return by_key(search_hits, a, b); }
int cmp_user_hits(const void* a, const void* b) { return by_key(user_hits, a, b); }
int cmp_agent_hits(const void* a, const void* b) { return by_key(agent_hits, a, b); }

// Sorting the report arrays. Each comparator above orders by one number,
// larger first, then by text; the sort reads every node's number and the
// first eight bytes of its text once into an entry, so that most
// comparisons touch neither node nor text. The merge sort is stable, so ties
// come out in the order the array held them.
struct sort_entry {
    double key;
    uint64_t prefix;  // the text's first eight bytes, big-endian, zero-padded
    uint64_t prefix2; // its next eight (ranked sorts only; else 0)
    void* node;
    const char* text;  // the node's text, kept so comparisons skip the node
    uint32_t rank;  // the text's place among the array's texts (ranked sorts)
    uint32_t pos;   // the entry's place in the array (while ranking)
};

typedef int (*entry_order)(const sort_entry& a, const sort_entry& b);

static uint64_t text_prefix(const char* text)
{
    uint64_t prefix = 0;
    for (int i = 0; i < 8 && text[i]; i++)
        prefix |= static_cast<uint64_t>(static_cast<unsigned char>(text[i])) << (56 - 8 * i);
    return prefix;
}

static inline const char* entry_text(const sort_entry& e) { return e.text; }

// strcmp's order of the texts.
static int by_text(const sort_entry& a, const sort_entry& b)
{
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if ((a.prefix & 0xff) == 0) return 0;  // both texts end inside the prefix
    return strcmp(entry_text(a) + 8, entry_text(b) + 8);
}

// The same with sixteen bytes at hand.
static int by_long_text(const sort_entry& a, const sort_entry& b)
{
    if (a.prefix != b.prefix) return a.prefix < b.prefix ? -1 : 1;
    if ((a.prefix & 0xff) == 0) return 0;
    if (a.prefix2 != b.prefix2) return a.prefix2 < b.prefix2 ? -1 : 1;
    if ((a.prefix2 & 0xff) == 0) return 0;
    return strcmp(entry_text(a) + 16, entry_text(b) + 16);
}

// The comparators' order: larger key first, then by text.
static int by_key_text(const sort_entry& a, const sort_entry& b)
{
    if (a.key != b.key) return a.key < b.key ? 1 : -1;
    return by_text(a, b);
}

// The same order through the texts' ranks.
static int by_key_rank(const sort_entry& a, const sort_entry& b)
{
    if (a.key != b.key) return a.key < b.key ? 1 : -1;
    return a.rank == b.rank ? 0 : a.rank < b.rank ? -1 : 1;
}

static void insertion_sort(sort_entry* a, size_t n, entry_order order)
{
    for (size_t i = 1; i < n; i++) {
        sort_entry x = a[i];
        size_t j = i;
        for (; j > 0 && order(a[j - 1], x) > 0; j--) a[j] = a[j - 1];
        a[j] = x;
    }
}

// Sorts a[0..n) stably using tmp (room for n / 2 entries).
static void merge_sort(sort_entry* a, sort_entry* tmp, size_t n, entry_order order)
{
    if (n <= 16) {
        insertion_sort(a, n, order);
        return;
    }
    size_t half = n / 2;
    merge_sort(a, tmp, half, order);
    merge_sort(a + half, tmp, n - half, order);
    if (order(a[half - 1], a[half]) <= 0) return;
    memcpy(tmp, a, half * sizeof *a);
    size_t i = 0, j = half, k = 0;
    while (i < half && j < n) {
        // The right-hand entry goes first only when strictly smaller.
        if (order(a[j], tmp[i]) < 0)
            a[k++] = a[j++];
        else
            a[k++] = tmp[i++];
    }
    while (i < half) a[k++] = tmp[i++];
}

// Without room for the entries: the library's stable sort with the
// comparator itself (it merges in place when it gets no buffer either).
static void stable_sort_nodes(void** array, uint32_t count,
                              int (*compare)(const void*, const void*))
{
    std::stable_sort(array, array + count,
                     [compare](void* const& a, void* const& b) { return compare(&a, &b) < 0; });
}

static sort_entry* new_entries(uint32_t count)
{
    return static_cast<sort_entry*>(malloc(sizeof(sort_entry) * (count + count / 2 + 1)));
}

void sort_report_array(void** array, uint32_t count, double (*key)(const void*),
                       int (*compare)(const void*, const void*))
{
    sort_entry* entries = new_entries(count);
    if (!entries) {
        stable_sort_nodes(array, count, compare);
        return;
    }
    for (uint32_t i = 0; i < count; i++) {
        const char* text = node_text(array[i]);
        entries[i] = sort_entry{key(array[i]), text_prefix(text), 0, array[i], text, 0, i};
    }
    merge_sort(entries, entries + count, count, by_key_text);
    for (uint32_t i = 0; i < count; i++) array[i] = entries[i].node;
    free(entries);
}

// Ranks only for two sorts or more; one sort compares the texts directly.
ranked_array rank_texts(void** array, uint32_t count, int sorts)
{
    ranked_array r{sorts >= 2 ? new_entries(count) : nullptr, count};
    if (!r.entries) return r;
    uint32_t* ranks = static_cast<uint32_t*>(malloc(sizeof(uint32_t) * (count + 1)));
    if (!ranks) {
        free(r.entries);
        r.entries = nullptr;
        return r;
    }
    for (uint32_t i = 0; i < count; i++) {
        const char* text = node_text(array[i]);
        uint64_t prefix = text_prefix(text);
        uint64_t prefix2 = (prefix & 0xff) ? text_prefix(text + 8) : 0;
        r.entries[i] = sort_entry{0, prefix, prefix2, array[i], text, 0, i};
    }
    merge_sort(r.entries, r.entries + count, count, by_long_text);
    uint32_t rank = 0;
    for (uint32_t i = 0; i < count; i++) {
        if (i > 0 && by_long_text(r.entries[i - 1], r.entries[i]) != 0) rank++;
        ranks[r.entries[i].pos] = rank;
    }
    for (uint32_t i = 0; i < count; i++) r.entries[i] = sort_entry{0, 0, 0, array[i], nullptr, ranks[i], i};
    free(ranks);
    return r;
}

// A key's bits in an order that, read as unsigned numbers, runs from the
// largest key to the smallest (zero of either sign counts as one value).
static uint64_t descending_bits(double key)
{
    if (key == 0) key = 0;
    uint64_t bits;
    memcpy(&bits, &key, sizeof bits);
    bits = (bits >> 63) ? ~bits : bits | (1ull << 63);
    return ~bits;
}

enum { radix_bits = 11, radix_size = 1 << radix_bits };

// One stable counting pass of the order `from` into `to` by the digit at
// `shift` of values[]; false (and nothing moved) when every value has the
// same digit there.
static bool radix_pass(const uint32_t* from, uint32_t* to, uint32_t n, const uint64_t* values,
                       int shift)
{
    static uint32_t start[radix_size];
    memset(start, 0, sizeof start);
    for (uint32_t i = 0; i < n; i++) start[(values[i] >> shift) & (radix_size - 1)]++;
    uint32_t sum = 0;
    for (int d = 0; d < radix_size; d++) {
        if (start[d] == n) return false;
        uint32_t c = start[d];
        start[d] = sum;
        sum += c;
    }
    for (uint32_t i = 0; i < n; i++) {
        uint32_t at = from[i];
        to[start[(values[at] >> shift) & (radix_size - 1)]++] = at;
    }
    return true;
}

// Puts the ranked entries in by_key_rank's order, keeping the order of
// entries that tie on both (as the stable merge sort does): stable passes
// over the rank's digits, then over the key's, least significant first.
// Works in the scratch room after the entries (new_entries); false, with
// the entries untouched, when a key is not a number.
static bool radix_sort_by_key_rank(sort_entry* entries, uint32_t n)
{
    // Scratch: keys and ranks (8 bytes each), two orders (4 bytes each):
    // 24 bytes an entry, within the 28 that new_entries leaves.
    uint64_t* keys = reinterpret_cast<uint64_t*>(entries + n);
    uint64_t* ranks = keys + n;
    uint32_t* order = reinterpret_cast<uint32_t*>(ranks + n);
    uint32_t* other = order + n;
    static_assert(sizeof(sort_entry) / 2 >= 3 * sizeof(uint64_t));
    uint32_t top_rank = 0;
    for (uint32_t i = 0; i < n; i++) {
        double k = entries[i].key;
        if (k != k) return false;
        keys[i] = descending_bits(k);
        ranks[i] = entries[i].rank;
        if (entries[i].rank > top_rank) top_rank = entries[i].rank;
        order[i] = i;
    }
    for (int shift = 0; shift < 32 && (top_rank >> shift); shift += radix_bits)
        if (radix_pass(order, other, n, ranks, shift)) {
            uint32_t* t = order;
            order = other;
            other = t;
        }
    for (int shift = 0; shift < 64; shift += radix_bits)
        if (radix_pass(order, other, n, keys, shift)) {
            uint32_t* t = order;
            order = other;
            other = t;
        }
    // The entries in their new order; the scratch's keys and ranks go with them.
    for (uint32_t i = 0; i < n; i++) {
        keys[i] = reinterpret_cast<uint64_t>(entries[order[i]].node);
        ranks[i] = entries[order[i]].rank;
    }
    for (uint32_t i = 0; i < n; i++) {
        entries[i].node = reinterpret_cast<void*>(keys[i]);
        entries[i].rank = static_cast<uint32_t>(ranks[i]);
    }
    return true;
}

void sort_ranked(ranked_array* r, void** array, double (*key)(const void*),
                 int (*compare)(const void*, const void*))
{
    bool in_step = r->entries != nullptr;
    for (uint32_t i = 0; in_step && i < r->count; i++) in_step = r->entries[i].node == array[i];
    if (!in_step) {
        // The array changed order behind our back (or there are no ranks).
        sort_report_array(array, r->count, key, compare);
        return;
    }
    for (uint32_t i = 0; i < r->count; i++) r->entries[i].key = key(r->entries[i].node);
    if (!radix_sort_by_key_rank(r->entries, r->count))
        merge_sort(r->entries, r->entries + r->count, r->count, by_key_rank);
    for (uint32_t i = 0; i < r->count; i++) array[i] = r->entries[i].node;
}

// The head of the order, without sorting everything: when no full list or
// dump reads the whole array, a table needs only its first rows. Without
// group nodes no two nodes of a table share their text, so key and text
// order the nodes completely and the head comes out as a full sort would
// give it.
static bool entry_before(const sort_entry& a, const sort_entry& b) { return by_key_text(a, b) < 0; }

void select_top(void** array, uint32_t count, double (*key)(const void*),
                bool (*hidden)(const void*), uint32_t rows,
                int (*compare)(const void*, const void*))
{
    double* keys = static_cast<double*>(malloc(sizeof(double) * (2 * static_cast<size_t>(count) + 1)));
    sort_entry* entries = new_entries(count);
    if (!keys || !entries) {
        free(keys);
        free(entries);
        stable_sort_nodes(array, count, compare);
        return;
    }
    double* scratch = keys + count;
    for (uint32_t i = 0; i < count; i++) keys[i] = key(array[i]);
    uint64_t want = static_cast<uint64_t>(rows) + 16;
    for (;;) {
        double threshold = 0;
        bool all = want >= count;
        if (!all) {
            memcpy(scratch, keys, sizeof(double) * count);
            std::nth_element(scratch, scratch + want - 1, scratch + count,
                             [](double a, double b) { return a > b; });
            threshold = scratch[want - 1];
        }
        uint32_t picked = 0;
        for (uint32_t i = 0; i < count; i++) {
            if (!all && !(keys[i] >= threshold)) continue;
            const char* text = node_text(array[i]);
            entries[picked++] = sort_entry{keys[i], text_prefix(text), 0, array[i], text,
                                           hidden && hidden(array[i]) ? 1u : 0u, i};
        }
        std::sort(entries, entries + picked, entry_before);
        uint32_t shown = 0;
        for (uint32_t i = 0; i < picked && shown < rows; i++) shown += entries[i].rank ? 0 : 1;
        if (all || shown >= rows) {
            // The picked nodes in their order, then the others as they stood.
            uint32_t at = 0;
            void** rest = reinterpret_cast<void**>(scratch);
            uint32_t rest_count = 0;
            bool* taken = reinterpret_cast<bool*>(keys);
            memset(taken, 0, count);
            for (uint32_t i = 0; i < picked; i++) taken[entries[i].pos] = true;
            for (uint32_t i = 0; i < count; i++)
                if (!taken[i]) rest[rest_count++] = array[i];
            for (uint32_t i = 0; i < picked; i++) array[at++] = entries[i].node;
            for (uint32_t i = 0; i < rest_count; i++) array[at++] = rest[i];
            break;
        }
        want *= 4;
    }
    free(keys);
    free(entries);
}
