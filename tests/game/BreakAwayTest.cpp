/*
 * Tests the spot where a suspicious passenger is swapped for a running double. A touch hides the
 * passenger, shows the timeline and runner objects of the same gender and raises that gender's
 * event. The fixture notes the runner's visibility as each event fires, which pins the order of
 * the two. The tests call OnTriggerEnter directly, so no physics step is needed.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "game/actors/RunCollisionDetetction.h"
#include "game/actors/RunManager.h"
#include "platform/core/Log.h"
#include "platform/motion/SplineMover.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;

class BreakAwayTest : public CharacterTest {
 protected:
  BreakAwayTest() {
    spot = Make("Spot").AddComponent<game::RunCollisionDetetction>();
    // This order fixes the indices used below: 0 and 1 are the timelines, 2 and 3 the runners,
    // male before female. All start inactive, so one that is active later was shown by the spot.
    for (const char* name : {"timeline_Male", "timeline_Female", "runner_Male", "runner_Female"}) {
      engine::SceneObject& o = Make(name);
      o.SetActive(false);
      objects.push_back(&o);
    }
    spot->timeline_Male = objects[0];
    spot->timeline_Female = objects[1];
    spot->runner_Male = objects[2];
    spot->runner_Female = objects[3];
    // Each event notes which doubles are already showing.
    spot->Male.AddListener([this] { journal.push_back(std::string("Male, runner ") + Shown(2)); });
    spot->Female.AddListener([this] { journal.push_back(std::string("Female, runner ") + Shown(3)); });
  }
  const char* Shown(int i) const { return objects[static_cast<std::size_t>(i)]->activeSelf() ? "shown" : "hidden"; }

  game::RunCollisionDetetction* spot;
  std::vector<engine::SceneObject*> objects;
};

TEST_F(BreakAwayTest, ASuspiciousPassengerBecomesTheRunningDoubleOfTheSameGender) {
  engine::Collider& man = Passenger("Man", true);
  engine::Collider& woman = Passenger("Woman", true);
  // True selects the female pair; the man keeps the default, which selects the male one.
  woman.sceneObject().GetComponent<game::WaypointsSystem>()->Gender = true;
  LoadStaged();
  spot->OnTriggerEnter(man);
  EXPECT_FALSE(man.sceneObject().activeSelf());
  EXPECT_TRUE(objects[0]->activeSelf());
  EXPECT_TRUE(objects[2]->activeSelf());
  EXPECT_FALSE(objects[3]->activeSelf());
  spot->OnTriggerEnter(woman);
  EXPECT_FALSE(woman.sceneObject().activeSelf());
  EXPECT_TRUE(objects[1]->activeSelf());
  EXPECT_TRUE(objects[3]->activeSelf());
  // The male double shows after his event, the female one before hers.
  EXPECT_THAT(journal, ElementsAre("Male, runner hidden", "Female, runner shown"));
}

TEST_F(BreakAwayTest, DroppedInnocentAndUntaggedPassersByAreIgnored) {
  engine::Collider& dropped = Passenger("Dropped", true);
  // This passenger is otherwise set up like the ones that are swapped, so the drop flag alone
  // makes the spot ignore it.
  dropped.sceneObject().GetComponent<game::WaypointsSystem>()->drop = true;
  engine::Collider& innocent = Passenger("Innocent", false);
  engine::Collider& officer = Toucher("Officer", "Untagged");
  engine::Collider& tagOnly = Toucher("TagOnly");  // "Player" without a walker
  LoadStaged();
  for (engine::Collider* c : {&dropped, &innocent, &officer, &tagOnly}) spot->OnTriggerEnter(*c);
  for (engine::Collider* c : {&dropped, &innocent, &officer, &tagOnly})
    EXPECT_TRUE(c->sceneObject().activeSelf()) << c->sceneObject().name();
  for (engine::SceneObject* o : objects) EXPECT_FALSE(o->activeSelf()) << o->name();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace gametest
