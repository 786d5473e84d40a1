#include "Soak.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <utility>

#include "ClassState.h"
#include "core/Random.h"
#include "display/Display.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"
#include "levels/Exit.h"
#include "levels/Loss.h"
#include "levels/Win.h"
#include "shell/ApplicationMain.h"

namespace quillowan::testing {

namespace {

using levels::Level;
using Bodies = std::vector<const nape::Body*>;
using Joints = std::vector<const nape::Constraint*>;
using Sprites = std::vector<const nme::DisplayObject*>;

// What the player gives a kitten that does not walk: full speed to the right,
// the highest and most frequent jumps and all four legs.
const std::pair<int, int> walkingGenes[] = {
    {Kitten::speedRight, 3},    {Kitten::speedLeft, 0}, {Kitten::jumpPower, 3},
    {Kitten::jumpFrequency, 3}, {Kitten::legLoss, 0},
};

// Ticks the victory level runs before the player starts killing its kittens.
constexpr long victoryLap = 150;
// At most this many faults are noted before the run stops.
constexpr std::size_t faultLimit = 5;

bool isFinite(nape::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

std::string levelName(const std::shared_ptr<Level>& level) {
    if (std::dynamic_pointer_cast<levels::Loss>(level)) return "Loss";
    for (std::size_t i = 0; i < Level::levels.size(); ++i) {
        if (Level::levels[i] == level) return i == 4 ? "Win" : "Level" + std::to_string(i + 1);
    }
    return "another level";
}

template <class T>
std::vector<T> sorted(std::vector<T> items) {
    std::sort(items.begin(), items.end());
    return items;
}

class Run {
  public:
    Run(std::uint64_t seed, SoakResult& result) : hands_(seed), result_(result) {}

    void start() {
        game_.emplace();
        timed([] { ApplicationMain::startUp(); });
        noteLevel();
        check();
    }

    void play(long ticks) {
        while (result_.ticks < ticks && result_.faults.size() < faultLimit) {
            if (holding_) {
                dragOn();
            } else if (!playerActs()) {
                randomHands();
            }
            tick();
        }
    }

  private:
    // ------------------------------------------------------------ pointer

    template <class F>
    void timed(F&& f) {
        const double start = threadSeconds();
        f();
        result_.gameSeconds += threadSeconds() - start;
    }

    void pointer(const char* type, double x, double y) {
        timed([&] { Main::stage->dispatchMouse(type, x, y); });
        pointerX_ = x;
        pointerY_ = y;
    }
    void press(double x, double y) { pointer(nme::MouseEvent::MOUSE_DOWN, x, y); }
    void move(double x, double y) { pointer(nme::MouseEvent::MOUSE_MOVE, x, y); }
    void release(double x, double y) {
        pointer(nme::MouseEvent::MOUSE_UP, x, y);
        holding_ = false;
        if (Main::mutateKitten) fault("a kitten is still being edited after a release");
        if (panelOpen()) fault("the gene panel is still open after a release");
    }
    void click(double x, double y) {
        press(x, y);
        release(x, y);
    }
    void press(nape::Vec2 p) { press(p.x, p.y); }
    void move(nape::Vec2 p) { move(p.x, p.y); }
    void release(nape::Vec2 p) { release(p.x, p.y); }
    void click(nape::Vec2 p) { click(p.x, p.y); }

    // The pointer at distance d from the kitten, in the middle of the
    // direction sector that edits the gene.
    void moveAround(const Kitten& kitten, int gene, double d) {
        const auto& indices = Main::geneIndices;
        const int s =
            static_cast<int>(std::find(indices.begin(), indices.end(), gene) - indices.begin());
        const double theta =
            -std::numbers::pi + (s + 0.5) * 2 * std::numbers::pi / Kitten::numGenes;
        move(kitten.x + d * std::cos(theta), kitten.y + d * std::sin(theta));
    }

    // One game tick, through the timer as the program's loop runs it.
    void tick() {
        const int before = Main::tick;
        timed([this] { game_->tick(); });
        ++result_.ticks;
        ++ticksInLevel_;
        if (Main::tick != before + 1)
            fault("the timer ran " + std::to_string(Main::tick - before) +
                  " ticks in one interval");
        noteLevel();
        check();
    }

    // ------------------------------------------------------------ hands

    // Whether a press at the point would reach this kitten (the player sees
    // what lies on top).
    static bool reaches(const Kitten& kitten, double x, double y) {
        const nme::DisplayObject* hit = Main::stage->hitTest(x, y);
        if (hit == kitten.sprite.get() || hit == kitten.head->sprite.get()) return true;
        return std::any_of(kitten.legs.begin(), kitten.legs.end(),
                           [hit](const auto& leg) { return hit == leg->sprite.get(); });
    }

    static bool walks(const Kitten& kitten) {
        return std::all_of(std::begin(walkingGenes), std::end(walkingGenes), [&](const auto& gene) {
            return kitten.genes[gene.first] == gene.second;
        });
    }

    // The player: lets the queue out, gives every kitten that does not walk
    // the walking genes, and in the victory level, after a lap, kills every
    // kitten so that the game ends and starts over. Every third game the
    // player leaves the first level to the random hands, so that its clock
    // runs out. Acts at most once a tick.
    bool playerActs() {
        const auto level = Level::current;
        if (!level->aliveKittens) return false;  // a loss screen
        if (losses_ % 3 == 1 && level == Level::levels[0]) return false;
        const bool victory = std::dynamic_pointer_cast<levels::Win>(level) != nullptr;
        if (!victory && !level->spawnKittens->isEmpty() && ticksInLevel_ % 30 == 0) {
            click(level->entrancePos.x, level->entrancePos.y);
            return true;
        }
        for (const auto& kitten : level->aliveKittens->snapshot()) {
            const bool wanted = victory ? ticksInLevel_ > victoryLap : !walks(*kitten);
            if (!wanted || !reaches(*kitten, kitten->x, kitten->y)) continue;
            press(kitten->x, kitten->y);
            // Whatever kitten the press selected is the one edited.
            if (const auto held = Main::mutateKitten) {
                if (victory) {
                    move(held->x + 90, held->y);  // past the red disc: it dies
                } else {
                    for (const auto& [gene, value] : walkingGenes)
                        moveAround(*held, gene, 20 * value + 10);
                }
            }
            release(pointerX_, pointerY_);
            return true;
        }
        return false;
    }

    double uniform(double from, double to) {
        return std::uniform_real_distribution<double>(from, to)(hands_);
    }
    bool chance(double p) { return uniform(0, 1) < p; }
    // A point anywhere on the stage. y is drawn before x: the order the
    // seeded runs were first played in.
    nape::Vec2 anywhere() {
        const double y = uniform(0, 600);
        return {uniform(0, 800), y};
    }

    // A distance from a held kitten: mostly inside the red disc, now and
    // then past it, where the kitten dies.
    double dragDistance() { return chance(0.04) ? uniform(80, 110) : uniform(0, 79.9); }

    // Random hands at rest: now and then a press on a kitten or anywhere, a
    // click anywhere or on the entrance marker, a lone release or moves.
    void randomHands() {
        if (!chance(0.05)) return;
        const auto level = Level::current;
        switch (std::uniform_int_distribution<int>(0, 5)(hands_)) {
            case 0:
                if (level->aliveKittens && !level->aliveKittens->isEmpty()) {
                    const auto kittens = level->aliveKittens->snapshot();
                    const auto& kitten = kittens[hands_() % kittens.size()];
                    press(kitten->x, kitten->y);
                    holding_ = true;
                    ++result_.actions["press on a kitten"];
                }
                break;
            case 1:
                press(anywhere());
                holding_ = true;
                ++result_.actions["press elsewhere"];
                break;
            case 2:
                click(anywhere());
                ++result_.actions["click elsewhere"];
                break;
            case 3: {
                const double dy = uniform(-15, 15);  // drawn first, as for anywhere()
                click(level->entrancePos.x + uniform(-25, 25), level->entrancePos.y + dy);
                ++result_.actions["click on the entrance"];
                break;
            }
            case 4:
                release(anywhere());
                ++result_.actions["lone release"];
                break;
            default:
                for (int i = 0; i < 3; ++i) move(anywhere());
                break;
        }
    }

    // Random hands with the button down: moves around the kitten held (if
    // any), now and then a click on a row of the open panel, and a release
    // sooner or later.
    void dragOn() {
        const int moves = std::uniform_int_distribution<int>(0, 3)(hands_);
        for (int i = 0; i < moves; ++i) {
            if (const auto held = Main::mutateKitten) {
                const double theta = uniform(-std::numbers::pi, std::numbers::pi);
                const double d = dragDistance();
                if (d >= 80 && held->active) ++result_.actions["drag past the red disc"];
                move(held->x + d * std::cos(theta), held->y + d * std::sin(theta));
            } else {
                move(anywhere());
            }
        }
        if (panelOpen() && chance(0.1)) {
            // The label of row i, right of the box.
            const auto& menu = *DNAEditor::instance->menuSprite;
            const int row = std::uniform_int_distribution<int>(0, Kitten::numGenes - 1)(hands_);
            click(menu.x() + 70, menu.y() + 15 * row + 12);
            ++result_.actions["click on a panel row"];
            return;
        }
        if (chance(0.25)) release(pointerX_ + uniform(-5, 5), pointerY_ + uniform(-5, 5));
    }

    static bool panelOpen() { return DNAEditor::instance && DNAEditor::instance->menuSprite; }

    // ------------------------------------------------------------ checks

    void fault(const std::string& what) {
        if (result_.faults.size() >= faultLimit) return;
        result_.faults.push_back("tick " + std::to_string(Main::tick) + " in " +
                                 levelName(Level::current) + ": " + what);
    }

    void noteLevel() {
        if (Level::current == lastLevel_ && (!lastLevel_ || lastLevel_->spawnKittens == lastQueue_))
            return;
        lastLevel_ = Level::current;
        lastQueue_ = lastLevel_->spawnKittens;
        lastTotal_ = -1;
        ticksInLevel_ = 0;
        if (std::dynamic_pointer_cast<levels::Loss>(lastLevel_)) ++losses_;
        result_.journal.push_back(std::to_string(Main::tick) + " " + levelName(lastLevel_));
    }

    void check() {
        Bodies bodies;
        Joints joints;
        Sprites sprites = {nme::Lib::current().get()};
        const auto enter = [&](const Entity& entity) {
            bodies.push_back(entity.body.get());
            sprites.push_back(entity.sprite.get());
        };
        const auto& level = *Level::current;
        if (level.active) enter(level);
        if (level.exitEnt && level.exitEnt->active) enter(*level.exitEnt);
        if (level.aliveKittens) checkKittens(level, enter, joints);
        for (const auto& drop : *Blood::bloods) {
            if (drop->active) enter(*drop);
        }
        if (panelOpen()) {
            const auto& panel = *DNAEditor::instance;
            sprites.push_back(panel.menuSprite.get());
            sprites.push_back(panel.radiusSprite.get());
            if (!panel.kitten->active || !level.aliveKittens ||
                !level.aliveKittens->has(panel.kitten))
                fault("the gene panel is open beside a kitten that is not walking");
        }
        if (const auto win = dynamic_cast<const levels::Win*>(&level)) {
            sprites.push_back(win->winLabel.get());
        } else if (const auto loss = dynamic_cast<const levels::Loss*>(&level)) {
            sprites.push_back(loss->lossLabel.get());
        }

        Bodies inWorld;
        for (const auto& body : Main::space->bodies()) {
            inWorld.push_back(body.get());
            if (!isFinite(body->position()) || !isFinite(body->velocity()) ||
                !std::isfinite(body->rotation()) || !std::isfinite(body->angularVel()))
                fault("a body's position or velocity is not finite");
        }
        if (sorted(inWorld) != sorted(bodies))
            fault("the world holds " + std::to_string(inWorld.size()) +
                  " bodies, the entities in play " + std::to_string(bodies.size()));
        Joints jointsInWorld;
        for (const auto& joint : Main::space->constraints()) jointsInWorld.push_back(joint.get());
        if (sorted(jointsInWorld) != sorted(joints))
            fault("the world holds " + std::to_string(jointsInWorld.size()) +
                  " joints, the walking kittens " + std::to_string(joints.size()));
        Sprites onStage;
        for (int i = 0; i < Main::stage->numChildren(); ++i)
            onStage.push_back(Main::stage->getChildAt(i).get());
        if (sorted(onStage) != sorted(sprites))
            fault("the stage holds " + std::to_string(onStage.size()) +
                  " objects, the game in play " + std::to_string(sprites.size()));
    }

    // Each kitten in one list only, a level's count of kittens kept through
    // its play, walking kittens whole in the world and the others out of it.
    template <class Enter>
    void checkKittens(const Level& level, const Enter& enter, Joints& joints) {
        std::map<const Kitten*, int> lists;
        int total = 0;
        for (const auto& list :
             {level.spawnKittens, level.aliveKittens, level.deadKittens, level.savedKittens}) {
            for (const auto& kitten : *list) {
                ++total;
                if (++lists[kitten.get()] == 2) fault("a kitten is in two lists");
            }
        }
        if (lastTotal_ >= 0 && total != lastTotal_)
            fault("the level's kittens went from " + std::to_string(lastTotal_) + " to " +
                  std::to_string(total));
        lastTotal_ = total;

        for (const auto& kitten : *level.aliveKittens) {
            if (!kitten->active || !kitten->head->active) {
                fault("a walking kitten is out of play");
                continue;
            }
            enter(*kitten);
            enter(*kitten->head);
            for (const auto& leg : kitten->legs) enter(*leg);
            const auto& parts = kitten->compound->constraints();
            // A pivot, an angle limit and a motor per leg, and the head's weld.
            if (parts.length() != 3 * kitten->legs.size() + 1)
                fault("a walking kitten has " + std::to_string(parts.length()) + " joints");
            for (const auto& joint : parts) joints.push_back(joint.get());
        }
        const auto outOfWorld = [&](const Kitten& kitten, const char* list) {
            const bool inWorld = (kitten.body && kitten.body->space()) ||
                                 std::any_of(kitten.legs.begin(), kitten.legs.end(),
                                             [](const auto& leg) { return leg->body->space(); });
            if (kitten.active || inWorld)
                fault(std::string("a ") + list + " kitten is still in the world");
        };
        for (const auto& kitten : *level.spawnKittens) outOfWorld(*kitten, "queued");
        for (const auto& kitten : *level.savedKittens) {
            outOfWorld(*kitten, "saved");
            if (kitten->head->active) fault("a saved kitten's head is still in the world");
        }
        for (const auto& kitten : *level.deadKittens) {
            outOfWorld(*kitten, "dead");
            if (kitten->head->active) enter(*kitten->head);  // the loose head rolls on
        }
    }

    std::mt19937_64 hands_;
    SoakResult& result_;
    std::optional<HeadlessGame> game_;
    double pointerX_ = 0;
    double pointerY_ = 0;
    bool holding_ = false;
    long ticksInLevel_ = 0;
    std::shared_ptr<Level> lastLevel_;
    std::shared_ptr<KittenList> lastQueue_;
    int lastTotal_ = -1;
    int losses_ = 0;
};

}  // namespace

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

SoakResult soak(std::uint64_t seed, long ticks) {
    SoakResult result;
    Random::seed(seed);
    Run run(seed, result);
    run.start();
    run.play(ticks);
    return result;
}

}  // namespace quillowan::testing
