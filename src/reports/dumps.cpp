// Tab-separated dump files: every item of a kind but the groups, hidden ones
// included, texts unchanged.
#include "reports/dumps.h"

#include <cstdio>
#include <cstdlib>

#include "catalogue/catalogue.h"
#include "core/node_tables.h"
#include "core/record_loop.h"
#include "core/settings.h"
#include "reports/month_report.h"

// Creates "<DumpPath>/<kind>_YYYYMM.<DumpExtension>"; null when it cannot.
static FILE* open_dump(const char* kind)
{
    const char* path = settings.dump_path ? settings.dump_path : ".";
    const char* ext = settings.dump_extension ? settings.dump_extension : "";
    int length =
        snprintf(nullptr, 0, "%s/%s_%04d%02d.%s", path, kind, core.log_year, core.log_month, ext);
    char* name = (char*)malloc(length + 1);
    if (!name) return nullptr;
    snprintf(name, length + 1, "%s/%s_%04d%02d.%s", path, kind, core.log_year, core.log_month,
             ext);
    FILE* out = create_report_file(name);
    free(name);
    return out;
}

static void write_four_column_title(FILE* out, report_label_id item_label)
{
    if (settings.dump_header)
        fprintf(out, "%s\t%s\t%s\t%s\t%s\n", label(lbl_hits), label(lbl_files),
                label(lbl_kbytes), label(lbl_visits), label(item_label));
}

static void write_hits_title(FILE* out, report_label_id item_label)
{
    if (settings.dump_header) fprintf(out, "%s\t%s\n", label(lbl_hits), label(item_label));
}

void write_site_dump()
{
    FILE* out = open_dump("site");
    if (!out) return;
    write_four_column_title(out, lbl_hostname);
    for (uint32_t i = 0; i < report.array_count; i++) {
        hnode* node = report.h_array[i];
        if (node->kind == kind_group) continue;
        fprintf(out, "%lu\t%lu\t%.0f\t%lu\t%s\n", (unsigned long)node->hits,
                (unsigned long)node->files, node->bytes / 1024, (unsigned long)node->visits,
                node->string);
    }
    fclose(out);
}

void write_user_dump()
{
    FILE* out = open_dump("user");
    if (!out) return;
    write_four_column_title(out, lbl_username);
    for (uint32_t i = 0; i < report.array_count; i++) {
        inode* node = report.i_array[i];
        if (node->kind == kind_group) continue;
        fprintf(out, "%lu\t%lu\t%.0f\t%lu\t%s\n", (unsigned long)node->hits,
                (unsigned long)node->files, node->bytes / 1024, (unsigned long)node->visits,
                node->string);
    }
    fclose(out);
}

void write_url_dump()
{
    FILE* out = open_dump("url");
    if (!out) return;
    if (settings.dump_header)
        fprintf(out, "%s\t%s\t%s\n", label(lbl_hits), label(lbl_kbytes), label(lbl_url));
    for (uint32_t i = 0; i < report.array_count; i++) {
        unode* node = report.u_array[i];
        if (node->kind == kind_group) continue;
        fprintf(out, "%lu\t%.0f\t%s\n", (unsigned long)node->hits, node->bytes / 1024,
                node->string);
    }
    fclose(out);
}

void write_referrer_dump()
{
    FILE* out = open_dump("ref");
    if (!out) return;
    write_hits_title(out, lbl_referrer);
    for (uint32_t i = 0; i < report.array_count; i++) {
        rnode* node = report.r_array[i];
        if (node->kind == kind_group) continue;
        fprintf(out, "%lu\t%s\n", (unsigned long)node->hits, node->string);
    }
    fclose(out);
}

void write_agent_dump()
{
    FILE* out = open_dump("agent");
    if (!out) return;
    write_hits_title(out, lbl_user_agent);
    for (uint32_t i = 0; i < report.array_count; i++) {
        anode* node = report.a_array[i];
        if (node->kind == kind_group) continue;
        fprintf(out, "%lu\t%s\n", (unsigned long)node->hits, node->string);
    }
    fclose(out);
}

void write_search_dump()
{
    FILE* out = open_dump("search");
    if (!out) return;
    write_hits_title(out, lbl_search_string);
    for (uint32_t i = 0; i < report.array_count; i++) {
        snode* node = report.s_array[i];
        fprintf(out, "%lu\t%s\n", (unsigned long)node->hits, node->string);
    }
    fclose(out);
}
