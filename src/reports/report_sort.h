// Sorting the report arrays: the comparators and the numbers they order
// by, the stable sort, the ranked sorts of an array sorted several times
// and the selection of a table's first rows.
#pragma once
#include <cstdint>

#include "core/node_tables.h"

// Each orders two array elements (pointers to nodes) by one number, larger
// first, then by text, ascending (strcmp's order).
int cmp_url_hits(const void* a, const void* b);
int cmp_url_kbytes(const void* a, const void* b);
int cmp_url_entries(const void* a, const void* b);
int cmp_url_exits(const void* a, const void* b);
int cmp_site_hits(const void* a, const void* b);
int cmp_site_kbytes(const void* a, const void* b);
int cmp_referrer_hits(const void* a, const void* b);
int cmp_search_hits(const void* a, const void* b);
int cmp_user_hits(const void* a, const void* b);
int cmp_agent_hits(const void* a, const void* b);

// The numbers the comparators order by, of a node.
double url_hits(const void* n);
double url_kbytes(const void* n);
double url_entries(const void* n);
double url_exits(const void* n);
double site_hits(const void* n);
double site_kbytes(const void* n);
double referrer_hits(const void* n);
double search_hits(const void* n);
double user_hits(const void* n);
double agent_hits(const void* n);

// Sorts a report array of nodes into the order `compare` gives (ties kept in
// their order), reading each node's `key` (the number `compare` orders by)
// once.
void sort_report_array(void** array, uint32_t count, double (*key)(const void*),
                       int (*compare)(const void*, const void*));

struct sort_entry;

// An array sorted several times by different numbers: its texts are ranked
// once, and each sort then compares numbers and ranks only. The entries
// follow the array's order from sort to sort.
struct ranked_array {
    sort_entry* entries;  // null when ranking was not possible
    uint32_t count;
};

// Ranks the array's texts when `sorts` (the sorts to come) is two or more;
// free the entries when done.
ranked_array rank_texts(void** array, uint32_t count, int sorts);
// Sorts the array as sort_report_array does, through the ranks when the
// array is still in the order the last ranked sort left.
void sort_ranked(ranked_array* r, void** array, double (*key)(const void*),
                 int (*compare)(const void*, const void*));

// Puts the first nodes of the order (by key, larger first, then by text)
// into array[0..), as many as hold `rows` nodes that are not hidden (all of
// them when there are fewer); the others follow in no particular order.
// The keys alone pick the candidates: every node whose key is at least the
// key of the want-th largest; only those are ordered by text.
void select_top(void** array, uint32_t count, double (*key)(const void*),
                bool (*hidden)(const void*), uint32_t rows,
                int (*compare)(const void*, const void*));
