#include "core/pipeline.h"

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "core/console_notes.h"
#include "core/log_input.h"
#include "core/record_loop.h"
#include "core/record_tally.h"
#include "core/settings.h"

PipelineSettings pipeline_settings;

// The in-order stage is the narrow one: past a few workers more threads
// only take memory, so the machine's count is taken up to default_threads.
enum { default_block_lines = 2048, default_threads = 8, max_workers = 16 };

static long environment_number(const char* name)
{
    const char* text = getenv(name);
    if (!text || !*text) return 0;
    char* end;
    long n = strtol(text, &end, 10);
    return *end ? 0 : n;
}

void settle_pipeline_settings()
{
    long threads = environment_number("TALLYROOK_THREADS");
    if (threads <= 0) {
        threads = sysconf(_SC_NPROCESSORS_ONLN);
        if (threads > default_threads) threads = default_threads;
    }
    if (threads < 1) threads = 1;
    if (threads > max_workers + 1) threads = max_workers + 1;
    pipeline_settings.threads = static_cast<int>(threads);
    long lines = environment_number("TALLYROOK_BLOCK_LINES");
    pipeline_settings.block_lines = lines > 0 ? static_cast<size_t>(lines) : size_t{default_block_lines};
}

// A piece of the log as read: a line, or (under Debug) a piece dropped
// from the oversized line before it.
struct log_piece {
    size_t offset;  // in the block's data
    size_t length;
    bool dropped;
};

struct log_block {
    // Filled by the reader.
    char* data;
    size_t data_used, data_room;
    log_piece* pieces;
    size_t piece_count, piece_room;
    size_t line_count;
    uint32_t first_line;  // number of the block's first line
    bool last;            // the log ends after this block (log_read_failure tells how)
    // Filled by the parse stage.
    parsed_record* records;
    char* text_area;
    console_notes notes;
};

static void* must_alloc(size_t size)
{
    void* p = malloc(size);
    if (!p) {
        fputs("out of memory\n", stderr);
        exit(1);
    }
    return p;
}

static void* must_realloc(void* p, size_t size)
{
    p = realloc(p, size);
    if (!p) {
        fputs("out of memory\n", stderr);
        exit(1);
    }
    return p;
}

static void init_block(log_block* b)
{
    size_t lines = pipeline_settings.block_lines;
    if (lines == 0) lines = default_block_lines;  // settings never settled (harnesses)
    *b = log_block{};
    b->data_room = lines * 512 + 2 * line_buffer_size;
    b->data = static_cast<char*>(must_alloc(b->data_room));
    b->piece_room = lines + 16;
    b->pieces = static_cast<log_piece*>(must_alloc(sizeof(log_piece) * b->piece_room));
    b->records = static_cast<parsed_record*>(must_alloc(sizeof(parsed_record) * lines));
    // Pages of the text area that the records never reach are never touched.
    b->text_area = static_cast<char*>(must_alloc(record_text_room * lines));
}

static void free_block(log_block* b)
{
    free(b->data);
    free(b->pieces);
    free(b->records);
    free(b->text_area);
    free_notes(&b->notes);
    *b = log_block{};
}

// ---------------------------------------------------------------------------
// Reading

struct reader_state {
    uint32_t next_line;   // number of the next line
    bool ended;
};

static void add_piece(log_block* b, const char* piece, size_t length, bool dropped)
{
    if (b->data_used + length + 1 > b->data_room) {
        b->data_room = (b->data_used + length + 1) * 2;
        b->data = static_cast<char*>(must_realloc(b->data, b->data_room));
    }
    if (b->piece_count == b->piece_room) {
        b->piece_room *= 2;
        b->pieces = static_cast<log_piece*>(must_realloc(b->pieces, sizeof(log_piece) * b->piece_room));
    }
    memcpy(b->data + b->data_used, piece, length);
    b->data[b->data_used + length] = '\0';
    b->pieces[b->piece_count++] = log_piece{b->data_used, length, dropped};
    b->data_used += length + 1;
}

