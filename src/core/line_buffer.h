// The size of a line buffer: log lines, configuration lines and the lines
// of the history and state files are read into (and state lines formatted
// in) buffers of this many bytes.
#pragma once

enum { line_buffer_size = 10240 };
