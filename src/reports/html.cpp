/*
 * Writes log texts and table pieces as HTML to a stream the caller has opened, and decides which
 * texts may become links. The table functions keep no state and print fragments that fit together
 * only in order: start, title, column heads, rows, end. Within a row the caller writes the opening
 * TR tag, then the rank cell, the value cells and the name cell, which it also closes.
 */
#include "reports/html.h"

#include <cctype>
#include <cstring>

void write_html_text(FILE* out, const char* text)
{
    // Start of the stretch not yet written; it goes out in one piece before each reference, so
    // "a<b" is written as "a", "&lt;" and "b".
    const char* run = text;
    for (const char* p = text; *p; p++) {
        const char* ref;
        switch (*p) {
        case '<': ref = "&lt;"; break;
        case '>': ref = "&gt;"; break;
        case '&': ref = "&amp;"; break;
        case '"': ref = "&quot;"; break;
        default: continue;
        }
        fwrite(run, 1, p - run, out);
        fputs(ref, out);
        run = p + 1;
    }
    fputs(run, out);
}

static int is_scheme_char(unsigned char c)
{
    return isalnum(c) || c == '+' || c == '-' || c == '.';
}

// A browser drops leading blanks and control characters and every tab and
// line break inside a link before it looks for the scheme, so the scheme is
// read the same way here; otherwise " javascript:" or "java\tscript:" would
// pass as texts without a scheme.
int is_safe_link(const char* text)
{
    // Unsigned, so that bytes above 127 do not count as blanks and can be passed to isalnum and
    // tolower.
    const unsigned char* p = (const unsigned char*)text;
    while (*p && *p <= ' ') p++;

    char scheme[8];
    size_t length = 0;
    for (; *p; p++) {
        if (*p == '\t' || *p == '\n' || *p == '\r') continue;
        if (*p == ':') break;
        if (!is_scheme_char(*p)) return 1;  // "/" or any other byte first: no scheme
        // Stores at most seven characters but counts them all, so an overlong scheme is noticed
        // after the loop.
        if (length < sizeof scheme - 1) scheme[length] = (char)tolower(*p);
        length++;
    }
    // Either the text ended without a colon, as "index" does, or the colon came first; neither has
    // a scheme.
    if (!*p || length == 0) return 1;
    // None of the accepted schemes is this long: "javascript" counts 10 and is refused here.
    if (length >= sizeof scheme) return 0;
    scheme[length] = 0;
    return strcmp(scheme, "http") == 0 || strcmp(scheme, "https") == 0 ||
           strcmp(scheme, "ftp") == 0;
}

void write_spacer(FILE* out) { fputs("<TR><TH HEIGHT=4></TH></TR>\n", out); }

void write_table_start(FILE* out, const char* anchor)
{
    if (anchor) fprintf(out, "<A NAME=\"%s\"></A>\n", anchor);
    fputs("<TABLE WIDTH=510 BORDER=2 CELLSPACING=1 CELLPADDING=1>\n", out);
    write_spacer(out);
}

void write_title(FILE* out, int colspan, unsigned long rows, unsigned long count,
                 report_label_id total_label, int by_kbytes)
{
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" ALIGN=CENTER COLSPAN=%d>%s %lu %s %lu %s", title_colour,
            colspan, label(lbl_top), rows, label(lbl_of), count, label(total_label));
    if (by_kbytes) fprintf(out, " %s %s", label(lbl_by), label(lbl_kbytes));
    fputs("</TH></TR>\n", out);
    write_spacer(out);
}

void write_column_heads(FILE* out, const column_head* columns, int count,
                        report_label_id item_label)
{
    fprintf(out, "<TR><TH BGCOLOR=\"%s\" ALIGN=center><FONT SIZE=\"-1\">#</FONT></TH>\n",
            title_colour);
    for (int i = 0; i < count; i++)
        fprintf(out,
                "<TH BGCOLOR=\"%s\" ALIGN=center COLSPAN=2><FONT SIZE=\"-1\">%s</FONT></TH>\n",
                columns[i].colour, label(columns[i].label));
    fprintf(out, "<TH BGCOLOR=\"%s\" ALIGN=center><FONT SIZE=\"-1\">%s</FONT></TH></TR>\n",
            name_colour, label(item_label));
    write_spacer(out);
}

double percent(double value, double total) { return total != 0 ? value / total * 100.0 : 0.0; }

double scaled_percent(double value, double total)
{
    return total != 0 ? value * 100.0 / total : 0.0;
}

void write_rank_cell(FILE* out, int row)
{
    fprintf(out, "<TD ALIGN=center><FONT SIZE=\"-1\"><B>%d</B></FONT></TD>\n", row);
}

// Takes a value already scaled to 100, so 25.0 prints as "25.00%".
static void write_percent_cell(FILE* out, double percent)
{
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-2\">%3.02f%%</FONT></TD>\n", percent);
}

void write_count_cells(FILE* out, unsigned long value, double percent)
{
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%lu</B></FONT></TD>\n", value);
    write_percent_cell(out, percent);
}

void write_kbytes_cells(FILE* out, double bytes, double percent)
{
    // Rounded to whole KBytes: 1536 bytes are 1.5 and print as 2.
    fprintf(out, "<TD ALIGN=right><FONT SIZE=\"-1\"><B>%.0f</B></FONT></TD>\n", bytes / 1024);
    write_percent_cell(out, percent);
}

void write_name_start(FILE* out) { fputs("<TD ALIGN=left NOWRAP><FONT SIZE=\"-1\">", out); }

void write_table_end(FILE* out) { fputs("</TABLE>\n<P>\n", out); }
