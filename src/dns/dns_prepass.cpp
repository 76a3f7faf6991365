/*
 * Reads the log ahead of the statistics and fills the cache with names from reverse lookups.
 * dns_lookup_pass opens the cache for writing, queue_log_addresses gathers the addresses to look
 * up in tables.dns_queue_table, build_work_list chains them, and resolve_list stores each usable
 * name with db_put. The pass time has to be set before queueing, since both the age test and the
 * new stamps use it. The cache is closed again before the pass returns.
 */
#include "dns/dns_prepass.h"

#include <arpa/inet.h>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>

#include "catalogue/catalogue.h"
#include "core/log_input.h"
#include "core/node_tables.h"
#include "core/parsers.h"
#include "core/settings.h"
#include "dns/dns_cache.h"
#include "platform/platform.h"

static char scan_buffer[line_buffer_size];
static log_record scan_record;

int needs_lookup(uint32_t pass_time, uint32_t time_stamp)
{
    // An age of 259199 seconds is still fresh, 259200 (3 * 86400) is stale. A stamp ahead of the
    // pass time wraps to a huge age, 10 seconds ahead giving 4294967286, and so is looked up
    // again.
    return static_cast<uint32_t>(pass_time - time_stamp) > 259199u;
}

void queue_log_addresses()
{
    reset_log_reader();
    size_t length;
    while (char* piece = next_log_piece(&length)) {
        if (length >= line_buffer_size - 1) {
            // Oversized: drop the line with the rest of it.
            bool ended = piece[length - 1] == '\n';
            // Pieces are skipped up to the next newline or the end of the log; otherwise the tail
            // of the long line would be parsed as a line of its own.
            while (!ended && (piece = next_log_piece(&length)))
                ended = length > 0 && piece[length - 1] == '\n';
            continue;
        }
        // A copy, so that the parser may read and split it as a line of its own.
        memcpy(scan_buffer, piece, length + 1);
        log_record& record = scan_record;
        if (!parse_log_line(scan_buffer, &record)) continue;
        record.addr = inet_addr(record.host);
        if (record.addr == INADDR_NONE) continue;

        dns_cache_entry entry;
        int rc = db_get(record.host, &entry);
        bool queue;
        if (rc == db_found) queue = needs_lookup(dns_state.dns_pass_time, entry.time_stamp);
        else queue = rc == db_not_found || rc == db_malformed;  // a broken record is replaced
        if (queue) store_dnode(record.host, &record.addr, &tables.dns_queue_table);
    }
}

dnode* build_work_list(uint32_t* count)
{
    dnode* previous = nullptr;
    uint32_t n = 0;
    for (int b = 0; b < bucket_count; b++)
        for (dnode* d = tables.dns_queue_table.bucket[b]; d; d = d->next) {
            // Each node goes in front of the list, so visiting A, B, C yields C, B, A. The
            // separate queue_next link leaves the table's own chains intact.
            d->queue_next = previous;
            previous = d;
            n++;
        }
    *count = n;
    return previous;
}

void resolve_list(dnode* list)
{
    for (dnode* d = list; d; d = d->queue_next) {
        unsigned char address[4];
        // inet_addr gave the address in network order, so its bytes in memory are already what
        // gethostbyaddr expects.
        memcpy(address, &d->addr, 4);
        struct hostent* h = gethostbyaddr(address, 4, AF_INET);
        if (!h || !h->h_name) {
            if (settings.debug) printf("gethostbyaddr returned NULL! (%d)\n", h_errno);
            continue;
        }
        const char* name = h->h_name;
        size_t len = strlen(name);
        if (settings.debug) {
            if (len > 3)
                printf("Child got %s for %lx(%d), %d bytes\n", name,
                       static_cast<unsigned long>(d->addr), 4, static_cast<int>(len));
            else
                printf("gethostbyaddr returned bad h_name!\n");
        }
        // A resolver that hands the address bytes back as the name has
        // failed (the comparison reads no further than the name's NUL); an
        // empty name, or one with blanks or control characters, is no
        // answer either.
        bool failed = !usable_host_name(name, len) || (len >= 3 && memcmp(name, address, 4) == 0);
        if (failed) {
            if (settings.debug) printf("Could not resolve:  %s\n", d->string);
            continue;
        }
        if (settings.debug) printf("Got a result: %s -> %s\n", d->string, name);
        db_put(d->string, name, 0);
    }
}

void print_dns_summary(FILE* out, uint32_t count, uint32_t ticks)
{
    if (settings.verbosity < 2) fputs("DNS: ", out);
    fprintf(out, "%lu %s ", static_cast<unsigned long>(count), msg(msg_addresses));
    double seconds = ticks / 100.0;
    fprintf(out, "%s %.2f %s", msg(msg_in), seconds, msg(msg_seconds));
    // Zero time gives rate 0 instead of a division by zero. 50 addresses in 4 seconds print
    // 12/sec; in half a second the rate is 100, above the count, and is left out.
    long long rate = seconds == 0 ? 0 : static_cast<long long>(count / seconds);
    if (rate > 0 && rate <= static_cast<long long>(count))
        fprintf(out, ", %d/sec\n", static_cast<int>(rate));
    else
        fputs("\n", out);
}

int dns_lookup_pass()
{
    int verbosity = settings.verbosity;
    dns_state.dns_pass_time = static_cast<uint32_t>(time(nullptr));
    uint32_t start = clock_ticks();

    if (!open_cache_file(O_RDWR | O_CREAT)) {
        // Without a name, a later open_cache_file returns 0 at once and prints no second message.
        set_text_setting(&settings.dns_cache, nullptr);
        dns_state.dns_cache_db = nullptr;
        return 0;
    }
    struct sigaction ignore;
    memset(&ignore, 0, sizeof ignore);
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    // A write to a closed connection now fails with an error instead of ending the process. The
    // former action is not kept, so this stays in force after the pass.
    sigaction(SIGPIPE, &ignore, nullptr);

    // The parsers' warnings are given in the main pass.
    settings.verbosity = 0;
    queue_log_addresses();
    // Restored before resolving, because db_put and the summary choose their output by it.
    settings.verbosity = verbosity;

    uint32_t count;
    dnode* list = build_work_list(&count);
    if (count == 0) {
        if (settings.verbosity == 2) printf("%s\n", msg(msg_none_to_process));
    } else {
        resolve_list(list);
        // Unsigned subtraction gives the right difference even when the clock wraps in between.
        uint32_t ticks = clock_ticks() - start;
        if (settings.time_me || settings.verbosity == 2) print_dns_summary(stdout, count, ticks);
    }
    close_dns_cache();
    return 0;
}
