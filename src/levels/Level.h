// One level of the game: a static body carrying the layout's walls and
// floors, and everything that belongs to one play of it: the queue of kittens
// waiting at the entrance, the lists of kittens walking, saved and dead, the
// exit, the entrance marker, four labels and three countdowns. The class side
// keeps the run of levels and the running one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Entity.h"
#include "kittens/KittenList.h"

namespace quillowan {
class Kitten;
}

namespace quillowan::levels {

class Exit;

class Level : public Entity {
  public:
    // Builds a level of class T. A constructor cannot reach its own class's
    // overrides, so the steps that ask for them (the entrance) run here, once
    // the object is whole.
    template <class T, class... Args>
    static std::shared_ptr<T> make(Args&&... args) {
        struct Built : T {
            explicit Built(Args&&... a) : T(std::forward<Args>(a)...) {}
        };
        std::shared_ptr<T> level = std::make_shared<Built>(std::forward<Args>(args)...);
        static_cast<Level&>(*level).construct();
        return level;
    }

    static inline std::vector<std::shared_ptr<Level>> levels;
    static inline const int exitGroup = 2;
    static inline const int kittenGroup = 4;
    static inline std::shared_ptr<Level> current;
    static inline int levelNum = 0;
    static inline const int spawnTime = 100;

    std::shared_ptr<KittenList> aliveKittens;
    std::shared_ptr<KittenList> deadKittens;
    std::shared_ptr<KittenList> savedKittens;
    std::shared_ptr<KittenList> spawnKittens;
    nape::Vec2 entrancePos;
    std::shared_ptr<nape::InteractionFilter> exitFilter;
    std::shared_ptr<nape::InteractionFilter> kittenFilter;
    int timeLeft;
    int spawnTimer;
    int endTimer;
    std::shared_ptr<nme::TextField> kittensLeftLabel;
    std::shared_ptr<nme::TextField> kittensSavedLabel;
    std::shared_ptr<nme::TextField> timeLeftLabel;
    std::shared_ptr<nme::TextField> levelLabel;
    std::shared_ptr<Exit> exitEnt;

    void update() override;
    void destroy() override;
    void init() override;

    virtual std::vector<std::shared_ptr<nape::Shape>> wallsAndRoof();
    // One rectangle in level units of 50 pixels.
    virtual std::shared_ptr<nape::Shape> wall(double x, double y, double width, double height);
    virtual void spawnKitten();
    virtual std::shared_ptr<Kitten> createKitten();
    virtual int time();
    virtual int initialKittens();
    virtual std::string name();
    virtual nape::Vec2 exit();
    virtual nape::Vec2 entrance();

    // The "click" handler of the entrance marker and the waiting count.
    void spawnOnClick(nme::Event& event);

    static void initLevels();
    static void start(int n);
    static void set(const std::shared_ptr<Level>& level);
    static void next();

  protected:
    Level();

  private:
    void construct();
};

}  // namespace quillowan::levels
