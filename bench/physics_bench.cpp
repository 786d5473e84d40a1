// One step of a busy level, through the physics layer and straight through
// Chipmunk, in two scenes: ten kittens striding on a floor among four hundred
// resting pebbles, and ten kittens alone walking to and fro on a level, driven
// as the game drives them and pushing against its walls and one another. Both
// versions of a scene are built alike and stepped as the game steps (0.02 s,
// two iterations), so their ratio is the cost of the layer itself, its own
// position pass included.
#include <benchmark/benchmark.h>
#include <chipmunk/chipmunk.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "physics/Physics.h"

namespace {

constexpr int kKittens = 10;
constexpr int kPebbles = 400;
constexpr double kDt = 0.02;
constexpr int kIterations = 2;
constexpr int kSettleSteps = 250;
constexpr int kStridePeriod = 25;   // steps between turns of the leg motors
constexpr double kWalkSpeed = 120;  // a kitten's drive, pixels per second
constexpr int kTurnPeriod = 400;    // steps between turns of the walkers
constexpr double kMotorRate = 15;
constexpr double kMotorMaxForce = 1000;
constexpr double kGravity = 500;
constexpr double kFloorTop = 550;
constexpr double kBodyWidth = 20, kBodyHeight = 12;
constexpr double kLegWidth = 2, kLegHeight = 9;
constexpr double kHeadRadius = 6;

struct Pebble {
    double x, y, radius;
};

// The same pebbles for both versions, from a fixed linear congruential
// sequence.
std::vector<Pebble> pebbles(int count) {
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    std::vector<Pebble> out;
    for (int i = 0; i < count; ++i) {
        const double x = 20 + next() * 760;
        const double y = 20 + next() * 400;
        out.push_back({x, y, 0.5 + next() * 2});
    }
    return out;
}

double kittenX(int i) {
    return 80 + 70 * i;
}
// What a walking kitten's drive sets its body's horizontal speed to: half of
// them set out each way, and all turn round now and then.
double walkingSpeed(long step, int kitten) {
    return (step / kTurnPeriod + kitten) % 2 ? kWalkSpeed : -kWalkSpeed;
}

// What a scene holds besides its ten kittens, and whether they walk or only
// stride on the spot.
struct SceneKind {
    int pebbles;
    bool walking;
};
constexpr double kKittenY = kFloorTop - kLegHeight - kBodyHeight / 2 - 1;
double legX(int leg) {
    return leg < 2 ? kBodyWidth / 2 : -kBodyWidth / 2 + 2;
}
// Where the head's weld anchors meet, as in the game's kitten.
const nape::Vec2 kHeadAnchorOnBody(kBodyWidth / 2 + 3, -kBodyHeight - 1);
const nape::Vec2 kHeadAnchorOnHead(0, -kHeadRadius);

// Floor and walls: {centre x, centre y, width, height}.
struct Slab {
    double x, y, width, height;
};
const Slab kSlabs[] = {{400, kFloorTop + 25, 800, 50}, {-25, 300, 50, 600}, {825, 300, 50, 600}};

class LayerScene {
  public:
    explicit LayerScene(SceneKind kind)
        : space_(std::make_shared<nape::Space>(nape::Vec2(0, kGravity))), walking_(kind.walking) {
        auto tag = std::make_shared<nape::CbType>();
        auto ignore = [](nape::InteractionCallback&) {};
        space_->listeners().add(std::make_shared<nape::InteractionListener>(
            nape::CbEvent::ONGOING, nape::InteractionType::COLLISION, tag, tag, ignore));
        space_->listeners().add(std::make_shared<nape::InteractionListener>(
            nape::CbEvent::BEGIN, nape::InteractionType::COLLISION, tag, tag, ignore));
        for (const Slab& slab : kSlabs) {
            auto body = std::make_shared<nape::Body>(nape::BodyType::STATIC);
            body->setPosition({slab.x, slab.y});
            body->shapes().add(
                std::make_shared<nape::Polygon>(nape::Polygon::box(slab.width, slab.height)));
            body->cbTypes().add(tag);
            body->setSpace(space_);
        }
        for (int i = 0; i < kKittens; ++i)
            addKitten(kittenX(i), i % 2 ? kMotorRate : -kMotorRate, tag);
        for (const Pebble& pebble : pebbles(kind.pebbles)) {
            auto body = std::make_shared<nape::Body>();
            body->setPosition({pebble.x, pebble.y});
            body->shapes().add(std::make_shared<nape::Circle>(pebble.radius));
            body->setSpace(space_);
        }
    }

    void step() {
        if (++steps_ % kStridePeriod == 0) {
            for (auto& motor : motors_) motor->setRate(-motor->rate());
        }
        for (std::size_t i = 0; walking_ && i < walkers_.size(); ++i)
            walkers_[i]->setVelocityX(walkingSpeed(steps_, int(i)));
        space_->step(kDt, kIterations, kIterations);
    }

