/*
 * Runs one play of a level tick by tick and moves the game from one level to the next. make builds
 * a level and calls construct, which fixes the entrance and the two collision filters. init then
 * creates the four kitten lists, the waiting queue, the exit, the entrance marker and the labels.
 * update counts down the spawn, clock and end timers, updates the kittens and labels, and when the
 * level is over hands control to next or to set with a Loss. The static current, levels and
 * levelNum are shared by all levels; start, set and next always destroy the running level before
 * calling init on the new one.
 */
#include "levels/Level.h"

#include "core/Main.h"
#include "kittens/Blood.h"
#include "kittens/Head.h"
#include "kittens/Kitten.h"
#include "levels/Exit.h"
#include "levels/Layouts.h"
#include "levels/Loss.h"
#include "levels/Win.h"

namespace quillowan::levels {

namespace {

// Builds a text field that cannot be selected, with the given format, position and height. A width
// of 0 or less keeps the field's own default width.
std::shared_ptr<nme::TextField> makeLabel(const nme::TextFormat& format, double x, double y,
                                          double height, double width) {
    auto label = std::make_shared<nme::TextField>();
    label->setDefaultTextFormat(format);
    label->setX(x);
    label->setY(y);
    label->setHeight(height);
    if (width > 0) label->setWidth(width);
    label->setSelectable(false);
    return label;
}

}  // namespace

// spawnTimer starts at 0, so on a level's first play the first update lets a kitten out at once.
// init sets endTimer again, and time() sets the clock.
Level::Level()
    : Entity(nape::Vec2(0, 0), 0, nape::BodyType::STATIC),
      timeLeft(0),
      spawnTimer(0),
      endTimer(100) {}

void Level::construct() {
    // The virtual entrance() is read here, once the object is whole, so that init and createKitten
    // use the subclass's position.
    entrancePos = entrance();
    // The exit's collision mask is 0, so it collides with nothing. Its sensor group and mask pair
    // with the kitten filter's, so the exit and the kittens sense each other. Kittens collide
    // under mask 255.
    exitFilter = std::make_shared<nape::InteractionFilter>(exitGroup, 0, exitGroup, kittenGroup);
    kittenFilter =
        std::make_shared<nape::InteractionFilter>(kittenGroup, 255, kittenGroup, exitGroup);
}

void Level::update() {
    // An extinction installs a loss screen in place of this level, and the
    // rest of the tick still runs here; keep the level until it is done.
    const auto keepAlive = shared_from_this();

    // When the timer falls to 0 or below, spawnKitten sets it back to spawnTime (100). A kitten is
    // then let out every 100 ticks while the queue lasts.
    spawnTimer = spawnTimer - 1;
    timeLeft = timeLeft - 1;
    if (spawnTimer <= 0) spawnKitten();

    // Both lists are walked through snapshots taken before any kitten update runs.
    for (const auto& kitten : aliveKittens->snapshot()) kitten->update();
    for (const auto& kitten : deadKittens->snapshot()) kitten->update();

    kittensSavedLabel->setText(std::to_string(savedKittens->length()));
    kittensLeftLabel->setText(std::to_string(spawnKittens->length()));

    // Whole seconds at 50 ticks each, whatever the tick rate.
    const std::string seconds = std::to_string(timeLeft / 50);
    // Below 300 ticks (6 seconds) the clock becomes a red warning. For example, timeLeft 299 reads
    // "…IN 5".
    if (timeLeft >= 300) {
        timeLeftLabel->setText(seconds);
    } else {
        // The format goes first so that the new text takes it.
        timeLeftLabel->setDefaultTextFormat(Main::redFont);
        timeLeftLabel->setX(100);
        timeLeftLabel->setY(100);
        timeLeftLabel->setWidth(600);
        timeLeftLabel->setText("TERMINATING UNDERPERFORMING SUBJECTS IN " + seconds);
    }

    // Once the clock runs out, every walking kitten is killed on each tick.
    if (timeLeft <= 0) {
        for (const auto& kitten : aliveKittens->snapshot()) kitten->kill();
    }

    // Both tests below lower the one end countdown.
    if (savedKittens->length() + aliveKittens->length() + spawnKittens->length() < 2) {
        // When this test and the next both hold, endTimer drops by 2 per tick, so it runs out
        // after about 50 ticks instead of 100.
        endTimer = endTimer - 1;
        if (endTimer <= 0) set(make<Loss>(std::string("Extinction. Lone survivor cannot breed.")));
    }

    // The level is over when nothing waits or walks, or when the clock has run out. Saved and dead
    // kittens do not count here.
    if ((spawnKittens->isEmpty() && aliveKittens->isEmpty()) || timeLeft <= 0) {
        endTimer = endTimer - 1;
        const int saved = savedKittens->length();
        // With two or more saved, the clock label becomes a banner naming the next generation. For
        // example, levelNum 1 shows "BREEDING GENERATION 2".
        if (saved >= 2) {
            timeLeftLabel->setX(200);
            timeLeftLabel->setY(250);
            timeLeftLabel->setWidth(400);
            timeLeftLabel->setDefaultTextFormat(Main::bigFont);
            timeLeftLabel->setText("BREEDING GENERATION " + std::to_string(levelNum + 1));
        }
        // The outcome is judged only when the end countdown expires. Two or more saved go on to
        // the next level, one saved is a lone-survivor loss, and none saved is a total loss.
        if (endTimer <= 0) {
            if (saved >= 2) {
                next();
            } else if (saved == 1) {
                set(make<Loss>(std::string("Extinction. Lone survivor cannot breed.")));
            } else {
                set(make<Loss>(std::string("Extinction. You killed them all.")));
            }
        }
    }
}

void Level::init() {
    Entity::init();
    aliveKittens = std::make_shared<KittenList>();
    deadKittens = std::make_shared<KittenList>();
    savedKittens = std::make_shared<KittenList>();
    spawnKittens = std::make_shared<KittenList>();
    // The queue holds initialKittens() kittens, all created at entrancePos, which construct has
    // already set.
    const int queued = initialKittens();
    for (int i = 0; i < queued; ++i) spawnKittens->add(createKitten());

    // The exit uses exitFilter so that it senses kittens without blocking them.
    exitEnt = std::make_shared<Exit>(exit(), exitFilter);
    exitEnt->init();

    // The listener holds only a weak pointer, so it does not keep the level alive. Clicks that
    // arrive after the level is gone do nothing.
    std::weak_ptr<Level> weakSelf = std::static_pointer_cast<Level>(shared_from_this());
    const auto onClick = [weakSelf](nme::Event& event) {
        if (auto level = weakSelf.lock()) level->spawnOnClick(event);
    };
    // A 50×30 red rectangle centred on the entrance. Clicking it, or the count label on top of it,
    // lets a kitten out at once.
    auto marker = std::make_shared<nme::Sprite>();
    marker->graphics().beginFill(0xFF0000);
    marker->graphics().drawRect(entrancePos.x - 25, entrancePos.y - 15, 50, 30);
    marker->addEventListener(nme::MouseEvent::CLICK, onClick);
    sprite->addChild(marker);

    kittensLeftLabel = makeLabel(Main::bigFont, entrancePos.x - 8, entrancePos.y - 15, 30, 30);
    kittensLeftLabel->addEventListener(nme::MouseEvent::CLICK, onClick);
    sprite->addChild(kittensLeftLabel);

    kittensSavedLabel = makeLabel(Main::bigFont, exitEnt->x - 9, exitEnt->y - 8, 30, 20);
    sprite->addChild(kittensSavedLabel);

    levelLabel = makeLabel(Main::bigWhiteFont, 10, 10, 30, 200);
    levelLabel->setText(name());
    sprite->addChild(levelLabel);

    // Its width stays the framework's default for a new text field.
    timeLeftLabel = makeLabel(Main::bigWhiteFont, 380, 10, 25, 0);
    sprite->addChild(timeLeftLabel);

    // The clock starts from time(): 3000 ticks by default, which is 60 seconds at 50 ticks each.
    timeLeft = time();
    body->cbTypes().add(Main::collide);
    // Resetting here gives every play, including a replay of a reused level object, the full
    // 100-tick end countdown.
    endTimer = 100;
}

// Walking kittens are destroyed whole, but dead kittens only lose their heads. The waiting and
// saved lists are left untouched, so next can still breed the saved kittens.
void Level::destroy() {
    Entity::destroy();
    if (exitEnt) exitEnt->destroy();
    if (aliveKittens) {
        for (const auto& kitten : aliveKittens->snapshot()) kitten->destroy();
    }
    if (deadKittens) {
        for (const auto& kitten : deadKittens->snapshot()) {
            if (kitten->head) kitten->head->destroy();
        }
    }
    Blood::cleanAll();
}

// The frame in level units: a left wall in column 0, a right wall in column 15, each 12 high, and
// a 16-wide roof in row 0. That makes an 800×600 pixel box. Win takes index 2 as the roof, so the
// order matters.
std::vector<std::shared_ptr<nape::Shape>> Level::wallsAndRoof() {
    std::vector<std::shared_ptr<nape::Shape>> shapes = {
        wall(0, 0, 1, 12),
        wall(15, 0, 1, 12),
        wall(0, 0, 16, 1),
    };
    for (const auto& shape : shapes) shape->userData()["isGround"] = false;
    return shapes;
}

// For example, wall(15, 0, 1, 12) is the rectangle at (750, 0), 50×600 pixels.
std::shared_ptr<nape::Shape> Level::wall(double x, double y, double width, double height) {
    return std::make_shared<nape::Polygon>(
        nape::Polygon::rect(50 * x, 50 * y, 50 * width, 50 * height));
}

void Level::spawnKitten() {
    // The timer is reset even when the queue is empty. A click on an empty queue therefore only
    // postpones the next automatic spawn.
    spawnTimer = spawnTime;
    if (spawnKittens->isEmpty()) return;
    const auto kitten = spawnKittens->pop();
    kitten->init();
    kitten->randomMew();
    aliveKittens->add(kitten);
}

std::shared_ptr<Kitten> Level::createKitten() {
    return std::make_shared<Kitten>(entrancePos.x, entrancePos.y, kittenFilter);
}

int Level::time() {
    return 3000;
}

int Level::initialKittens() {
    return 5;
}

std::string Level::name() {
    return "Level" + std::to_string(levelNum);
}

nape::Vec2 Level::exit() {
    return nape::Vec2(100, 400);
}

nape::Vec2 Level::entrance() {
    return nape::Vec2(100, 200);
}

void Level::spawnOnClick(nme::Event&) {
    spawnKitten();
}

// The order sets the numbering: start(n) takes index n - 1, so Win is level 5. The same objects
// are reused each time a level is started.
void Level::initLevels() {
    levels = {make<Level1>(), make<Level2>(), make<Level3>(), make<Level4>(), make<Win>()};
}

void Level::start(int n) {
    if (levels.empty()) initLevels();
    const int count = static_cast<int>(levels.size());
    // Any n outside 1..count falls back to the first level. For example, start(0) and start(6)
    // both run levels[0].
    const auto chosen = n >= 1 && n <= count ? levels[n - 1] : levels[0];
    if (current) current->destroy();
    current = chosen;
    current->init();
}

void Level::set(const std::shared_ptr<Level>& level) {
    if (current) current->destroy();
    current = level;
    current->init();
}

// levelNum rises first, so the new level's name and banner use the new number. Loss sets it to 0
// before calling next, which then starts level 1.
void Level::next() {
    levelNum = levelNum + 1;
    if (!current) {
        start(levelNum);
        return;
    }
    // The saved list is taken before start destroys the finishing level. It becomes the source of
    // the next generation.
    const auto held = current->savedKittens;
    start(levelNum);
    if (!held) return;
    // The new level's default queue is replaced by the children of the saved kittens.
    current->spawnKittens->clear();
    // Kittens breed in pairs, rounded down. For example, 5 saved make 2 pairs, and the odd kitten
    // stays behind.
    const int pairs = static_cast<int>(held->length() * 0.5);
    for (int i = 0; i < pairs; ++i) {
        const auto a = held->pop();
        const auto b = held->pop();
        for (const auto& child : a->breedWith(b)) {
            // At most 10 kittens wait at the start of the new level; any extra children are
            // dropped.
            if (current->spawnKittens->length() < 10) current->spawnKittens->add(child);
        }
    }
}

}  // namespace quillowan::levels
