#include "reports/month_report.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/run_status.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/charts.h"
#include "reports/countries.h"
#include "reports/dumps.h"
#include "reports/page_frame.h"
#include "reports/summary_tables.h"
#include "reports/top_tables.h"
#include "state/history.h"

ReportState report;

int create_report_file(output_file* out, const char* name)
{
    if (open_output_file(out, name, 0) == 0) return 0;
    if (settings.verbosity != 0)
        fprintf(stderr, "%s %s!\n", msg(msg_error_unable_to_open_file), name);
    return 1;
}

int close_report_file(output_file* out) { return commit_output_file(out); }

__attribute__((format(printf, 1, 0))) static char* format_text_list(const char* format,
                                                                va_list values)
{
    va_list again;
    va_copy(again, values);
    int length = vsnprintf(nullptr, 0, format, values);
    char* text = length < 0 ? nullptr : static_cast<char*>(malloc(size_t(length) + 1));
    if (text)
        vsnprintf(text, size_t(length) + 1, format, again);
    else
        note_output_failure();
    va_end(again);
    return text;
}

char* format_text(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    char* text = format_text_list(format, values);
    va_end(values);
    return text;
}

int create_report_file_as(output_file* out, const char* format, ...)
{
    va_list values;
    va_start(values, format);
    char* name = format_text_list(format, values);
    va_end(values);
    if (!name) return 1;
    int failed = create_report_file(out, name);
    free(name);
    return failed;
}

// Collectors: every node of the table, buckets 0..2047, each chain from its
// head. With a null array they only count. The chains are walked sixteen at
// a time so that their memory waits overlap: first their lengths, which give
// each chain its place in the array, then (with an array) their nodes, which
// the first walk has just brought into the cache.
enum { collect_lanes = 16 };
static_assert(static_cast<int>(bucket_count) % static_cast<int>(collect_lanes) == 0);

#define COLLECT(node_type, table_field)                                                 \
    node_type* const* bucket = tables.table_field.bucket;                              \
    uint32_t n = 0;                                                                     \
    for (int b = 0; b < bucket_count; b += collect_lanes) {                             \
        node_type* lane[collect_lanes];                                                 \
        uint32_t place[collect_lanes];                                                  \
        for (int i = 0; i < collect_lanes; i++) lane[i] = bucket[b + i], place[i] = 0; \
        for (bool more = true; more;) {                                                 \
            more = false;                                                               \
            for (int i = 0; i < collect_lanes; i++)                                     \
                if (lane[i]) lane[i] = lane[i]->next, place[i]++, more = true;          \
        }                                                                               \
        for (int i = 0; i < collect_lanes; i++) {                                       \
            uint32_t length = place[i];                                                 \
            place[i] = n;                                                               \
            n += length;                                                                \
        }                                                                               \
        if (!array) continue;                                                           \
        for (int i = 0; i < collect_lanes; i++) lane[i] = bucket[b + i];                \
        for (bool more = true; more;) {                                                 \
            more = false;                                                               \
            for (int i = 0; i < collect_lanes; i++)                                     \
                if (lane[i]) array[place[i]++] = lane[i], lane[i] = lane[i]->next, more = true; \
        }                                                                               \
    }                                                                                   \
    return n;

uint32_t collect_sites(hnode** array) { COLLECT(hnode, month_host_table) }
uint32_t collect_urls(unode** array) { COLLECT(unode, url_table) }
uint32_t collect_referrers(rnode** array) { COLLECT(rnode, referrer_table) }
uint32_t collect_agents(anode** array) { COLLECT(anode, agent_table) }
uint32_t collect_search(snode** array) { COLLECT(snode, search_table) }
uint32_t collect_users(inode** array) { COLLECT(inode, user_table) }

#undef COLLECT

// Larger key first; equal keys by text, ascending (strcmp compares bytes as
// unsigned values).
static int by_count(uint32_t a, uint32_t b, const char* text_a, const char* text_b)
{
    if (a != b) return a < b ? 1 : -1;
    return strcmp(text_a, text_b);
}

static int by_amount(double a, double b, const char* text_a, const char* text_b)
{
    if (a != b) return a < b ? 1 : -1;
    return strcmp(text_a, text_b);
}

int cmp_url_hits(const void* a, const void* b)
{
    const unode* x = *static_cast<unode* const*>(a);
    const unode* y = *static_cast<unode* const*>(b);
    return by_count(x->hits, y->hits, x->string, y->string);
}

