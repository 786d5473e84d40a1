/*
 * Checks a kitten's life in the running level. A kill moves the kitten from the alive to the dead
 * list, bursts it into 40 blood drops and swaps its head for a loose one. Breeding makes a litter
 * of 3 or 4 with mixed and sometimes mutated genes. Each kitten holds at most one channel in
 * currentSound, and Kitten::sounds caches loaded sounds by file name. Presses through the stage on
 * kitten parts must select a walking kitten as Main::mutateKitten, and play the query mew only
 * when no sound is playing.
 */
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

#include "GameFixture.h"
#include "kittens/Head.h"
#include "kittens/Leg.h"

namespace quillowan::testing {

// Level1 running, with kittens placed by hand in its open air.
using KittenLifeTest = PlayTest;

TEST_F(KittenLifeTest, AKilledKittenBurstsIntoBloodAndLeavesItsHeadBehind) {
    const auto kitten = walkingAt(300, 300);
    // bodyWidth 3 makes the body 35 wide, which sets the box the blood drops must fall in.
    kitten->genes[Kitten::bodyWidth] = 3;
    kitten->rebuild();
    // Steps and updates so that the kitten's x and y and its head's position come from moving
    // bodies.
    for (int tick = 0; tick < 5; ++tick) {
        Main::space->step(0.02, 2, 2);
        kitten->update();
    }
    const auto oldHead = kitten->head;
    const auto oldParts = std::vector<std::shared_ptr<nape::Body>>(
        kitten->compound->bodies().begin(), kitten->compound->bodies().end());
    // The level has run, so the blood list already exists; only drops beyond this count are new.
    const std::size_t dropsBefore = Blood::bloods->size();
    const double x = kitten->x, y = kitten->y;

    kitten->kill();

    EXPECT_FALSE(kitten->active);
    EXPECT_TRUE(level->deadKittens->has(kitten));
    EXPECT_FALSE(level->aliveKittens->has(kitten));
    for (const auto& part : oldParts) EXPECT_FALSE(inSpace(part));
    EXPECT_FALSE(Main::stage->contains(kitten->sprite.get()));

    // Exactly 40 drops per kill.
    ASSERT_EQ(Blood::bloods->size(), dropsBefore + 40);
    for (std::size_t i = dropsBefore; i < Blood::bloods->size(); ++i) {
        const auto& drop = (*Blood::bloods)[i];
        // A box of the kitten's size (35 x 12) from the kitten's centre down and right.
        EXPECT_GE(drop->x, x);
        EXPECT_LT(drop->x, x + 35);
        EXPECT_GE(drop->y, y);
        EXPECT_LT(drop->y, y + 12);
        EXPECT_TRUE(drop->active);
        EXPECT_TRUE(inSpace(drop->body));
    }

    const auto& head = kitten->head;
    // A new head replaces the old one, at the old head's spot and with the same radius. It belongs
    // to no compound or group and lacks the Main::collide type, but keeps a weak link back to its
    // kitten.
    ASSERT_NE(head, oldHead);
    EXPECT_FALSE(oldHead->active);
    EXPECT_TRUE(head->active);
    EXPECT_EQ(head->r, oldHead->r);
    EXPECT_TRUE(near(head->body->position(), {oldHead->x, oldHead->y}));
    EXPECT_TRUE(inSpace(head->body));
    EXPECT_EQ(head->body->compound(), nullptr) << "a loose head";
    EXPECT_EQ(head->body->group(), nullptr);
    EXPECT_FALSE(head->body->cbTypes().has(Main::collide));
    EXPECT_EQ(head->kitten.lock(), kitten);

    // The dead kitten's update keeps its loose head's sprite in step.
    for (int tick = 0; tick < 3; ++tick) {
        Main::space->step(0.02, 2, 2);
        kitten->update();
    }
    // The dead kitten's update still moves the new head's sprite to its body.
    EXPECT_NE(head->y, oldHead->y) << "the loose head moves";
    EXPECT_EQ(head->sprite->y(), head->body->position().y);
    EXPECT_EQ(head->sprite->x(), head->body->position().x);

    // A second kill changes nothing.
    kitten->kill();
    // The second kill adds no drops, keeps the same head and leaves one entry in deadKittens.
    EXPECT_EQ(Blood::bloods->size(), dropsBefore + 40);
    EXPECT_EQ(kitten->head, head);
    EXPECT_EQ(level->deadKittens->length(), 1);
}

TEST_F(KittenLifeTest, KittensNotWalkingCannotBeKilled) {
    // Made but not initialised, so it is not walking.
    const auto waiting = level->createKitten();
    const auto saved = walkingAt(300, 300);
    // Destroyed, then moved by hand from the alive list to the saved list.
    saved->destroy();
    level->aliveKittens->remove(saved);
    level->savedKittens->add(saved);
    const std::size_t drops = Blood::bloods->size();
    for (const auto& kitten : {waiting, saved}) {
        // Neither kitten may join the dead list or spill blood, and the saved one stays saved.
        kitten->kill();
        EXPECT_FALSE(level->deadKittens->has(kitten));
    }
    EXPECT_TRUE(level->savedKittens->has(saved));
    EXPECT_EQ(Blood::bloods->size(), drops);
}

TEST_F(KittenLifeTest, ChildGenesMixBothParentsFavourTheFirstAndSometimesMutate) {
    // Rows: the first parent's gene; columns: the second's. Each child gene is
    // the plain value or, after a mutation, the mutated one.
    const int plain[4][4] = {{0, 0, 1, 1}, {1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 3, 3}};
    // Both tables are indexed first by the first parent's gene, then by the second's, with one
    // value filling every gene of each parent.
    const int mutated[4][4] = {{1, 1, 2, 2}, {2, 2, 3, 3}, {3, 3, 0, 0}, {0, 0, 1, 1}};
    const auto first = level->createKitten();
    const auto second = level->createKitten();
    std::set<int> childCounts;
    for (int mine = 0; mine < 4; ++mine) {
        for (int theirs = 0; theirs < 4; ++theirs) {
            SCOPED_TRACE(::testing::Message() << mine << " x " << theirs);
            // Filling every gene of a parent with one value makes each child gene depend only on
            // this pair of values.
            std::fill(first->genes.begin(), first->genes.end(), mine);
            std::fill(second->genes.begin(), second->genes.end(), theirs);
            int plainGenes = 0, mutatedGenes = 0;
            // 20 litters of 3 or 4 children with 13 genes each give roughly 780 to 1040 genes per
            // pair.
            for (int litter = 0; litter < 20; ++litter) {
                const auto children = first->breedWith(second);
                childCounts.insert(children.length());
                ASSERT_TRUE(children.length() == 3 || children.length() == 4);
                for (const auto& child : children) {
                    // Children are not yet in the world; each is placed at the level's entrance x
                    // with the level's collision filter.
                    EXPECT_FALSE(child->active);
                    EXPECT_EQ(child->x, level->entrancePos.x);
                    EXPECT_EQ(child->filter, level->kittenFilter);
                    EXPECT_FALSE(level->spawnKittens->has(child)) << "children join no list";
                    for (const int gene : child->genes) {
                        if (gene == plain[mine][theirs]) {
                            ++plainGenes;
                        } else {
                            // Any gene that is not the plain value must be exactly the mutated
                            // one.
                            EXPECT_EQ(gene, mutated[mine][theirs]);
                            ++mutatedGenes;
                        }
                    }
                }
            }
            // About one gene in ten mutates.
            const double share = double(mutatedGenes) / (plainGenes + mutatedGenes);
            // The bounds allow for the random spread over roughly 900 genes.
            EXPECT_GT(share, 0.04);
            EXPECT_LT(share, 0.18);
        }
    }
    // Over 320 litters in all, both sizes must occur.
    EXPECT_EQ(childCounts, (std::set<int>{3, 4}));
}

TEST_F(KittenLifeTest, AKittenPlaysOneSoundAtATime) {
    // The cache is static and shared by all kittens, so it is cleared before counting loads.
    Kitten::sounds.clear();
    const auto kitten = level->createKitten();
    kitten->playSound("mew1.wav");
    const auto first = kitten->currentSound;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Kitten::sounds.count("mew1.wav"), 1u);

