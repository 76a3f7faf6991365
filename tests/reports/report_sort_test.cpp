#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/node_tables.h"
#include "reports/report_sort.h"

namespace {

double hits_of(const void* n) { return static_cast<const unode*>(n)->hits; }
double bytes_of(const void* n) { return static_cast<const unode*>(n)->bytes; }

struct Url {
    std::string text;
    uint32_t hits;
    double bytes;
};

// Nodes of the given URLs, each text in its own buffer.
struct Nodes {
    std::vector<unode> nodes;
    std::vector<std::string> texts;
    explicit Nodes(const std::vector<Url>& urls) : nodes(urls.size()), texts(urls.size())
    {
        for (size_t i = 0; i < urls.size(); i++) {
            texts[i] = urls[i].text;
            nodes[i] = unode{};
            nodes[i].string = texts[i].data();
            nodes[i].hits = urls[i].hits;
            nodes[i].bytes = urls[i].bytes;
        }
    }
    std::vector<void*> array()
    {
        std::vector<void*> a;
        for (unode& n : nodes) a.push_back(&n);
        return a;
    }
};

std::vector<std::string> texts_of(const std::vector<void*>& array)
{
    std::vector<std::string> out;
    for (void* n : array) out.push_back(static_cast<unode*>(n)->string);
    return out;
}

}  // namespace

TEST(ReportSort, LargerCountFirstThenTextByUnsignedBytes)
{
    Nodes n({
        {"/b", 1, 0},
        {"/products/12", 1, 0},
        {"/products/1", 1, 0},  // shares its first eight bytes with the one above
        {"/a", 3, 0},
        {"/product", 1, 0},     // exactly eight bytes
        {"/\xc3\xa9t\xc3\xa9", 1, 0},  // bytes past 0x7f sort after ASCII
        {"/zz", 1, 0},
        {"", 1, 0},
        {"/products/12/x", 1, 0},
        {"/c", 2, 0},
    });
    std::vector<void*> a = n.array();
    sort_report_array(a.data(), static_cast<uint32_t>(a.size()), hits_of, cmp_url_hits);
    EXPECT_EQ(texts_of(a), (std::vector<std::string>{"/a", "/c", "", "/b", "/product", "/products/1",
                                                     "/products/12", "/products/12/x", "/zz",
                                                     "/\xc3\xa9t\xc3\xa9"}));
}

TEST(ReportSort, TiesKeepTheirOrder)
{
    // Two nodes of one text and count (a group and a plain node can share a
    // text) stay in the order they came in.
    Nodes n({{"/same", 2, 0}, {"/other", 5, 0}, {"/same", 2, 0}});
    std::vector<void*> a = n.array();
    sort_report_array(a.data(), 3, hits_of, cmp_url_hits);
    EXPECT_EQ(a[0], &n.nodes[1]);
    EXPECT_EQ(a[1], &n.nodes[0]);
    EXPECT_EQ(a[2], &n.nodes[2]);
}

TEST(ReportSort, SameOrderAsAStableSortByTheComparator)
{
    // Many nodes with few distinct counts and texts sharing long beginnings,
    // by count and by amount.
    std::mt19937 random(12345);
    std::vector<Url> urls;
    for (int i = 0; i < 5000; i++) {
        std::string text = "/dir/" + std::to_string(random() % 700);
        if (random() % 3 == 0) text += "/page";
        urls.push_back({text, static_cast<uint32_t>(random() % 6), static_cast<double>(random() % 4) * 1.5});
    }
    struct Case {
        double (*key)(const void*);
        int (*compare)(const void*, const void*);
    } cases[] = {{hits_of, cmp_url_hits}, {bytes_of, cmp_url_kbytes}};
    for (const Case& c : cases) {
        Nodes n(urls);
        std::vector<void*> a = n.array();
        std::vector<void*> expected = a;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](void* x, void* y) { return c.compare(&x, &y) < 0; });
        sort_report_array(a.data(), static_cast<uint32_t>(a.size()), c.key, c.compare);
        EXPECT_EQ(a, expected);
    }
}
