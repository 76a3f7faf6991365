// The year, day and hour bar charts.
#include <cstdio>
#include <cstring>

#include "catalogue/catalogue.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/chart_canvas.h"
#include "reports/charts.h"

// Pixel width of a text in the small font.
static int text_width(const char* text)
{
    // Six pixels per byte of text, so "KBytes" measures 36. Legends and labels are placed by this
    // width.
    return 6 * (int)strlen(text);
}

// Dark grey horizontal lines at top + i * step, i = 1..GraphLines.
static void draw_background_lines(int top, int x1, int x2, int span)
{
    int n = settings.graph_lines;
    if (n <= 0) return;
    // The n lines cut the span into n + 1 bands: span 210 with two lines gives step 70, so rows 95
    // and 165 below top 25. The division drops its remainder, leaving the last band slightly
    // taller: span 100 gives steps of 33 and a last band of 34.
    int step = span / (n + 1);
    for (int i = 1; i <= n; i++)
        gdImageLine(chart_image, x1, top + i * step, x2, top + i * step, colour_dark_grey);
}

// A panel edge: a black line with a white one beside it, left of a vertical
// edge and above a horizontal one.
static void draw_panel_edge(int x1, int y1, int x2, int y2)
{
    gdImageLine(chart_image, x1, y1, x2, y2, colour_black);
    // Equal x values mark a vertical edge; anything else is taken as horizontal.
    if (x1 == x2)
        gdImageLine(chart_image, x1 - 1, y1, x2 - 1, y2, colour_white);
    else
        gdImageLine(chart_image, x1, y1 - 1, x2, y2 - 1, colour_white);
}

// Largest value of up to three count series over the slots; at least 1.
static uint32_t count_maximum(int slots, const uint32_t* a, const uint32_t* b, const uint32_t* c)
{
    uint32_t max = 0;
    for (int i = 0; i < slots; i++) {
        // A null series is skipped, which lets draw_visits_sites compare just two.
        if (a && a[i] > max) max = a[i];
        if (b && b[i] > max) max = b[i];
        if (c && c[i] > max) max = c[i];
    }
    // The result divides the bar values later, so an empty chart needs 1 here; its label then
    // reads 1.
    return max ? max : 1;
}

static double amount_maximum(int slots, const double* values)
{
    double max = 0.0;
    for (int i = 0; i < slots; i++)
        if (values[i] > max) max = values[i];
    // As with counts, 1.0 keeps the later division valid when no value is above zero.
    return max > 0.0 ? max : 1.0;
}

// The maximum label, upward from (x, t + 6 x its length).
static void draw_maximum_label(int x, int t, const char* text)
{
    // Upward text is placed by its lower end, so the width is added to make the top stay at t:
    // "12345" at t = 26 starts from row 56.
    gdImageStringUp(chart_image, &chart_font_small, x, t + text_width(text),
                    (unsigned char*)text, colour_black);
}

static void draw_bar(int x1, int x2, int top, int base, int colour)
{
    gdImageFilledRectangle(chart_image, x1, top, x2, base, colour);
    // The outline comes after the fill, which would otherwise cover it; it also keeps overlapping
    // bars apart.
    gdImageRectangle(chart_image, x1, top, x2, base, colour_black);
}

// One count series: slot k shows values[entry[k]] in columns x1 + k * step to
// x2 + k * step.
static void draw_count_bars(const uint32_t* values, const int* entry, int slots, int x1, int x2,
                            int step, int base, int height, uint32_t max, int colour)
{
    for (int k = 0; k < slots; k++) {
        double f = (double)values[entry[k]] / (double)max;
        // A zero slot draws nothing, not even a flat outline on the base row.
        if (f <= 0.0) continue;
        // With base 232 and height 203, the maximum reaches row 29 and half of it gives 130.5, cut
        // to row 130. Cutting moves the top upward, so even a tiny count ends at least one row
        // above the base.
        int top = (int)(base - f * height);
        draw_bar(x1 + k * step, x2 + k * step, top, base, colour);
    }
}

