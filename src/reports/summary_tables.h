// The section menu, the month summary and the daily and hourly tables.
#pragma once

void emit_section_menu();
void emit_month_summary();
void emit_day_table();
void emit_hour_table();
