// gen_log N OUTFILE: writes N lines of a deterministic, realistic combined
// access log covering two calendar months (March and April 2024), in time
// order. About 50,000 distinct hosts (IPv4 literals and names under country
// and generic domains), about 100,000 distinct URLs, referrers with search
// engine queries, common user agents, a status mix of 200, 304, 404, 206 and
// 302, and one bad line in about 20,000.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Upper bounds for pick: hosts run from 0 to 49999 and URLs from 0 to 99999. word_count also sizes
// the words array, so the initialiser must supply all 64 entries or search_terms would print a
// null pointer.
enum { host_pool = 50000, url_pool = 100000, word_count = 64 };

// The only generator state. The seed is fixed, so a run with the same N writes the same lines;
// adding, removing or reordering a draw changes what follows it.
static uint64_t rng_state = 0x2545f4914f6cdd1dull;

static uint64_t next_random()
{
    // splitmix64
    uint64_t z = (rng_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

static uint32_t below(uint32_t n) { return static_cast<uint32_t>(next_random() % n); }

// Half of the picks favour a small popular set (roughly 1/x), the other
// half spread over the whole pool so that nearly every item turns up.
static uint32_t pick(uint32_t pool)
{
    if (next_random() & 1) return below(pool);
    // Dropping 11 bits leaves 53, which a double holds exactly; scaling by 2 to the power -53 puts
    // u in the range from 0 up to but not including 1.
    double u = (next_random() >> 11) * (1.0 / 9007199254740992.0);
    // The fourth power pushes picks towards index 0: u = 0.5 gives 0.0625, so with a pool of 50000
    // half of these picks land below 3125.
    uint32_t k = static_cast<uint32_t>(static_cast<double>(pool) * u * u * u * u);
    return k < pool ? k : pool - 1;
}

static const char* const country_tlds[] = {"de", "uk", "fr", "it", "nl", "se", "jp", "br",
                                           "au", "ca", "ru", "pl", "es", "ch", "at", "be"};
static const char* const generic_tlds[] = {"com", "net", "org", "edu"};
static const char* const isps[] = {"dsl", "cable", "dialup", "pool", "adsl", "fiber", "wlan"};
static const char* const providers[] = {"telekom", "provider", "netcom", "broadband", "online",
                                        "speedy", "metro", "uninet", "skyline", "citynet"};

// Host k of the pool, deterministic in k.
static void make_host(uint32_t k, char* out, size_t size)
{
    // The product wraps modulo 2 to the 32nd, which scatters neighbouring k; different bit ranges
    // of h then choose the parts of the name.
    uint32_t h = k * 2654435761u;
    // Remainders 0 to 2 give addresses, 3 country names and 4 generic names, a 60/20/20 split of
    // the pool.
    if (k % 5 < 3) {
        // The first part runs from 11 to 210 and the last from 1 to 254. Host 1 has h = 2654435761
        // and becomes 172.121.55.2.
        snprintf(out, size, "%u.%u.%u.%u", 11 + h % 200, (h >> 8) % 256, (h >> 16) % 256,
                 1 + k % 254);
        return;
    }
    // The moduli here and below are literal table lengths, so a table that changes size needs its
    // modulus changed too.
    const char* isp = isps[h % 7];
    const char* prov = providers[(h >> 4) % 10];
    if (k % 5 == 3) {
        const char* tld = country_tlds[(h >> 9) % 16];
        // These four domains take a second level "co". Host 3 picks adsl, citynet and jp and
        // becomes adsl-102-3.citynet.co.jp.
        if (strcmp(tld, "uk") == 0 || strcmp(tld, "jp") == 0 || strcmp(tld, "au") == 0 ||
            strcmp(tld, "br") == 0)
            snprintf(out, size, "%s-%u-%u.%s.co.%s", isp, (h >> 12) % 256, k % 256, prov, tld);
        else
            snprintf(out, size, "%s%u.%s.%s", isp, k, prov, tld);
    } else {
        snprintf(out, size, "host-%u.%s.%s.%s", k, isp, prov, generic_tlds[(h >> 9) % 4]);
    }
}

static const char* const sections[] = {"products", "support", "news", "downloads", "docs",
                                       "blog",     "about",   "shop", "forum",     "gallery"};
static const char* const page_ends[] = {".html", ".htm", ".php", "/", ".shtml"};
// The index of an ending is the kind that make_url reports, and main picks the size range from it:
// 0 to 2 for images, 3 and 4 for css and js, 5 and 6 for pdf and zip. Reordering the table changes
// the sizes.
static const char* const file_ends[] = {".gif", ".jpg", ".png", ".css", ".js", ".pdf", ".zip"};

// URL k of the pool; sets *page when it is a page and *kind for its size.
static void make_url(uint32_t k, char* out, size_t size, int* page, int* kind)
{
    uint32_t h = k * 2246822519u;
    const char* sec = sections[h % 10];
    // Tested first because 0 is also divisible by 3 and would otherwise become a file.
    if (k == 0) {
        snprintf(out, size, "/");
        *page = 1;
        *kind = 0;
    } else if (k % 3 == 0) {
        // URL 3 has h = 2445500261, which gives section support and ending 3, hence
        // /support/files/item3.css with kind 3.
        int e = static_cast<int>((h >> 8) % 7);
        snprintf(out, size, "/%s/%s/item%u%s", sec, e < 3 ? "images" : "files", k, file_ends[e]);
        *page = 0;
        *kind = e;
    } else {
        snprintf(out, size, "/%s/%u/page-%u%s", sec, (h >> 12) % 100, k, page_ends[(h >> 8) % 5]);
        *page = 1;
        *kind = 0;
    }
}

static const char* const words[word_count] = {
    "cheap",   "flights", "weather",  "linux",   "server", "log",     "analyser", "download",
    "free",    "music",   "recipes",  "pasta",   "garden", "tools",   "holiday",  "berlin",
    "paris",   "rome",    "hotel",    "car",     "rental", "used",    "bikes",    "repair",
    "manual",  "driver",  "printer",  "network", "router", "setup",   "guide",    "best",
    "review",  "price",   "compare",  "news",    "today",  "football", "scores",  "tickets",
    "concert", "movie",   "times",    "cinema",  "book",   "online",  "shop",     "shoes",
    "jackets", "winter",  "summer",   "camping", "tent",   "coffee",  "machine",  "espresso",
    "tea",     "green",   "health",   "diet",    "yoga",   "course",  "learn",    "english"};

static const char* const engines[] = {
    "http://www.google.com/search?hl=en&q=",       "http://www.google.de/search?q=",
    "http://search.yahoo.com/search?fr=yfp&p=",    "http://www.bing.com/search?q=",
    "http://search.aol.com/aol/search?query=",     "http://www.altavista.com/web/results?q=",
    "http://www.ask.com/web?qsrc=0&o=0&q=",        "http://search.lycos.com/default.asp?query="};

static const char* const external_sites[] = {
    "http://www.example-news.com/articles/2024/03/review.html",
    "http://forum.linuxfans.org/viewtopic.php?t=48213",
    "http://www.bookmarks.net/links/computers/",
    "http://blog.someone.de/2024/04/notes.html",
    "http://www.directory.co.uk/Computers/Software/Internet/",
    "http://webring.example.org/next?site=42",
};

// Entries hold no, one or two "%u", so a printf call with a fixed argument list would not fit them
// all; make_agent puts the same number in each place.
static const char* const agents[] = {
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/%u.0.0.0 Safari/537.36",
    "Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.%u Safari/605.1.15",
    "Mozilla/5.0 (X11; Linux x86_64; rv:%u.0) Gecko/20100101 Firefox/%u.0",
    "Mozilla/5.0 (iPhone; CPU iPhone OS 17_%u like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) Mobile/15E148",
    "Mozilla/5.0 (compatible; Googlebot/2.1; +http://www.google.com/bot.html)",
    "Mozilla/5.0 (compatible; bingbot/2.0; +http://www.bing.com/bingbot.htm)",
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 1.1.%u)",
    "Wget/1.21.%u",
    "curl/8.%u.0",
    "Opera/9.80 (Windows NT 6.1; U; en) Presto/2.10.%u Version/12.00",
    "Mozilla/5.0 (Linux; Android 14; SM-S918B) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/%u.0.0.0 Mobile Safari/537.36",
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64; rv:%u.0) Gecko/20100101 Firefox/%u.0",
};

