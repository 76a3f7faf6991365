// The index page of the last twelve months.
#pragma once

// 0 when the page was written, 1 when its file did not open.
int emit_summary_page();

// The year chart's first month: the one after the latest month of the
// history (1 after December, and 1 when the history is empty).
int year_chart_first_month();
