#include "core/parsers.h"

#include <cstring>

log_record record;

int parse_log_line(char*) { memset(&record, 0, sizeof record); return 0; }
void split_fields(char*) {}
int parse_clf_line(char*) { return 0; }
int parse_ftp_line(char*) { return 0; }
int parse_squid_line(char*) { return 0; }
