// Chart tests: the PNG files are decoded and the pixels that the layout pins
// down are checked against the palette indexes.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "reports/chart_canvas.h"
#include "reports/chart_fonts.h"
#include "reports/charts.h"
#include "reports/chart_pictures.h"
#include "test_support.h"

namespace {

// Draws the charts into PNG files in a temporary directory, decodes them again and compares
// palette indexes at pixels the layout fixes. Tests fill a Series or a list of country counts,
// pass it through render or render_pie, and read the resulting Picture directly or through
// pixels_of. Expected text is drawn by text_pixels with the same chart fonts, so labels are
// compared as whole pixel sets. The drawing code reads the global settings, which some tests
// change, so the tests that draw begin with reset_process_state. The enumerators below are palette
// indexes and must stay in the order of bar_palette.
enum { bg = 0, grey = 1, black = 2, white = 3, c_hits = 4, c_sites = 5, c_files = 6,
       c_kbytes = 7, c_pages = 8, c_visits = 9 };

// One set of input values for a chart, zero unless a test fills it. The arrays have 31 entries for
// the days of the longest month; the year and hour charts show 12 and 24 slots, so the same type
// serves the three kinds.
struct Series {
    uint32_t hits[31] = {};
    uint32_t files[31] = {};
    uint32_t sites[31] = {};
    uint32_t pages[31] = {};
    uint32_t visits[31] = {};
    double amount[31] = {};  // KBytes for the year chart, bytes for the day chart
};

enum ChartKind { year_chart, day_chart, hour_chart };

// Draws one chart and returns it decoded. first_month matters just to the year chart, month and
// year just to the day chart, and the hour chart takes hits, files and pages alone. A picture that
// can't be read is recorded as a failure of the calling test, which still runs on.
Picture render(const TempDir& dir, ChartKind kind, const Series& s, int first_month = 1,
               int month = 10, int year = 2022)
{
    std::string name = dir.file("chart.png");
    // Several renders in one test share this file name. Removing the old file first means a chart
    // that fails to write can't pass with the previous picture.
    remove(name.c_str());
    switch (kind) {
    case year_chart:
        draw_year_chart(name.c_str(), "Usage", first_month, s.hits, s.files, s.sites, s.amount,
                        s.pages, s.visits);
        break;
    case day_chart:
        draw_day_chart(name.c_str(), "Daily", month, year, s.hits, s.files, s.sites, s.amount,
                       s.pages, s.visits);
        break;
    case hour_chart:
        draw_hour_chart(name.c_str(), "Hourly", s.hits, s.files, s.pages);
        break;
    }
    Picture pic;
    EXPECT_TRUE(read_png(name, &pic)) << name;
    return pic;
}

// Red, green and blue by palette index. The bar charts hold exactly these ten entries, and the pie
// chart has the same ten before its four extra slice colours.
const std::array<int, 3> bar_palette[10] = {
    {192, 192, 192}, {128, 128, 128}, {0, 0, 0},   {255, 255, 255}, {0, 128, 92},
    {255, 128, 0},   {0, 0, 255},     {255, 0, 0}, {0, 192, 255},   {255, 255, 0},
};

}  // namespace

// Draws with zero values so that no bar hides the frame, and checks the parts that the three chart
// kinds share at positions derived from the picture size.
TEST(ChartCanvas, PaletteSizeAndFrameOfEachChart)
{
    reset_process_state();
    TempDir dir;
    struct Case {
        ChartKind kind;
        int width, height;
    } cases[] = {{year_chart, 512, 256}, {day_chart, 512, 400}, {hour_chart, 512, 256}};
    Series zero;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Picture pic = render(dir, c.kind, zero);
        ASSERT_EQ(pic.width, c.width);
        ASSERT_EQ(pic.height, c.height);
        // This and the size checks are fatal because the lines below index the palette and the
        // pixels by these numbers.
        ASSERT_EQ(pic.palette.size(), 10u);
        for (int i = 0; i < 10; i++) EXPECT_EQ(pic.palette[i], bar_palette[i]) << "index " << i;

        int w = c.width, h = c.height;
        // Outer black rectangle over the bevel.
        EXPECT_EQ(pic.at(0, 0), black);
        EXPECT_EQ(pic.at(w - 1, h - 1), black);
        EXPECT_EQ(pic.at(w / 2, 0), black);
        EXPECT_EQ(pic.at(0, h / 2), black);
        // Bevel: white upper and left, dark grey lower and right, five wide.
        for (int i = 1; i <= 4; i++) {
            EXPECT_EQ(pic.at(w / 2, i), white) << i;
            EXPECT_EQ(pic.at(i, h / 2), white) << i;
            EXPECT_EQ(pic.at(w / 2, h - 1 - i), grey) << i;
            EXPECT_EQ(pic.at(w - 1 - i, h / 2), grey) << i;
        }
        EXPECT_EQ(pic.at(w / 2, 5), bg);
        // Inner frame: black outline with a white one a pixel up and left.
        EXPECT_EQ(pic.at(20, 25), black);
        // The inner frame ends 21 pixels before the right and lower edges: at (491, 235) in a
        // picture of 512 by 256 and at (491, 379) in the day chart.
        EXPECT_EQ(pic.at(w - 21, h - 21), black);
        EXPECT_EQ(pic.at(w - 21, 100), black);
        EXPECT_EQ(pic.at(19, 24), white);
        EXPECT_EQ(pic.at(w - 22, h - 22), white);
        EXPECT_EQ(pic.at(100, 24), white);
        EXPECT_EQ(pic.at(100, 23), bg);
        // Title in blue, bold, from (20, 8).
        EXPECT_EQ(pixels_of(pic, c_files, 0, 0, w - 1, 23),
                  text_pixels(&chart_font_bold, 20, 8,
                              c.kind == year_chart ? "Usage"
                              : c.kind == day_chart ? "Daily"
                                                    : "Hourly",
                              false));
    }
}