// A KBytes (or bytes) series; the quotient is taken in single precision.
static void draw_amount_bars(const double* values, const int* entry, int slots, int x1, int x2,
                             int step, int base, int height, double max, int colour)
{
    for (int k = 0; k < slots; k++) {
        float f = (float)(values[entry[k]] / max);
        if (f <= 0.0f) continue;
        // The row is worked out from the single-precision quotient; switching to double could move
        // some bar tops by a row.
        int top = (int)(base - f * height);
        draw_bar(x1 + k * step, x2 + k * step, top, base, colour);
    }
}

static void draw_count_maximum(int x, int t, uint32_t max)
{
    char text[32];
    snprintf(text, sizeof text, "%lu", (unsigned long)max);
    draw_maximum_label(x, t, text);
}

static void draw_amount_maximum(int x, int t, double max)
{
    char text[64];
    // Rounded to a whole number, so 1536.7 is shown as 1537.
    snprintf(text, sizeof text, "%.0f", max);
    draw_maximum_label(x, t, text);
}

// The visits and sites bars of a panel, scaled by their own maximum, which
// is labelled at (label_x, label_y); slot k starts at x + 15 k.
static void draw_visits_sites(const uint32_t* visits, const uint32_t* sites, const int* entry,
                              int slots, int label_x, int label_y, int x, int base, int height)
{
    // Both series share one maximum, so their heights can be compared with each other but not with
    // the bars of another panel.
    uint32_t max = count_maximum(slots, visits, sites, nullptr);
    draw_count_maximum(label_x, label_y, max);
    draw_count_bars(visits, entry, slots, x, x + 8, 15, base, height, max, colour_visits);
    // Sites are drawn second and cover the right part of the visits bar, whose first four columns
    // stay visible. A slot fills columns x to x + 11 of its 15, leaving three free before the
    // next.
    draw_count_bars(sites, entry, slots, x + 4, x + 11, 15, base, height, max, colour_sites);
}

// Upward legend of the hits, files and pages group at x = 493, ending with
// the last pixel of the hits word at row 28.
static void draw_right_hits_legend()
{
    const char* hits = label(lbl_hits);
    const char* files = label(lbl_files);
    const char* pages = label(lbl_pages);
    // Catalogue words can have any length, so positions follow from measured widths. With 4, 5 and
    // 5 characters (24, 30, 30 pixels) hits starts at row 51, the slash at 60, files at 93, the
    // next slash at 102 and pages at 135, each running upward.
    int wh = text_width(hits), wf = text_width(files), wp = text_width(pages);
    draw_legend_text(493, 51 + wh + wf + wp, pages, colour_pages, 1);
    draw_legend_text(493, 48 + wh + wf, "/", colour_black, 1);
    draw_legend_text(493, 39 + wh + wf, files, colour_files, 1);
    draw_legend_text(493, 36 + wh, "/", colour_black, 1);
    draw_legend_text(493, 27 + wh, hits, colour_hits, 1);
}

