// The exchange sort's order without its n^2 steps: equal to the loop-for-loop sort, ties included.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <utility>
#include <vector>

#include "layermatch/exchange_sort.h"

namespace {

// For each position i, every later j whose key is smaller is swapped with it.
std::vector<std::size_t> LoopForLoop(std::vector<float> keys) {
    std::vector<std::size_t> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    for (std::size_t i = 0; i < keys.size(); ++i)
        for (std::size_t j = i + 1; j < keys.size(); ++j)
            if (keys[j] < keys[i]) {
                std::swap(keys[i], keys[j]);
                std::swap(order[i], order[j]);
            }
    return order;
}

TEST(ExchangeSort, TiesMoveAsTheSwapsCarryThem) {
    struct Case {
        std::vector<float> keys;
        std::vector<std::size_t> order;
    };
    for (const Case& c : {
             Case{{}, {}},
             Case{{2, 2, 1}, {2, 1, 0}},           // the first 2 is carried past the second
             Case{{2, 1, 2}, {1, 0, 2}},           // a smaller key before the next equal one
             Case{{1, 2, 2}, {0, 1, 2}},           // a smaller key first changes nothing
             Case{{3, 3, 3, 1, 1}, {3, 4, 2, 0, 1}},
             Case{{5, 5, 5, 5}, {0, 1, 2, 3}},
         }) {
        EXPECT_EQ(layermatch::ExchangeSortOrder(c.keys), c.order);
        EXPECT_EQ(LoopForLoop(c.keys), c.order);
    }
}

TEST(ExchangeSort, EqualsTheLoopForLoopSort) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 3000; ++trial) {
        const std::size_t n = random() % (trial < 2900 ? 14 : 600);
        const unsigned range = 1 + random() % (trial % 3 == 0 ? 3 : 40);
        std::vector<float> keys(n);
        for (float& k : keys) k = static_cast<float>(random() % range) * 0.001f;
        ASSERT_EQ(layermatch::ExchangeSortOrder(keys), LoopForLoop(keys)) << "trial " << trial;
    }
}

TEST(ExchangeSort, RecordsMoveWithTheirKeys) {
    std::vector<std::pair<float, int>> records = {{0.2f, 1}, {0.2f, 2}, {0.1f, 3}};
    layermatch::ExchangeSort(records, [](const auto& r) { return r.first; });
    EXPECT_EQ(records, (std::vector<std::pair<float, int>>{{0.1f, 3}, {0.2f, 2}, {0.2f, 1}}));
}

}  // namespace