int cmp_url_kbytes(const void* a, const void* b)
{
    const unode* x = *static_cast<unode* const*>(a);
    const unode* y = *static_cast<unode* const*>(b);
    return by_amount(x->bytes, y->bytes, x->string, y->string);
}

int cmp_url_entries(const void* a, const void* b)
{
    const unode* x = *static_cast<unode* const*>(a);
    const unode* y = *static_cast<unode* const*>(b);
    return by_count(x->entries, y->entries, x->string, y->string);
}

int cmp_url_exits(const void* a, const void* b)
{
    const unode* x = *static_cast<unode* const*>(a);
    const unode* y = *static_cast<unode* const*>(b);
    return by_count(x->exits, y->exits, x->string, y->string);
}

int cmp_site_hits(const void* a, const void* b)
{
    const hnode* x = *static_cast<hnode* const*>(a);
    const hnode* y = *static_cast<hnode* const*>(b);
    return by_count(x->hits, y->hits, x->string, y->string);
}

int cmp_site_kbytes(const void* a, const void* b)
{
    const hnode* x = *static_cast<hnode* const*>(a);
    const hnode* y = *static_cast<hnode* const*>(b);
    return by_amount(x->bytes, y->bytes, x->string, y->string);
}

int cmp_referrer_hits(const void* a, const void* b)
{
    const rnode* x = *static_cast<rnode* const*>(a);
    const rnode* y = *static_cast<rnode* const*>(b);
    return by_count(x->hits, y->hits, x->string, y->string);
}

int cmp_search_hits(const void* a, const void* b)
{
    const snode* x = *static_cast<snode* const*>(a);
    const snode* y = *static_cast<snode* const*>(b);
    return by_count(x->hits, y->hits, x->string, y->string);
}

int cmp_user_hits(const void* a, const void* b)
{
    const inode* x = *static_cast<inode* const*>(a);
    const inode* y = *static_cast<inode* const*>(b);
    return by_count(x->hits, y->hits, x->string, y->string);
}

int cmp_agent_hits(const void* a, const void* b)
{
    const anode* x = *static_cast<anode* const*>(a);
    const anode* y = *static_cast<anode* const*>(b);
    return by_count(x->hits, y->hits, x->string, y->string);
}

// Sorting the report arrays. Each comparator above orders by one number,
// larger first, then by text; the sort reads every node's number and the
// first eight bytes of its text once into an entry, so that most
// comparisons touch neither node nor text. The merge sort is stable, like
// the library's qsort on these arrays, so ties come out in the same order.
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

static sort_entry* new_entries(uint32_t count)
{
    return static_cast<sort_entry*>(malloc(sizeof(sort_entry) * (count + count / 2 + 1)));
}

void sort_report_array(void** array, uint32_t count, double (*key)(const void*),
                       int (*compare)(const void*, const void*))
{
    sort_entry* entries = new_entries(count);
    if (!entries) {
        qsort(array, count, sizeof(void*), compare);
        return;
    }
    for (uint32_t i = 0; i < count; i++) {
        const char* text = *static_cast<char* const*>(array[i]);
        entries[i] = sort_entry{key(array[i]), text_prefix(text), 0, array[i], text, 0, i};
    }
    merge_sort(entries, entries + count, count, by_key_text);
    for (uint32_t i = 0; i < count; i++) array[i] = entries[i].node;
    free(entries);
}

// An array sorted several times by different numbers: its texts are ranked
// once, and each sort then compares numbers and ranks only. The entries
// follow the array's order from sort to sort.
struct ranked_array {
    sort_entry* entries;  // null when ranking was not possible
    uint32_t count;
};

// Ranks only for two sorts or more; one sort compares the texts directly.
static ranked_array rank_texts(void** array, uint32_t count, int sorts)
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
        const char* text = *static_cast<char* const*>(array[i]);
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

