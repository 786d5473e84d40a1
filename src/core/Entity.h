// The base of every physical game object: one rigid body in the world coupled
// to one sprite on the stage. Subclasses supply the shapes and the colour;
// Entity builds both, keeps the sprite on the body's pose and takes both out.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "display/Display.h"
#include "physics/Physics.h"

namespace quillowan {

class Entity : public std::enable_shared_from_this<Entity> {
  public:
    Entity(nape::Vec2 position, double rotation, nape::BodyType bodyType);
    virtual ~Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    double x;
    double y;
    double rotation;  // radians
    nape::BodyType bodyType;
    std::shared_ptr<nme::Sprite> sprite;
    std::shared_ptr<nape::Body> body;
    nme::Graphics* g = nullptr;
    std::vector<std::shared_ptr<nape::Shape>> shapeArray;
    std::uint32_t drawColor;
    bool active;

    // Copies the body's pose into x, y, rotation and onto the sprite.
    virtual void update();
    // destroy, init and update in one, keeping the body's linear velocity.
    virtual void rebuild();
    // Takes body and sprite out of the world and off the stage.
    virtual void destroy();
    // Builds body and sprite from shapes() and color() and puts them in.
    virtual void init();
    virtual void drawShapes();
    virtual std::uint32_t color();
    virtual std::vector<std::shared_ptr<nape::Shape>> shapes();
};

// The game object whose body this is, from the "obj" field of the body's user
// data (nullptr for a body no entity built, or one whose entity is gone).
std::shared_ptr<Entity> ownerOf(nape::Body& body);

}  // namespace quillowan
