#include "reports/charts.h"

void draw_year_chart(const char*, const char*, int, const uint32_t*, const uint32_t*,
                     const uint32_t*, const double*, const uint32_t*, const uint32_t*) {}
void draw_day_chart(const char*, const char*, int, int, const uint32_t*, const uint32_t*,
                    const uint32_t*, const double*, const uint32_t*, const uint32_t*) {}
void draw_hour_chart(const char*, const char*, const uint32_t*, const uint32_t*,
                     const uint32_t*) {}