// Fills the block with the next lines of the log. The pieces dropped from an
// oversized line stay in the block of that line; they are kept only for the
// Debug message.
static void fill_block(log_block* b, reader_state* reader)
{
    b->data_used = 0;
    b->piece_count = 0;
    b->line_count = 0;
    b->first_line = reader->next_line;
    b->last = false;
    size_t lines = pipeline_settings.block_lines;
    while (b->line_count < lines && b->data_used + line_buffer_size <= b->data_room) {
        size_t length;
        char* piece = next_log_piece(&length);
        if (!piece) {
            reader->ended = true;
            break;
        }
        add_piece(b, piece, length, false);
        b->line_count++;
        reader->next_line++;
        if (length < line_buffer_size - 1 || piece[length - 1] == '\n') continue;
        // The rest of an oversized line, up to its newline or the end.
        for (;;) {
            piece = next_log_piece(&length);
            if (!piece) {
                reader->ended = true;
                break;
            }
            if (settings.debug) add_piece(b, piece, length, true);
            if (length > 0 && piece[length - 1] == '\n') break;
        }
        if (reader->ended) break;
    }
    if (reader->ended) b->last = true;
}

// ---------------------------------------------------------------------------
// The two stages over a block

static void parse_block(log_block* b, parse_space* space)
{
    clear_notes(&b->notes);
    char* area = b->text_area;
    const char* dropped[64];
    size_t line = 0;
    for (size_t i = 0; i < b->piece_count; line++) {
        const log_piece& p = b->pieces[i++];
        size_t first_dropped = i;
        while (i < b->piece_count && b->pieces[i].dropped) i++;
        size_t dropped_count = i - first_dropped;
        const char* const* dropped_list = dropped;
        const char** many = nullptr;
        if (dropped_count > sizeof dropped / sizeof dropped[0])
            dropped_list = many = static_cast<const char**>(must_alloc(sizeof(char*) * dropped_count));
        for (size_t k = 0; k < dropped_count; k++)
            const_cast<const char**>(dropped_list)[k] = b->data + b->pieces[first_dropped + k].offset;
        parse_record(space, b->data + p.offset, p.length, b->first_line + static_cast<uint32_t>(line),
                     dropped_list, dropped_count, &b->records[line], &area, &b->notes);
        free(many);
    }
}

enum { slots_ahead = 6, nodes_ahead = 3 };

// The lane: a thread that counts the lane part of the records (see
// core/record_tally.h) behind the main thread, over ranges of records that
// the main thread has finished. Null while the lane part is counted in
// order on the main thread.
struct lane_range {
    parsed_record* records;
    size_t from, to;
};

enum { lane_queue_size = 64 };

struct tally_lane {
    std::mutex lock;
    std::condition_variable work;   // the lane waits for ranges
    std::condition_variable done;   // the main thread waits for the lane
    lane_range queue[lane_queue_size];
    uint64_t pushed, finished;      // ranges handed over and counted
    bool stop;
    // The main thread's place: the block being counted and the first of its
    // records not yet handed over.
    parsed_record* records;
    size_t from;
};

static tally_lane* lane;

static void lane_count(const lane_range& range)
{
    size_t n = range.to;
    for (size_t i = range.from; i < n && i < range.from + slots_ahead; i++)
        prefetch_lane_slots(&range.records[i]);
    for (size_t i = range.from; i < n; i++) {
        if (i + slots_ahead < n) prefetch_lane_slots(&range.records[i + slots_ahead]);
        if (i + nodes_ahead < n) prefetch_lane_nodes(&range.records[i + nodes_ahead]);
        parsed_record* r = &range.records[i];
        if (r->counted && !r->lane_in_order) tally_lane_part(r);
    }
}

static void lane_thread(tally_lane* l)
{
    for (;;) {
        lane_range range;
        {
            std::unique_lock<std::mutex> hold(l->lock);
            l->work.wait(hold, [&] { return l->stop || l->finished < l->pushed; });
            if (l->finished == l->pushed) return;  // stopped with nothing left
            range = l->queue[l->finished % lane_queue_size];
        }
        lane_count(range);
        {
            std::lock_guard<std::mutex> hold(l->lock);
            l->finished++;
        }
        l->done.notify_one();
    }
}

