#include "reports/summary_tables.h"

void emit_section_menu() {}
void emit_month_summary() {}
void emit_day_table() {}
void emit_hour_table() {}
