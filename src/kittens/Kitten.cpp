#include "kittens/Kitten.h"

#include "core/Main.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"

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

void Kitten::init() {
    height = (genes[bodyHeight] * 0.25 + 1) * baseSize * 0.6;
    width = (genes[bodyWidth] * 0.25 + 1) * baseSize;
    material = std::make_shared<nape::Material>(0.1, 0.1, 0.1, genes[density] + 1, 0.01);
    Entity::init();
    body->setShapeFilters(filter);
    std::weak_ptr<Kitten> weakSelf = self();
    sprite->addEventListener(nme::MouseEvent::MOUSE_DOWN, [weakSelf](nme::Event& event) {
        if (auto kitten = weakSelf.lock()) kitten->mouseDown(static_cast<nme::MouseEvent&>(event));
    });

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

void Kitten::kill() {}

KittenList Kitten::breedWith(const std::shared_ptr<Kitten>&) {
    return {};
}

void Kitten::randomMew() {}

void Kitten::interruptSound(const std::string&) {}

void Kitten::playSound(const std::string&) {}

void Kitten::mouseDown(nme::MouseEvent&) {}

}  // namespace quillowan