// A value equal to the maximum reaches base - height; a tiny one gets a bar
// two rows high.
TEST(BarCharts, BarTopsForMaximumAndTinyValues)
{
    reset_process_state();
    TempDir dir;
    enum Which { hits, files, sites, pages, visits, amount };
    struct Case {
        const char* name;
        ChartKind kind;
        Which series;
        int full_x;   // a column of slot 0's bar
        int tiny_x;   // a column of slot 5's bar
        // Rows of a full bar's lower and upper outline, and its fill. A value at the maximum spans
        // base - top rows: 232 - 29 = 203 for the hits of the year chart.
        int base, top, colour;
    } cases[] = {
        {"year hits", year_chart, hits, 33, 147, 232, 29, c_hits},
        {"year files", year_chart, files, 35, 150, 232, 29, c_files},
        {"year pages", year_chart, pages, 40, 155, 232, 29, c_pages},
        {"year visits", year_chart, visits, 314, 389, 127, 29, c_visits},
        {"year sites", year_chart, sites, 318, 392, 127, 29, c_sites},
        {"year kbytes", year_chart, amount, 315, 390, 232, 134, c_kbytes},
        {"day hits", day_chart, hits, 28, 103, 176, 29, c_hits},
        {"day pages", day_chart, pages, 33, 108, 176, 29, c_pages},
        {"day visits", day_chart, visits, 28, 104, 276, 184, c_visits},
        {"day sites", day_chart, sites, 33, 108, 276, 184, c_sites},
        {"day bytes", day_chart, amount, 31, 106, 375, 284, c_kbytes},
        {"hour hits", hour_chart, hits, 34, 129, 232, 29, c_hits},
        {"hour files", hour_chart, files, 37, 132, 232, 29, c_files},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Series s;
        // Just one series is filled per case, so no bar of another series can cover the columns
        // that are read. The 1 in slot 5 is a millionth of the maximum, far less than one row when
        // scaled.
        switch (c.series) {
        case hits: s.hits[0] = 1000000, s.hits[5] = 1; break;
        case files: s.files[0] = 1000000, s.files[5] = 1; break;
        case sites: s.sites[0] = 1000000, s.sites[5] = 1; break;
        case pages: s.pages[0] = 1000000, s.pages[5] = 1; break;
        case visits: s.visits[0] = 1000000, s.visits[5] = 1; break;
        case amount: s.amount[0] = 1000000.0, s.amount[5] = 1.0; break;
        }
        Picture pic = render(dir, c.kind, s);
        EXPECT_EQ(pic.at(c.full_x, c.top - 1), bg);
        EXPECT_EQ(pic.at(c.full_x, c.top), black);
        EXPECT_EQ(pic.at(c.full_x, c.top + 1), c.colour);
        // Halfway up the bar, for example row (29 + 232) / 2 = 130, to show that the fill reaches
        // down from the top outline.
        EXPECT_EQ(pic.at(c.full_x, (c.top + c.base) / 2), c.colour);
        EXPECT_EQ(pic.at(c.full_x, c.base), black);

        // The tiny bar consists of its two outline rows, base - 1 and base, with no room for fill
        // between them; the row above must still be background.
        EXPECT_EQ(pic.at(c.tiny_x, c.base - 2), bg);
        EXPECT_EQ(pic.at(c.tiny_x, c.base - 1), black);
        EXPECT_EQ(pic.at(c.tiny_x, c.base), black);
        // Slot 1 has the value 0: no bar.
        int slot_step = c.kind == year_chart ? (c.full_x < 300 ? 23 : 15)
                        : c.kind == day_chart ? 15
                                              : 19;
        // A bar drawn for a zero value would leave its black outline in the base row. For the hits
        // of the year chart the column read is 33 + 2 * 23 = 79, where the series holds 0.
        EXPECT_NE(pic.at(c.full_x + 2 * slot_step, c.base), black);
    }
}

