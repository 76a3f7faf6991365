// Decoding the PNG charts for tests: palette indexes per pixel, and the
// pixels a text covers when drawn with a chart font.
#pragma once
#include <gd.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::array<int, 3>> palette;
    std::vector<unsigned char> index;
    int at(int x, int y) const { return index[(size_t)y * width + x]; }
};

// Decodes a palette PNG into its palette and one index per pixel.
inline bool read_png(const std::string& path, Picture* pic)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not a palette");
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);
    pic->width = (int)png_get_image_width(png, info);
    pic->height = (int)png_get_image_height(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    pic->palette.clear();
    for (int i = 0; i < count; i++)
        pic->palette.push_back({colours[i].red, colours[i].green, colours[i].blue});
    pic->index.assign((size_t)pic->width * pic->height, 0);
    rows.resize(pic->height);
    for (int y = 0; y < pic->height; y++) rows[y] = &pic->index[(size_t)y * pic->width];
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return true;
}

using PixelSet = std::set<std::pair<int, int>>;

// The pixels of one colour inside a box (both corners included).
inline PixelSet pixels_of(const Picture& pic, int colour, int x1, int y1, int x2, int y2)
{
    PixelSet set;
    EXPECT_TRUE(x1 >= 0 && y1 >= 0 && x2 < pic.width && y2 < pic.height);
    for (int y = std::max(y1, 0); y <= std::min(y2, pic.height - 1); y++)
        for (int x = std::max(x1, 0); x <= std::min(x2, pic.width - 1); x++)
            if (pic.at(x, y) == colour) set.insert({x, y});
    return set;
}

// The pixels a text covers when drawn with the font at (x, y).
inline PixelSet text_pixels(gdFontPtr font, int x, int y, const char* text, bool upward)
{
    gdImagePtr im = gdImageCreate(600, 500);
    gdImageColorAllocate(im, 0, 0, 0);
    int ink = gdImageColorAllocate(im, 255, 255, 255);
    if (upward) gdImageStringUp(im, font, x, y, (unsigned char*)text, ink);
    else gdImageString(im, font, x, y, (unsigned char*)text, ink);
    PixelSet set;
    for (int py = 0; py < 500; py++)
        for (int px = 0; px < 600; px++)
            if (gdImageGetPixel(im, px, py) == ink) set.insert({px, py});
    gdImageDestroy(im);
    return set;
}
