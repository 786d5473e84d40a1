// The cost of drawing one frame of a busy stage (60 kittens of polygons and
// circles, 400 drops, 20 labels) at the window's size, through the same code
// the window draws with, as a share of the 60 Hz frame budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/Display.h"

namespace {

// This is about 16.67 ms; a frame taking 4 ms uses 4 / 16.67 * 100, or 24%, of it.
constexpr double kFrameBudgetMs = 1000.0 / 60;

void buildBusyStage() {
    nme::Lib::createHeadless(800, 600, 0xFFFFFF);
    nme::Lib::stage()->setAlign(nme::StageAlign::TOP);
    auto root = nme::Lib::current();
    // Drawn as the game draws its bodies: fills only, one colour per kitten.
    for (int i = 0; i < 60; ++i) {
        auto kitten = std::make_shared<nme::Sprite>();
        auto& g = kitten->graphics();
        // For example, i = 5 gives 0x205080 + 1 * 0x300000 + 2 * 0x3000 = 0x50B080; the largest
        // term sums stay within 24 bits.
        g.beginFill(0x205080 + (i % 4) * 0x300000 + (i % 3) * 0x3000);
        g.moveTo(-10, -6);
        g.lineTo(10, -6);
        g.lineTo(12, 0);
        g.lineTo(10, 6);
        g.lineTo(-10, 6);
        // moveTo starts a second outline inside the same fill, with no line joining it to the
        // first.
        g.moveTo(8, -10);
        g.lineTo(12, -16);
        g.lineTo(15, -9);
        g.drawCircle(12, -6, 5);
        g.drawCircle(-8, 9, 3);
        g.drawCircle(8, 9, 3);
        // This lays the kittens out in 12 columns by 5 rows; i = 13 lands at (100, 180).
        kitten->setX(40 + (i % 12) * 60);
        kitten->setY(100 + (i / 12) * 80);
        // The angle is in degrees and is not wrapped; i = 59 gives 1003.
        kitten->setRotation(i * 17);
        root->addChild(kitten);
    }
    for (int i = 0; i < 400; ++i) {
        auto drop = std::make_shared<nme::Sprite>();
        drop->graphics().beginFill(0xFF0000);
        // The radii cycle through 0.5, 1, 1.5, 2 and 2.5.
        drop->graphics().drawCircle(0, 0, 0.5 + (i % 5) * 0.5);
        // For example, i = 30 lands at (1110 mod 800, 1590 mod 600) = (310, 390).
        drop->setX(std::fmod(i * 37.0, 800));
        drop->setY(std::fmod(i * 53.0, 600));
        root->addChild(drop);
    }
    for (int i = 0; i < 20; ++i) {
        auto label = std::make_shared<nme::TextField>();
        // Here % and * bind before +, so the sizes cycle through 14, 18 and 22.
        label->setDefaultTextFormat(nme::TextFormat("_sans", 14 + i % 3 * 4, 0x333333));
        label->setWidth(200);
        label->setText("Level " + std::to_string(i + 1) +
                       "\nkittens saved: " + std::to_string(i * 3));
        label->setX((i % 4) * 200);
        label->setY((i / 4) * 120);
        root->addChild(label);
    }
}

// The stage is built outside the timed loop, so only renderStage is measured.
void drawFrame(benchmark::State& state) {
    buildBusyStage();
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        nme::Image image = nme::renderStage(*nme::Lib::stage(), width, height);
        benchmark::DoNotOptimize(image.data().data());
    }
    // Shutting down after each run lets the next size start from a new headless instance.
    nme::Lib::shutdown();
}

// Millisecond units matter: GetAdjustedRealTime reports in the run's unit, which is what the
// division by kFrameBudgetMs assumes.
BENCHMARK(drawFrame)->Args({800, 600})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// Prints each frame size's share of the frame budget after the usual table.
class BudgetReporter : public benchmark::ConsoleReporter {
  public:
    BudgetReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // Aggregate and failed runs carry no single frame time, so they are left out.
            if (run.run_type != Run::RT_Iteration || run.error_occurred) continue;
            shares_.emplace_back(run.benchmark_name(),
                                 run.GetAdjustedRealTime() / kFrameBudgetMs * 100);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, share] : shares_) {
            // The name is "drawFrame/W/H".
            auto first = name.find('/');
            auto second = name.find('/', first + 1);
            std::printf("frame %sx%s budget share: %.0f%%\n",
                        name.substr(first + 1, second - first - 1).c_str(),
                        name.substr(second + 1).c_str(), share);
        }
    }

  private:
    // Shares are kept as (run name, percent), filled as runs arrive and printed once the table is
    // finished.
    std::vector<std::pair<std::string, double>> shares_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
