// The record loop as a pipeline: a reader thread reads the log (inflating a
// gzip log) into blocks of lines, worker threads run the parse stage over
// whole blocks, and the main thread runs the in-order stage over the blocks
// in log order, with a lane thread behind it that counts the tallies of the
// tables the main thread does not touch (core/record_tally.h). With one
// thread the same stages take turns on the main thread. Output and console
// are the same whatever the number of threads.
#pragma once
#include <cstddef>

struct PipelineSettings {
    int threads;        // 1: serial; 2: main thread, reader and one worker; more: main
                        // thread, reader, lane and threads - 2 workers
    size_t block_lines; // lines of the log in one block
};

extern PipelineSettings pipeline_settings;

// The thread count and block size for the run: the number of processors,
// or what the environment sets (TALLYROOK_THREADS, TALLYROOK_BLOCK_LINES;
// for tests and measurements).
void settle_pipeline_settings();

// Reads the open log to its end through both stages.
void run_pipeline();
