/*
 * Exercises small relay components by calling them directly and checking scene state or a shared
 * journal. Each test stages its objects, hooks labels onto events with Note, runs LoadStaged and
 * then triggers the relay. A fired event adds its label to the journal, so Noted gives a count and
 * the whole vector gives the order across relays.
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

class StorySmallRelaysTest : public StoryTest {};

TEST_F(StorySmallRelaysTest, TriggerPlayerEventsFiresOnlyForPlayerEnters) {
  auto* relay = Make("Relay").AddComponent<game::TriggerPlayerEvents>();
  Note(relay->Action, "action");
  engine::Collider& player = Toucher("Player");
  engine::Collider& other = Toucher("Other", "Officer");
  LoadStaged();
  // A wrong tag on enter and the right tag on stay and exit must all leave the count at 0, so the
  // later 1 comes from the player's enter alone.
  relay->OnTriggerEnter(other);
  relay->OnTriggerStay(player);
  relay->OnTriggerExit(player);
  EXPECT_EQ(Noted("action"), 0);
  relay->OnTriggerEnter(player);
  EXPECT_EQ(Noted("action"), 1);
}

TEST_F(StorySmallRelaysTest, PublicEventsAndConditionalRelaysInvokeTheirListsThroughOperations) {
  auto* events = Make("Public").AddComponent<game::PublicEvents>();
  auto* conditional = Make("Conditional").AddComponent<game::ConditionalTriggerEvents>();
  Note(events->Event, "public");
  Note(conditional->OnConditionEvent, "conditional");
  LoadStaged();
  events->classInfo()->FindOperation("InvokeEvents")->invoke(*events, {});
  conditional->classInfo()->FindOperation("OnEvent")->invoke(*conditional, {});
  EXPECT_EQ(journal, (std::vector<std::string>{"public", "conditional"}));
}

TEST_F(StorySmallRelaysTest, OffObjDeactivatesItsOwnObject) {
  auto* off = Make("Prop").AddComponent<game::OffObj>();
  LoadStaged();
  off->OFFOBJECT();
  EXPECT_FALSE(off->sceneObject().activeSelf());
}

// HiddenCig is made first but skipped as inactive. Each call switches off the cig it finds, so the
// next call moves on to Cig2.
TEST_F(StorySmallRelaysTest, OffPublicObjTakesTheFirstActiveCigAndWarnsWhenThereIsNone) {
  auto* off = Make("Relay").AddComponent<game::OffPublicObj>();
  SceneObject& hidden = Make("HiddenCig");
  hidden.SetTag("cig");
  hidden.SetActive(false);
  SceneObject& first = Make("Cig1");
  first.SetTag("cig");
  SceneObject& second = Make("Cig2");
  second.SetTag("cig");
  LoadStaged();
  off->SetOff();
  EXPECT_EQ(off->obj.Get(), &first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  off->SetOff();
  EXPECT_EQ(off->obj.Get(), &second);

  // Capture starts after the two successful calls, so the one warning belongs to the third, which
  // leaves obj on Cig2.
  engine::LogCapture log;
  off->SetOff();
  EXPECT_EQ(log.Count("OffPublicObj"), 1);
  EXPECT_EQ(off->obj.Get(), &second);
}

}  // namespace
}  // namespace gametest