// Gives three series the same value in one hour, so their bars are equally high and differ just in
// their columns. Each starts three columns right of the one before, and the black left outline of
// the later bar cuts off the fill of the earlier one.
TEST(BarCharts, BarColumnsAndOverlapOrder)
{
    reset_process_state();
    TempDir dir;
    Series s;
    s.hits[2] = s.files[2] = s.pages[2] = 100;
    Picture pic = render(dir, hour_chart, s);
    // Hour 2: hits 67..77, files 70..80, pages 73..83; later series on top.
    int row = 150;
    // Slots are 19 columns apart, so the hits bar of hour 2 starts at 29 + 2 * 19 = 67. Columns 66
    // and 84 lie just outside the group and prove its width.
    EXPECT_EQ(pic.at(66, row), bg);
    EXPECT_EQ(pic.at(67, row), black);
    EXPECT_EQ(pic.at(68, row), c_hits);
    EXPECT_EQ(pic.at(69, row), c_hits);
    EXPECT_EQ(pic.at(70, row), black);
    EXPECT_EQ(pic.at(71, row), c_files);
    EXPECT_EQ(pic.at(73, row), black);
    EXPECT_EQ(pic.at(74, row), c_pages);
    EXPECT_EQ(pic.at(83, row), black);
    EXPECT_EQ(pic.at(84, row), bg);
}

// Two lines split a panel in three with a step in whole pixels. The year chart's left panel runs
// from row 25 to 235, so the step is 210 / 3 = 70 and the lines fall on 95 and 165. The day
// chart's top panel is 155 rows high: 155 / 3 gives 51, hence rows 76 and 127.
TEST(BarCharts, BackgroundLinesFollowGraphLines)
{
    reset_process_state();
    TempDir dir;
    struct Case {
        ChartKind kind;
        int x;
        // Rows expected to be grey in column x, from top to bottom. Column 400 of the year chart
        // crosses the two right panels, so it meets four lines where column 100 meets two.
        std::vector<int> rows;
    } cases[] = {
        {year_chart, 100, {95, 165}},
        {year_chart, 400, {60, 95, 165, 200}},
        {day_chart, 250, {76, 127, 213, 246, 313, 346}},
        {hour_chart, 250, {95, 165}},
    };
    Series zero;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        settings.graph_lines = 2;
        Picture pic = render(dir, c.kind, zero);
        std::vector<int> found;
        // The scan stays inside the inner frame, away from the grey of the bevel. It collects the
        // grey rows it finds, so an extra line fails the test as well as a misplaced one.
        for (int y = 26; y < pic.height - 22; y++)
            if (pic.at(c.x, y) == grey) found.push_back(y);
        EXPECT_EQ(found, c.rows);

        // With the setting at 0 the same rows must be background, which shows that the grey found
        // above came from the lines.
        settings.graph_lines = 0;
        pic = render(dir, c.kind, zero);
        for (int y : c.rows) EXPECT_EQ(pic.at(c.x, y), bg) << y;
    }
    // Line ends: the left panel's lines run from column 21 to 303.
    settings.graph_lines = 2;
    Picture pic = render(dir, year_chart, zero);
    // The lines stop short of the frame at column 20 and of the white and black separator at 304
    // and 305, then go on in the right panel from 306 to 489.
    EXPECT_EQ(pic.at(20, 95), black);
    EXPECT_EQ(pic.at(21, 95), grey);
    EXPECT_EQ(pic.at(303, 95), grey);
    EXPECT_EQ(pic.at(304, 95), white);
    EXPECT_EQ(pic.at(305, 95), black);
    EXPECT_EQ(pic.at(306, 95), grey);
    EXPECT_EQ(pic.at(489, 95), grey);
}

// Separators are black with a white line one pixel left of or above them, like the inner frame.
// The background lines are switched off so that the separators are checked on their own.
TEST(BarCharts, SeparatorsOfYearAndDayCharts)
{
    reset_process_state();
    settings.graph_lines = 0;
    TempDir dir;
    Series zero;
    Picture year = render(dir, year_chart, zero);
    EXPECT_EQ(year.at(305, 100), black);
    EXPECT_EQ(year.at(304, 100), white);
    EXPECT_EQ(year.at(400, 130), black);
    EXPECT_EQ(year.at(400, 129), white);
    Picture day = render(dir, day_chart, zero);
    // The two separators divide the day chart into its three panels and run from column 21 to 490,
    // the full width between the black frame columns 20 and 491.
    for (int y : {180, 280}) {
        EXPECT_EQ(day.at(21, y), black);
        EXPECT_EQ(day.at(490, y), black);
        EXPECT_EQ(day.at(250, y - 1), white);
    }
}

