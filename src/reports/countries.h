// The country section of the monthly page.
#pragma once

void emit_top_countries();
