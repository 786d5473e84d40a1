#include "shell/ApplicationMain.h"

#include <array>
#include <exception>

#include "core/Main.h"
#include "shell/Assets.h"

namespace quillowan {

void ApplicationMain::main() {
    nme::Lib::setPackage(company, fileName, packageId, version);
    const int flags = nme::Lib::RESIZABLE | nme::Lib::HARDWARE;
    // The icon is asked of the asset table like any asset; "icon.png" is none
    // of the seven identifiers and a sound is no bitmap, so the window has none.
    getAsset("icon.png");
    const std::shared_ptr<nme::BitmapData> icon;
    nme::Lib::create(startUp, 800, 600, 60.0, 0xFFFFFF, flags, "The Quillowan", icon);
}

std::shared_ptr<nme::Sound> ApplicationMain::getAsset(const std::string& name) {
    static const std::array<const char*, 7> identifiers = {
        "snd/distress.wav", "snd/hiss.wav", "snd/mew-query.wav", "snd/mew1.wav",
        "snd/mew2.wav",     "snd/pop.wav",  "snd/yay.mp3",
    };
    for (const char* id : identifiers) {
        if (name == id) return nme::installer::Assets::getSound(id);
    }
    return nullptr;
}

void ApplicationMain::startUp() {
    for (const auto& member : Main::classMembers()) {
        if (member.name == "main") {
            member.call();
            return;
        }
    }
}

int ApplicationMain::run() {
    try {
        main();
    } catch (const std::exception& error) {
        nme::Lib::showErrorBox(error.what());
        return 1;
    }
    return 0;
}

}  // namespace quillowan
