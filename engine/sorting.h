// Sorting of our own for the few places that sort: a small quicksort, one function per element
// type, where std::sort and std::nth_element each bring over a kilobyte of code per type into the
// browser build. As fast as the standard library's on the searches' data. Equal elements may come out in any order, so callers that need one result on
// every build sort by a total order.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

namespace sorting_detail {

// Hoare's partition of data[0, n), n >= 2, around the median of its first, middle and last
// elements, which keeps the splits even on runs already in order: answers k, 0 <= k < n - 1, with
// nothing in [0, k] greater than anything in (k, n).
template <class T, class Less>
std::size_t Partition(T* data, std::size_t n, Less& less) {
    const std::size_t middle = (n - 1) / 2;
    if (less(data[middle], data[0])) std::swap(data[middle], data[0]);
    if (less(data[n - 1], data[middle])) {
        std::swap(data[n - 1], data[middle]);
        if (less(data[middle], data[0])) std::swap(data[middle], data[0]);
    }
    const T pivot = data[middle];
    std::size_t i = 0, j = n - 1;
    for (;;) {
        while (less(data[i], pivot)) ++i;
        while (less(pivot, data[j])) --j;
        if (i >= j) return j;
        std::swap(data[i++], data[j--]);
    }
}

// Moves data[root] down the max-heap data[0, end) until neither child is greater.
template <class T, class Less>
void SiftDown(T* data, std::size_t root, std::size_t end, Less& less) {
    for (;;) {
        std::size_t child = 2 * root + 1;
        if (child >= end) return;
        if (child + 1 < end && less(data[child], data[child + 1])) ++child;
        if (!less(data[root], data[child])) return;
        std::swap(data[root], data[child]);
        root = child;
    }
}

// A heap sort, for the rare input on which the quicksort's splits keep coming out uneven.
template <class T, class Less>
void HeapSort(T* data, std::size_t n, Less& less) {
    for (std::size_t k = n / 2; k-- > 0;) SiftDown(data, k, n, less);
    while (n > 1) {
        std::swap(data[0], data[--n]);
        SiftDown(data, 0, n, less);
    }
}

// `leftmost` says whether data[0, n) starts the whole range: any other part has an element before
// it that is no greater than anything in it, which ends the insertion's walk left without a test.
template <class T, class Less>
void Sort(T* data, std::size_t n, Less& less, int depth, bool leftmost) {
    while (n > 32) {
        if (depth-- == 0) return HeapSort(data, n, less);
        const std::size_t k = Partition(data, n, less) + 1;
        // The smaller side first, by recursion, so the stack stays within log n frames.
        if (k < n - k) {
            Sort(data, k, less, depth, leftmost);
            data += k;
            n -= k;
            leftmost = false;
        } else {
            Sort(data + k, n - k, less, depth, false);
            n = k;
        }
    }
    for (std::size_t i = 1; i < n; ++i) {
        T moving = std::move(data[i]);
        T* at = data + i;
        if (leftmost)
            for (; at != data && less(moving, at[-1]); --at) *at = std::move(at[-1]);
        else
            for (; less(moving, at[-1]); --at) *at = std::move(at[-1]);
        *at = std::move(moving);
    }
}

// Twice the bits of n: more levels than that and the splits have gone wrong.
inline int DepthLimit(std::size_t n) {
    int depth = 0;
    for (; n > 1; n >>= 1) depth += 2;
    return depth;
}

}  // namespace sorting_detail

template <class T, class Less>
void SortBy(std::vector<T>& values, Less less) {
    sorting_detail::Sort(values.data(), values.size(), less, sorting_detail::DepthLimit(values.size()), true);
}

template <class T>
void Sort(std::vector<T>& values) {
    SortBy(values, [](const T& a, const T& b) { return a < b; });
}

// The `count` least elements of `values` by `less`, ascending; the others are dropped. A quickselect
// sets them apart, in time linear on average, before they are sorted; should its splits keep
// coming out uneven, the whole is sorted instead.
template <class T, class Less>
void KeepLeast(std::vector<T>& values, std::size_t count, Less less) {
    if (count < values.size()) {
        // Nothing before `low` is greater than anything from it on, and the same for `high`.
        T* data = values.data();
        std::size_t low = 0, high = values.size();
        for (int rounds = sorting_detail::DepthLimit(values.size()); low < count && count < high; --rounds) {
            if (rounds == 0) {
                // Sorted whole, and the few kept sorted again below: a rare path, and one call
                // site for the sort keeps the browser build 0.2 KB smaller.
                SortBy(values, less);
                break;
            }
            const std::size_t k = low + sorting_detail::Partition(data + low, high - low, less) + 1;
            (k <= count ? low : high) = k;
        }
        values.resize(count);
    }
    SortBy(values, less);
}

}  // namespace qv
