#include "levels/Loss.h"

#include "core/Main.h"

namespace quillowan::levels {

Loss::Loss(std::optional<std::string> message)
    : timer(200), message(std::move(message).value_or("Lost.")) {}

void Loss::update() {
    // Level::next drops the loss screen while this update is still running.
    const auto keepAlive = shared_from_this();
    timer = timer - 1;
    if (timer <= 0) {
        levelNum = 0;
        next();
    }
}

void Loss::destroy() {
    Level::destroy();
    Main::stage->removeChild(lossLabel);
}

// Level::init is not run: a loss screen has no body, exit, lists or labels.
void Loss::init() {
    lossLabel = std::make_shared<nme::TextField>();
    lossLabel->setDefaultTextFormat(Main::bigFont);
    lossLabel->setX(100);
    lossLabel->setY(280);
    lossLabel->setText(message);
    lossLabel->setSelectable(false);
    lossLabel->setWidth(600);
    Main::stage->addChild(lossLabel);
    timer = 200;
}

}  // namespace quillowan::levels
