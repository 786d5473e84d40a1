/*
 * Drives the game: it sets up the stage, a physics space with downward gravity, the first level
 * and a shuffled gene order, then a timer that calls update at fps. Each update runs the level,
 * the blood, the gene editor and then one physics step. Collision listeners on the collide type
 * send each contact to checkGround, which marks a kitten on the ground when its body or a leg
 * touches a level shape flagged isGround. While mutateKitten is set, mouse moves write a gene
 * chosen by angle and distance, and releasing the button rebuilds that kitten.
 */
#include "core/Main.h"

#include <cmath>
#include <numbers>

#include "core/Random.h"
#include "kittens/Blood.h"
#include "kittens/DNAEditor.h"
#include "kittens/Kitten.h"
#include "kittens/Leg.h"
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
    // Gravity is 500 along +y, which is downward on screen.
    space = std::make_shared<nape::Space>(nape::Vec2(0, 500));
    levels::Level::next();

    geneIndices.clear();
    // This starts as the identity table 0..numGenes-1 before the swaps.
    for (int i = 0; i < Kitten::numGenes; ++i) geneIndices.push_back(i);
    // Each position swaps with one drawn from the whole table, visited or
    // not: deliberately not a Fisher-Yates shuffle.
    const int length = static_cast<int>(geneIndices.size());
    for (int j = 0; j < length; ++j) {
        // For example, with length 8 and a draw of 0.6, k = 4, so slot j swaps with slot 4.
        const int k = static_cast<int>(Random::next() * length);
        std::swap(geneIndices[k], geneIndices[j]);
    }

    // The period is in milliseconds, so at 50 fps each tick is 20 ms.
    gameTimer = nme::Timer::create(1000 / fps);
    gameTimer->run = update;
    // The first tick runs at once, before the contact listeners below are added.
    update();

    // Listening on both BEGIN and ONGOING sets onGround on a contact's first step and again on
    // every step it lasts.
    space->listeners().add(std::make_shared<nape::InteractionListener>(
        nape::CbEvent::ONGOING, nape::InteractionType::COLLISION, collide, collide, onInteract));
    space->listeners().add(std::make_shared<nape::InteractionListener>(
        nape::CbEvent::BEGIN, nape::InteractionType::COLLISION, collide, collide, onInteract));
}

void Main::update() {
    // Game logic runs before the physics step, so each step uses the velocities and joints the
    // logic just set.
    levels::Level::current->update();
    Blood::updateAll();
    DNAEditor::updateInstance();
    space->step(1.0 / fps, 2, 2);
    tick = tick + 1;
}

void Main::click(nme::Event&) {
    DNAEditor::closeInstance();
}

void Main::onInteract(nape::InteractionCallback& callback) {
    // Either side of a contact may be the kitten's.
    for (const auto& arbiter : callback.arbiters) {
        // Checking both orders covers a kitten on either side of the arbiter.
        checkGround(arbiter.shape1, arbiter.shape2);
        checkGround(arbiter.shape2, arbiter.shape1);
    }
}

void Main::checkGround(const std::shared_ptr<nape::Shape>& shape,
                       const std::shared_ptr<nape::Shape>& other) {
    const auto ownerOfShape = [](const nape::Shape& part) -> std::shared_ptr<Entity> {
        const auto body = part.body();
        return body ? ownerOf(*body) : nullptr;
    };
    // "obj" lives in the body's record, "isGround" in the shape's own.
    const auto otherIsGround = [&] {
        // The other shape counts only if it belongs to a Level entity and carries a true isGround
        // flag.
        if (!std::dynamic_pointer_cast<levels::Level>(ownerOfShape(*other))) return false;
        const bool* isGround = other->userData().get<bool>("isGround");
        return isGround && *isGround;
    };
    const auto owner = ownerOfShape(*shape);
    // A leg reaches its kitten through a weak pointer, so a leg whose kitten is gone sets nothing.
    if (const auto kitten = std::dynamic_pointer_cast<Kitten>(owner)) {
        if (otherIsGround()) kitten->onGround = true;
    } else if (const auto leg = std::dynamic_pointer_cast<Leg>(owner)) {
        const auto kitten = leg->kitten.lock();
        if (kitten && otherIsGround()) kitten->onGround = true;
    }
}

void Main::mouseMove(nme::Event& event) {
    // Held here: a kill below lets go of mutateKitten.
    const auto kitten = mutateKitten;
    if (!kitten) return;
    const auto& mouse = static_cast<nme::MouseEvent&>(event);
    const double dx = mouse.stageX - kitten->x;
    const double dy = mouse.stageY - kitten->y;
    const double theta = dx == 0 && dy == 0 ? 0 : std::atan2(dy, dx);
    const int n = static_cast<int>(kitten->genes.size());
    // Sector 0 starts straight left (-pi) and the sectors run clockwise on
    // screen; +pi is straight left as well, so it folds back to sector 0.
    const int s = static_cast<int>((theta + std::numbers::pi) / (2 * std::numbers::pi) * n) % n;
    // The distance is truncated in 20 px steps: 55 px gives 2, 65 px gives 3 (the sound plays, the
    // gene is set), and 80 px gives 4, which kills the kitten.
    const int value = static_cast<int>(std::hypot(dx, dy) / 20);
    if (value > 2.5) kitten->playSound("distress.wav");
    if (value > 3) {
        kitten->kill();
        mutateKitten = nullptr;
        return;
    }
    // geneIndices turns a screen sector into a gene slot, so neighbouring sectors need not hold
    // neighbouring genes.
    kitten->genes[geneIndices[s]] = value;
    DNAEditor::refreshInstance();
}

void Main::mouseUp(nme::Event&) {
    const auto kitten = mutateKitten;
    // rebuild re-runs shapes() and color(), so the edited kitten is built afresh; a killed or
    // inactive kitten is skipped.
    if (kitten && kitten->active) kitten->rebuild();
    mutateKitten = nullptr;
    DNAEditor::closeInstance();
}

void Main::main() {
    init();
}

// The table is built once and maps each member name to its function; only init, update and main
// carry one, and every other entry is nullptr.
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
