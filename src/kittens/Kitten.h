// The creature the player breeds: a box body joined in one compound with one
// to four motorised legs and a welded head, built from thirteen genes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Entity.h"
#include "kittens/KittenList.h"

namespace quillowan {

class Head;
class Leg;

class Kitten : public Entity {
  public:
    Kitten(double x, double y, std::shared_ptr<nape::InteractionFilter> filter);

    std::vector<int> genes;
    double height;
    double width;
    bool onGround;
    std::shared_ptr<nape::Material> material;
    std::shared_ptr<nape::InteractionFilter> filter;
    std::vector<std::shared_ptr<Leg>> legs;
    std::shared_ptr<nape::Compound> compound;
    std::shared_ptr<Head> head;
    std::shared_ptr<nme::SoundChannel> currentSound;

    static inline int baseSize = 20;
    static inline int jumpTime = 50;
    static inline int jumpTimer = 0;
    static inline const int numGenes = 13;
    static inline std::map<std::string, std::shared_ptr<nme::Sound>> sounds;
    static inline std::vector<std::string> mews = {"mew1.wav", "mew2.wav"};

    // Gene indices, in the order of the genome.
    enum Gene {
        speedRight = 0,
        speedLeft = 1,
        jumpPower = 2,
        jumpFrequency = 3,
        bodyHeight = 4,
        bodyWidth = 5,
        red = 6,
        green = 7,
        blue = 8,
        density = 9,
        lift = 10,
        legLoss = 11,
        righting = 12,
    };
    // The gene panel's label of each gene, by index.
    static const std::vector<std::string>& geneLabels();

    // Everything a kitten does by itself in one game tick.
    void update() override;
    void destroy() override;
    void init() override;
    void drawShapes() override;
    std::uint32_t color() override;
    std::vector<std::shared_ptr<nape::Shape>> shapes() override;

    virtual void kill();
    virtual KittenList breedWith(const std::shared_ptr<Kitten>& other);
    virtual void randomMew();
    virtual void interruptSound(const std::string& name);
    virtual void playSound(const std::string& name);
    virtual void mouseDown(nme::MouseEvent& event);

    // Registered by playSound on every channel it starts.
    void soundCompleteHandler(nme::Event& event);

  private:
    std::shared_ptr<Kitten> self() { return std::static_pointer_cast<Kitten>(shared_from_this()); }
    bool sensesExit() const;
    void saveSelf();
    void applyRighting();
    void driveLegs();
    void walkAndJump();
};

}  // namespace quillowan
