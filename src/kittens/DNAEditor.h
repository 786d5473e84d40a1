// The gene panel shown beside the kitten being edited. One panel serves the
// whole run.
#pragma once

#include <memory>

#include "display/Display.h"

namespace quillowan {

class Kitten;

class DNAEditor {
  public:
    std::shared_ptr<Kitten> kitten;
    std::shared_ptr<nme::Sprite> menuSprite;
    std::shared_ptr<nme::Sprite> radiusSprite;

    static inline std::shared_ptr<DNAEditor> instance;

    static void edit(const std::shared_ptr<Kitten>& kitten);
    static void updateInstance();
    static void refreshInstance();
    static void closeInstance();
};

}  // namespace quillowan
