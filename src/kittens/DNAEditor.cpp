#include "kittens/DNAEditor.h"

#include "core/Main.h"
#include "kittens/Kitten.h"

namespace quillowan {

void DNAEditor::edit(const std::shared_ptr<Kitten>& kitten) {
    if (!instance) instance = std::make_shared<DNAEditor>();
    instance->kitten = kitten;
    instance->refresh();
}

void DNAEditor::updateInstance() {
    if (instance && instance->kitten) instance->update();
}

void DNAEditor::refreshInstance() {
    if (instance && instance->kitten) instance->refresh();
}

void DNAEditor::closeInstance() {
    if (instance) instance->close();
}

void DNAEditor::update() {
    if (menuSprite) {
        menuSprite->setX(kitten->x + 82);
        menuSprite->setY(kitten->y - kitten->height - height() * 0.5 - 14);
        radiusSprite->setX(kitten->x);
        radiusSprite->setY(kitten->y);
    }
    if (!kitten->active) close();
}

void DNAEditor::close() {
    if (!menuSprite) return;
    Main::stage->removeChild(menuSprite);
    Main::stage->removeChild(radiusSprite);
    menuSprite = nullptr;
}

int DNAEditor::height() {
    return static_cast<int>(kitten->genes.size()) * 15;
}

void DNAEditor::click(nme::MouseEvent& event) {
    event.stopImmediatePropagation();
}

void DNAEditor::refresh() {
    if (!kitten) return;
    close();

    menuSprite = std::make_shared<nme::Sprite>();
    auto& box = menuSprite->graphics();
    box.lineStyle(1, 0x000000, 1);
    box.beginFill(0xEEEEEE, 0.8);
    box.drawRoundRect(0, 0, 50, height() + 10, 3);
    // The panel holds its sprites and the sprites their listeners, so a
    // listener keeps only a weak link back to the panel.
    const std::weak_ptr<DNAEditor> weakSelf = weak_from_this();
    menuSprite->addEventListener(nme::MouseEvent::CLICK, [weakSelf](nme::Event& event) {
        if (auto editor = weakSelf.lock()) editor->click(static_cast<nme::MouseEvent&>(event));
    });
    Main::stage->addChild(menuSprite);

    radiusSprite = std::make_shared<nme::Sprite>();
    nme::Matrix matrix;
    // A 300-pixel gradient centred on the kitten, of which the disc shows the inner 80.
    matrix.createGradientBox(300, 300, 0, -150, -150);
    auto& disc = radiusSprite->graphics();
    disc.beginGradientFill(nme::GradientType::RADIAL, {0xFFCCCC, 0xFF0000}, {0.2, 0.6}, {0, 255},
                           matrix);
    disc.drawCircle(0, 0, 80);
    radiusSprite->setX(kitten->x);
    radiusSprite->setY(kitten->y);
    Main::stage->addChild(radiusSprite);

    const auto& labels = Kitten::geneLabels();
    for (int i = 0; i < static_cast<int>(kitten->genes.size()); ++i) {
        const int g = kitten->genes[i];
        auto row = std::make_shared<nme::Sprite>();
        row->graphics().beginFill(0x000000);
        row->graphics().drawRoundRect(10 * g + 10, 2.5, 5, 10, 1.5);

        auto label = std::make_shared<nme::TextField>();
        label->setSelectable(false);
        label->setDefaultTextFormat(Main::greyFont);
        label->setWidth(30);
        label->setHeight(20);
        label->setX(60);
        label->setY(0);
        if (i < static_cast<int>(labels.size())) label->setText(labels[i]);

        row->addChild(label);
        row->setY(15 * i + 5);
        menuSprite->addChild(row);
        row->addEventListener(nme::MouseEvent::CLICK, [weakSelf, i](nme::Event& event) {
            if (auto editor = weakSelf.lock()) {
                geneRowClickHandler(editor, i, static_cast<nme::MouseEvent&>(event));
            }
        });
    }

    update();
}

void DNAEditor::geneRowClickHandler(const std::shared_ptr<DNAEditor>& editor, int i,
                                    nme::MouseEvent& event) {
    // Held here: refresh() drops the row whose listener this is.
    const auto kitten = editor->kitten;
    kitten->genes[i] = (kitten->genes[i] + 1) % 4;
    event.stopImmediatePropagation();
    // A kitten out of play (dead, saved or torn down) must not be built back
    // into the world; its panel closes in the refresh.
    if (kitten->active) kitten->rebuild();
    editor->refresh();
}

}  // namespace quillowan
