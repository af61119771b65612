/*
 * Checks when lifecycle relays fire as their object is loaded, switched off and on, and destroyed.
 * Listeners write to the fixture's journal, which the tests compare either as an exact order or as
 * a count after a given number of 10 ms frames. Listeners are attached before LoadStaged because
 * loading already enables the relay.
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

// One row of the delay table: the event is due on frame framesBefore + 1, so 0.5 s pairs with 49
// silent frames.
struct DelayCase {
  float delay;
  int framesBefore;  // frames after enabling that pass without the event
};

class StoryLifecycleRelaysTest : public StoryTest {};

TEST_F(StoryLifecycleRelaysTest, EventTriggersCreateAndStartOnceActivateAndDeactivateEveryTime) {
  SceneObject& object = Make("Relay");
  auto* relay = object.AddComponent<game::EventTriggers>();
  Note(relay->OnCreateEvent, "create");
  Note(relay->OnActivateEvent, "activate");
  Note(relay->OnStartEvent, "start");
  Note(relay->OnDeactivateEvents, "deactivate");
  LoadStaged();
  Steps(1);
  for (int i = 0; i < 2; ++i) {
    object.SetActive(false);
    object.SetActive(true);
    Steps(1);
  }
  // Destroying an active object also deactivates it, which adds the last "deactivate" to the
  // journal.
  engine.Destroy(&object);
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"create", "activate", "start", "deactivate", "activate", "deactivate",
                                               "activate", "deactivate"}));
}

class StoryLifecycleRelaysDelayTest : public StoryTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(StoryLifecycleRelaysDelayTest, FiresOnceTheDelayAfterEachEnabling) {
  SceneObject& object = Make("Relay");
  auto* relay = object.AddComponent<game::EventTriggersDelay>();
  relay->EnableDelay = GetParam().delay;
  Note(relay->OnActivateEvent, "fired");
  LoadStaged();  // enabled here, between frames
  Steps(GetParam().framesBefore);
  EXPECT_EQ(Noted("fired"), 0);
  Steps(1);
  EXPECT_EQ(Noted("fired"), 1);

  // Switching off and on with no frame in between is enough to start the wait again.
  object.SetActive(false);
  object.SetActive(true);
  Steps(GetParam().framesBefore + 1);
  EXPECT_EQ(Noted("fired"), 2);
}

// A delay of 0 still waits for the first frame after enabling, hence zero silent frames rather
// than an immediate event.
INSTANTIATE_TEST_SUITE_P(Delays, StoryLifecycleRelaysDelayTest,
                         ::testing::Values(DelayCase{0, 0}, DelayCase{0.5f, 49}, DelayCase{2, 199}));

TEST_F(StoryLifecycleRelaysTest, DisablingBeforeTheDelayCancelsItAndEnablingStartsAFreshOne) {
  SceneObject& object = Make("Relay");
  auto* relay = object.AddComponent<game::EventTriggersDelay>();
  relay->EnableDelay = 1;
  Note(relay->OnActivateEvent, "fired");
  LoadStaged();
  Steps(60);
  relay->SetEnabled(false);
  // Only 40 frames were left of the delay, so 100 would reveal a countdown that survived
  // disabling.
  Steps(100);
  EXPECT_EQ(Noted("fired"), 0);
  relay->SetEnabled(true);
  // A resumed countdown would fire after 40 frames; staying silent for 99 shows that the full
  // second starts over.
  Steps(99);
  EXPECT_EQ(Noted("fired"), 0);
  Steps(1);
  EXPECT_EQ(Noted("fired"), 1);
}

}  // namespace
}  // namespace gametest