// Checks the maximum printed upward beside each panel. With no data the label is 1, except for the
// bytes panel of the day chart, which shows 0.
TEST(BarCharts, MaximumLabels)
{
    reset_process_state();
    TempDir dir;
    struct Case {
        const char* name;
        ChartKind kind;
        Series data;
        // Left column and top row of the label. Upward text starts at its lower end, so drawing
        // begins 6 rows per character below t: at row 26 + 6 * 4 = 50 for "6000".
        int x, t;
        const char* text;
    };
    Series zero, busy;
    busy.hits[3] = 5440;
    busy.files[4] = 6000;  // a panel's maximum spans all its series
    busy.visits[1] = 77;
    busy.sites[2] = 12;
    // The amounts are set on separate copies because their units differ. The year chart takes
    // KBytes and rounds 1234.6 to 1235, while the day chart takes bytes and divides 2048 * 1024
    // down to 2048.
    Series year_kb = busy, day_bytes = busy;
    year_kb.amount[7] = 1234.6;
    day_bytes.amount[7] = 2048.0 * 1024.0;
    const Case cases[] = {
        {"year left zero", year_chart, zero, 8, 26, "1"},
        {"year upper right zero", year_chart, zero, 493, 26, "1"},
        {"year kbytes zero", year_chart, zero, 493, 130, "1"},
        {"day top zero", day_chart, zero, 8, 26, "1"},
        {"day middle zero", day_chart, zero, 8, 180, "1"},
        {"day bytes zero", day_chart, zero, 8, 280, "0"},
        {"hour zero", hour_chart, zero, 8, 26, "1"},
        {"year left", year_chart, year_kb, 8, 26, "6000"},
        {"year upper right", year_chart, year_kb, 493, 26, "77"},
        {"year kbytes", year_chart, year_kb, 493, 130, "1235"},
        {"day top", day_chart, day_bytes, 8, 26, "6000"},
        {"day middle", day_chart, day_bytes, 8, 180, "77"},
        {"day kbytes", day_chart, day_bytes, 8, 280, "2048"},
        {"hour", hour_chart, busy, 8, 26, "6000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic = render(dir, c.kind, c.data);
        int n = (int)strlen(c.text);
        // The box goes 12 rows past the expected text, room for two more characters, so a label
        // with digits too many is noticed. It is 12 columns wide, the height of the font.
        EXPECT_EQ(pixels_of(pic, black, c.x, c.t + 1, c.x + 11, c.t + 6 * n + 12),
                  text_pixels(&chart_font_small, c.x, c.t + 6 * n, c.text, true));
    }
}

// The data stay indexed by calendar month whatever month comes first; just the slot in which a
// month is drawn moves. With first_month 12, December stands in slot 0 and January in slot 1.
TEST(BarCharts, YearChartStartsAtFirstMonth)
{
    reset_process_state();
    TempDir dir;
    struct Case {
        int first_month;
        const char* labels[12];
    } cases[] = {
        {1, {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"}},
        {12, {"Dec", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_month);
        Series s;
        s.hits[11] = 500;  // December
        s.hits[0] = 250;   // January
        Picture pic = render(dir, year_chart, s, c.first_month);
        for (int k = 0; k < 12; k++) {
            // Labels are 23 columns apart and three characters of 6 columns wide, so the box ends
            // at x + 17 and leaves out the neighbouring months.
            int x = 28 + 23 * k;
            EXPECT_EQ(pixels_of(pic, black, x, 238, x + 17, 249),
                      text_pixels(&chart_font_small, x, 238, c.labels[k], false))
                << c.labels[k];
        }
        // December's full bar and January's half bar in the slots of their months.
        int dec = c.first_month == 12 ? 0 : 11, jan = c.first_month == 12 ? 1 : 0;
        EXPECT_EQ(pic.at(33 + 23 * dec, 29), black);
        EXPECT_EQ(pic.at(33 + 23 * jan, 29), bg);
        // January has half of December's value, so its bar is half of 203 rows high: 232 - 101.5 =
        // 130.5, cut to row 130.
        EXPECT_EQ(pic.at(33 + 23 * jan, (int)(232 - 0.5 * 203)), black);
    }
}

// The weekday of each label must come from the month and year passed in. The chosen months start
// on different weekdays, so a fixed weekend pattern could not pass them all.
TEST(BarCharts, DayLabelsGreenOnWeekends)
{
    reset_process_state();
    TempDir dir;
    struct Case {
        int month, year;
        std::set<int> weekend;
    } cases[] = {
        {10, 2022, {1, 2, 8, 9, 15, 16, 22, 23, 29, 30}},  // starts on a Saturday
        {1, 2023, {1, 7, 8, 14, 15, 21, 22, 28, 29}},      // starts on a Sunday
        {2, 2021, {6, 7, 13, 14, 20, 21, 27, 28}},          // 28 days, from a Monday
    };
    Series zero;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.month);
        Picture pic = render(dir, day_chart, zero, 1, c.month, c.year);
        // Goes up to 31 for shorter months too: in the 28-day case, 29 to 31 are still labelled
        // and must be black.
        for (int day = 1; day <= 31; day++) {
            char text[3];
            // Days below 10 are padded with a space, which keeps the digit in the right half of a
            // label that is two characters wide.
            snprintf(text, sizeof text, "%2d", day);
            int x = 25 + 15 * (day - 1);
            int colour = c.weekend.count(day) ? c_hits : black;
            EXPECT_EQ(pixels_of(pic, colour, x, 382, x + 11, 393),
                      text_pixels(&chart_font_small, x, 382, text, false))
                << "day " << day;
            // The first check finds the whole number in the expected colour; this one makes sure
            // that nothing of it was also drawn in the other colour.
            EXPECT_TRUE(pixels_of(pic, colour == black ? c_hits : black, x, 382, x + 11, 393)
                            .empty())
                << "day " << day;
        }
    }
}

// Hours run from 0 to 23 and are padded to two characters. The labels are 19 columns apart, the
// same step as the bars, so hour 23 stands at 33 + 19 * 23 = 470.
TEST(BarCharts, HourLabels)
{
    reset_process_state();
    TempDir dir;
    Series zero;
    Picture pic = render(dir, hour_chart, zero);
    for (int h = 0; h < 24; h++) {
        char text[3];
        snprintf(text, sizeof text, "%2d", h);
        int x = 33 + 19 * h;
        EXPECT_EQ(pixels_of(pic, black, x, 238, x + 11, 249),
                  text_pixels(&chart_font_small, x, 238, text, false))
            << h;
    }
}

// Checks the place, colour and shadow of each legend word, then that switching the legend off
// removes the words and leaves the rest of the chart unchanged.
TEST(BarCharts, LegendsWithEnglishLabels)
{
    reset_process_state();
    TempDir dir;
    // One piece of a legend and the point where drawing starts, which is the lower end for upward
    // text. Pieces follow each other with a gap of 3 pixels: "Pages" from row 230 takes 5 * 6 = 30
    // rows, so the slash starts at 230 - 30 - 3 = 197 and "Files" at 197 - 6 - 3 = 188.
    struct Word {
        const char* text;
        bool upward;
        int x, y, colour;
    };
    struct Case {
        ChartKind kind;
        int x1, y1, x2, y2;  // where the legend stands, clear of bars and labels
        std::vector<Word> words;
    } cases[] = {
        {year_chart, 0, 25, 24, 232,
         {{"Pages", true, 7, 230, c_pages}, {"/", true, 7, 197, black},
          {"Files", true, 7, 188, c_files}, {"/", true, 7, 155, black},
          {"Hits", true, 7, 146, c_hits}}},
        {year_chart, 300, 0, 511, 23,
         {{"Visits", false, 412, 10, c_visits}, {"/", false, 451, 10, black},
          {"Sites", false, 460, 10, c_sites}}},
        {year_chart, 400, 234, 506, 255, {{"KBytes", false, 454, 238, c_kbytes}}},
        {day_chart, 492, 5, 506, 394,
         {{"Pages", true, 493, 135, c_pages}, {"/", true, 493, 102, black},
          {"Files", true, 493, 93, c_files}, {"/", true, 493, 60, black},
          {"Hits", true, 493, 51, c_hits}, {"Sites", true, 493, 275, c_sites},
          {"/", true, 493, 242, black}, {"Visits", true, 493, 233, c_visits},
          {"KBytes", true, 493, 375, c_kbytes}}},
        {hour_chart, 492, 5, 506, 250,
         {{"Pages", true, 493, 135, c_pages}, {"/", true, 493, 102, black},
          {"Files", true, 493, 93, c_files}, {"/", true, 493, 60, black},
          {"Hits", true, 493, 51, c_hits}}},
    };
    Series s;
    // Slots are filled throughout so that the comparison with the bare chart at the end has bars
    // across the full width.
    for (int i = 0; i < 31; i++) s.hits[i] = s.files[i] = s.pages[i] = s.visits[i] = 9;
    for (int i = 0; i < 31; i++) s.sites[i] = 5, s.amount[i] = 3000.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        settings.graph_legend = 1;
        Picture pic = render(dir, c.kind, s);
        // Each colour once per legend group, except the black separators.
        PixelSet expected_black;
        for (const Word& w : c.words) {
            PixelSet text = text_pixels(&chart_font_small, w.x, w.y, w.text, w.upward);
            // Black also occurs in the boxes as frame lines and maximum labels, so the slashes
            // can't be compared as an exact set. They are collected here and later checked pixel
            // by pixel.
            if (w.colour == black) {
                expected_black.insert(text.begin(), text.end());
                continue;
            }
            EXPECT_EQ(pixels_of(pic, w.colour, c.x1, c.y1, c.x2, c.y2), text) << w.text;
            // The dark grey copy one pixel right and below shows where the text leaves it.
            PixelSet shadow = text_pixels(&chart_font_small, w.x + 1, w.y + 1, w.text, w.upward);
            // The text is drawn over its shadow, so grey can be expected just where the two sets
            // differ.
            for (auto p : shadow)
                if (!text.count(p)) {
                    EXPECT_EQ(pic.at(p.first, p.second), grey) << w.text;
                }
        }
        for (auto p : expected_black) EXPECT_EQ(pic.at(p.first, p.second), black);

        settings.graph_legend = 0;
        Picture bare = render(dir, c.kind, s);
        for (const Word& w : c.words) {
            PixelSet text = text_pixels(&chart_font_small, w.x, w.y, w.text, w.upward);
            for (auto p : text) EXPECT_EQ(bare.at(p.first, p.second), bg) << w.text;
        }
        // Bars and labels are the same with or without the legend.
        int bottom = c.kind == day_chart ? 393 : 249;
        // The compared area starts at row 26 and column 25, which leaves out the legends above and
        // left of the graph. The right limit leaves out "KBytes", which starts at column 454, and
        // in the day and hour charts the words from column 493 on.
        int right = c.kind == year_chart ? 450 : 489;  // left of the year's "KBytes"
        for (int y = 26; y <= bottom; y++)
            for (int x = 25; x <= right; x++)
                if (bare.at(x, y) != pic.at(x, y)) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                    // Moves both counters past their limits, which ends the two loops after the
                    // first difference instead of reporting thousands of pixels.
                    x = right + 1, y = bottom + 1;
                }
    }
}