  private:
    void addKitten(double x, double rate, const std::shared_ptr<nape::CbType>& tag) {
        auto compound = std::make_shared<nape::Compound>();
        auto group = std::make_shared<nape::InteractionGroup>(true);
        auto part = [&](double px, double py, std::shared_ptr<nape::Shape> shape) {
            auto body = std::make_shared<nape::Body>();
            body->setPosition({px, py});
            body->shapes().add(std::move(shape));
            body->setGroup(group);
            compound->bodies().add(body);
            return body;
        };
        auto body =
            part(x, kKittenY,
                 std::make_shared<nape::Polygon>(nape::Polygon::box(kBodyWidth, kBodyHeight)));
        body->cbTypes().add(tag);
        walkers_.push_back(body);
        for (int leg = 0; leg < 4; ++leg) {
            const nape::Vec2 onBody(legX(leg), kBodyHeight / 2);
            const nape::Vec2 onLeg(kLegWidth / 2, -kLegHeight / 2);
            auto legBody =
                part(x + onBody.x - onLeg.x, kKittenY + onBody.y - onLeg.y,
                     std::make_shared<nape::Polygon>(nape::Polygon::box(kLegWidth, kLegHeight)));
            legBody->cbTypes().add(tag);
            auto motor = std::make_shared<nape::MotorJoint>(body, legBody, rate);
            motor->setMaxForce(kMotorMaxForce);
            motors_.push_back(motor);
            compound->constraints().add(
                std::make_shared<nape::PivotJoint>(body, legBody, onBody, onLeg));
            compound->constraints().add(
                std::make_shared<nape::AngleJoint>(body, legBody, -0.5, 0.5));
            compound->constraints().add(motor);
        }
        auto head = part(x + kHeadAnchorOnBody.x - kHeadAnchorOnHead.x,
                         kKittenY + kHeadAnchorOnBody.y - kHeadAnchorOnHead.y,
                         std::make_shared<nape::Circle>(kHeadRadius));
        compound->constraints().add(
            std::make_shared<nape::WeldJoint>(body, head, kHeadAnchorOnBody, kHeadAnchorOnHead));
        compound->setSpace(space_);
        compounds_.push_back(compound);
    }

    std::shared_ptr<nape::Space> space_;
    std::vector<std::shared_ptr<nape::Compound>> compounds_;
    std::vector<std::shared_ptr<nape::MotorJoint>> motors_;
    std::vector<std::shared_ptr<nape::Body>> walkers_;
    bool walking_;
    long steps_ = 0;
};

// The same scene made of bare Chipmunk objects: Chipmunk's own group filter
// keeps a kitten's parts apart, friction 1 and elasticity 0 everywhere.
class RawScene {
  public:
    explicit RawScene(SceneKind kind) : space_(cpSpaceNew()), walking_(kind.walking) {
        cpSpaceSetGravity(space_, cpv(0, kGravity));
        cpSpaceSetDamping(space_, 0.985);
        cpSpaceSetIterations(space_, kIterations);
        for (const Slab& slab : kSlabs) {
            cpBody* body = keep(cpBodyNewStatic());
            cpBodySetPosition(body, cpv(slab.x, slab.y));
            cpSpaceAddBody(space_, body);
            add(cpBoxShapeNew(body, slab.width, slab.height, 0), CP_SHAPE_FILTER_ALL);
        }
        for (int i = 0; i < kKittens; ++i)
            addKitten(kittenX(i), i % 2 ? kMotorRate : -kMotorRate, i + 1);
        for (const Pebble& pebble : pebbles(kind.pebbles)) {
            cpBody* body = dynamicBody(pebble.x, pebble.y);
            add(cpCircleShapeNew(body, pebble.radius, cpvzero), CP_SHAPE_FILTER_ALL);
        }
    }

    ~RawScene() {
        for (cpConstraint* c : constraints_) {
            cpSpaceRemoveConstraint(space_, c);
            cpConstraintFree(c);
        }
        for (cpShape* s : shapes_) {
            cpSpaceRemoveShape(space_, s);
            cpShapeFree(s);
        }
        for (cpBody* b : bodies_) {
            cpSpaceRemoveBody(space_, b);
            cpBodyFree(b);
        }
        cpSpaceFree(space_);
    }

    RawScene(const RawScene&) = delete;
    RawScene& operator=(const RawScene&) = delete;

    void step() {
        if (++steps_ % kStridePeriod == 0) {
            for (cpConstraint* motor : motors_)
                cpSimpleMotorSetRate(motor, -cpSimpleMotorGetRate(motor));
        }
        for (std::size_t i = 0; walking_ && i < walkers_.size(); ++i) {
            const cpVect v = cpBodyGetVelocity(walkers_[i]);
            cpBodySetVelocity(walkers_[i], cpv(walkingSpeed(steps_, int(i)), v.y));
        }
        cpSpaceStep(space_, kDt);
    }