    // While currentSound is set, playSound drops the request before loading anything.
    kitten->playSound("mew2.wav");
    EXPECT_EQ(kitten->currentSound, first) << "the second request is dropped";
    EXPECT_EQ(Kitten::sounds.count("mew2.wav"), 0u) << "and never loaded";

    // interruptSound replaces the channel whatever is playing and loads its own sound.
    kitten->interruptSound("pop.wav");
    ASSERT_NE(kitten->currentSound, nullptr);
    EXPECT_NE(kitten->currentSound, first);
    EXPECT_EQ(Kitten::sounds.count("pop.wav"), 1u);

    // The stopped channel never completes; the playing one frees the kitten.
    nme::Lib::poll();
    ASSERT_NE(kitten->currentSound, nullptr);
    nme::Event complete(nme::Event::SOUND_COMPLETE);
    // A completion event on the current channel clears currentSound, after which playSound works
    // again.
    kitten->currentSound->dispatchEvent(complete);
    EXPECT_EQ(kitten->currentSound, nullptr);
    kitten->playSound("mew2.wav");
    EXPECT_NE(kitten->currentSound, nullptr);
}

TEST_F(KittenLifeTest, SoundsAreLoadedOnceAndMissingOnesAreTriedAgain) {
    const auto kitten = level->createKitten();
    // A cached sound is used as it is, even one that gives no channel; the
    // kitten then stays free to play.
    const auto silent = std::make_shared<nme::Sound>(nme::URLRequest("snd/no-such-file.wav"));
    // Put in the cache by hand: playSound uses it as found, even though playing it yields no
    // channel.
    Kitten::sounds["mew1.wav"] = silent;
    kitten->playSound("mew1.wav");
    EXPECT_EQ(kitten->currentSound, nullptr);
    EXPECT_EQ(Kitten::sounds["mew1.wav"], silent);

    // Run twice to show a missing asset is not cached: each attempt tries again and prints the
    // asset error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        ::testing::internal::CaptureStdout();
        kitten->playSound("purr.wav");
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "Assets:152: [nme.Assets] There is no Sound asset with an ID of "
                  "\"snd/purr.wav\"\n");
        EXPECT_EQ(kitten->currentSound, nullptr);
        EXPECT_EQ(Kitten::sounds.count("purr.wav"), 0u);
    }
}