// Hands the main thread's finished records [from, to) of its block over.
static void lane_push(size_t to)
{
    tally_lane* l = lane;
    if (to > l->from) {
        std::unique_lock<std::mutex> hold(l->lock);
        l->done.wait(hold, [&] { return l->pushed - l->finished < lane_queue_size; });
        l->queue[l->pushed % lane_queue_size] = lane_range{l->records, l->from, to};
        l->pushed++;
        hold.unlock();
        l->work.notify_one();
    }
    l->from = to;
}

// Waits until the lane has counted the first `mark` ranges handed over.
static void lane_wait(uint64_t mark)
{
    std::unique_lock<std::mutex> hold(lane->lock);
    lane->done.wait(hold, [&] { return lane->finished >= mark; });
}

// The place in the block that count_block is at, for lane_settle.
static size_t lane_current;

// Before the month's tables are read or cleared: the lane counts everything
// before the current record.
static void lane_settle()
{
    lane_push(lane_current);
    lane_wait(lane->pushed);
}

static void count_block(log_block* b)
{
    size_t n = b->line_count;
    if (lane) {
        lane->records = b->records;
        lane->from = 0;
    }
    for (size_t i = 0; i < n && i < slots_ahead; i++) prefetch_record_slots(&b->records[i]);
    for (size_t i = 0; i < n; i++) {
        if (i + slots_ahead < n) prefetch_record_slots(&b->records[i + slots_ahead]);
        if (i + nodes_ahead < n) prefetch_record_nodes(&b->records[i + nodes_ahead]);
        parsed_record* r = &b->records[i];
        if (!lane) {
            count_record(r, &b->notes);
            continue;
        }
        lane_current = i;
        count_record(r, &b->notes, true);
        if (r->counted && r->lane_in_order) {
            // Its lane part may print: in its turn, after the records before it.
            lane_settle();
            tally_lane_part(r);
            lane->from = i + 1;
        }
    }
    if (lane) lane_push(n);
}

static void start_lane()
{
    lane = new tally_lane;
    lane->pushed = lane->finished = 0;
    lane->stop = false;
    lane->records = nullptr;
    lane->from = 0;
    core_hooks.settle_tallies = lane_settle;
}

static void stop_lane(std::thread* thread)
{
    {
        std::lock_guard<std::mutex> hold(lane->lock);
        lane->stop = true;
    }
    lane->work.notify_one();
    thread->join();
    core_hooks.settle_tallies = nullptr;
    delete lane;
    lane = nullptr;
}

// ---------------------------------------------------------------------------
// Serial path

static void run_serial()
{
    log_block block;
    init_block(&block);
    parse_space space;
    init_parse_space(&space);
    reader_state reader{1, false};
    do {
        fill_block(&block, &reader);
        parse_block(&block, &space);
        count_block(&block);
    } while (!block.last);
    free_parse_space(&space);
    free_block(&block);
}

// ---------------------------------------------------------------------------
// Threads. Blocks go round a ring: the reader fills block k, a worker parses
// it, the main thread counts it, and the reader may then fill it again as
// block k + ring size.

enum block_state { block_free, block_read, block_parsing, block_parsed };

// Each side waits on its own condition, and a change wakes only the side
// that waits for it.
struct pipeline_ring {
    std::mutex lock;
    std::condition_variable block_freed;   // the reader waits for a free block
    std::condition_variable block_filled;  // workers wait for a block to parse
    std::condition_variable block_done;    // the main thread waits for a parsed block
    log_block* blocks;
    block_state* state;
    size_t size;
    size_t next_to_parse;  // sequence number of the next block a worker takes
    size_t read_count;     // blocks the reader has filled
    bool reading_done;     // the reader has filled its last block
};

