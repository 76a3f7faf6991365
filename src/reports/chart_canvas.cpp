/*
 * Holds the one gd image that the charts draw into, together with its first and last steps.
 * new_chart_canvas creates it with palette, border and title, a chart function adds its bars and
 * texts, and write_chart_file encodes it and releases it. Because chart_image is shared, one chart
 * has to be written before the next canvas is made, or the earlier image is lost.
 */
#include "reports/chart_canvas.h"

#include <cstdio>

#include "core/run_status.h"
#include "reports/month_report.h"

gdImagePtr chart_image = nullptr;

const char* const number_labels[32] = {
    " 0", " 1", " 2", " 3", " 4", " 5", " 6", " 7", " 8", " 9", "10",
    "11", "12", "13", "14", "15", "16", "17", "18", "19", "20", "21",
    "22", "23", "24", "25", "26", "27", "28", "29", "30", "31",
};

static const int chart_palette[chart_colour_count][3] = {
    {192, 192, 192}, {128, 128, 128}, {0, 0, 0},     {255, 255, 255}, {0, 128, 92},
    {255, 128, 0},   {0, 0, 255},     {255, 0, 0},   {0, 192, 255},   {255, 255, 0},
};

void new_chart_canvas(const char* title, int width, int height)
{
    chart_image = gdImageCreate(width, height);
    if (!chart_image) return;
    // gd hands out indexes from 0 in the order of allocation, so the rows of chart_palette must
    // follow the order of enum chart_colour. The first colour also becomes the background.
    for (int i = 0; i < chart_colour_count; i++)
        gdImageColorAllocate(chart_image, chart_palette[i][0], chart_palette[i][1],
                             chart_palette[i][2]);

    // Five nested rings form the bevel, light at top and left, dark at bottom and right. The dark
    // lines come second and take the shared corner pixels.
    for (int i = 0; i < 5; i++) {
        gdImageLine(chart_image, i, i, width - i, i, colour_white);
        gdImageLine(chart_image, i, i, i, height - i, colour_white);
        gdImageLine(chart_image, i, height - 1 - i, width - 1 - i, height - 1 - i,
                    colour_dark_grey);
        gdImageLine(chart_image, width - 1 - i, i, width - 1 - i, height - 1 - i,
                    colour_dark_grey);
    }

    gdImageRectangle(chart_image, 20, 25, width - 21, height - 21, colour_black);
    // One pixel up and left of the black frame, which gives it a sunken look.
    gdImageRectangle(chart_image, 19, 24, width - 22, height - 22, colour_white);
    gdImageRectangle(chart_image, 0, 0, width - 1, height - 1, colour_black);

    gdImageString(chart_image, &chart_font_bold, 20, 8, (unsigned char*)title, colour_files);
}

void draw_legend_text(int x, int y, const char* text, int colour, int upward)
{
    unsigned char* s = (unsigned char*)text;
    if (upward) {
        // The shadow goes first so that the coloured text lies on top of it.
        gdImageStringUp(chart_image, &chart_font_small, x + 1, y + 1, s, colour_dark_grey);
        gdImageStringUp(chart_image, &chart_font_small, x, y, s, colour);
    } else {
        gdImageString(chart_image, &chart_font_small, x + 1, y + 1, s, colour_dark_grey);
        gdImageString(chart_image, &chart_font_small, x, y, s, colour);
    }
}

void write_chart_file(const char* file_name)
{
    if (!chart_image) return;
    // The PNG is made in memory, so that a failed write is the writer's to
    // report rather than the PNG library's.
    int size = 0;
    void* png = gdImagePngPtr(chart_image, &size);
    // The PNG bytes are a separate buffer, so the image can go before they are written.
    gdImageDestroy(chart_image);
    chart_image = nullptr;
    output_file out;
    if (!png) {
        note_output_failure();
    } else if (create_report_file(&out, file_name) == 0) {
        fwrite(png, 1, static_cast<size_t>(size), out.stream);
        close_report_file(&out);
    }
    // The buffer came from gd and has to be released by gd's own function.
    gdFree(png);
}