// The agent template with each "%u" in it replaced by the version number.
static void make_agent(const char* pattern, uint32_t version, char* out, size_t size)
{
    // n counts the bytes stored and stays below size, leaving room for the final NUL; size must be
    // at least 1.
    size_t n = 0;
    for (const char* p = pattern; *p && n + 1 < size; p++) {
        if (p[0] == '%' && p[1] == 'u') {
            int written = snprintf(out + n, size - n, "%u", version);
            // snprintf returns the length it needed, not what fitted, so a truncated number could
            // push n past the buffer; the next line pulls it back.
            n = written < 0 ? n : n + static_cast<size_t>(written);
            if (n >= size) n = size - 1;
            p++;
        } else {
            out[n++] = *p;
        }
    }
    out[n] = '\0';
}

static const char* const month_names[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

static void search_terms(char* out, size_t size)
{
    int n = 1 + static_cast<int>(below(4));
    size_t len = 0;
    out[0] = '\0';
    // len grows by the length needed, so after a truncated word it reaches size or more and the
    // loop stops before size - len can wrap.
    for (int i = 0; i < n && len + 1 < size; i++) {
        int w = snprintf(out + len, size - len, "%s%s", i ? "+" : "", words[pick(word_count)]);
        if (w < 0) break;
        len += static_cast<size_t>(w);
    }
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: gen_log N OUTFILE\n");
        return 2;
    }
    uint64_t lines = strtoull(argv[1], nullptr, 10);
    FILE* out = fopen(argv[2], "w");
    if (!out) {
        fprintf(stderr, "gen_log: cannot open %s\n", argv[2]);
        return 1;
    }
    // Static because a megabyte is large for the stack and the buffer has to outlive the stream;
    // setvbuf must come before the first write.
    static char outbuf[1 << 20];
    setvbuf(out, outbuf, _IOFBF, sizeof outbuf);

    // 1 March 2024 00:00:00 to 30 April 2024 23:59:59: 61 days.
    const uint64_t span = 61ull * 86400;
    static const int month_days[] = {31, 30};
    char host[128], url[256], ref[512], agent[256], terms[128], user[32];

    for (uint64_t i = 0; i < lines; i++) {
        // Spreads the lines evenly: the first gets 0 and the last span - 1, which is 23:59:59 on
        // 30 April. With three lines the middle one gets 2635199, 31 March at 11:59:59. A single
        // line is handled apart to avoid dividing by zero.
        uint64_t t = lines > 1 ? i * (span - 1) / (lines - 1) : 0;
        uint32_t day = static_cast<uint32_t>(t / 86400), sec = static_cast<uint32_t>(t % 86400);
        int month = 3, mday = static_cast<int>(day) + 1;
        if (mday > month_days[0]) {
            mday -= month_days[0];
            month = 4;
        }
        char date[40];
        snprintf(date, sizeof date, "%02d/%s/2024:%02u:%02u:%02u +0100", mday, month_names[month - 1],
                 sec / 3600, sec / 60 % 60, sec % 60);

        // A bad line takes the place of a good one, so the file still has N lines.
        if (below(20000) == 0) {
            // A bad line now and then: junk, or a bad date.
            if (below(2))
                fputs("this is not a log line at all\n", out);
            else
                fprintf(out, "10.1.2.3 - - [%02d/Foo/2024:12:00:00 +0100] \"GET / HTTP/1.0\" 200 5\n",
                        mday);
            continue;
        }

        make_host(pick(host_pool), host, sizeof host);
        int page = 0, kind = 0;
        make_url(pick(url_pool), url, sizeof url, &page, &kind);

        uint32_t roll = below(100);
        // The thresholds are cumulative: 75 percent 200, 12 percent 304, 6 percent 404, 3 percent
        // 206 and 4 percent 302.
        int status = roll < 75 ? 200 : roll < 87 ? 304 : roll < 93 ? 404 : roll < 96 ? 206 : 302;
        uint32_t bytes;
        if (status == 304)
            bytes = 0;
        else if (status == 404)
            bytes = 280 + below(60);
        else if (status == 302)
            bytes = 220 + below(40);
        else if (page)
            bytes = 3000 + below(40000);
        else if (kind <= 2)
            bytes = 800 + below(60000);
        else if (kind <= 4)
            bytes = 1500 + below(20000);
        else
            bytes = 50000 + below(4000000);
        // A partial response carries a third of the full size: 3000 bytes become 1000.
        if (status == 206) bytes /= 3;

        uint32_t r = below(100);
        if (r < 25) {
            snprintf(ref, sizeof ref, "-");
        } else if (r < 70) {
            int p = 0, k = 0;
            char from[256];
            // Pages link to pages: URL numbers not divisible by 3.
            uint32_t k3 = pick(url_pool);
            // Adding one to a multiple of 3 gives a page; 0 becomes 1, so the root is never a
            // referrer.
            if (k3 % 3 == 0) k3++;
            make_url(k3, from, sizeof from, &p, &k);
            snprintf(ref, sizeof ref, "http://www.rookery-bench.example.org%s", from);
        } else if (r < 88) {
            search_terms(terms, sizeof terms);
            snprintf(ref, sizeof ref, "%s%s", engines[below(8)], terms);
        } else {
            snprintf(ref, sizeof ref, "%s", external_sites[below(6)]);
        }

        uint32_t a = pick(12), v = 90 + below(35);
        make_agent(agents[a], v, agent, sizeof agent);

        if (below(50) == 0)
            snprintf(user, sizeof user, "user%u", below(300));
        else
            snprintf(user, sizeof user, "-");

        const char* method = below(40) == 0 ? "POST" : "GET";
        // A 304 answer has no body, so its size is written as a dash instead of 0.
        if (status == 304)
            fprintf(out, "%s - %s [%s] \"%s %s HTTP/1.1\" %d -", host, user, date, method, url,
                    status);
        else
            fprintf(out, "%s - %s [%s] \"%s %s HTTP/1.1\" %d %u", host, user, date, method, url,
                    status, bytes);
        fprintf(out, " \"%s\" \"%s\"\n", ref, agent);
    }
    // fclose writes out what still sits in outbuf, so a failure of that last write, such as a full
    // disk, shows up here.
    if (fclose(out) != 0) {
        fprintf(stderr, "gen_log: write error on %s\n", argv[2]);
        return 1;
    }
    return 0;
}
