// Pattern lists (nlist) and group lists (glist), and the one pattern test.
#pragma once

enum { list_text_size = 80 };  // at most 79 characters and a terminator

struct nlist {
    char text[list_text_size];
    nlist* next;
};

struct glist {
    char pattern[list_text_size];
    char name[list_text_size];
    glist* next;
};

nlist* new_nlist(const char* text);
// Frees every entry of a list.
void free_nlist(nlist* list);
void free_glist(glist* list);
// Appends at the end of the list *list; 0, or 1 when out of memory.
int append_nlist(const char* text, nlist** list);
glist* new_glist(const char* pattern, const char* name);
// Splits a configuration value into pattern and name and appends it.
int append_glist(const char* line, glist** list);
// First entry whose text, as a pattern, matches; null when none.
nlist* match_nlist(nlist* list, const char* text);
// Name of the first entry whose pattern matches; points into the entry.
char* match_glist(glist* list, const char* text);
int wildcard_match(const char* text, const char* pattern);