// Draws three panels, each with its own scale: hits, files and pages on the left, visits and sites
// at upper right, KBytes at lower right. The arrays need 12 values each, indexed by calendar
// month; grid lines go in before the bars so that the bars cover them.
void draw_year_chart(const char* file_name, const char* title, int first_month,
                     const uint32_t* hits, const uint32_t* files, const uint32_t* sites,
                     const double* kbytes, const uint32_t* pages, const uint32_t* visits)
{
    new_chart_canvas(title, 512, 256);
    if (!chart_image) return;

    draw_panel_edge(305, 25, 305, 233);
    draw_panel_edge(305, 130, 490, 130);

    draw_background_lines(25, 21, 303, 210);
    draw_background_lines(25, 306, 489, 105);
    draw_background_lines(130, 306, 489, 105);

    int entry[12];
    // A month outside 1 to 12 falls back to January, which keeps the indexes below within 0 to 11.
    int month = (first_month >= 1 && first_month <= 12) ? first_month : 1;
    for (int k = 0; k < 12; k++) {
        // entry turns a slot into a calendar index: a first month of 11 gives 10, 11, 0, 1 and so
        // on up to 9. The bars use the same table, so they stay above their labels.
        entry[k] = month - 1;
        gdImageString(chart_image, &chart_font_small, 28 + 23 * k, 238,
                      (unsigned char*)catalogue.short_month_names[month - 1], colour_black);
        month = month == 12 ? 1 : month + 1;
    }

    uint32_t max = count_maximum(12, hits, files, pages);
    draw_count_maximum(8, 26, max);

    if (settings.graph_legend) {
        const char* kb = label(lbl_kbytes);
        const char* vis = label(lbl_visits);
        const char* sit = label(lbl_sites);
        const char* pag = label(lbl_pages);
        const char* fil = label(lbl_files);
        const char* hit = label(lbl_hits);
        // Subtracting the width aligns the word's right end at 490: "KBytes" starts at 454.
        draw_legend_text(490 - text_width(kb), 238, kb, colour_kbytes, 0);
        draw_legend_text(478 - text_width(sit) - text_width(vis), 10, vis, colour_visits, 0);
        draw_legend_text(481 - text_width(sit), 10, "/", colour_black, 0);
        draw_legend_text(490 - text_width(sit), 10, sit, colour_sites, 0);
        // The left legend climbs from row 230. A slash takes 6 pixels with 3 on either side, hence
        // the fixed parts 230, 227, 218, 215 and 206 once the widths of the words before are taken
        // off.
        draw_legend_text(7, 230, pag, colour_pages, 1);
        draw_legend_text(7, 227 - text_width(pag), "/", colour_black, 1);
        draw_legend_text(7, 218 - text_width(pag), fil, colour_files, 1);
        draw_legend_text(7, 215 - text_width(pag) - text_width(fil), "/", colour_black, 1);
        draw_legend_text(7, 206 - text_width(pag) - text_width(fil), hit, colour_hits, 1);
    }

    // The order matters: files and then pages are each drawn three columns further right over the
    // bars before, so a strip of hits and of files stays visible at equal heights. Slot 0 ends at
    // column 45 and slot 1 starts at 49.
    draw_count_bars(hits, entry, 12, 26, 39, 23, 232, 203, max, colour_hits);
    draw_count_bars(files, entry, 12, 29, 42, 23, 232, 203, max, colour_files);
    draw_count_bars(pages, entry, 12, 32, 45, 23, 232, 203, max, colour_pages);

    draw_visits_sites(visits, sites, entry, 12, 493, 26, 310, 127, 98);

    double kmax = amount_maximum(12, kbytes);
    draw_amount_maximum(493, 130, kmax);
    draw_amount_bars(kbytes, entry, 12, 311, 320, 15, 232, 98, kmax, colour_kbytes);

    write_chart_file(file_name);
}

// Day and hour values are already in slot order, so each slot maps to itself; the hour chart uses
// the first 24 entries.
static const int identity_entry[31] = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                       11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
                                       22, 23, 24, 25, 26, 27, 28, 29, 30};

