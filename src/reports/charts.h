// PNG charts: the year, day and hour bar charts and the country pie.
#pragma once
#include <cstdint>

void draw_year_chart(const char* file_name, const char* title, int first_month,
                     const uint32_t* hits, const uint32_t* files, const uint32_t* sites,
                     const double* kbytes, const uint32_t* pages, const uint32_t* visits);
void draw_day_chart(const char* file_name, const char* title, int month, int year,
                    const uint32_t* hits, const uint32_t* files, const uint32_t* sites,
                    const double* bytes, const uint32_t* pages, const uint32_t* visits);
void draw_hour_chart(const char* file_name, const char* title, const uint32_t* hits,
                     const uint32_t* files, const uint32_t* pages);
void draw_country_pie(const char* file_name, const char* title, uint32_t total,
                      const uint32_t* counts, const char* const* names);

// Where a pie slice's end edge meets the inner ellipse, and the point from
// which the slice is filled.
struct slice_points {
    int end_x;
    int end_y;
    int fill_x;
    int fill_y;
};

// The record of the last pie_slice_points call.
extern slice_points pie_points;

// Points of the slice from start to end, fractions of a full turn clockwise
// from 3 o'clock, on the pie centred at (156, 150).
slice_points pie_slice_points(float start, float end);
