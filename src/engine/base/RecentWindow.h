// RecentWindow: the most recent entries of a stream that may run for hours, in bounded memory.
//
// It holds at least the last `capacity` entries (all of them while fewer were added) and at most twice that:
// the oldest half is dropped at once when the window is full, so adding stays cheap and the entries stay in
// one vector, oldest first. Total() counts every entry ever added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cc {

template <class T>
class RecentWindow {
 public:
  explicit RecentWindow(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {}

  void Add(T entry) {
    if (items_.size() >= 2 * capacity_) items_.erase(items_.begin(), items_.begin() + capacity_);
    items_.push_back(std::move(entry));
    ++total_;
  }
  void Clear() {
    items_.clear();
    total_ = 0;
  }

  const std::vector<T>& Items() const { return items_; }
  uint64_t Total() const { return total_; }
  // The stream position (counting from 0 at the first entry ever added) of Items()[0].
  uint64_t FirstPosition() const { return total_ - items_.size(); }
  // The last n entries, or all held when fewer.
  std::vector<T> Last(size_t n) const {
    const size_t from = items_.size() > n ? items_.size() - n : 0;
    return std::vector<T>(items_.begin() + static_cast<std::ptrdiff_t>(from), items_.end());
  }

 private:
  size_t capacity_;
  std::vector<T> items_;
  uint64_t total_ = 0;
};

}  // namespace cc
