// Build-time generator of the two chart fonts.  Reads a gzip-compressed PC
// screen font (PSF1 or PSF2) with a Unicode table and writes a C++ source that
// defines chart_font_small (6 x 12 cells) and chart_font_bold (7 x 12 cells)
// in gd's bitmap-font form: 256 glyphs, ASCII in the lower half and the
// KOI8-R characters in the upper half.  Codes without a glyph get an empty
// cell.
//
// Usage: make_chart_fonts <font.psf.gz> <output.cpp>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

enum { cell_w = 6, cell_h = 12, bold_w = 7, code_count = 256 };

// Unicode code points of the KOI8-R byte values 0x80-0xFF.
static const uint32_t koi8r_unicode[128] = {
    0x2500, 0x2502, 0x250C, 0x2510, 0x2514, 0x2518, 0x251C, 0x2524,
    0x252C, 0x2534, 0x253C, 0x2580, 0x2584, 0x2588, 0x258C, 0x2590,
    0x2591, 0x2592, 0x2593, 0x2320, 0x25A0, 0x2219, 0x221A, 0x2248,
    0x2264, 0x2265, 0x00A0, 0x2321, 0x00B0, 0x00B2, 0x00B7, 0x00F7,
    0x2550, 0x2551, 0x2552, 0x0451, 0x2553, 0x2554, 0x2555, 0x2556,
    0x2557, 0x2558, 0x2559, 0x255A, 0x255B, 0x255C, 0x255D, 0x255E,
    0x255F, 0x2560, 0x2561, 0x0401, 0x2562, 0x2563, 0x2564, 0x2565,
    0x2566, 0x2567, 0x2568, 0x2569, 0x256A, 0x256B, 0x256C, 0x00A9,
    0x044E, 0x0430, 0x0431, 0x0446, 0x0434, 0x0435, 0x0444, 0x0433,
    0x0445, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E,
    0x043F, 0x044F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0436, 0x0432,
    0x044C, 0x044B, 0x0437, 0x0448, 0x044D, 0x0449, 0x0447, 0x044A,
    0x042E, 0x0410, 0x0411, 0x0426, 0x0414, 0x0415, 0x0424, 0x0413,
    0x0425, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E,
    0x041F, 0x042F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0416, 0x0412,
    0x042C, 0x042B, 0x0417, 0x0428, 0x042D, 0x0429, 0x0427, 0x042A,
};

struct psf_font {
    uint32_t glyph_count;
    uint32_t glyph_size;   // bytes per glyph
    uint32_t width;
    uint32_t height;
    const unsigned char* glyphs;
    // Unicode code point -> glyph index, for the code points the charts need.
    int glyph_of_code[code_count];
};

static unsigned char* read_gzip_file(const char* name, size_t* size)
{
    gzFile in = gzopen(name, "rb");
    if (!in) return nullptr;
    size_t cap = 65536, len = 0;
    unsigned char* buf = (unsigned char*)malloc(cap);
    for (;;) {
        if (len == cap) {
            cap *= 2;
            buf = (unsigned char*)realloc(buf, cap);
        }
        int n = gzread(in, buf + len, (unsigned)(cap - len));
        if (n < 0) {
            free(buf);
            gzclose(in);
            return nullptr;
        }
        if (n == 0) break;
        len += (size_t)n;
    }
    gzclose(in);
    *size = len;
    return buf;
}

static uint32_t get32(const unsigned char* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// The byte value 0-255 whose glyph the Unicode code point u provides, or -1.
static int code_of_unicode(uint32_t u)
{
    if (u >= 0x20 && u <= 0x7E) return (int)u;
    for (int i = 0; i < 128; i++)
        if (koi8r_unicode[i] == u) return 0x80 + i;
    return -1;
}

static void map_unicode(psf_font* font, uint32_t u, uint32_t glyph)
{
    int code = code_of_unicode(u);
    if (code >= 0 && font->glyph_of_code[code] < 0) font->glyph_of_code[code] = (int)glyph;
}

// Decodes one UTF-8 sequence at p (at most n bytes); returns its length, 0 on error.
static int utf8_decode(const unsigned char* p, size_t n, uint32_t* u)
{
    int len;
    if (p[0] < 0x80) { *u = p[0]; return 1; }
    if ((p[0] & 0xE0) == 0xC0) { *u = p[0] & 0x1F; len = 2; }
    else if ((p[0] & 0xF0) == 0xE0) { *u = p[0] & 0x0F; len = 3; }
    else if ((p[0] & 0xF8) == 0xF0) { *u = p[0] & 0x07; len = 4; }
    else return 0;
    if ((size_t)len > n) return 0;
    for (int i = 1; i < len; i++) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        *u = *u << 6 | (p[i] & 0x3F);
    }
    return len;
}

