#include "kittens/Kitten.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Main.h"
#include "core/Random.h"
#include "kittens/Blood.h"
#include "kittens/BodyPart.h"
#include "kittens/DNAEditor.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"
#include "levels/Exit.h"
#include "levels/Level.h"
#include "shell/Assets.h"

namespace quillowan {

Kitten::Kitten(double x, double y, std::shared_ptr<nape::InteractionFilter> filter)
    : Entity(nape::Vec2(x, y), 0, nape::BodyType::DYNAMIC),
      genes(numGenes, 0),
      height(20),
      width(20),
      onGround(false),
      filter(std::move(filter)) {}

const std::vector<std::string>& Kitten::geneLabels() {
    static const std::vector<std::string> labels = {
        "->", "<-", "^", "f", "I", "<->", "r", "g", "b", "O", "~", "/\\/\\", "()",
    };
    return labels;
}

void Kitten::update() {
    head->update();
    for (const auto& leg : legs) leg->update();
    Entity::update();

    // Every kitten updated lowers the one shared clock.
    if (jumpTimer > 0) jumpTimer = jumpTimer - 1;

    if (sensesExit()) saveSelf();
    // A saved kitten carries on below with bodies that are out of the world.
    applyRighting();
    driveLegs();
    walkAndJump();
    if (genes[lift] > 0) body->applyLocalForce(nape::Vec2(0, -60.0 * genes[lift]));
    onGround = false;
}

bool Kitten::sensesExit() const {
    for (const auto& part : compound->bodies()) {
        for (const auto& sensed : part->interactingBodies(nape::InteractionType::SENSOR, 1)) {
            for (const auto& connected : sensed->connectedBodies()) {
                if (std::dynamic_pointer_cast<levels::Exit>(ownerOf(*connected))) return true;
            }
        }
    }
    return false;
}

void Kitten::saveSelf() {
    levels::Level::current->savedKittens->add(self());
    levels::Level::current->aliveKittens->remove(self());
    destroy();
}

void Kitten::applyRighting() {
    // The angle is measured from a quarter turn, offset by 0.2; the factor
    // changes sign with it, so the torque is not one sine curve.
    const double v = body->rotation() - std::numbers::pi * 0.5 + 0.2;
    const int g = genes[righting];
    body->setTorque(v > 0 ? std::sin(2 * v) * (g - 3) * 400 : std::sin(2 * v) * (3 - g) * 400);
}

void Kitten::driveLegs() {
    const bool moving = std::abs(body->velocity().x) > 5;
    // Half of each 20-tick period one way, half the other; the legs of a
    // pair always turn against each other.
    const double r = Main::tick % 20 >= 10 ? 15 : -15;
    for (std::size_t i = 0; i < legs.size(); ++i) {
        const auto& motor = legs[i]->motor;
        if (moving) {
            motor->setMaxForce(1000);
            motor->setRate(i % 2 == 0 ? -r : r);
            motor->setActive(true);
        } else {
            motor->setActive(false);
        }
    }
}

void Kitten::walkAndJump() {
    if (!onGround) return;
    body->setVelocityX(40.0 * genes[speedRight] - 18.0 * genes[speedLeft]);
    if (genes[jumpPower] > 0 && jumpTimer <= 0) {
        for (const auto& part : compound->bodies()) part->setVelocityY(-150.0 * genes[jumpPower]);
        jumpTimer = (4 - genes[jumpFrequency]) * jumpTime;
    }
}

void Kitten::init() {
    height = (genes[bodyHeight] * 0.25 + 1) * baseSize * 0.6;
    width = (genes[bodyWidth] * 0.25 + 1) * baseSize;
    material = std::make_shared<nape::Material>(0.1, 0.1, 0.1, genes[density] + 1, 0.01);
    Entity::init();
    body->setShapeFilters(filter);
    bodypart::forwardPresses(*sprite, self());

    compound = std::make_shared<nape::Compound>();
    compound->setSpace(Main::space);
    compound->bodies().add(body);
    const auto group = std::make_shared<nape::InteractionGroup>(true);
    body->setGroup(group);

    legs.clear();
    const int legCount = 4 - genes[legLoss];
    for (int i = 0; i < legCount; ++i) {
        // Legs 0 and 1 hang at the right-hand edge (the head's side), legs 2
        // and 3 two pixels inside the left-hand edge.
        const double legX = i < 2 ? x + width * 0.5 : x - width * 0.5 + 2;
        auto leg = std::make_shared<Leg>(nape::Vec2(legX, y + height), self());
        leg->init();
        leg->body->setGroup(group);
        compound->bodies().add(leg->body);
        auto pivot =
            std::make_shared<nape::PivotJoint>(body, leg->body, nape::Vec2(legX - x, height * 0.5),
                                               nape::Vec2(leg->w * 0.5, -leg->h * 0.5));
        auto angle = std::make_shared<nape::AngleJoint>(body, leg->body, -0.5, 0.5);
        auto motor = std::make_shared<nape::MotorJoint>(body, leg->body, 1, 1);
        compound->constraints().add(pivot);
        compound->constraints().add(angle);
        compound->constraints().add(motor);
        leg->motor = motor;
        legs.push_back(leg);
        leg->body->cbTypes().add(Main::collide);
    }

    head = std::make_shared<Head>(body->position(), 6, self());
    head->init();
    head->body->setGroup(group);
    compound->bodies().add(head->body);
    // At rest the head's centre sits at (width / 2 + 3, 5 - height) from the box's centre.
    compound->constraints().add(std::make_shared<nape::WeldJoint>(
        body, head->body, nape::Vec2(width * 0.5 + 3, -height - 1), nape::Vec2(0, -6)));

    body->cbTypes().add(Main::collide);
}

void Kitten::destroy() {
    if (!active) return;
    // The compound must be out of the world and empty before any part leaves
    // by itself: the world refuses to move a body that belongs to a compound.
    compound->setSpace(nullptr);
    compound->bodies().clear();
    compound->constraints().clear();
    for (const auto& leg : legs) leg->destroy();
    head->destroy();
    Entity::destroy();
}

void Kitten::drawShapes() {
    Entity::drawShapes();
}

std::uint32_t Kitten::color() {
    const auto channel = [this](int gene) { return 0x20u + 48u * genes[gene]; };
    return channel(red) * 65536 + channel(green) * 256 + channel(blue);
}

std::vector<std::shared_ptr<nape::Shape>> Kitten::shapes() {
    return {std::make_shared<nape::Polygon>(nape::Polygon::box(width, height), material)};
}

void Kitten::kill() {
    if (!active) return;
    levels::Level::current->deadKittens->add(self());
    levels::Level::current->aliveKittens->remove(self());
    destroy();
    // The drops start in a box of the kitten's size whose top left corner is
    // the kitten's centre.
    for (int i = 0; i < 40; ++i) {
        const double a = Random::next();
        const double b = Random::next();
        const auto drop = std::make_shared<Blood>(nape::Vec2(x + a * width, y + b * height));
        drop->init();
    }
    const nape::Vec2 headPlace(head->x, head->y);
    const int headRadius = head->r;
    head = std::make_shared<Head>(headPlace, headRadius, self());
    head->init();
    interruptSound("pop.wav");
}

KittenList Kitten::breedWith(const std::shared_ptr<Kitten>& other) {
    const int count = static_cast<int>(2 * Random::next()) + 3;
    KittenList children;
    for (int c = 0; c < count; ++c) {
        const auto child = levels::Level::current->createKitten();
        for (std::size_t i = 0; i < genes.size(); ++i) {
            int base = static_cast<int>(other->genes[i] * 0.5 + genes[i]);
            // Mutation comes before the cap, so a 4 mutates to 1.
            if (Random::next() < 0.1) base = (base + 1) % 4;
            child->genes[i] = std::clamp(base, 0, 3);
        }
        children.add(child);
    }
    return children;
}

void Kitten::randomMew() {
    playSound(mews[static_cast<std::size_t>(Random::next() * mews.size())]);
}

void Kitten::interruptSound(const std::string& name) {
    if (currentSound) {
        currentSound->stop();
        currentSound = nullptr;
    }
    playSound(name);
}

void Kitten::playSound(const std::string& name) {
    if (currentSound) return;
    std::shared_ptr<nme::Sound> sound;
    if (const auto loaded = sounds.find(name); loaded != sounds.end()) {
        sound = loaded->second;
    } else {
        sound = nme::installer::Assets::getSound("snd/" + name);
        if (!sound) return;
        sounds[name] = sound;
    }
    currentSound = sound->play();
    if (!currentSound) return;
    std::weak_ptr<Kitten> weakSelf = self();
    currentSound->addEventListener(nme::Event::SOUND_COMPLETE, [weakSelf](nme::Event& event) {
        if (auto kitten = weakSelf.lock()) kitten->soundCompleteHandler(event);
    });
}

void Kitten::mouseDown(nme::MouseEvent& event) {
    if (!active) return;
    DNAEditor::edit(self());
    playSound("mew-query.wav");
    Main::mutateKitten = self();
    event.stopImmediatePropagation();
}

void Kitten::soundCompleteHandler(nme::Event&) {
    currentSound = nullptr;
}

}  // namespace quillowan