  private:
    cpBody* keep(cpBody* body) {
        bodies_.push_back(body);
        return body;
    }
    cpBody* dynamicBody(double x, double y) {
        cpBody* body = keep(cpBodyNew(0, 0));
        cpBodySetPosition(body, cpv(x, y));
        cpSpaceAddBody(space_, body);
        return body;
    }
    void add(cpShape* shape, cpShapeFilter filter) {
        cpShapeSetDensity(shape, 1.0 / 1000);
        cpShapeSetFriction(shape, 1);
        cpShapeSetElasticity(shape, 0);
        cpShapeSetFilter(shape, filter);
        cpSpaceAddShape(space_, shape);
        shapes_.push_back(shape);
    }
    cpConstraint* join(cpConstraint* constraint) {
        cpSpaceAddConstraint(space_, constraint);
        constraints_.push_back(constraint);
        return constraint;
    }
    void addKitten(double x, double rate, cpGroup group) {
        const cpShapeFilter filter = cpShapeFilterNew(group, CP_ALL_CATEGORIES, CP_ALL_CATEGORIES);
        cpBody* body = dynamicBody(x, kKittenY);
        walkers_.push_back(body);
        add(cpBoxShapeNew(body, kBodyWidth, kBodyHeight, 0), filter);
        for (int leg = 0; leg < 4; ++leg) {
            const cpVect onBody = cpv(legX(leg), kBodyHeight / 2);
            const cpVect onLeg = cpv(kLegWidth / 2, -kLegHeight / 2);
            cpBody* legBody = dynamicBody(x + onBody.x - onLeg.x, kKittenY + onBody.y - onLeg.y);
            add(cpBoxShapeNew(legBody, kLegWidth, kLegHeight, 0), filter);
            join(cpPivotJointNew2(body, legBody, onBody, onLeg));
            join(cpRotaryLimitJointNew(body, legBody, -0.5, 0.5));
            cpConstraint* motor = join(cpSimpleMotorNew(body, legBody, -rate));
            cpConstraintSetMaxForce(motor, kMotorMaxForce);
            motors_.push_back(motor);
        }
        const cpVect onBody = cpv(kHeadAnchorOnBody.x, kHeadAnchorOnBody.y);
        const cpVect onHead = cpv(kHeadAnchorOnHead.x, kHeadAnchorOnHead.y);
        cpBody* head = dynamicBody(x + onBody.x - onHead.x, kKittenY + onBody.y - onHead.y);
        add(cpCircleShapeNew(head, kHeadRadius, cpvzero), filter);
        join(cpPivotJointNew2(body, head, onBody, onHead));
        join(cpGearJointNew(body, head, 0, 1));
    }

    cpSpace* space_;
    std::vector<cpBody*> bodies_;
    std::vector<cpShape*> shapes_;
    std::vector<cpConstraint*> constraints_;
    std::vector<cpConstraint*> motors_;
    std::vector<cpBody*> walkers_;
    bool walking_;
    long steps_ = 0;
};

// CPU time of the calling thread: what the steps cost, whatever else the
// machine is running.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Both scenes advance in alternating blocks of steps, so that a change in the
// machine's load falls on both alike; each iteration is one block of each.
constexpr int kBlock = 50;

void stepBothScenes(benchmark::State& state, SceneKind kind) {
    LayerScene layer(kind);
    RawScene raw(kind);
    for (int i = 0; i < kSettleSteps; ++i) {
        layer.step();
        raw.step();
    }
    double layerSeconds = 0;
    double rawSeconds = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        for (int i = 0; i < kBlock; ++i) layer.step();
        const double middle = threadSeconds();
        for (int i = 0; i < kBlock; ++i) raw.step();
        layerSeconds += middle - start;
        rawSeconds += threadSeconds() - middle;
    }
    const double steps = double(state.iterations()) * kBlock;
    state.counters["layer_ns"] = layerSeconds / steps * 1e9;
    state.counters["raw_ns"] = rawSeconds / steps * 1e9;
    state.counters["ratio"] = layerSeconds / rawSeconds;
}

// A fixed number of blocks gives every repetition the same stretch of
// simulated time.
BENCHMARK_CAPTURE(stepBothScenes, pebbles, SceneKind{kPebbles, false})
    ->Name("physics_step")
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(stepBothScenes, kittens, SceneKind{0, true})
    ->Name("physics_step_kittens")
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

// Keeps the medians of the counters of each benchmark for the summary lines. Plain text, so
// that the summary lines that follow the table start clean.
class MedianReporter : public benchmark::ConsoleReporter {
  public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            for (const auto& [name, counter] : run.counters)
                medians[run.run_name.function_name][name] = counter.value;
        }
    }
    std::map<std::string, std::map<std::string, double>> medians;
};

}  // namespace

int main(int argc, char** argv) {
    // The first space silences Chipmunk's banner; make it before any raw one.
    { nape::Space quiet; }
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=9";
    args.insert(args.begin() + 1, repetitions);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto print = [&reporter](const std::string& benchmark, const char* scene) {
        const auto found = reporter.medians.find(benchmark);
        if (found == reporter.medians.end() || !found->second.contains("ratio")) return;
        auto figures = found->second;
        std::printf("physics layer step ns%s: %.0f\n", scene, figures["layer_ns"]);
        std::printf("physics raw step ns%s: %.0f\n", scene, figures["raw_ns"]);
        std::printf("physics step ratio%s: %.3f\n", scene, figures["ratio"]);
    };
    print("physics_step", "");
    print("physics_step_kittens", " with kittens");
    return 0;
}
