#include "reports/index_page.h"

void emit_summary_page() {}
