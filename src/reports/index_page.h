// The index page of the last twelve months.
#pragma once

void emit_summary_page();
