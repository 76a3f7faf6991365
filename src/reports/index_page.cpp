#include "reports/index_page.h"

int emit_summary_page() { return 1; }
