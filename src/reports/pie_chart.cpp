#include "reports/charts.h"

void draw_country_pie(const char*, const char*, uint32_t, const uint32_t*, const char* const*) {}
