// The game's root: the state the whole game shares (stage, physics world,
// timer, text formats, tick counter, the kitten being edited, the gene
// direction table), the start of the game and the fixed 20 ms game tick.
// Main has class-level members only and is never instantiated.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Display.h"
#include "physics/Physics.h"

namespace quillowan {

class Kitten;

class Main {
  public:
    Main() = delete;

    static inline std::shared_ptr<nme::Stage> stage;
    static inline std::shared_ptr<nape::Space> space;
    static inline std::shared_ptr<nme::Timer> gameTimer;
    static inline const int fps = 50;
    static inline const nme::TextFormat bigFont{"_sans", 24, 0x000000};
    static inline const nme::TextFormat bigWhiteFont{"_sans", 24, 0xFFFFFF};
    static inline const nme::TextFormat redFont{"_sans", 24, 0xFF0000};
    static inline const nme::TextFormat greyFont{"_sans", 12, 0x666666};
    static inline std::shared_ptr<Kitten> mutateKitten;
    static inline const std::shared_ptr<nape::CbType> collide = std::make_shared<nape::CbType>();
    static inline int tick = 0;
    static inline std::vector<int> geneIndices;

    static void init();
    // One game tick.
    static void update();
    static void click(nme::Event& event);
    static void onInteract(nape::InteractionCallback& callback);
    static void checkGround(const std::shared_ptr<nape::Shape>& shape,
                            const std::shared_ptr<nape::Shape>& other);
    static void mouseMove(nme::Event& event);
    static void mouseUp(nme::Event& event);
    // The same operation as init, under the name the start-up looks for.
    static void main();

    // The names of the class-level members in declaration order; operations
    // that take no arguments carry a way to call them.
    struct Member {
        std::string name;
        std::function<void()> call;
    };
    static const std::vector<Member>& classMembers();
};

}  // namespace quillowan