static void reader_thread(pipeline_ring* ring)
{
    reader_state reader{1, false};
    for (size_t seq = 0;; seq++) {
        size_t k = seq % ring->size;
        {
            std::unique_lock<std::mutex> hold(ring->lock);
            ring->block_freed.wait(hold, [&] { return ring->state[k] == block_free; });
        }
        fill_block(&ring->blocks[k], &reader);
        bool last = ring->blocks[k].last;
        {
            std::lock_guard<std::mutex> hold(ring->lock);
            ring->state[k] = block_read;
            ring->read_count = seq + 1;
            if (last) ring->reading_done = true;
        }
        if (last)
            ring->block_filled.notify_all();
        else
            ring->block_filled.notify_one();
        if (last) return;
    }
}

static void worker_thread(pipeline_ring* ring)
{
    parse_space space;
    init_parse_space(&space);
    for (;;) {
        size_t k;
        {
            std::unique_lock<std::mutex> hold(ring->lock);
            ring->block_filled.wait(hold, [&] {
                return ring->next_to_parse < ring->read_count || ring->reading_done;
            });
            if (ring->next_to_parse >= ring->read_count) break;
            k = ring->next_to_parse++ % ring->size;
            ring->state[k] = block_parsing;
        }
        parse_block(&ring->blocks[k], &space);
        {
            std::lock_guard<std::mutex> hold(ring->lock);
            ring->state[k] = block_parsed;
        }
        ring->block_done.notify_one();
    }
    free_parse_space(&space);
}

static void run_threads(int workers, bool with_lane)
{
    pipeline_ring ring;
    ring.size = static_cast<size_t>(workers) * 2 + 3;
    ring.blocks = new log_block[ring.size];
    ring.state = new block_state[ring.size];
    for (size_t i = 0; i < ring.size; i++) {
        init_block(&ring.blocks[i]);
        ring.state[i] = block_free;
    }
    ring.next_to_parse = 0;
    ring.read_count = 0;
    ring.reading_done = false;

    std::thread reader(reader_thread, &ring);
    std::thread* pool = new std::thread[workers];
    for (int i = 0; i < workers; i++) pool[i] = std::thread(worker_thread, &ring);

    // With a lane, a block is given back only once the lane has counted it
    // too: one block after the main thread is done with it.
    std::thread lane_worker;
    if (with_lane && lane_part_apart()) {
        start_lane();
        lane_worker = std::thread(lane_thread, lane);
    }
    auto give_back = [&](size_t k) {
        {
            std::lock_guard<std::mutex> hold(ring.lock);
            ring.state[k] = block_free;
        }
        ring.block_freed.notify_one();
    };
    size_t held = ring.size;  // the block the lane may still be counting
    uint64_t held_mark = 0;
    for (size_t seq = 0;; seq++) {
        size_t k = seq % ring.size;
        {
            std::unique_lock<std::mutex> hold(ring.lock);
            ring.block_done.wait(hold, [&] { return ring.state[k] == block_parsed; });
        }
        log_block* b = &ring.blocks[k];
        count_block(b);
        bool last = b->last;
        if (!lane) {
            give_back(k);
        } else {
            if (held < ring.size) {
                lane_wait(held_mark);
                give_back(held);
            }
            held = k;
            held_mark = lane->pushed;
        }
        if (last) break;
    }
    if (lane) {
        lane_wait(lane->pushed);
        stop_lane(&lane_worker);
        give_back(held);
    }
    reader.join();
    for (int i = 0; i < workers; i++) pool[i].join();
    delete[] pool;
    for (size_t i = 0; i < ring.size; i++) free_block(&ring.blocks[i]);
    delete[] ring.blocks;
    delete[] ring.state;
}

void run_pipeline()
{
    if (!pipeline_settings.threads) settle_pipeline_settings();
    // The proxy-log parser reads the local time zone on worker threads.
    tzset();
    // Freed memory stays with the process for the next day's or month's
    // tables: giving it back and taking it again costs every thread's
    // address translations.
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    reset_log_reader();
    int threads = pipeline_settings.threads;
    if (threads <= 1)
        run_serial();
    else if (threads == 2)
        run_threads(1, false);
    else
        run_threads(threads - 2, true);
}