// The directory "missing" doesn't exist, so the file can't be opened. The four drawing functions
// must return without creating the file or the directory and leave the global chart_image null.
TEST(Charts, UnopenableFileWritesNothing)
{
    reset_process_state();
    TempDir dir;
    std::string name = dir.file("missing/chart.png");
    Series s;
    s.hits[0] = 3;
    uint32_t counts[10] = {5};
    const char* names[10] = {"Germany"};
    draw_year_chart(name.c_str(), "t", 1, s.hits, s.files, s.sites, s.amount, s.pages, s.visits);
    draw_day_chart(name.c_str(), "t", 2, 2024, s.hits, s.files, s.sites, s.amount, s.pages,
                   s.visits);
    draw_hour_chart(name.c_str(), "t", s.hits, s.files, s.pages);
    draw_country_pie(name.c_str(), "t", 5, counts, names);
    EXPECT_FALSE(file_exists(name));
    EXPECT_FALSE(file_exists(dir.file("missing")));
    EXPECT_EQ(chart_image, nullptr);
}

// Start and end are fractions of a full turn, measured from the right and clockwise on the screen
// because rows count downward. The end point lies on an ellipse with radii 119 and 99 around (156,
// 150), the fill point at the middle angle on one with radii 80 and 66. Coordinates are cut, not
// rounded: 156 + 73.91 gives 229.
TEST(PieChart, SlicePoints)
{
    struct Case {
        float start, end;
        int end_x, end_y, fill_x, fill_y;
    } cases[] = {
        // end angle 0: (119 + 156, 150); middle 0: (80 + 156, 150)
        {0.0f, 0.0f, 275, 150, 236, 150},
        // end a quarter turn: (156, 99 + 150); middle 45 degrees: 80 cos, 66 sin
        {0.0f, 0.25f, 156, 249, 212, 196},
        // end half a turn: (156 - 119, 150); middle 135 degrees
        {0.25f, 0.5f, 37, 150, 99, 196},
        // end 45 degrees: 84.15 + 156, 70.00 + 150; middle 22.5 degrees: 73.91, 25.26
        {0.0f, 0.125f, 240, 220, 229, 175},
        // middle of the whole turn, 180 degrees
        {0.0f, 1.0f, 275, 149, 76, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        slice_points p = pie_slice_points(c.start, c.end);
        EXPECT_EQ(p.end_x, c.end_x);
        EXPECT_EQ(p.end_y, c.end_y);
        EXPECT_EQ(p.fill_x, c.fill_x);
        EXPECT_EQ(p.fill_y, c.fill_y);
        // The result is also left in the global pie_points; one member is compared to show that it
        // belongs to this call.
        EXPECT_EQ(pie_points.fill_x, c.fill_x);
    }
}

namespace {

// Draws a pie from up to ten counts and returns it decoded. The total is passed separately because
// it may exceed the sum of the counts, and the remainder then becomes the "Other" slice.
Picture render_pie(const TempDir& dir, uint32_t total, std::vector<uint32_t> counts)
{
    static const char* names[10] = {"Alpha", "Beta", "Gamma", "Delta", "Eps",
                                    "Zeta",  "Eta",  "Theta", "Iota",  "Kappa"};
    // The drawing function gets ten counts to match the ten names, so missing entries are filled
    // with zeros and extra ones dropped.
    uint32_t c[10] = {};
    for (size_t i = 0; i < counts.size() && i < 10; i++) c[i] = counts[i];
    std::string name = dir.file("pie.png");
    remove(name.c_str());
    draw_country_pie(name.c_str(), "Countries", total, c, names);
    Picture pic;
    EXPECT_TRUE(read_png(name, &pic));
    return pic;
}

// A pie label right-aligned to x = 480 in the bold font at row y.
PixelSet pie_label(const std::string& text, int y)
{
    // A bold character is 7 columns wide, so the start moves left with the length: "Alpha (51%)"
    // has 11 characters and starts at 480 - 77 = 403.
    return text_pixels(&chart_font_bold, 480 - 7 * (int)text.size(), y, text.c_str(), false);
}

// Points well inside the pie ellipse, all around the centre.
std::vector<std::pair<int, int>> inside_points()
{
    std::vector<std::pair<int, int>> points;
    for (int i = 0; i < 36; i++) {
        // The half step puts the points at 5, 15, 25 degrees and so on, away from the black edges
        // at quarter turns. Radii of 100 and 80 keep them clear of the outline.
        double a = 2 * M_PI * (i + 0.5) / 36;
        points.push_back({(int)(156 + 100 * cos(a)), (int)(150 + 80 * sin(a))});
    }
    return points;
}

}  // namespace

// Uses an empty pie, whose one white slice makes the outline, the rim and the first edge easy to
// tell apart.
TEST(PieChart, PaletteOutlineAndRim)
{
    reset_process_state();
    TempDir dir;
    Picture pic = render_pie(dir, 0, {});
    ASSERT_EQ(pic.width, 512);
    ASSERT_EQ(pic.height, 300);
    ASSERT_EQ(pic.palette.size(), 14u);
    for (int i = 0; i < 10; i++) EXPECT_EQ(pic.palette[i], bar_palette[i]) << i;
    const std::array<int, 3> extra[4] = {{128, 0, 128}, {128, 255, 192}, {255, 0, 255},
                                         {255, 196, 128}};
    for (int i = 0; i < 4; i++) EXPECT_EQ(pic.palette[10 + i], extra[i]) << 10 + i;
    // Outline ends at x 36 and 276, y 50 and 250; the crescent below is black.
    EXPECT_EQ(pic.at(36, 150), black);
    EXPECT_EQ(pic.at(276, 150), black);
    EXPECT_EQ(pic.at(156, 50), black);
    EXPECT_EQ(pic.at(156, 249), white);
    for (int y = 250; y <= 259; y++) EXPECT_EQ(pic.at(156, y), black) << y;
    EXPECT_EQ(pic.at(156, 260), bg);
    EXPECT_EQ(pic.at(156, 49), bg);
    // The first edge, from the centre to (275, 150).
    for (int x = 156; x <= 275; x += 17) EXPECT_EQ(pic.at(x, 150), black) << x;
}

// A total of zero must not be used as a divisor for the shares; the whole pie goes to "Other" with
// 100%.
TEST(PieChart, NoHitsGivesAWhitePieLabelledOther)
{
    reset_process_state();
    TempDir dir;
    Picture pic = render_pie(dir, 0, {});
    for (auto p : inside_points()) EXPECT_EQ(pic.at(p.first, p.second), white);
    // "Other (100%)": 12 characters from x = 396 at row 47, black copy behind.
    EXPECT_EQ(pixels_of(pic, white, 300, 40, 485, 100), pie_label("Other (100%)", 47));
    PixelSet text = pie_label("Other (100%)", 47);
    for (auto p : text_pixels(&chart_font_bold, 397, 48, "Other (100%)", false))
        if (!text.count(p)) {
            EXPECT_EQ(pic.at(p.first, p.second), black);
        }
}

// A slice over the full turn starts and ends on the same edge, yet must fill the whole ellipse. No
// white among the labels means that no "Other" entry was added.
TEST(PieChart, SingleCountryFillsThePie)
{
    reset_process_state();
    TempDir dir;
    Picture pic = render_pie(dir, 700, {700});
    for (auto p : inside_points()) EXPECT_EQ(pic.at(p.first, p.second), c_hits);
    EXPECT_EQ(pixels_of(pic, c_hits, 300, 40, 485, 100), pie_label("Alpha (100%)", 47));
    EXPECT_TRUE(pixels_of(pic, white, 300, 40, 485, 100).empty());
}

// Shares are rounded to whole percents, and "Other" gets what is left of 100: 101 of 200 is 50.5%,
// shown as 51%, which leaves 49%. A share that rounds to 0, such as 4 of 1000, ends the list, so
// the 500 after it gets no slice.
TEST(PieChart, SharesAndLabels)
{
    reset_process_state();
    TempDir dir;
    struct Label {
        std::string text;
        int colour;
    };
    struct Case {
        const char* name;
        uint32_t total;
        std::vector<uint32_t> counts;
        // Rows are given by position in this list, colours by the entry's place among the counts.
        // With counts 0, 0, 30 the label of Gamma stands in the first row but has the third slice
        // colour, 4 + 2 = 6.
        std::vector<Label> labels;  // from row 47, 20 rows apart
    } cases[] = {
        {"rounded up", 200, {101}, {{"Alpha (51%)", c_hits}, {"Other (49%)", white}}},
        {"exact half", 200, {100}, {{"Alpha (50%)", c_hits}, {"Other (50%)", white}}},
        {"nearly all", 1000, {996}, {{"Alpha (100%)", c_hits}}},
        {"below half a percent ends the slices", 1000, {4, 500},
         {{"Other (100%)", white}}},
        {"zero counts are passed over, colours keep their entries", 100, {0, 0, 30},
         {{"Gamma (30%)", c_files}, {"Other (70%)", white}}},
        {"shares over 100 cut at the full circle", 1000, {336, 336, 328, 200},
         {{"Alpha (34%)", c_hits}, {"Beta (34%)", c_sites}, {"Gamma (33%)", c_files}}},
        {"ten slices", 1000, {60, 60, 60, 60, 60, 60, 60, 60, 60, 60},
         {{"Alpha (6%)", 4}, {"Beta (6%)", 5}, {"Gamma (6%)", 6}, {"Delta (6%)", 7},
          {"Eps (6%)", 8}, {"Zeta (6%)", 9}, {"Eta (6%)", 10}, {"Theta (6%)", 11},
          {"Iota (6%)", 12}, {"Kappa (6%)", 13}, {"Other (40%)", white}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture pic = render_pie(dir, c.total, c.counts);
        std::set<int> colours;
        for (const Label& l : c.labels) colours.insert(l.colour);
        // The box holds the whole label column, so the comparison goes colour by colour and joins
        // the labels that share one. Starting at column 290 keeps it clear of the pie, which ends
        // at 276.
        for (int colour : colours) {
            PixelSet expected;
            for (size_t i = 0; i < c.labels.size(); i++)
                if (c.labels[i].colour == colour) {
                    PixelSet one = pie_label(c.labels[i].text, 47 + 20 * (int)i);
                    expected.insert(one.begin(), one.end());
                }
            EXPECT_EQ(pixels_of(pic, colour, 290, 40, 485, 275), expected) << colour;
        }
        // Without an "Other" label the slices must close the circle. In the case over 100, the
        // rounded shares 34 + 34 + 33 make 101, so the third slice is cut at the full turn and the
        // fourth is not drawn.
        bool has_rest = c.labels.back().colour == white;
        if (!has_rest) {
            for (auto p : inside_points()) EXPECT_NE(pic.at(p.first, p.second), white);
            EXPECT_TRUE(pixels_of(pic, white, 290, 40, 485, 275).empty());
        }
    }
}

// Reads one pixel at the middle angle of each quarter. The first two are the fill points that
// SlicePoints expects for the same slices, and the two white ones lie in the half left to "Other".
TEST(PieChart, SlicesFillTheirSectors)
{
    reset_process_state();
    TempDir dir;
    // A quarter, a quarter, then the rest: slices 0-0.25 and 0.25-0.5.
    Picture pic = render_pie(dir, 400, {100, 100});
    EXPECT_EQ(pic.at(212, 196), c_hits);   // 45 degrees
    EXPECT_EQ(pic.at(99, 196), c_sites);   // 135 degrees
    EXPECT_EQ(pic.at(99, 103), white);     // 225 degrees
    EXPECT_EQ(pic.at(212, 103), white);    // 315 degrees
    // Edge at a quarter turn: straight down from the centre.
    EXPECT_EQ(pic.at(156, 200), black);
    // Edge at half a turn: straight left.
    EXPECT_EQ(pic.at(100, 150), black);
}

// Checks the layout that gd expects of a font and a few relations between glyphs, rather than
// their exact shapes.
TEST(ChartFonts, GlyphsOfBothFonts)
{
    struct FontCase {
        gdFontPtr font;
        int width;
    } fonts[] = {{&chart_font_small, 6}, {&chart_font_bold, 7}};
    for (const FontCase& f : fonts) {
        EXPECT_EQ(f.font->nchars, 256);
        EXPECT_EQ(f.font->offset, 0);
        EXPECT_EQ(f.font->w, f.width);
        EXPECT_EQ(f.font->h, 12);
    }
    // Copies one glyph out of the font data, where glyphs of w * h bytes follow each other from
    // code 0, row by row. Codes are passed as int, since those above 0x7F could turn negative in a
    // char.
    auto glyph = [](gdFontPtr font, int code) {
        int size = font->w * font->h;
        return std::vector<char>(font->data + code * size, font->data + (code + 1) * size);
    };
    auto lit = [&](gdFontPtr font, int code) {
        int n = 0;
        for (char c : glyph(font, code)) n += c != 0;
        return n;
    };
    // The last lit column of a glyph, or -1 if it is blank. The remainder of the byte position by
    // the width gives the column.
    auto rightmost = [&](gdFontPtr font, int code) {
        int r = -1;
        std::vector<char> g = glyph(font, code);
        for (int i = 0; i < (int)g.size(); i++)
            if (g[i] && i % font->w > r) r = i % font->w;
        return r;
    };
    for (int code : {0x00, 0x0A, 0x1F, 0x20, 0x7F}) {
        EXPECT_EQ(lit(&chart_font_small, code), 0) << code;
        EXPECT_EQ(lit(&chart_font_bold, code), 0) << code;
    }
    // A bold glyph has more lit pixels than the small one and reaches exactly one column further
    // right, which is why its cell is 7 columns wide instead of 6.
    for (int code : {int('A'), int('z'), int('0'), int('%'), int('/'), 0xE1, 0xF1, 0xC6, 0xB3}) {
        EXPECT_GT(lit(&chart_font_small, code), 0) << code;
        EXPECT_GT(lit(&chart_font_bold, code), lit(&chart_font_small, code)) << code;
        EXPECT_EQ(rightmost(&chart_font_bold, code), rightmost(&chart_font_small, code) + 1)
            << code;
    }
    // KOI8-R letters that look like Latin ones share their glyphs; others do not.
    struct Pair {
        int koi8, ascii;
    } same[] = {{0xE1, 'A'}, {0xC1, 'a'}, {0xEF, 'O'}, {0xCF, 'o'}, {0xF2, 'P'},
                {0xD2, 'p'}, {0xE5, 'E'}, {0xF3, 'C'}, {0xD3, 'c'}, {0xE8, 'X'}};
    for (const Pair& p : same)
        EXPECT_EQ(glyph(&chart_font_small, p.koi8), glyph(&chart_font_small, p.ascii)) << p.koi8;
    // Yo must differ from Ye although the letters differ just by their dots, and Be must not share
    // the glyph of Ve.
    EXPECT_NE(glyph(&chart_font_small, 0xB3), glyph(&chart_font_small, 0xE5));  // Yo, Ye
    EXPECT_NE(glyph(&chart_font_small, 0xE2), glyph(&chart_font_small, 0xF7));  // Be, Ve
}
