#pragma once

#include <any>
#include <string>
#include <unordered_map>

namespace nape {

// A record of named fields carried by a body or a shape. A field that was
// never written reads as an empty std::any.
class UserData {
  public:
    std::any& operator[](const std::string& field) { return fields_[field]; }
    bool has(const std::string& field) const;
    // The field as a T, or nullptr when it is missing or holds another type.
    template <class T>
    const T* get(const std::string& field) const {
        auto it = fields_.find(field);
        return it == fields_.end() ? nullptr : std::any_cast<T>(&it->second);
    }

  private:
    std::unordered_map<std::string, std::any> fields_;
};

}  // namespace nape
