#pragma once

namespace nape {

// Bodies whose group is one InteractionGroup with ignore set never interact.
struct InteractionGroup {
    bool ignore = false;
    explicit InteractionGroup(bool ignore = false) : ignore(ignore) {}
};

}  // namespace nape
