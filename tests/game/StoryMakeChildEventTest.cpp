/*
 * Checks that the relay takes a touching object as its child on enter and releases it to the top
 * level on exit. The bag's world position must survive both changes of parent, while movement of
 * the cart in between carries it along.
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

class StoryMakeChildEventTest : public StoryTest {};

TEST_F(StoryMakeChildEventTest, EnterAttachesAndExitMovesToTheTopLevelKeepingTheWorldPose) {
  SceneObject& cart = Make("Cart");
  cart.transform().localPosition = {5, 0, 0};
  cart.transform().SetEulerAngles({0, 90, 0});
  auto* relay = cart.AddComponent<game::MakeChildEvent>();
  Note(relay->OnEnterEvent, "enter");
  Note(relay->OnExitEvent, "exit");
  SceneObject& shelf = Make("Shelf");
  // The raised shelf puts the bag at world (1, 2, 0) while its local position is (1, 0, 0), so
  // mixing up the two would show.
  shelf.transform().localPosition = {0, 2, 0};
  SceneObject& bag = Child(shelf, "Bag");
  bag.SetTag("Player");
  bag.transform().localPosition = {1, 0, 0};
  auto* collider = bag.AddComponent<engine::BoxCollider>();
  LoadStaged();

  relay->OnTriggerEnter(*collider);
  EXPECT_EQ(bag.parent(), &cart);
  EXPECT_NEAR(glm::distance(bag.transform().position(), glm::vec3(1, 2, 0)), 0, 1e-4);
  cart.transform().localPosition = {8, 0, 0};  // carried along
  relay->OnTriggerExit(*collider);
  // The bag does not go back to the shelf, its parent before the enter.
  EXPECT_EQ(bag.parent(), nullptr);
  // The cart moved 3 along x, from 5 to 8, so the bag goes from 1 to 4.
  EXPECT_NEAR(glm::distance(bag.transform().position(), glm::vec3(4, 2, 0)), 0, 1e-4);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(StoryMakeChildEventTest, UnmatchedTagIsNeitherAttachedNorReported) {
  auto* relay = Make("Cart").AddComponent<game::MakeChildEvent>();
  Note(relay->OnEnterEvent, "enter");
  engine::Collider& officer = Toucher("Officer", "Police");
  LoadStaged();
  relay->OnTriggerEnter(officer);
  EXPECT_EQ(officer.sceneObject().parent(), nullptr);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace gametest
