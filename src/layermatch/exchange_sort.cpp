#include "layermatch/exchange_sort.h"

#include <algorithm>
#include <deque>

namespace layermatch {

namespace {

// Counts of marked positions below a position.
class TPositionCounts {
public:
    explicit TPositionCounts(std::size_t n) : tree_(n + 1, 0) {}
    void Mark(std::size_t position) {
        for (std::size_t i = position + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
    }
    std::size_t Below(std::size_t position) const {
        std::size_t count = 0;
        for (std::size_t i = position; i > 0; i -= i & (~i + 1)) count += tree_[i];
        return count;
    }

private:
    std::vector<std::size_t> tree_;
};

void RotateLeft(std::deque<std::size_t>& run, std::size_t by) {
    for (by %= run.size(); by > 0; --by) {
        run.push_back(run.front());
        run.pop_front();
    }
}

}  // namespace

// Among the entries with keys up to v, the exchange sort moves as it would on them alone, and
// an entry of key v moves only while it is the first of them: it then jumps to the first
// smaller entry after it, past the run of its equals in between. So a run of equal keys turns
// by one for each smaller key that follows it before the next equal key, and then takes that
// key in; the smaller keys before the first equal key change nothing.
std::vector<std::size_t> ExchangeSortOrder(const std::vector<float>& keys) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    TPositionCounts smaller(n);
    std::size_t placed = 0;
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first + 1;
        while (last < n && !(keys[order[first]] < keys[order[last]])) ++last;
        if (last - first > 1) {
            std::deque<std::size_t> run{order[first]};
            for (std::size_t g = first + 1; g < last; ++g) {
                RotateLeft(run, smaller.Below(order[g]) - smaller.Below(order[g - 1]));
                run.push_back(order[g]);
            }
            RotateLeft(run, placed - smaller.Below(order[last - 1]));
            std::copy(run.begin(), run.end(), order.begin() + static_cast<std::ptrdiff_t>(first));
        }
        for (std::size_t g = first; g < last; ++g) smaller.Mark(order[g]);
        placed += last - first;
        first = last;
    }
    return order;
}

}  // namespace layermatch
