#include "state/history.h"

MonthHistory month_history;

void read_history() {}
void write_history() {}
