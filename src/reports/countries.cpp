#include "reports/countries.h"

void emit_top_countries() {}
