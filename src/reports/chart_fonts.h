// The two bitmap fonts of the charts, in gd's bitmap-font form: 256 glyphs
// each (codes 0-255), ASCII in the lower half and the KOI8-R letters in the
// upper half.  Generated at build time from a console font.
#pragma once
#include <gd.h>

extern gdFont chart_font_small;  // cells 6 x 12: axis, maximum and legend texts
extern gdFont chart_font_bold;   // cells 7 x 12: chart titles and pie labels
