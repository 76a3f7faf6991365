/*
 * Keeps singly linked lists of fixed-size text entries and tests strings against them. Appending
 * walks to the end, so entries stay in the order they were added, and a lookup stops at the first
 * one that wildcard_match accepts.
 */
#include "core/lists.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/settings.h"

static void copy_list_text(char* dest, const char* src)
{
    size_t n = strlen(src);
    if (n > list_text_size - 1) n = list_text_size - 1;
    memcpy(dest, src, n);
    dest[n] = '\0';
}

nlist* new_nlist(const char* text)
{
    // Only a warning: the entry is still made, with its text cut to 79 characters.
    if (strlen(text) > list_text_size - 1 && settings.verbosity)
        fprintf(stderr, "[new_nlist] %s\n", msg(msg_warning_string_exceeds_storage_size));
    nlist* entry = static_cast<nlist*>(malloc(sizeof(nlist)));
    if (!entry) return nullptr;
    copy_list_text(entry->text, text);
    entry->next = nullptr;
    return entry;
}

int append_nlist(const char* text, nlist** list)
{
    nlist* entry = new_nlist(text);
    if (!entry) return 1;
    while (*list) list = &(*list)->next;
    *list = entry;
    return 0;
}

void free_nlist(nlist* list)
{
    while (list) {
        // The link is read before its entry is freed.
        nlist* next = list->next;
        free(list);
        list = next;
    }
}

void free_glist(glist* list)
{
    while (list) {
        glist* next = list->next;
        free(list);
        list = next;
    }
}

glist* new_glist(const char* pattern, const char* name)
{
    glist* entry = static_cast<glist*>(malloc(sizeof(glist)));
    if (!entry) return nullptr;
    copy_list_text(entry->pattern, pattern);
    copy_list_text(entry->name, name);
    entry->next = nullptr;
    return entry;
}

static bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int append_glist(const char* line, glist** list)
{
    char work[list_text_size];
    copy_list_text(work, line);  // group-list lines are cut silently
    char* p = work;
    while (*p && !is_blank(*p)) p++;
    // Without a second word the pattern doubles as the name. "docs* My Pages" gives pattern
    // "docs*" and name "My Pages", while "docs" gives "docs" for both.
    const char* name = work;
    if (*p) {
        *p++ = '\0';
        while (*p && is_blank(*p)) p++;
        if (*p) name = p;
    }
    glist* entry = new_glist(work, name);
    if (!entry) return 1;
    while (*list) list = &(*list)->next;
    *list = entry;
    return 0;
}

nlist* match_nlist(nlist* list, const char* text)
{
    for (; list; list = list->next)
        if (wildcard_match(text, list->text)) return list;
    return nullptr;
}

char* match_glist(glist* list, const char* text)
{
    for (; list; list = list->next)
        if (wildcard_match(text, list->pattern)) return list->name;
    return nullptr;
}

// The place of the star picks the test: in front, the text's end is compared; at the end, its
// start; with no star at either end, the pattern may stand anywhere in the text.
int wildcard_match(const char* text, const char* pattern)
{
    if (pattern[0] == '*') {
        size_t plen = strlen(pattern);
        if (plen == 1) return 1;
        size_t tlen = strlen(text);
        if (tlen < 2) return 0;
        const char* p = pattern + plen - 1;
        const char* t = text + tlen - 1;
        for (;;) {
            if (*p == '*') return 1;
            if (*p != *t) return 0;
            p--;
            t--;
            if (p == pattern) return 1;
            // The text ran out first, so the star needs at least one character: "*.gif" matches
            // "a.gif" but not ".gif".
            if (t == text) return 0;
        }
    }
    size_t plen = strlen(pattern);
    if (plen && pattern[plen - 1] == '*') {
        const char* p = pattern;
        const char* t = text;
        while (*t) {
            if (*p == '*') return 1;
            if (*p != *t) return 0;
            p++;
            t++;
        }
        // The text ended before a mismatch. "abc*" accepts "abc", as only the star is left, but
        // not "ab", where 'c' is still unmatched.
        return *p == '*';
    }
    // An empty pattern also comes here and matches every text.
    return strstr(text, pattern) != nullptr;
}
