#include "reports/month_report.h"

int emit_month_report() { return 1; }
