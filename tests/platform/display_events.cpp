// Pointer events: which object is hit, and the path an event takes through
// the display tree.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "display/Display.h"

namespace {

using nme::DisplayObject;
using nme::Event;
using nme::EventDispatcher;
using nme::Lib;
using nme::MouseEvent;
using nme::Sprite;
using nme::TextField;

// Gives each test a fresh headless stage and a table of names, so expectations compare readable
// strings instead of pointers.
class DisplayEvents : public ::testing::Test {
  protected:
    // Several tests call createHeadless again inside their case loops, so that each case starts
    // from a new stage with no sprites or listeners left over from the one before.
    void SetUp() override { Lib::createHeadless(); }
    void TearDown() override { Lib::shutdown(); }

    // Places a new sprite at (x, y) in parent's coordinates and appends it as parent's last child,
    // so later calls draw on top of earlier ones. The static_cast requires parent to be a
    // container; every caller passes the root or a sprite.
    std::shared_ptr<Sprite> addSprite(DisplayObject& parent, const std::string& name, double x,
                                      double y) {
        auto sprite = std::make_shared<Sprite>();
        sprite->setX(x);
        sprite->setY(y);
        static_cast<nme::DisplayObjectContainer&>(parent).addChild(sprite);
        // Keyed by raw address and never erased. An address reused by a later case's sprite gets
        // its name overwritten here, so lookups stay right for the objects that are alive.
        names_[sprite.get()] = name;
        return sprite;
    }

    // Stage and root are compared against the live Lib objects on every call, so they need no
    // entry and stay correct after createHeadless replaces them. Anything unregistered prints "?",
    // which makes an unexpected target visible in a failed expectation.
    std::string nameOf(const EventDispatcher* object) const {
        if (object == Lib::stage().get()) return "stage";
        if (object == Lib::current().get()) return "root";
        auto found = names_.find(object);
        return found == names_.end() ? "?" : found->second;
    }

    std::map<const EventDispatcher*, std::string> names_;
};

// Each of the four objects on the path gets one capture and one non-capture listener, eight in
// all, yet seven entries are expected. Ancestors fire their capture listeners on the way down and
// their others on the way up, while at the target only the non-capture listener fires. The press
// at (115, 115) lands 5 pixels into child: parent sits at 100, child 10 further, and its rect
// covers 110 to 130.
TEST_F(DisplayEvents, MouseEventsGoThroughCaptureTargetAndBubbling) {
    auto parent = addSprite(*Lib::current(), "parent", 100, 100);
    auto child = addSprite(*parent, "child", 10, 10);
    child->graphics().beginFill(0xFF0000);
    child->graphics().drawRect(0, 0, 20, 20);

    std::vector<std::string> seen;
    // Listeners are registered from stage down to child, but the expected order comes from
    // dispatch, not from registration.
    std::vector<std::shared_ptr<DisplayObject>> path{Lib::stage(), Lib::current(), parent, child};
    for (const auto& object : path) {
        for (bool capture : {true, false}) {
            object->addEventListener(
                MouseEvent::MOUSE_DOWN,
                [&, capture](Event& event) {
                    EXPECT_EQ(nameOf(event.target()), "child");
                    // Indexed by the integer value of eventPhase, so the labels follow the
                    // numbering 0 none, 1 capture, 2 target, 3 bubble.
                    const char* phase[] = {"none", "capture", "target", "bubble"};
                    seen.push_back(nameOf(event.currentTarget()) + " " +
                                   phase[static_cast<int>(event.eventPhase())] +
                                   (capture ? " (capture listener)" : ""));
                },
                capture);
        }
    }
    // Stage coordinates: (115, 115) becomes (5, 5) in child's local space, inside its 20 by 20
    // rect.
    Lib::stage()->dispatchMouse(MouseEvent::MOUSE_DOWN, 115, 115);

    EXPECT_EQ(seen, (std::vector<std::string>{"stage capture (capture listener)",
                                              "root capture (capture listener)",
                                              "parent capture (capture listener)", "child target",
                                              "parent bubble", "root bubble", "stage bubble"}));
}

// A MOUSE_DOWN from dispatchMouse is not stopped by either call. The second listener on the target
// and the stage's bubble listener still run. The same calls on an event built as cancelable do
// stop it.
TEST_F(DisplayEvents, StopCallsStopOnlyCancelableEvents) {
    struct Case {
        const char* name;
        // A pointer to a member function, so one loop body can try both stop calls.
        void (Event::*stop)();
    };
    for (const Case& c : {Case{"stopPropagation", &Event::stopPropagation},
                          Case{"stopImmediatePropagation", &Event::stopImmediatePropagation}}) {
        SCOPED_TRACE(c.name);
        Lib::createHeadless();
        auto target = addSprite(*Lib::current(), "target", 0, 0);
        target->graphics().beginFill(0);
        target->graphics().drawRect(0, 0, 50, 50);
        std::vector<std::string> seen;
        // The two target listeners run in the order they are added, and the stage listener runs
        // last while the event bubbles. The expected list relies on this order.
        target->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& event) {
            (event.*c.stop)();
            seen.push_back("first");
        });
        target->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event&) { seen.push_back("second"); });
        Lib::stage()->addEventListener(MouseEvent::MOUSE_DOWN,
                                       [&](Event&) { seen.push_back("stage"); });
        Lib::stage()->dispatchMouse(MouseEvent::MOUSE_DOWN, 10, 10);
        EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "stage"}));

        // The same call on a cancelable event does stop it.
        EventDispatcher dispatcher;
        seen.clear();
        dispatcher.addEventListener("custom", [&](Event& event) {
            (event.*c.stop)();
            seen.push_back("first");
        });
        dispatcher.addEventListener("custom", [&](Event&) { seen.push_back("second"); });
        Event cancelable("custom", true, true);
        dispatcher.dispatchEvent(cancelable);
        EXPECT_TRUE(cancelable.propagationStopped());
        // Both calls set propagationStopped. Only stopImmediatePropagation also skips the
        // remaining listener on the same object, which gives 1 entry against 2.
        bool immediate = c.stop == &Event::stopImmediatePropagation;
        EXPECT_EQ(seen.size(), immediate ? 1u : 2u);
    }
}

