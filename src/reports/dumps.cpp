// Tab-separated dump files: every item of a kind but the groups, hidden ones
// included, texts unchanged.
#include "reports/dumps.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/run_status.h"
#include "core/settings.h"
#include "reports/listings.h"
#include "reports/month_report.h"

// Creates "<DumpPath>/<kind>_YYYYMM.<DumpExtension>"; 1 when it cannot.
static int open_dump(output_file* out, const char* kind)
{
    const char* path = settings.dump_path ? settings.dump_path : ".";
    const char* ext = settings.dump_extension ? settings.dump_extension : "";
    int length =
        snprintf(nullptr, 0, "%s/%s_%04d%02d.%s", path, kind, core.log_year, core.log_month, ext);
    char* name = (char*)malloc(length + 1);
    if (!name) {
        note_output_failure();
        return 1;
    }
    snprintf(name, length + 1, "%s/%s_%04d%02d.%s", path, kind, core.log_year, core.log_month,
             ext);
    int failed = create_report_file(out, name);
    free(name);
    return failed;
}

// Writes the dump of one table: the head line of the columns' labels when
// DumpHeader is set, then a line for every item but the groups; columns is
// 4 (hits, files, KBytes, visits), 2 (hits, KBytes) or 1 (hits).
static void write_dump(const char* kind, int table, int columns, report_label_id item_label)
{
    output_file dump;
    if (open_dump(&dump, kind)) return;
    FILE* out = dump.stream;
    if (settings.dump_header) {
        if (columns == 4)
            fprintf(out, "%s\t%s\t%s\t%s\t", label(lbl_hits), label(lbl_files),
                    label(lbl_kbytes), label(lbl_visits));
        else if (columns == 2)
            fprintf(out, "%s\t%s\t", label(lbl_hits), label(lbl_kbytes));
        else
            fprintf(out, "%s\t", label(lbl_hits));
        fprintf(out, "%s\n", label(item_label));
    }
    for (uint32_t i = 0; i < report.array_count; i++) {
        report_item item = report_item_at(table, i);
        if (item.kind == kind_group) continue;
        if (columns == 4)
            fprintf(out, "%lu\t%lu\t%.0f\t%lu\t", (unsigned long)item.hits,
                    (unsigned long)item.files, item.bytes / 1024, (unsigned long)item.visits);
        else if (columns == 2)
            fprintf(out, "%lu\t%.0f\t", (unsigned long)item.hits, item.bytes / 1024);
        else
            fprintf(out, "%lu\t", (unsigned long)item.hits);
        fprintf(out, "%s\n", item.string);
    }
    close_report_file(&dump);
}

void write_site_dump() { write_dump("site", table_sites, 4, lbl_hostname); }
void write_user_dump() { write_dump("user", table_users, 4, lbl_username); }
void write_url_dump() { write_dump("url", table_urls, 2, lbl_url); }
void write_referrer_dump() { write_dump("ref", table_referrers, 1, lbl_referrer); }
void write_agent_dump() { write_dump("agent", table_agents, 1, lbl_user_agent); }
void write_search_dump() { write_dump("search", table_search, 1, lbl_search_string); }
