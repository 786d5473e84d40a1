// The game tick's figures. One tick of a busy level (ten walking kittens, 300
// blood drops, the gene panel open) as a share of the 20 ms it may take, and
// against the physics step alone in the same scene; then the long soak of the
// whole game without a window, whose speed is given in multiples of real time.
// Times are the CPU time of the game's thread, whatever else the machine runs.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "ClassState.h"
#include "Soak.h"
#include "core/Random.h"
#include "display/Display.h"
#include "kittens/Blood.h"
#include "levels/Level.h"
#include "shell/ApplicationMain.h"

namespace {

using namespace quillowan;
using levels::Level;
using testing::threadSeconds;

constexpr int kKittens = 10;
constexpr int kDrops = 300;
constexpr int kSettleTicks = 100;
// Blocks short enough that no drop of a fresh burst dies within one (the
// shortest-lived last 50 ticks), and a fresh burst before each pair.
constexpr int kBlock = 20;
constexpr int kPairs = 60;
constexpr long kSoakTicks = 180000;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The game as the program starts it, in the victory level, where walking
// kittens never leave play: those that walk off the side are put back at the
// entrance. Its queue is emptied so that exactly ten walk.
class BusyLevel {
  public:
    BusyLevel() {
        Random::seed(20261214);
        ApplicationMain::startUp();
        Level::start(5);
        auto& level = *Level::current;
        level.spawnKittens->clear();
        for (int i = 0; i < kKittens; ++i) {
            const auto kitten = level.createKitten();
            kitten->genes[Kitten::speedRight] = 3;
            kitten->genes[Kitten::jumpPower] = 2;
            kitten->genes[Kitten::jumpFrequency] = 2;
            kitten->x = 80 + 65 * i;
            kitten->y = 520;
            kitten->init();
            level.aliveKittens->add(kitten);
        }
        for (int i = 0; i < kSettleTicks; ++i) tick();
        openPanel();
    }

    void tick() { game_.tick(); }

    void stepPhysics() { Main::space->step(1.0 / Main::fps, 2, 2); }

    // A fresh burst of drops over the floor, in place of the last one.
    void freshBlood() {
        Blood::cleanAll();
        for (int i = 0; i < kDrops; ++i) {
            std::make_shared<Blood>(
                nape::Vec2(60 + Random::next() * 680, 350 + Random::next() * 150))
                ->init();
        }
    }

    // What the scene must hold while it is measured.
    bool busy() const {
        const int drops = static_cast<int>(std::count_if(
            Blood::bloods->begin(), Blood::bloods->end(), [](const auto& d) { return d->active; }));
        return Level::current->aliveKittens->length() == kKittens && drops == kDrops &&
               DNAEditor::instance && DNAEditor::instance->menuSprite;
    }

  private:
    // A press on a walking kitten, as the player opens the panel; the button
    // stays down, so the panel stays open.
    void openPanel() {
        for (const auto& kitten : *Level::current->aliveKittens) {
            Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, kitten->x, kitten->y);
            if (Main::mutateKitten) return;
        }
    }

    testing::HeadlessGame game_;  // made before the constructor body sets the level up
};

bool busyTickFigures() {
    BusyLevel level;
    std::vector<double> ticks, steps;
    for (int pair = 0; pair < kPairs; ++pair) {
        level.freshBlood();
        if (!level.busy()) return false;
        const double start = threadSeconds();
        for (int i = 0; i < kBlock; ++i) level.tick();
        const double middle = threadSeconds();
        if (!level.busy()) return false;
        for (int i = 0; i < kBlock; ++i) level.stepPhysics();
        ticks.push_back((middle - start) / kBlock);
        steps.push_back((threadSeconds() - middle) / kBlock);
    }
    const double tick = median(ticks);
    const double step = median(steps);
    std::printf("tick us: %.0f\n", tick * 1e6);
    std::printf("physics step us: %.0f\n", step * 1e6);
    std::printf("tick budget share: %.2f%%\n", tick / 0.020 * 100);
    std::printf("tick to physics ratio: %.2f\n", tick / step);
    return true;
}

bool soakFigures() {
    const testing::SoakResult result = testing::soak(20261214, kSoakTicks);
    const long rounds =
        std::count_if(result.journal.begin(), result.journal.end(),
                      [](const std::string& line) { return line.ends_with(" Win"); });
    std::printf("soak ticks: %ld\n", result.ticks);
    std::printf("soak victories: %ld\n", rounds);
    std::printf("soak faults: %zu\n", result.faults.size());
    for (const auto& fault : result.faults) std::fprintf(stderr, "soak fault: %s\n", fault.c_str());
    std::printf("headless speed: %.0f\n", result.ticks / result.gameSeconds / Main::fps);
    return result.faults.empty() && rounds > 0;
}

}  // namespace

int main() {
    if (!busyTickFigures()) {
        std::fprintf(stderr,
                     "game_bench: the busy level did not hold its kittens, drops and panel\n");
        return 1;
    }
    return soakFigures() ? 0 : 1;
}