TEST_F(KittenLifeTest, RandomMewsAreTheTwoMewsWithEvenOdds) {
    int firsts = 0;
    // 200 single mews; each kitten loads exactly one sound into the emptied cache.
    for (int i = 0; i < 200; ++i) {
        Kitten::sounds.clear();
        const auto kitten = level->createKitten();
        kitten->randomMew();
        ASSERT_EQ(Kitten::sounds.size(), 1u);
        const std::string name = Kitten::sounds.begin()->first;
        ASSERT_TRUE(name == "mew1.wav" || name == "mew2.wav") << name;
        firsts += name == "mew1.wav";
    }
    // Even odds give 100 on average, and 70 to 130 leaves room for chance.
    EXPECT_GT(firsts, 70);
    EXPECT_LT(firsts, 130);
}

// A kitten can be gone before its mew ends: the channel does not keep it
// alive, and the loop still announces the end to whoever else listens.
TEST_F(KittenLifeTest, ASoundOutlivingItsKittenKeepsNothingAlive) {
    auto kitten = level->createKitten();
    kitten->playSound("mew1.wav");
    const auto channel = kitten->currentSound;
    ASSERT_NE(channel, nullptr);
    int completions = 0;
    channel->addEventListener(nme::Event::SOUND_COMPLETE, [&](nme::Event&) { ++completions; });
    // Only a weak pointer is kept, so resetting the one strong pointer must free the kitten while
    // its channel still plays.
    const std::weak_ptr<Kitten> gone = kitten;
    kitten.reset();
    EXPECT_TRUE(gone.expired());

    // The mixer plays the mew out in real time; each poll may announce its end.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (completions == 0 && std::chrono::steady_clock::now() < giveUp) {
        nme::Lib::poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Exactly one completion, delivered even though the kitten that started the sound is gone.
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(gone.expired());
}

