#pragma once
// The order an ascending exchange sort leaves (for each position i, every later j whose key is
// smaller than i's is swapped with it), found in O(n log n) rather than by its n^2 / 2 steps.
// Keys come out ascending; equal keys do not keep their order: a swap carries the entry at i
// past its equals up to a smaller key, so their order follows from the smaller keys among them.

#include <cstddef>
#include <utility>
#include <vector>

namespace layermatch {

// order[p] = the index in `keys` of the entry that ends at position p. Keys are not NaN.
std::vector<std::size_t> ExchangeSortOrder(const std::vector<float>& keys);

// The entries reordered as the exchange sort on key(entry) leaves them.
template <class T, class Key>
void ExchangeSort(std::vector<T>& entries, Key key) {
    std::vector<float> keys;
    keys.reserve(entries.size());
    for (const T& e : entries) keys.push_back(key(e));
    std::vector<T> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i : ExchangeSortOrder(keys)) sorted.push_back(std::move(entries[i]));
    entries = std::move(sorted);
}

}  // namespace layermatch