// A click comes only when the release lands on the object that took the press. The stage listener
// appends target names, so a click announced twice would show as "aa".
TEST_F(DisplayEvents, ClickFollowsReleaseOverThePressedObject) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::pair<double, double>>> actions;
        std::string clicked;
    };
    // Sprite a sits at x 0 and b at x 200, each a circle of radius 15 centred on local (20, 20).
    // So onA is a's centre at (20, 20), onB is b's centre at (220, 20), and (500, 500) is outside
    // both and hits only the stage.
    const std::pair<double, double> onA{20, 20}, onB{220, 20}, onNothing{500, 500};
    // In "moved away and back", the pointer passes over b between press and release, and a click
    // still comes. In the last case, empty space counts as the stage, which then gets a click
    // targeted at itself.
    const std::vector<Case> cases{
        {"press and release on one sprite", {{"mouseDown", onA}, {"mouseUp", onA}}, "a"},
        {"release over another sprite", {{"mouseDown", onA}, {"mouseUp", onB}}, ""},
        {"release over nothing", {{"mouseDown", onA}, {"mouseUp", onNothing}}, ""},
        {"moved away and back", {{"mouseDown", onA}, {"mouseMove", onB}, {"mouseUp", onA}}, "a"},
        {"release without a press", {{"mouseUp", onA}}, ""},
        {"press and release on the stage",
         {{"mouseDown", onNothing}, {"mouseUp", onNothing}},
         "stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lib::createHeadless();
        // Here x is each sprite's horizontal offset, not a pointer position.
        for (auto [name, x] : {std::pair{"a", 0.0}, std::pair{"b", 200.0}}) {
            auto sprite = addSprite(*Lib::current(), name, x, 0);
            sprite->graphics().beginFill(0x00FF00);
            sprite->graphics().drawCircle(20, 20, 15);
        }
        std::string clicked;
        // Not a capture listener: it sees sprite clicks as they bubble, and stage clicks at the
        // target.
        Lib::stage()->addEventListener(MouseEvent::CLICK,
                                       [&](Event& event) { clicked += nameOf(event.target()); });
        for (const auto& [type, at] : c.actions) {
            Lib::stage()->dispatchMouse(type, at.first, at.second);
        }
        EXPECT_EQ(clicked, c.clicked);
    }
}

