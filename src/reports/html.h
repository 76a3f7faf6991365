// Writing texts that come from the log into HTML.
#pragma once
#include <cstdio>

// Writes the text with <, >, & and " as character references.
void write_html_text(FILE* out, const char* text);
// Whether a referrer or URL may be written as a link: no scheme, or the
// scheme http, https or ftp (case-insensitive).
int is_safe_link(const char* text);

// Pieces of the tables of the monthly page and the index page (sites, URLs,
// countries and the rest), which share one layout: a rank column, a number
// and percentage column pair per value, and a name column; and the colours
// of their heads.
#include "catalogue/catalogue.h"

inline constexpr char title_colour[] = "#C0C0C0";
inline constexpr char group_colour[] = "#D0D0E0";
inline constexpr char hits_colour[] = "#008040";
inline constexpr char files_colour[] = "#0080FF";
inline constexpr char pages_colour[] = "#00E0FF";
inline constexpr char sites_colour[] = "#FF8000";
inline constexpr char kbytes_colour[] = "#FF0000";
inline constexpr char visits_colour[] = "#FFFF00";
inline constexpr char name_colour[] = "#00E0FF";

// A value as a percentage of its total, 0 when the total is 0. The summary
// and Top tables divide first (value / total x 100), the country table and
// the full lists multiply first (value x 100 / total): the two can differ
// in the last bit, which shows where a percentage is rounded at a tie, so
// each table keeps its own.
double percent(double value, double total);
double scaled_percent(double value, double total);

struct column_head {
    const char* colour;
    report_label_id label;
};

// "<TR><TH HEIGHT=4></TH></TR>\n"
void write_spacer(FILE* out);
// The anchor (when not null), the 510 wide table and a spacer.
void write_table_start(FILE* out, const char* anchor);
// "Top N of M <total>[ by KBytes]" across colspan columns, then a spacer.
void write_title(FILE* out, int colspan, unsigned long rows, unsigned long count,
                 report_label_id total_label, int by_kbytes);
// The "#" head, one two-column head per value and the name head, then a
// spacer.
void write_column_heads(FILE* out, const column_head* columns, int count,
                        report_label_id item_label);
// The rank cell that starts a row.
void write_rank_cell(FILE* out, int row);
// A count and its percentage.
void write_count_cells(FILE* out, unsigned long value, double percent);
// A byte amount in KBytes and its percentage.
void write_kbytes_cells(FILE* out, double bytes, double percent);
// Opens the name cell that ends a row.
void write_name_start(FILE* out);
// "</TABLE>\n<P>\n"
void write_table_end(FILE* out);