void draw_day_chart(const char* file_name, const char* title, int month, int year,
                    const uint32_t* hits, const uint32_t* files, const uint32_t* sites,
                    const double* bytes, const uint32_t* pages, const uint32_t* visits)
{
    // Weekday of the first day, 0 Sunday to 6 Saturday.
    int weekday = 0;
    // The second modulo brings a negative remainder into range: -3 becomes 4. A month outside 1 to
    // 12 leaves 0, so day 1 is coloured as a Sunday.
    if (month >= 1 && month <= 12) weekday = ((day_number(1, month, year) % 7) + 7) % 7;

    new_chart_canvas(title, 512, 400);
    if (!chart_image) return;

    draw_panel_edge(21, 180, 490, 180);
    draw_panel_edge(21, 280, 490, 280);

    draw_background_lines(25, 21, 489, 154);
    draw_background_lines(180, 21, 489, 100);
    draw_background_lines(280, 21, 489, 100);

    // The chart has 31 slots whatever the month's length, so the arrays must hold 31 values each.
    for (int d = 0; d < 31; d++) {
        int day_of_week = (weekday + d) % 7;
        // With a Friday start (5), days 2 and 3 come out as 6 and 0 and take the weekend colour.
        int colour = (day_of_week == 0 || day_of_week == 6) ? colour_hits : colour_black;
        gdImageString(chart_image, &chart_font_small, 25 + 15 * d, 382,
                      (unsigned char*)number_labels[d + 1], colour);
    }

    uint32_t max = count_maximum(31, hits, files, pages);
    draw_count_maximum(8, 26, max);

    if (settings.graph_legend) {
        const char* sit = label(lbl_sites);
        draw_legend_text(493, 375, label(lbl_kbytes), colour_kbytes, 1);
        draw_legend_text(493, 275, sit, colour_sites, 1);
        draw_legend_text(493, 272 - text_width(sit), "/", colour_black, 1);
        draw_legend_text(493, 263 - text_width(sit), label(lbl_visits), colour_visits, 1);
        draw_right_hits_legend();
    }

    // Slots are narrower than in the year chart, so the series shift by two columns: 25, 27 and
    // 29, with the next slot at 40.
    draw_count_bars(hits, identity_entry, 31, 25, 32, 15, 176, 147, max, colour_hits);
    draw_count_bars(files, identity_entry, 31, 27, 34, 15, 176, 147, max, colour_files);
    draw_count_bars(pages, identity_entry, 31, 29, 36, 15, 176, 147, max, colour_pages);

    draw_visits_sites(visits, sites, identity_entry, 31, 8, 180, 25, 276, 92);

    // Scaled by the largest byte value; the label shows it in KBytes.
    double bmax = amount_maximum(31, bytes);
    // Dividing just the label leaves the bar ratios unchanged: 1572864 bytes are shown as 1536.
    // Without traffic the maximum is 1.0, and the label reads 0.
    draw_amount_maximum(8, 280, bmax * (1.0 / 1024.0));
    draw_amount_bars(bytes, identity_entry, 31, 26, 36, 15, 375, 91, bmax, colour_kbytes);

    // This step also frees the canvas, so a path that has created one must end here.
    write_chart_file(file_name);
}

void draw_hour_chart(const char* file_name, const char* title, const uint32_t* hits,
                     const uint32_t* files, const uint32_t* pages)
{
    new_chart_canvas(title, 512, 256);
    if (!chart_image) return;

    draw_background_lines(25, 21, 489, 210);

    // Labels start four columns into each slot: 33 to 44 under bars that span 29 to 45.
    for (int h = 0; h < 24; h++)
        gdImageString(chart_image, &chart_font_small, 33 + 19 * h, 238,
                      (unsigned char*)number_labels[h], colour_black);

    uint32_t max = count_maximum(24, hits, files, pages);
    draw_count_maximum(8, 26, max);

    if (settings.graph_legend) draw_right_hits_legend();

    // The three-column shift is the year chart's, but slots are 19 apart. Hour 23 ends at column
    // 482, still inside the frame.
    draw_count_bars(hits, identity_entry, 24, 29, 39, 19, 232, 203, max, colour_hits);
    draw_count_bars(files, identity_entry, 24, 32, 42, 19, 232, 203, max, colour_files);
    draw_count_bars(pages, identity_entry, 24, 35, 45, 19, 232, 203, max, colour_pages);

    write_chart_file(file_name);
}
