// Asset files on disk: a relative path is found beside the program whatever
// the working directory, and only a regular file is read. Anything else in
// its place (a named pipe, a device, a folder) counts as missing, so that a
// sound folder gone wrong never holds up the game's only thread.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "ScopedCwd.h"
#include "ScopedEnv.h"
#include "ScratchFiles.h"
#include "display/Display.h"

namespace {

namespace fs = std::filesystem;
using nme::Lib;
using quillowan::testing::scratchPath;
using quillowan::testing::writeWav;

class DisplayAssets : public ::testing::Test {
  protected:
    void SetUp() override { Lib::createHeadless(); }
    void TearDown() override {
        Lib::shutdown();
        fs::remove_all(scratch_);
        fs::remove_all(besideProgram_);
    }

    // The folder of this test program, where relative asset paths lead.
    static fs::path programDir() { return fs::read_symlink("/proc/self/exe").parent_path(); }

    const quillowan::testing::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
    const fs::path scratch_ = scratchPath("assets");
    const fs::path besideProgram_ = programDir() / scratch_.filename();
};

// What a loader made of one asset: whether it plays as a sound and as music,
// and its bytes (or none).
struct Loaded {
    bool sound = false;
    bool music = false;
    std::shared_ptr<nme::ByteArray> bytes;
};

Loaded load(const std::string& path) {
    Loaded loaded;
    for (bool music : {false, true}) {
        auto channel = nme::Sound(nme::URLRequest(path), nullptr, music).play();
        (music ? loaded.music : loaded.sound) = channel != nullptr;
        if (channel) channel->stop();
    }
    loaded.bytes = nme::ByteArray::readFile(path);
    return loaded;
}

TEST_F(DisplayAssets, RelativePathsAreFoundBesideTheProgramFromAnyWorkingDirectory) {
    fs::create_directories(besideProgram_);
    writeWav(besideProgram_ / "blip.wav", 441);
    // The same relative path from the working directory leads to a file that
    // is no sound: a lookup from there reads the wrong one.
    fs::create_directories(scratch_ / scratch_.filename());
    std::ofstream(scratch_ / scratch_.filename() / "blip.wav") << "not a sound";

    const quillowan::testing::ScopedCwd elsewhere(scratch_);
    const std::string path = (scratch_.filename() / "blip.wav").string();
    Loaded loaded = load(path);
    EXPECT_TRUE(loaded.sound);
    EXPECT_TRUE(loaded.music);
    ASSERT_NE(loaded.bytes, nullptr);
    EXPECT_EQ(loaded.bytes->length(), fs::file_size(besideProgram_ / "blip.wav"));
    EXPECT_EQ(loaded.bytes->readUTFBytes(4), "RIFF");
}

// While it lives, gives a loader that has waited 30 s for a pipe's writer
// writers that write nothing, until the loader ends; `waited` then tells,
// so that the test fails instead of hanging.
class PipeWatch {
  public:
    PipeWatch(const std::string& path, bool& waited)
        : watchdog_([this, path, &waited] {
              const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
              while (!done_) {
                  if (std::chrono::steady_clock::now() > giveUp) {
                      waited = true;
                      const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
                      if (writer >= 0) ::close(writer);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    ~PipeWatch() {
        done_ = true;
        watchdog_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

  private:
    std::atomic<bool> done_{false};
    std::thread watchdog_;
};

TEST_F(DisplayAssets, OnlyARegularFileIsRead) {
    fs::create_directories(scratch_ / "folder.wav");
    writeWav(scratch_ / "blip.wav", 441);
    fs::create_symlink(scratch_ / "blip.wav", scratch_ / "link.wav");
    std::ofstream(scratch_ / "empty.wav").flush();
    fs::create_symlink("/dev/null", scratch_ / "device.wav");
    ASSERT_EQ(::mkfifo((scratch_ / "pipe.wav").c_str(), 0600), 0);

    const struct {
        const char* name;
        bool plays;
        long bytes;  // -1: missing
    } cases[] = {
        {"missing.wav", false, -1},
        {"folder.wav", false, -1},
        {"pipe.wav", false, -1},
        {"device.wav", false, -1},
        {"empty.wav", false, 0},
        {"blip.wav", true, static_cast<long>(fs::file_size(scratch_ / "blip.wav"))},
        {"link.wav", true, static_cast<long>(fs::file_size(scratch_ / "blip.wav"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (scratch_ / c.name).string();
        bool waited = false;
        Loaded loaded;
        {
            const PipeWatch watch(path, waited);
            loaded = load(path);
        }
        if (waited) {
            ADD_FAILURE() << "loading waited for a writer";
            continue;
        }
        EXPECT_EQ(loaded.sound, c.plays);
        EXPECT_EQ(loaded.music, c.plays);
        if (c.bytes < 0) {
            EXPECT_EQ(loaded.bytes, nullptr) << "missing, not empty";
        } else {
            ASSERT_NE(loaded.bytes, nullptr);
            EXPECT_EQ(static_cast<long>(loaded.bytes->length()), c.bytes);
        }
    }
}

}  // namespace