// A release whose listener takes the pressed sprite (or its parent) off the
// stage: the click still comes, on the sprite, and bubbles along the way the
// release took.
TEST_F(DisplayEvents, ClickFollowsAReleaseThatTookThePressedSpriteOffTheStage) {
    // Covers removal of the sprite or its parent from a stage listener, and of the sprite from its
    // own listener.
    struct Case {
        const char* name;
        bool stageListener;  // else the sprite's own "mouseUp" listener
        bool removeParent;   // else the sprite itself
    };
    for (const Case& c : {Case{"stage listener removes the sprite", true, false},
                          Case{"stage listener removes its parent", true, true},
                          Case{"sprite's own listener removes it", false, false}}) {
        SCOPED_TRACE(c.name);
        Lib::createHeadless();
        // The parent sits at (100, 100) and the sprite's rect spans 100 to 140 in stage
        // coordinates, so (120, 120) is 20 pixels inside it.
        auto parent = addSprite(*Lib::current(), "parent", 100, 100);
        auto sprite = addSprite(*parent, "sprite", 0, 0);
        sprite->graphics().beginFill(0x00FF00);
        sprite->graphics().drawRect(0, 0, 40, 40);
        // The stage's non-capture listener runs while the mouseUp bubbles, after the event has
        // passed the sprite. The sprite's own listener runs at the target, before the event
        // reaches parent, root or stage.
        auto& listener = c.stageListener ? static_cast<EventDispatcher&>(*Lib::stage())
                                         : static_cast<EventDispatcher&>(*sprite);
        listener.addEventListener(MouseEvent::MOUSE_UP, [&](Event&) {
            if (c.removeParent) {
                Lib::current()->removeChild(parent);
            } else {
                parent->removeChild(sprite);
            }
        });
        std::vector<std::string> clicks;
        for (const auto& object : std::vector<std::shared_ptr<DisplayObject>>{
                 Lib::stage(), Lib::current(), parent, sprite}) {
            // Records both target and currentTarget. This shows the click keeps the sprite as
            // target and visits the ancestors it had at release, even when the parent is already
            // detached from root.
            object->addEventListener(MouseEvent::CLICK, [&](Event& event) {
                clicks.push_back(nameOf(event.target()) + " at " + nameOf(event.currentTarget()));
            });
        }

        Lib::stage()->dispatchMouse(MouseEvent::MOUSE_DOWN, 120, 120);
        Lib::stage()->dispatchMouse(MouseEvent::MOUSE_UP, 120, 120);

        // Confirms the removal took place, so the expected click path cannot come from a sprite
        // that is still attached.
        EXPECT_EQ(sprite->stage(), nullptr);
        // Four entries: the sprite as target, then parent, root and stage while bubbling, whatever
        // was removed.
        EXPECT_EQ(clicks, (std::vector<std::string>{"sprite at sprite", "sprite at parent",
                                                    "sprite at root", "sprite at stage"}));
    }
}

