// The parsed log record and the three log-line parsers.
#pragma once
#include <cstdint>

struct console_notes;

enum {
    host_size = 128,         // at most 127 characters
    date_size = 29,          // at most 28
    url_size = 8192,         // as read; at most 1023 after clean-up
    referrer_size = 8192,    // as read; at most 127 after clean-up
    agent_size = 64,
    search_tail_size = 256,
    user_size = 64,
};

struct log_record {
    char host[host_size];
    char date[date_size];
    char url[url_size];
    int32_t status;
    uint32_t bytes;
    uint32_t addr;  // network byte order; only the DNS pre-pass fills it
    char referrer[referrer_size];
    char agent[agent_size];
    char search_tail[search_tail_size];
    char user[user_size];
    // Not fields of the line: the line's number in the log (for the
    // messages that name it) and where the parse stage's console lines go
    // (null: straight to the console). Clearing the record keeps both.
    uint32_t line_number;
    console_notes* notes;
};

// Clears the record and parses the line (changed in place) into it with the
// parser of settings.log_type; 1 for a good line, 0 for a bad one.
int parse_log_line(char* line, log_record* r);
void split_fields(char* line);
int parse_clf_line(char* line, log_record* r);
int parse_ftp_line(char* line, log_record* r);
int parse_squid_line(char* line, log_record* r);
