#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace nape {

// An ordered list of shared objects with add, clear and iteration.
template <class T>
class ObjectList {
  public:
    using Items = std::vector<std::shared_ptr<T>>;
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::size_t length() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::shared_ptr<T>& at(std::size_t i) const { return items_.at(i); }

  protected:
    Items items_;
};

}  // namespace nape
