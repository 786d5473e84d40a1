/*
 * Reports a field present only when it exists and holds a value.
 */
#include "UserData.h"

namespace nape {

bool UserData::has(const std::string& field) const {
    auto it = fields_.find(field);
    return it != fields_.end() && it->second.has_value();
}

}  // namespace nape
