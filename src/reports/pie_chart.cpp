// The country pie chart: up to ten slices for the leading countries and a
// white rest slice.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "reports/chart_canvas.h"
#include "reports/charts.h"

slice_points pie_points;

// The four colours beyond the bar-chart palette, indexes 10-13.
static const int pie_palette[4][3] = {
    {128, 0, 128}, {128, 255, 192}, {255, 0, 255}, {255, 196, 128}};

slice_points pie_slice_points(float start, float end)
{
    const double two_pi = 2.0 * M_PI;
    double a = two_pi * end;
    double m = two_pi * ((double)start + (double)end) / 2.0;
    pie_points.end_x = (int)(cos(a) * 119 + 156);
    pie_points.end_y = (int)(sin(a) * 99 + 150);
    pie_points.fill_x = (int)(cos(m) * 80 + 156);
    pie_points.fill_y = (int)(sin(m) * 66 + 150);
    return pie_points;
}

// A label right-aligned to x = 480 in the bold font, with a black copy one
// pixel to the right and below.
static void draw_pie_label(const char* text, int y, int colour)
{
    int x = 480 - 7 * (int)strlen(text);
    gdImageString(chart_image, &chart_font_bold, x + 1, y + 1, (unsigned char*)text,
                  colour_black);
    gdImageString(chart_image, &chart_font_bold, x, y, (unsigned char*)text, colour);
}

void draw_country_pie(const char* file_name, const char* title, uint32_t total,
                      const uint32_t* counts, const char* const* names)
{
    new_chart_canvas(title, 512, 300);
    if (!chart_image) return;
    for (int i = 0; i < 4; i++)
        gdImageColorAllocate(chart_image, pie_palette[i][0], pie_palette[i][1],
                             pie_palette[i][2]);

    gdImageArc(chart_image, 156, 150, 240, 200, 0, 360, colour_black);
    gdImageArc(chart_image, 156, 160, 238, 198, 2, 178, colour_black);
    gdImageFillToBorder(chart_image, 156, 251, colour_black, colour_black);

    slice_points p = pie_slice_points(0.0f, 0.0f);
    gdImageLine(chart_image, 156, 150, p.end_x, p.end_y, colour_black);

    double s = 0.0;
    int y = 47;
    char text[256];
    // With no hits there is nothing to share out: the whole pie is the rest.
    for (int i = 0; i < 10 && total > 0; i++) {
        if (counts[i] == 0) continue;
        if (s >= 1.0) continue;
        double share = ((double)counts[i] / (double)total + 0.005) * 100.0;
        if (share > 100.0) share = 100.0;  // a count above the total
        int percent = (int)share;
        if (percent <= 0) break;
        double e = s + percent / 100.0;
        double end = e >= 1.0 ? 1.0 : e;
        p = pie_slice_points((float)s, (float)end);
        s = end;
        gdImageLine(chart_image, 156, 150, p.end_x, p.end_y, colour_black);
        gdImageFill(chart_image, p.fill_x, p.fill_y, colour_hits + i);
        snprintf(text, sizeof text, "%s (%d%%)", names[i] ? names[i] : "", percent);
        draw_pie_label(text, y, colour_hits + i);
        y += 20;
    }

    if (s < 1.0) {
        p = pie_slice_points((float)s, 1.0f);
        gdImageFill(chart_image, p.fill_x, p.fill_y, colour_white);
        snprintf(text, sizeof text, "%s (%d%%)", catalogue.other_label, 100 - (int)(s * 100));
        draw_pie_label(text, y, colour_white);
    }

    write_chart_file(file_name);
}
