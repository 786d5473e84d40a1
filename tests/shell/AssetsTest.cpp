/*
 * Tests the asset lookup the game uses. Each request fills the identifier tables once, on first
 * use. Sounds are built fresh on every call, and entries of kind music carry the music flag. A
 * miss prints a single trace line and returns null. ApplicationMain::getAsset answers only the
 * table's identifiers. Each test expects to start with the tables still unfilled, as the first
 * check on initialized shows.
 */
#include <filesystem>
#include <fstream>
#include <iterator>

#include "GameFixture.h"
#include "ScopedCwd.h"
#include "shell/ApplicationMain.h"

namespace quillowan::testing {

using nme::installer::Assets;

class AssetsTest : public GameTest {};

TEST_F(AssetsTest, SoundsAndMusicComeAsNewObjectsWithTheirFlag) {
    const auto pop = Assets::getSound("snd/pop.wav");
    const auto yay = Assets::getSound("snd/yay.mp3");
    ASSERT_NE(pop, nullptr);
    ASSERT_NE(yay, nullptr);
    EXPECT_FALSE(pop->isMusic());
    EXPECT_TRUE(yay->isMusic());
    EXPECT_EQ(pop->url(), "snd/pop.wav");
    // Comparing pointers shows each call builds a new Sound, so holding one pointer never shares
    // state with a later request.
    EXPECT_NE(Assets::getSound("snd/pop.wav"), pop) << "the table keeps no sounds";
}

// Each case pairs a lookup with the exact trace it must print; a miss in getResourceName prints
// nothing.
TEST_F(AssetsTest, MissesAreTracedOnceAndAnsweredWithNothing) {
    const struct {
        const char* call;
        std::function<bool()> missed;
        const char* line;
    } cases[] = {
        {"getSound without the folder", [] { return Assets::getSound("pop.wav") == nullptr; },
         "Assets:152: [nme.Assets] There is no Sound asset with an ID of \"pop.wav\"\n"},
        {"getText of an unknown id", [] { return Assets::getText("readme.txt") == nullptr; },
         "Assets:97: [nme.Assets] There is no String or ByteArray asset with an ID of "
         "\"readme.txt\"\n"},
        {"getBytes of an unknown id", [] { return Assets::getBytes("x") == nullptr; },
         "Assets:97: [nme.Assets] There is no String or ByteArray asset with an ID of \"x\"\n"},
        {"getBitmapData of a sound",
         [] { return Assets::getBitmapData("snd/mew1.wav") == nullptr; },
         "Assets:78: [nme.Assets] There is no BitmapData asset with an ID of "
         "\"snd/mew1.wav\"\n"},
        {"getFont of music", [] { return Assets::getFont("snd/yay.mp3") == nullptr; },
         "Assets:116: [nme.Assets] There is no Font asset with an ID of \"snd/yay.mp3\"\n"},
        {"getResourceName of an unknown id",
         [] { return Assets::getResourceName("icon.png") == nullptr; }, ""},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        // Capture surrounds only the call, so the trace is compared with exact equality, which
        // also proves it appears once.
        const bool missed = c.missed();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line) << c.call;
        EXPECT_TRUE(missed) << c.call;
    }
}

TEST_F(AssetsTest, EveryIdentifierGivesItsBytesAndPathWhateverItsKind) {
    EXPECT_FALSE(Assets::initialized);
    const std::string* path = Assets::getResourceName("snd/mew1.wav");
    EXPECT_TRUE(Assets::initialized) << "the first request fills the tables";
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(*path, "snd/mew1.wav");
    // The table holds seven identifiers, and resourceTypes gives each one its kind; here yay.mp3
    // is music.
    EXPECT_EQ(Assets::resourceTypes.size(), 7u);
    EXPECT_EQ(Assets::resourceTypes["snd/yay.mp3"], "music");

    const auto bytes = Assets::getBytes("snd/hiss.wav");
    ASSERT_NE(bytes, nullptr);
    // The expected bytes are read straight from the source tree's assets folder, so the comparison
    // covers the whole file.
    std::ifstream file(std::string(QUILL_SOURCE_DIR) + "/assets/snd/hiss.wav", std::ios::binary);
    const std::vector<std::uint8_t> expected{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(bytes->bytes(), expected);
    const auto text = Assets::getText("snd/hiss.wav");
    ASSERT_NE(text, nullptr);
    // Even a binary sound comes back as text, starting with the WAV header's "RIFF".
    EXPECT_EQ(text->substr(0, 4), "RIFF");

    // A second fill must not add duplicates, so the count stays at seven.
    Assets::initialize();  // a second fill changes nothing
    EXPECT_EQ(Assets::resourceNames.size(), 7u);
}

TEST_F(AssetsTest, GetAssetAnswersOnlyTheSevenIdentifiers) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(ApplicationMain::getAsset("icon.png"), nullptr);
    EXPECT_EQ(ApplicationMain::getAsset("distress.wav"), nullptr);
    // Both names are refused before any table lookup, so no trace is printed and initialized stays
    // false.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << "no trace for other names";
    EXPECT_FALSE(Assets::initialized) << "other names never reach the table";
    const auto yay = ApplicationMain::getAsset("snd/yay.mp3");
    ASSERT_NE(yay, nullptr);
    EXPECT_TRUE(yay->isMusic());
}

// With a sound device (the fixture's dummy driver stands for a sound card),
// every sound and the music of the table play, from files found beside the
// program whatever the working directory (`make run` starts the game from the
// repository's root); a sound whose file is missing gives no channel, so a
// kitten stays silent instead of failing.
TEST_F(AssetsTest, TheTablesSoundsPlayFromAnyWorkingDirectoryAndAMissingFileGivesNoChannel) {
    // Moving to the temporary directory means a path relative to the working directory would fail;
    // only files found beside the program can play.
    const ScopedCwd elsewhere(std::filesystem::temp_directory_path());
    for (const char* id : {"snd/distress.wav", "snd/hiss.wav", "snd/mew-query.wav", "snd/mew1.wav",
                           "snd/mew2.wav", "snd/pop.wav", "snd/yay.mp3"}) {
        const auto channel = Assets::getSound(id)->play();
        EXPECT_NE(channel, nullptr) << id;
        // Each channel is stopped at once so no sound keeps playing into the next id.
        if (channel) channel->stop();
        EXPECT_NE(Assets::getBytes(id), nullptr) << id;
    }
    // A missing file yields a null channel rather than an error.
    EXPECT_EQ(nme::Sound(nme::URLRequest("snd/missing.wav")).play(), nullptr);
}

}  // namespace quillowan::testing
