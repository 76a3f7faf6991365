// Configuration files, command-line options, usage and version texts.
#include <cstdio>
#include <cstdlib>

#include "core/settings.h"

void read_config_file(const char*) {}
void parse_options(int, char**) {}
void print_usage(const char*) { exit(1); }
void print_version() { exit(1); }