TEST_F(DisplayEvents, HitTestFindsTheTopmostDrawnContent) {
    // A triangle: its bounding box is half empty.
    auto triangle = addSprite(*Lib::current(), "triangle", 100, 100);
    triangle->graphics().beginFill(0x0000FF);
    triangle->graphics().moveTo(0, 0);
    triangle->graphics().lineTo(100, 0);
    triangle->graphics().lineTo(0, 100);

    // Two circles under one fill: their overlap is no hole.
    auto pair = addSprite(*Lib::current(), "pair", 300, 100);
    pair->graphics().beginFill(0x0000FF);
    pair->graphics().drawCircle(0, 0, 30);
    pair->graphics().drawCircle(30, 0, 30);

    // under spans x 500 to 550 and over spans 520 to 570. So 510 hits only under, while 530 hits
    // both and expects over.
    auto under = addSprite(*Lib::current(), "under", 500, 100);
    under->graphics().beginFill(0xFF0000);
    under->graphics().drawRect(0, 0, 50, 50);
    auto over = addSprite(*Lib::current(), "over", 520, 100);
    over->graphics().beginFill(0x00FF00);
    over->graphics().drawRect(0, 0, 50, 50);

    // A body whose head is a child drawn inside it.
    auto body = addSprite(*Lib::current(), "body", 100, 300);
    body->graphics().beginFill(0x888888);
    body->graphics().drawRect(0, 0, 100, 60);
    auto head = addSprite(*body, "head", 80, 10);
    head->graphics().beginFill(0x444444);
    head->graphics().drawCircle(0, 0, 10);

    // Turned a quarter clockwise, a bar along x comes to lie along y.
    auto bar = addSprite(*Lib::current(), "bar", 400, 300);
    bar->graphics().beginFill(0);
    bar->graphics().drawRect(0, -5, 100, 10);
    bar->setRotation(90);

    // A stroke with no beginFill. The point (625, 325) is the centre of the 600 to 650 square, 25
    // pixels from any edge, so its empty interior gets no hit.
    auto outline = addSprite(*Lib::current(), "outline", 600, 300);
    outline->graphics().lineStyle(4, 0);
    outline->graphics().drawRect(0, 0, 50, 50);

    // Its rect covers (710, 310), but the expected target is the stage.
    auto hidden = addSprite(*Lib::current(), "hidden", 700, 300);
    hidden->graphics().beginFill(0);
    hidden->graphics().drawRect(0, 0, 50, 50);
    hidden->setVisible(false);

    // Fallen far below the stage (2^24 pixels): nothing of it is under the
    // pointer at 150, 560, however coordinates wrap in fixed point.
    auto fallen = addSprite(*Lib::current(), "fallen", 100, 0x1p24 + 540);
    fallen->graphics().beginFill(0);
    fallen->graphics().drawRect(0, 0, 100, 40);

    // Made directly rather than through addSprite, so it is named by hand. With no text set, its
    // box is the 100 by 100 default (see SizesFollowTheDrawing), covering x 100 to 200 and y 450
    // to 550.
    auto label = std::make_shared<TextField>();
    label->setX(100);
    label->setY(450);
    Lib::current()->addChild(label);
    names_[label.get()] = "label";

    std::string got;
    // Bubbling brings every move target to this stage listener, and the stage itself when nothing
    // else is hit.
    Lib::stage()->addEventListener(MouseEvent::MOUSE_MOVE,
                                   [&](Event& event) { got = nameOf(event.target()); });
    struct Case {
        double x, y;
        std::string target;
    };
    for (const Case& c : std::vector<Case>{
             {120, 120, "triangle"},
             {180, 180, "stage"},  // inside the box, outside the triangle
             {315, 100, "pair"},   // where the circles overlap
             {510, 110, "under"},
             {530, 110, "over"},  // added later, so on top
             {181, 310, "head"},
             {110, 350, "body"},
             {403, 380, "bar"},
             {480, 303, "stage"},  // where the bar would lie unturned
             {625, 325, "stage"},  // inside an outline that has no fill
             {710, 310, "stage"},
             {150, 500, "label"},  // a text field is hit over its whole box
             {150, 560, "stage"},
         }) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << ", " << c.y);
        // Each point is checked twice: by a direct hitTest, and by the target that a dispatched
        // move picks. The two have to agree.
        EXPECT_EQ(nameOf(Lib::stage()->hitTest(c.x, c.y)), c.target);
        // Cleared so that a move which reaches no listener fails, instead of passing on the
        // previous case's value.
        got.clear();
        Lib::stage()->dispatchMouse(MouseEvent::MOUSE_MOVE, c.x, c.y);
        EXPECT_EQ(got, c.target);
    }
}

TEST_F(DisplayEvents, ChildrenKeepTheirOrder) {
    auto root = Lib::current();
    auto a = addSprite(*root, "a", 0, 0);
    auto b = addSprite(*root, "b", 0, 0);
    auto c = std::make_shared<Sprite>();
    // Inserting at 0 shifts the others, giving c at 0, a at 1 and b at 2.
    root->addChildAt(c, 0);
    EXPECT_EQ(root->getChildIndex(c.get()), 0);
    EXPECT_EQ(root->getChildIndex(b.get()), 2);

    // Adding a child elsewhere moves it; removing a stranger does nothing.
    b->addChild(a);
    EXPECT_EQ(a->parent(), b.get());
    EXPECT_EQ(root->numChildren(), 2);
    // a now belongs to b, so removing it from root changes nothing. contains still finds it,
    // because contains looks through descendants too.
    root->removeChild(a);
    EXPECT_EQ(root->numChildren(), 2);
    EXPECT_TRUE(root->contains(a.get()));
    EXPECT_EQ(a->stage(), Lib::stage().get());

    // Removing a from its real parent detaches it, and it loses both parent and stage.
    b->removeChild(a);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->stage(), nullptr);
}

}  // namespace
