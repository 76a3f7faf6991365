// Clean-up of a record's fields and search-string extraction.
#pragma once

struct log_record;

int is_url_char(unsigned char c);
int hex_digit_value(unsigned char c);
// Decodes %xx escapes in place; returns the text (null for null).
char* url_unescape(char* text);
// Reduces the request line to the URL and cleans the referrer, agent and user
// of the record, in that order.
void clean_record_fields(log_record* r);
// Shortens a user agent (still in its quotes) by MangleAgents level.
void mangle_agent(char* agent, int level);
// Looks for a search string in the referrer's query part and tallies it.
void record_search_terms(const char* referrer, const char* search_tail);
// The search string of a referrer's query part, as record_search_terms finds
// it, read into `out`: the offset where it starts, or -1 when there is none.
int find_search_string(const char* referrer, const char* search_tail, char* out, int size);
// Tallies the search string found at `text` + `start`; the error message
// names the whole `text`.
void tally_search_string(char* text, int start);
// Reads the search string for `key` (such as "q=") from a query part into
// `out` (at most size - 1 bytes). Returns the offset in `out` where the string
// starts after its leading white space, or -1 when there is none.
int extract_search_string(const char* search_tail, const char* key, char* out, int size);
