// The index page of the last twelve months.
#pragma once

// 0 when the page was written, 1 when its file did not open.
int emit_summary_page();
