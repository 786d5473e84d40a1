/*
 * Keeps the final level from ever ending. Each update first moves every kitten that has left the
 * 0..800 strip back to the entrance, then refills the clock and shortens the spawn countdown
 * before running the usual Level::update. init and destroy add and remove the victory text on the
 * stage.
 */
#include "levels/Win.h"

#include <algorithm>

#include "core/Main.h"
#include "kittens/Kitten.h"

namespace quillowan::levels {

void Win::update() {
    for (const auto& kitten : aliveKittens->snapshot()) {
        if (kitten->x > 800 || kitten->x < 0) {
            // Every body of the kitten's compound is moved and stopped, so its parts stay
            // together.
            for (const auto& part : kitten->compound->bodies()) {
                part->setPosition(entrance());
                part->setVelocity(nape::Vec2(0, 0));
            }
        }
    }
    // The clock is refilled every tick, so it never reaches 0 and no kitten is killed for lack of
    // time.
    timeLeft = time();
    // After each spawn resets the countdown to 100, this brings it straight back to 10.
    spawnTimer = std::min(spawnTimer, 10);
    Level::update();
}

void Win::destroy() {
    Level::destroy();
    Main::stage->removeChild(winLabel);
}

void Win::init() {
    Level::init();
    winLabel = std::make_shared<nme::TextField>();
    winLabel->setDefaultTextFormat(Main::bigFont);
    winLabel->setX(250);
    winLabel->setY(280);
    winLabel->setWidth(600);
    winLabel->setText("Victory!\nCats have become the dominant species.");
    Main::stage->addChild(winLabel);
}

std::vector<std::shared_ptr<nape::Shape>> Win::shapes() {
    const auto floor = wall(0, 11, 16, 1);
    floor->userData()["isGround"] = true;
    // Only the roof of the usual frame: the sides stay open.
    const auto roof = wallsAndRoof()[2];
    return {roof, floor};
}

}  // namespace quillowan::levels