// Sorts the array as sort_report_array does.
static void sort_ranked(ranked_array* r, void** array, double (*key)(const void*),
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

// Puts the first nodes of the order (by key, larger first, then by text)
// into array[0..), as many as hold `rows` nodes that are not hidden (all of
// them when there are fewer); the others follow in no particular order.
// The keys alone pick the candidates: every node whose key is at least the
// key of the want-th largest; only those are ordered by text.
static void select_top(void** array, uint32_t count, double (*key)(const void*),
                       bool (*hidden)(const void*), uint32_t rows,
                       int (*compare)(const void*, const void*))
{
    double* keys = static_cast<double*>(malloc(sizeof(double) * (2 * static_cast<size_t>(count) + 1)));
    sort_entry* entries = new_entries(count);
    if (!keys || !entries) {
        free(keys);
        free(entries);
        qsort(array, count, sizeof(void*), compare);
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
            const char* text = *static_cast<char* const*>(array[i]);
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

// Whether a table's array holds a group node.
template <typename Node>
static bool has_groups(Node* const* array, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++)
        if (array[i]->kind == kind_group) return true;
    return false;
}

static bool url_hidden(const void* n) { return static_cast<const unode*>(n)->kind == kind_hidden; }
static bool site_hidden(const void* n) { return static_cast<const hnode*>(n)->kind == kind_hidden; }
static bool referrer_hidden(const void* n) { return static_cast<const rnode*>(n)->kind == kind_hidden; }
static bool user_hidden(const void* n) { return static_cast<const inode*>(n)->kind == kind_hidden; }
static bool agent_hidden(const void* n) { return static_cast<const anode*>(n)->kind == kind_hidden; }

// The rows a table shows at most (a negative setting shows all).
static uint32_t table_rows(int top) { return static_cast<uint32_t>(top); }

// The numbers the comparators order by.
static double url_hits(const void* n) { return static_cast<const unode*>(n)->hits; }
static double url_kbytes(const void* n) { return static_cast<const unode*>(n)->bytes; }
static double url_entries(const void* n) { return static_cast<const unode*>(n)->entries; }
static double url_exits(const void* n) { return static_cast<const unode*>(n)->exits; }
static double site_hits(const void* n) { return static_cast<const hnode*>(n)->hits; }
static double site_kbytes(const void* n) { return static_cast<const hnode*>(n)->bytes; }
static double referrer_hits(const void* n) { return static_cast<const rnode*>(n)->hits; }
static double search_hits(const void* n) { return static_cast<const snode*>(n)->hits; }
static double user_hits(const void* n) { return static_cast<const inode*>(n)->hits; }
static double agent_hits(const void* n) { return static_cast<const anode*>(n)->hits; }

static void sort_array(void* array, double (*key)(const void*), int (*compare)(const void*, const void*))
{
    sort_report_array(static_cast<void**>(array), report.array_count, key, compare);
}

static void no_memory(console_message_id message, const char* array_name)
{
    if (settings.verbosity != 0) fprintf(stderr, "%s [%s]\n", msg(message), array_name);
}

// Counts the kind's table, allocates its array with exactly that room and
// fills it; leaves the calling function when the table is empty or memory
// runs out.
#define BUILD_ARRAY(field, node_type, collector, message, name)                       \
    report.array_count = collector(nullptr);                                          \
    if (report.array_count == 0) return;                                              \
    report.field = static_cast<node_type**>(malloc(sizeof(node_type*) * report.array_count)); \
    if (!report.field) {                                                              \
        no_memory(message, name);                                                     \
        return;                                                                       \
    }                                                                                 \
    report.array_count = collector(report.field);

#define FREE_ARRAY(field)    \
    free(report.field);      \
    report.field = nullptr;

static void report_urls()
{
    BUILD_ARRAY(u_array, unode, collect_urls, msg_no_memory_top_urls, "u_array")
    void** array = reinterpret_cast<void**>(report.u_array);
    uint32_t n = report.array_count;
    bool head_only = !settings.dump_urls && !settings.all_urls && !has_groups(report.u_array, n);
    int sorts = (settings.top_urls || settings.dump_urls) + (settings.top_k_urls != 0) +
                (settings.top_entry != 0) + (settings.top_exit != 0);
    ranked_array ranked = rank_texts(array, n, head_only ? 0 : sorts);
    if (settings.top_urls || settings.dump_urls) {
        if (head_only)
            select_top(array, n, url_hits, url_hidden, table_rows(settings.top_urls), cmp_url_hits);
        else
            sort_ranked(&ranked, array, url_hits, cmp_url_hits);
        if (settings.top_urls) emit_top_urls(0);
        if (settings.dump_urls) write_url_dump();
    }
    if (settings.top_k_urls) {
        if (head_only)
            select_top(array, n, url_kbytes, url_hidden, table_rows(settings.top_k_urls), cmp_url_kbytes);
        else
            sort_ranked(&ranked, array, url_kbytes, cmp_url_kbytes);
        emit_top_urls(1);
    }
    if (settings.top_entry) {
        if (head_only)
            select_top(array, n, url_entries, url_hidden, table_rows(settings.top_entry), cmp_url_entries);
        else
            sort_ranked(&ranked, array, url_entries, cmp_url_entries);
        emit_top_entry_exit(0);
    }
    if (settings.top_exit) {
        if (head_only)
            select_top(array, n, url_exits, url_hidden, table_rows(settings.top_exit), cmp_url_exits);
        else
            sort_ranked(&ranked, array, url_exits, cmp_url_exits);
        emit_top_entry_exit(1);
    }
    free(ranked.entries);
    FREE_ARRAY(u_array)
}

static void report_sites()
{
    BUILD_ARRAY(h_array, hnode, collect_sites, msg_no_memory_top_sites, "h_array")
    void** array = reinterpret_cast<void**>(report.h_array);
    uint32_t n = report.array_count;
    bool head_only = !settings.dump_sites && !settings.all_sites && !has_groups(report.h_array, n);
    int sorts = (settings.top_sites || settings.dump_sites) + (settings.top_k_sites != 0);
    ranked_array ranked = rank_texts(array, n, head_only ? 0 : sorts);
    if (settings.top_sites || settings.dump_sites) {
        if (head_only)
            select_top(array, n, site_hits, site_hidden, table_rows(settings.top_sites), cmp_site_hits);
        else
            sort_ranked(&ranked, array, site_hits, cmp_site_hits);
        if (settings.top_sites) emit_top_sites(0);
        if (settings.dump_sites) write_site_dump();
    }
    if (settings.top_k_sites) {
        if (head_only)
            select_top(array, n, site_kbytes, site_hidden, table_rows(settings.top_k_sites), cmp_site_kbytes);
        else
            sort_ranked(&ranked, array, site_kbytes, cmp_site_kbytes);
        emit_top_sites(1);
    }
    free(ranked.entries);
    FREE_ARRAY(h_array)
}

static void report_referrers()
{
    BUILD_ARRAY(r_array, rnode, collect_referrers, msg_no_memory_top_referrers, "r_array")
    if (settings.top_referrers || settings.dump_referrers) {
        if (!settings.dump_referrers && !settings.all_referrers &&
            !has_groups(report.r_array, report.array_count))
            select_top(reinterpret_cast<void**>(report.r_array), report.array_count, referrer_hits,
                       referrer_hidden, table_rows(settings.top_referrers), cmp_referrer_hits);
        else
            sort_array(report.r_array, referrer_hits, cmp_referrer_hits);
        if (settings.top_referrers) emit_top_referrers();
        if (settings.dump_referrers) write_referrer_dump();
    }
    FREE_ARRAY(r_array)
}

static void report_search()
{
    BUILD_ARRAY(s_array, snode, collect_search, msg_no_memory_top_search, "s_array")
    if (settings.top_search || settings.dump_search_str) {
        // Search strings are never grouped, and each text is held once.
        if (!settings.dump_search_str && !settings.all_search_str)
            select_top(reinterpret_cast<void**>(report.s_array), report.array_count, search_hits,
                       nullptr, table_rows(settings.top_search), cmp_search_hits);
        else
            sort_array(report.s_array, search_hits, cmp_search_hits);
        if (settings.top_search) emit_top_search();
        if (settings.dump_search_str) write_search_dump();
    }
    FREE_ARRAY(s_array)
}

static void report_users()
{
    BUILD_ARRAY(i_array, inode, collect_users, msg_no_memory_top_users, "i_array")
    if (settings.top_users || settings.dump_users) {
        if (!settings.dump_users && !settings.all_users && !has_groups(report.i_array, report.array_count))
            select_top(reinterpret_cast<void**>(report.i_array), report.array_count, user_hits,
                       user_hidden, table_rows(settings.top_users), cmp_user_hits);
        else
            sort_array(report.i_array, user_hits, cmp_user_hits);
        if (settings.top_users) emit_top_users();
        if (settings.dump_users) write_user_dump();
    }
    FREE_ARRAY(i_array)
}

static void report_agents()
{
    BUILD_ARRAY(a_array, anode, collect_agents, msg_no_memory_top_agents, "a_array")
    if (settings.top_agents || settings.dump_agents) {
        if (!settings.dump_agents && !settings.all_agents && !has_groups(report.a_array, report.array_count))
            select_top(reinterpret_cast<void**>(report.a_array), report.array_count, agent_hits,
                       agent_hidden, table_rows(settings.top_agents), cmp_agent_hits);
        else
            sort_array(report.a_array, agent_hits, cmp_agent_hits);
        if (settings.top_agents) emit_top_agents();
        if (settings.dump_agents) write_agent_dump();
    }
    FREE_ARRAY(a_array)
}

#undef BUILD_ARRAY
#undef FREE_ARRAY

static void store_history_slot()
{
    int i = core.log_month - 1;
    month_history.month[i] = core.log_month;
    month_history.year[i] = core.log_year;
    month_history.hits[i] = core.month_hits;
    month_history.files[i] = core.month_files;
    month_history.sites[i] = core.month_sites;
    month_history.kbytes[i] = core.month_bytes * (1.0 / 1024.0);
    month_history.first_day[i] = core.first_day;
    month_history.last_day[i] = core.last_day;
    month_history.pages[i] = core.month_pages;
    month_history.visits[i] = core.month_visits;
}

int emit_month_report()
{
    // Only a damaged restored state can name no month; there is nothing to
    // file such a month under.
    if (core.log_month < 1 || core.log_month > 12) return 1;

    const char* month_name = catalogue.long_month_names[core.log_month - 1];
    if (settings.verbosity > 1) {
        const char* console_name = catalogue.console_month_names
                                       ? catalogue.console_month_names[core.log_month - 1]
                                       : month_name;
        printf("%s %s %d\n", msg(msg_generating_report_for), console_name, core.log_year);
    }

    store_history_slot();

    char day_chart[64], hour_chart[64];
    snprintf(day_chart, sizeof day_chart, "daily_usage_%04d%02d.png", core.log_year,
             core.log_month);
    snprintf(hour_chart, sizeof hour_chart, "hourly_usage_%04d%02d.png", core.log_year,
             core.log_month);

    char day_title[128], hour_title[128];
    snprintf(day_title, sizeof day_title, "%s %s %d", label(lbl_daily_usage_for), month_name,
             core.log_year);
    snprintf(hour_title, sizeof hour_title, "%s %s %d", label(lbl_hourly_usage_for),
             month_name, core.log_year);
    if (settings.daily_graph)
        draw_day_chart(day_chart, day_title, core.log_month, core.log_year, core.day_hits,
                       core.day_files, core.day_sites, core.day_bytes, core.day_pages,
                       core.day_visits);
    if (settings.hourly_graph)
        draw_hour_chart(hour_chart, hour_title, core.hour_hits, core.hour_files,
                        core.hour_pages);

    output_file page;
    if (create_report_file_as(&page, "usage_%04d%02d.%s", core.log_year, core.log_month,
                              settings.html_extension))
        return 1;
    report.page_file = page.stream;

    char period[128];
    snprintf(period, sizeof period, "%s %d", month_name, core.log_year);
    emit_page_header(period, report.page_file);

    emit_section_menu();
    emit_month_summary();

    if (settings.daily_graph || settings.daily_stats) {
        fprintf(report.page_file, "<A NAME=\"DAYSTATS\"></A>\n");
        if (settings.daily_graph)
            fprintf(report.page_file, "<IMG SRC=\"%s\" ALT=\"%s\" HEIGHT=400 WIDTH=512><P>\n",
                    day_chart, day_title);
        if (settings.daily_stats) emit_day_table();
    }
    if (settings.hourly_graph || settings.hourly_stats) {
        fprintf(report.page_file, "<A NAME=\"HOURSTATS\"></A>\n");
        if (settings.hourly_graph)
            fprintf(report.page_file, "<IMG SRC=\"%s\" ALT=\"%s\" HEIGHT=256 WIDTH=512><P>\n",
                    hour_chart, hour_title);
        if (settings.hourly_stats) emit_hour_table();
    }

    report_urls();
    report_sites();
    report_referrers();
    report_search();
    report_users();
    report_agents();

    if (settings.top_countries) emit_top_countries();

    emit_page_footer(report.page_file);
    report.page_file = nullptr;
    return close_report_file(&page);
}

void finish_month(uint32_t time)
{
    core.month_visits = sum_visits(&tables.month_host_table);
    close_open_visits(time);
    emit_month_report();
}
