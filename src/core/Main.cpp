#include "core/Main.h"

#include "core/Random.h"
#include "kittens/Blood.h"
#include "kittens/DNAEditor.h"
#include "kittens/Kitten.h"
#include "levels/Level.h"

namespace quillowan {

void Main::init() {
    tick = 0;
    stage = nme::Lib::stage();
    stage->setScaleMode(nme::StageScaleMode::SHOW_ALL);
    stage->setAlign(nme::StageAlign::TOP);
    stage->addEventListener(nme::MouseEvent::CLICK, click);
    stage->addEventListener(nme::MouseEvent::MOUSE_MOVE, mouseMove);
    stage->addEventListener(nme::MouseEvent::MOUSE_UP, mouseUp);
    space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    levels::Level::next();

    geneIndices.clear();
    for (int i = 0; i < Kitten::numGenes; ++i) geneIndices.push_back(i);
    // Each position swaps with one drawn from the whole table, visited or
    // not: deliberately not a Fisher-Yates shuffle.
    const int length = static_cast<int>(geneIndices.size());
    for (int j = 0; j < length; ++j) {
        const int k = static_cast<int>(Random::next() * length);
        std::swap(geneIndices[k], geneIndices[j]);
    }

    gameTimer = nme::Timer::create(1000 / fps);
    gameTimer->run = update;
    update();

    space->listeners().add(std::make_shared<nape::InteractionListener>(
        nape::CbEvent::ONGOING, nape::InteractionType::COLLISION, collide, collide, onInteract));
    space->listeners().add(std::make_shared<nape::InteractionListener>(
        nape::CbEvent::BEGIN, nape::InteractionType::COLLISION, collide, collide, onInteract));
}

void Main::update() {
    levels::Level::current->update();
    Blood::updateAll();
    DNAEditor::updateInstance();
    space->step(1.0 / fps, 2, 2);
    tick = tick + 1;
}

void Main::click(nme::Event&) {}

void Main::onInteract(nape::InteractionCallback&) {}

void Main::checkGround(const std::shared_ptr<nape::Shape>&, const std::shared_ptr<nape::Shape>&) {}

void Main::mouseMove(nme::Event&) {}

void Main::mouseUp(nme::Event&) {}

void Main::main() {
    init();
}

const std::vector<Main::Member>& Main::classMembers() {
    static const std::vector<Member> members = {
        {"stage", nullptr},      {"space", nullptr},       {"gameTimer", nullptr},
        {"fps", nullptr},        {"bigFont", nullptr},     {"bigWhiteFont", nullptr},
        {"redFont", nullptr},    {"greyFont", nullptr},    {"mutateKitten", nullptr},
        {"collide", nullptr},    {"tick", nullptr},        {"geneIndices", nullptr},
        {"init", init},          {"update", update},       {"click", nullptr},
        {"onInteract", nullptr}, {"checkGround", nullptr}, {"mouseMove", nullptr},
        {"mouseUp", nullptr},    {"main", main},
    };
    return members;
}

}  // namespace quillowan
