// An ordered list that owns its records. Records keep stable addresses, so other records may refer
// to them by plain pointer; order only changes by appending, removing and moving one place up.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace mv {

// A number from a process-wide counter that only grows: no two calls ever give the same one, so a
// cache keyed on revisions can never mistake one state for another.
inline uint64_t NextRevision() {
  static std::atomic<uint64_t> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class T>
class OwnedList {
 public:
  class iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;
    iterator() = default;
    explicit iterator(typename std::vector<std::unique_ptr<T>>::const_iterator it) : it_(it) {}
    T& operator*() const { return **it_; }
    T* operator->() const { return it_->get(); }
    iterator& operator++() {
      ++it_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++it_;
      return old;
    }
    bool operator==(const iterator& other) const { return it_ == other.it_; }

   private:
    typename std::vector<std::unique_ptr<T>>::const_iterator it_;
  };

  OwnedList() = default;
  OwnedList(const OwnedList&) = delete;
  OwnedList& operator=(const OwnedList&) = delete;
  // A move changes both lists: each takes a fresh generation.
  OwnedList(OwnedList&& other) noexcept : items_(std::move(other.items_)) {
    other.items_.clear();
    other.generation_ = NextRevision();
  }
  OwnedList& operator=(OwnedList&& other) noexcept {
    if (this != &other) {
      items_ = std::move(other.items_);
      other.items_.clear();
      generation_ = NextRevision();
      other.generation_ = NextRevision();
    }
    return *this;
  }

  // Appends a new record at the end and returns it.
  template <class... Args>
  T* Add(Args&&... args) {
    items_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
    generation_ = NextRevision();
    return items_.back().get();
  }

  // Appends a record made elsewhere.
  T* Append(std::unique_ptr<T> item) {
    if (!item) return nullptr;
    items_.push_back(std::move(item));
    generation_ = NextRevision();
    return items_.back().get();
  }

  // Unlinks and destroys the record; a null record or one of another list is ignored.
  bool Remove(const T* item) {
    int i = IndexOf(item);
    if (i < 0) return false;
    items_.erase(items_.begin() + i);
    generation_ = NextRevision();
    return true;
  }

  // Unlinks the record and hands it to the caller.
  std::unique_ptr<T> Take(const T* item) {
    int i = IndexOf(item);
    if (i < 0) return nullptr;
    std::unique_ptr<T> owned = std::move(items_[i]);
    items_.erase(items_.begin() + i);
    generation_ = NextRevision();
    return owned;
  }

  void Clear() {
    items_.clear();
    generation_ = NextRevision();
  }

  // Exchanges the record with its predecessor; nothing happens for the first record or a stranger.
  bool MoveUp(const T* item) {
    int i = IndexOf(item);
    if (i <= 0) return false;
    std::swap(items_[i], items_[i - 1]);
    generation_ = NextRevision();
    return true;
  }

  int IndexOf(const T* item) const {
    if (!item) return -1;
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == item) return static_cast<int>(i);
    return -1;
  }

  T* At(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
  }

  bool Contains(const T* item) const { return IndexOf(item) >= 0; }
  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  T* First() const { return items_.empty() ? nullptr : items_.front().get(); }
  T* Last() const { return items_.empty() ? nullptr : items_.back().get(); }
  void Reserve(size_t n) { items_.reserve(n); }

  // A revision (NextRevision) taken at the list's last change: every append, removal, move up,
  // clear and move of the whole list. It only grows and no other list or state ever has it.
  uint64_t Generation() const { return generation_; }

  iterator begin() const { return iterator(items_.cbegin()); }
  iterator end() const { return iterator(items_.cend()); }

 private:
  std::vector<std::unique_ptr<T>> items_;
  uint64_t generation_ = NextRevision();
};

}  // namespace mv
