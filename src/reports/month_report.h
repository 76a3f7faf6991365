// The monthly report driver: the page stream, the sort arrays, the report
// file names and opener, the collectors.
#pragma once
#include <cstdint>
#include <cstdio>

#include "core/node_tables.h"
#include "core/output_file.h"

struct ReportState {
    FILE* page_file;  // the HTML page being written (monthly or index page)
    unode** u_array;
    hnode** h_array;
    rnode** r_array;
    snode** s_array;
    inode** i_array;
    anode** a_array;
    uint32_t array_count;  // entries of the array of the kind being reported
};

extern ReportState report;

// Writes the open month's page and files; 0 when the page was written, 1
// when it could not be opened or written.
int emit_month_report();

// Writes out the finished month: its visits summed, the visits timed out
// by `time` closed with their exit pages, its report. The month change of
// the record loop and the end of a run both call it.
void finish_month(uint32_t time);

// Opens a report file for writing (to its temporary, see output_file.h);
// 0 when out->stream is open, otherwise 1 after the error line.
int create_report_file(output_file* out, const char* name);
// create_report_file with the name that `format` makes of the values after
// it, in a buffer of its own length.
__attribute__((format(printf, 2, 3))) int create_report_file_as(output_file* out,
                                                                const char* format, ...);
// The text that `format` makes of the values after it, in a heap buffer of
// its own length (free it); null, counted as an output failure, when there
// is no memory for it.
__attribute__((format(printf, 1, 2))) char* format_text(const char* format, ...);
// Puts a written report file in place of the old one; 0 when it was
// written whole, otherwise 1 after the error line (the old file is kept).
int close_report_file(output_file* out);

// Every node of a month's table into array (room for all), bucket by bucket;
// with a null array only their number.
uint32_t collect_sites(hnode** array);
uint32_t collect_urls(unode** array);
uint32_t collect_referrers(rnode** array);
uint32_t collect_agents(anode** array);
uint32_t collect_search(snode** array);
uint32_t collect_users(inode** array);