// A press anywhere on the body, a leg or the head reaches the kitten, which
// becomes the one held and asks its question; a press beside it does not.
TEST_F(KittenLifeTest, APressOnAnyPartSelectsAWalkingKitten) {
    const auto kitten = walkingAt(300, 300);
    Main::space->step(0.02, 2, 2);
    kitten->update();
    const nape::Vec2 body = kitten->body->position();
    // Leg 2 of four; its press point is 3 below the leg body's centre.
    const nape::Vec2 leg = kitten->legs[2]->body->position();
    const nape::Vec2 head = kitten->head->body->position();
    const struct {
        const char* name;
        nape::Vec2 at;
        bool selects;
    } presses[] = {
        {"body", {body.x - 5, body.y}, true},
        {"leg", {leg.x, leg.y + 3}, true},
        {"head", {head.x + 4, head.y}, true},
        {"open air", {400, 200}, false},
    };
    // Each press starts with no panel, no held kitten, no sound and an empty cache.
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        DNAEditor::closeInstance();  // its disc would cover the kitten
        Main::mutateKitten = nullptr;
        kitten->currentSound = nullptr;  // the last question is over
        // Emptied so that loading the query mew shows whether the press asked its question.
        Kitten::sounds.clear();
        Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, press.at.x, press.at.y);
        EXPECT_EQ(Main::mutateKitten, press.selects ? kitten : nullptr);
        EXPECT_EQ(Kitten::sounds.count("mew-query.wav"), press.selects ? 1u : 0u);
        EXPECT_EQ(kitten->currentSound != nullptr, press.selects);
    }
}

TEST_F(KittenLifeTest, APressWhileASoundPlaysSelectsWithoutTheQuery) {
    const auto kitten = walkingAt(300, 300);
    Main::space->step(0.02, 2, 2);
    kitten->update();
    // A mew is already playing, so the press must select the kitten but keep that mew as
    // currentSound and never load the query.
    kitten->playSound("mew1.wav");
    ASSERT_NE(kitten->currentSound, nullptr);
    const auto mew = kitten->currentSound;
    Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, kitten->x, kitten->y);
    EXPECT_EQ(Main::mutateKitten, kitten);
    EXPECT_EQ(kitten->currentSound, mew);
    EXPECT_EQ(Kitten::sounds.count("mew-query.wav"), 0u);
}

TEST_F(KittenLifeTest, APressOnTheLooseHeadOfADeadKittenDoesNothing) {
    const auto kitten = walkingAt(300, 300);
    Main::space->step(0.02, 2, 2);
    kitten->update();
    // After the kill and update, the kitten's head is the loose one that takes the press below.
    kitten->kill();
    kitten->update();
    Kitten::sounds.clear();
    kitten->currentSound = nullptr;
    bool reachedHead = false;
    // This listener proves the press reached the loose head, so the absence of a selection is not
    // a missed press.
    kitten->head->sprite->addEventListener(nme::MouseEvent::MOUSE_DOWN,
                                           [&](nme::Event&) { reachedHead = true; });
    const auto at = kitten->head->body->position();
    Main::stage->dispatchMouse(nme::MouseEvent::MOUSE_DOWN, at.x, at.y);
    ASSERT_TRUE(reachedHead);
    EXPECT_EQ(Main::mutateKitten, nullptr);
    EXPECT_EQ(Kitten::sounds.count("mew-query.wav"), 0u);
}

}  // namespace quillowan::testing
