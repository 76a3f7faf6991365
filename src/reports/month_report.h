// The monthly report driver.
#pragma once
#include <cstdio>

// Writes the open month's page and files; 0 when the page was written, 1
// when it could not be opened.
int emit_month_report();