// PSF2: 32-byte header, glyphs, then per glyph UTF-8 code points ended by
// 0xFF; 0xFE starts multi-code-point sequences, which are skipped.
static int parse_psf2(const unsigned char* data, size_t size, psf_font* font)
{
    if (size < 32) return 1;
    uint32_t header_size = get32(data + 8), flags = get32(data + 12);
    font->glyph_count = get32(data + 16);
    font->glyph_size = get32(data + 20);
    font->height = get32(data + 24);
    font->width = get32(data + 28);
    if (font->glyph_size != font->height * ((font->width + 7) / 8)) return 1;
    size_t table = header_size + (size_t)font->glyph_count * font->glyph_size;
    if (header_size < 32 || table > size) return 1;
    font->glyphs = data + header_size;
    if (!(flags & 1)) {
        // No Unicode table: take the glyph positions as the codes.
        for (uint32_t g = 0; g < font->glyph_count && g < 0x80; g++) map_unicode(font, g, g);
        return 0;
    }
    size_t pos = table;
    for (uint32_t g = 0; g < font->glyph_count && pos < size; g++) {
        bool in_sequence = false;
        while (pos < size && data[pos] != 0xFF) {
            if (data[pos] == 0xFE) {
                in_sequence = true;
                pos++;
                continue;
            }
            uint32_t u;
            int len = utf8_decode(data + pos, size - pos, &u);
            if (len == 0) return 1;
            if (!in_sequence) map_unicode(font, u, g);
            pos += (size_t)len;
        }
        pos++;
    }
    return 0;
}

// PSF1: 4-byte header, 256 or 512 glyphs 8 pixels wide, then per glyph
// 16-bit code points ended by 0xFFFF; 0xFFFE starts sequences.
static int parse_psf1(const unsigned char* data, size_t size, psf_font* font)
{
    if (size < 4) return 1;
    unsigned mode = data[2];
    font->glyph_count = (mode & 1) ? 512 : 256;
    font->glyph_size = data[3];
    font->height = data[3];
    font->width = 8;
    size_t table = 4 + (size_t)font->glyph_count * font->glyph_size;
    if (table > size) return 1;
    font->glyphs = data + 4;
    if (!(mode & 6)) {
        for (uint32_t g = 0; g < 0x80; g++) map_unicode(font, g, g);
        return 0;
    }
    size_t pos = table;
    for (uint32_t g = 0; g < font->glyph_count && pos + 1 < size; g++) {
        bool in_sequence = false;
        for (; pos + 1 < size; pos += 2) {
            uint32_t u = (uint32_t)data[pos] | (uint32_t)data[pos + 1] << 8;
            if (u == 0xFFFF) break;
            if (u == 0xFFFE) in_sequence = true;
            else if (!in_sequence) map_unicode(font, u, g);
        }
        pos += 2;
    }
    return 0;
}

static int glyph_pixel(const psf_font* font, int glyph, int x, int y)
{
    if (glyph < 0 || (uint32_t)x >= font->width || (uint32_t)y >= font->height) return 0;
    const unsigned char* row =
        font->glyphs + (size_t)glyph * font->glyph_size + (size_t)y * ((font->width + 7) / 8);
    return (row[x / 8] >> (7 - x % 8)) & 1;
}

static void write_font(FILE* out, const psf_font* font, const char* name, int bold)
{
    int w = bold ? bold_w : cell_w;
    fprintf(out, "static char %s_data[%d] = {\n", name, code_count * w * cell_h);
    for (int code = 0; code < code_count; code++) {
        int glyph = font->glyph_of_code[code];
        fprintf(out, "    // 0x%02X\n", code);
        for (int y = 0; y < cell_h; y++) {
            fputs("    ", out);
            for (int x = 0; x < w; x++) {
                int on = x < cell_w && glyph_pixel(font, glyph, x, y);
                if (bold && x > 0) on |= glyph_pixel(font, glyph, x - 1, y);
                fprintf(out, "%d,", on);
            }
            fputc('\n', out);
        }
    }
    fputs("};\n", out);
    fprintf(out, "gdFont %s = {%d, 0, %d, %d, %s_data};\n\n", name, code_count, w, cell_h, name);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: make_chart_fonts <font.psf.gz> <output.cpp>\n");
        return 1;
    }
    size_t size = 0;
    unsigned char* data = read_gzip_file(argv[1], &size);
    if (!data) {
        fprintf(stderr, "make_chart_fonts: cannot read %s\n", argv[1]);
        return 1;
    }
    psf_font font;
    memset(&font, 0, sizeof font);
    for (int i = 0; i < code_count; i++) font.glyph_of_code[i] = -1;
    int rc;
    if (size >= 4 && get32(data) == 0x864AB572) rc = parse_psf2(data, size, &font);
    else if (size >= 2 && data[0] == 0x36 && data[1] == 0x04) rc = parse_psf1(data, size, &font);
    else rc = 1;
    if (rc) {
        fprintf(stderr, "make_chart_fonts: %s is not a usable PSF font\n", argv[1]);
        free(data);
        return 1;
    }
    FILE* out = fopen(argv[2], "w");
    if (!out) {
        fprintf(stderr, "make_chart_fonts: cannot write %s\n", argv[2]);
        free(data);
        return 1;
    }
    fputs("// Generated by tools/make_chart_fonts from a Terminus console font\n"
          "// (SIL Open Font License).  Do not edit.\n"
          "#include \"reports/chart_fonts.h\"\n\n", out);
    write_font(out, &font, "chart_font_small", 0);
    write_font(out, &font, "chart_font_bold", 1);
    int failed = ferror(out);
    if (fclose(out) != 0) failed = 1;
    free(data);
    if (failed) {
        fprintf(stderr, "make_chart_fonts: error writing %s\n", argv[2]);
        remove(argv[2]);
        return 1;
    }
    return 0;
}
