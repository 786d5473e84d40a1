// A first-in, first-out list of kittens. A pass over snapshot() visits every
// kitten present when it began, even when kittens leave the list meanwhile.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

namespace quillowan {

class Kitten;

class KittenList {
  public:
    using Items = std::vector<std::shared_ptr<Kitten>>;

    // Appends at the end.
    void add(std::shared_ptr<Kitten> kitten) { items_.push_back(std::move(kitten)); }
    // Removes the first occurrence; false when the kitten is not there.
    bool remove(const std::shared_ptr<Kitten>& kitten) {
        const auto it = std::find(items_.begin(), items_.end(), kitten);
        if (it == items_.end()) return false;
        items_.erase(it);
        return true;
    }
    // Removes and returns the first kitten; nullptr when empty.
    std::shared_ptr<Kitten> pop() {
        if (items_.empty()) return nullptr;
        auto first = std::move(items_.front());
        items_.erase(items_.begin());
        return first;
    }
    void clear() { items_.clear(); }
    bool isEmpty() const { return items_.empty(); }
    int length() const { return static_cast<int>(items_.size()); }
    bool has(const std::shared_ptr<Kitten>& kitten) const {
        return std::find(items_.begin(), items_.end(), kitten) != items_.end();
    }
    Items snapshot() const { return items_; }
    Items::const_iterator begin() const { return items_.begin(); }
    Items::const_iterator end() const { return items_.end(); }

  private:
    Items items_;
};

}  // namespace quillowan
