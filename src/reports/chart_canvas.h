// What all charts share: the one chart image, its fixed palette, the canvas
// with bevel, frame and title, the number labels, legend texts and the PNG
// output step.
#pragma once
#include <gd.h>

#include "reports/chart_fonts.h"

// The chart being drawn; exists only while one chart function runs.
extern gdImagePtr chart_image;

// Palette indexes, in allocation order.
enum chart_colour {
    colour_background,  // 192,192,192
    colour_dark_grey,   // 128,128,128
    colour_black,
    colour_white,
    colour_hits,        // 0,128,92; also weekend day labels
    colour_sites,       // 255,128,0
    colour_files,       // 0,0,255; also chart titles
    colour_kbytes,      // 255,0,0
    colour_pages,       // 0,192,255
    colour_visits,      // 255,255,0
    chart_colour_count
};

// " 0" ... " 9", "10" ... "31": day and hour labels.
extern const char* const number_labels[32];

// Creates chart_image (width x height) with the palette, bevel, frame and the
// title. chart_image stays null when gd cannot create the image.
void new_chart_canvas(const char* title, int width, int height);

// A text drawn in the small font with a dark grey copy one pixel to the right
// and one below, then in its colour; upward turns it a quarter anticlockwise.
void draw_legend_text(int x, int y, const char* text, int colour, int upward);

// Writes chart_image as PNG to the file and destroys the image; a file that
// cannot be written is reported like any report file.
void write_chart_file(const char* file_name);
