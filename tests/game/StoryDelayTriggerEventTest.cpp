/*
 * Runs the delay relay in 10 ms frames and checks when its events fire, with and without a
 * countdown label. Build links the relay's event list to the fixture's journal, loads the scene
 * and steps one frame. The tests then start countdowns with TriggerEvent, advance time with Steps
 * and read the result through Noted.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "StoryFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

class StoryDelayTriggerEventTest : public StoryTest {
 protected:
  void Build(bool withLabel) {
    relay = Make("Delay").AddComponent<game::DelayTriggerEvent>();
    Note(relay->Events, "events");
    if (withLabel) {
      label = Make("Countdown").AddComponent<engine::ui::Text>();
      // Hidden beforehand, so a visible label later proves that TriggerEvent showed it.
      label->sceneObject().SetActive(false);
      relay->TimerText = label;
    }
    LoadStaged();
    Steps(1);
  }
  game::DelayTriggerEvent* relay = nullptr;
  engine::ui::Text* label = nullptr;
};

TEST_F(StoryDelayTriggerEventTest, LabelCountsThreeTwoOneZeroThenHidesAndEventsFire) {
  Build(true);
  relay->TriggerEvent(3);
  EXPECT_TRUE(label->sceneObject().activeSelf());
  EXPECT_EQ(label->text, "3");
  std::vector<std::string> shown{label->text};
  int frames = 0;
  // The cap of 1000 frames (10 s) ends the loop if the events never fire.
  while (Noted("events") == 0 && frames < 1000) {
    Steps(1);
    ++frames;
    // Only changes of text are kept, so about 300 frames shrink to four entries.
    if (label->sceneObject().activeSelf() && label->text != shown.back()) shown.push_back(label->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_NEAR(frames * kFrame, 3.0, 0.02);
  EXPECT_FALSE(label->sceneObject().activeSelf());
  Steps(50);
  EXPECT_EQ(Noted("events"), 1);
}

TEST_F(StoryDelayTriggerEventTest, ZeroWithALabelFiresAtOnceAndWithoutOneOnTheNextFrame) {
  Build(true);
  relay->TriggerEvent(0);
  EXPECT_EQ(Noted("events"), 1);
  EXPECT_FALSE(label->sceneObject().activeSelf());

  relay->TimerText = nullptr;
  relay->TriggerEvent(0);
  EXPECT_EQ(Noted("events"), 1);
  Steps(1);
  EXPECT_EQ(Noted("events"), 2);
}

TEST_F(StoryDelayTriggerEventTest, SilentDelayAndTwoCallsRunTwoCountdowns) {
  Build(false);
  relay->TriggerEvent(1);
  relay->TriggerEvent(1);
  // 99 frames make 0.99 s; the 100th completes the second for both countdowns at once.
  Steps(99);
  EXPECT_EQ(Noted("events"), 0);
  Steps(1);
  EXPECT_EQ(Noted("events"), 2);
}

TEST_F(StoryDelayTriggerEventTest, DeactivatingTheRelayEndsTheCountdown) {
  Build(true);
  relay->TriggerEvent(2);
  Steps(50);
  relay->sceneObject().SetActive(false);
  // The 2 s countdown had 1.5 s left, so 3 s more would expose one that was still running.
  Steps(300);
  EXPECT_EQ(Noted("events"), 0);
}

TEST(StoryDelayTriggerEventFormatTest, RoundsToTheNearestWholeNumber) {
  EXPECT_EQ(game::DelayTriggerEvent::Format(2.49f), "2");
  // The tie goes up; rounding half to even would give "2".
  EXPECT_EQ(game::DelayTriggerEvent::Format(2.5f), "3");
  EXPECT_EQ(game::DelayTriggerEvent::Format(0.4f), "0");
  EXPECT_EQ(game::DelayTriggerEvent::Format(0), "0");
}

}  // namespace
}  // namespace gametest
