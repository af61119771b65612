/*
 * Checks how the look-at relay turns its lookers when a collider enters. The heading is measured
 * from the relay to the visitor and given to every looker, wherever that looker stands. The frame
 * length scales the turn, so each test steps a frame of chosen length before calling
 * OnTriggerEnter.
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

// Facing `degrees` about +y (0 is +z, 90 is +x), upright.
void ExpectHeading(const SceneObject& o, float degrees, float tolerance = 1e-4f) {
  // Comparing direction vectors rather than angles makes -90 and 270 degrees count as the same
  // heading.
  const float r = glm::radians(degrees);
  EXPECT_NEAR(glm::distance(o.transform().forward(), glm::vec3(std::sin(r), 0, std::cos(r))), 0, tolerance)
      << o.name() << " faces " << o.transform().eulerAngles().y;
  // Catches leftover pitch or roll, which the forward vector alone would not fully show.
  EXPECT_NEAR(glm::distance(o.transform().up(), glm::vec3(0, 1, 0)), 0, tolerance) << o.name();
}

class StoryLookAtTriggerTest : public StoryTest {};

TEST_F(StoryLookAtTriggerTest, LookersApartTakeTheHeadingFromTheRelayToTheEnteringObject) {
  SceneObject& desk = Make("Desk");
  desk.transform().localPosition = {0, 0, 0};
  desk.transform().SetEulerAngles({0, 30, 0});
  auto* relay = desk.AddComponent<game::LookAtTrigger>();
  SceneObject& left = Make("Left");
  left.transform().localPosition = {-3, 0, 4};
  SceneObject& right = Make("Right");
  right.transform().localPosition = {6, 1, -2};
  // Tilted on all axes, so the upright check proves that the old pitch and roll are replaced.
  right.transform().SetEulerAngles({20, -70, 10});
  relay->Looker = {&left, &right};
  Note(relay->OnEnterEvent, "enter");
  Note(relay->OnExitEvent, "exit");
  engine::Collider& visitor = Toucher("Visitor");
  visitor.sceneObject().transform().localPosition = {4, 3, 4};  // heading 45 degrees, above the desk
  LoadStaged();
  Steps(1);

  relay->OnTriggerEnter(visitor);
  // From the desk the visitor is at x 4, z 4, which gives 45 degrees; from Left's own place it
  // would be 90. The height of 3 is ignored.
  ExpectHeading(left, 45);
  ExpectHeading(right, 45);
  // Now at heading -45, so a turn on exit would show.
  visitor.sceneObject().transform().localPosition = {-4, 0, 4};
  relay->OnTriggerExit(visitor);
  ExpectHeading(left, 45);  // lookers keep their rotation on exit
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(StoryLookAtTriggerTest, ShortFrameTurnsOnlyPartWayFromTheRelaysOwnRotation) {
  SceneObject& desk = Make("Desk");
  auto* relay = desk.AddComponent<game::LookAtTrigger>();
  SceneObject& looker = Make("Looker");
  // The looker's own heading must not matter: halfway from -120 to 90 by the short way would be
  // 165, not 45.
  looker.transform().SetEulerAngles({0, -120, 0});
  relay->Looker = {&looker};
  engine::Collider& visitor = Toucher("Visitor");
  visitor.sceneObject().transform().localPosition = {1, 0, 0};  // heading 90
  LoadStaged();
  engine.Step(0.005f);  // factor 0.5: halfway from the relay's 0 to 90
  relay->OnTriggerEnter(visitor);
  ExpectHeading(looker, 45, 1e-3f);
}

TEST_F(StoryLookAtTriggerTest, MissingLookerIsReportedAndTheOthersStillTurn) {
  SceneObject& desk = Make("Desk");
  auto* relay = desk.AddComponent<game::LookAtTrigger>();
  SceneObject& looker = Make("Looker");
  relay->Looker = {nullptr, &looker};
  Note(relay->OnEnterEvent, "enter");
  engine::Collider& visitor = Toucher("Visitor");
  visitor.sceneObject().transform().localPosition = {-2, 0, 0};  // heading -90
  LoadStaged();
  Steps(1);
  // The capture has to exist before the call whose message it counts.
  engine::LogCapture log;
  relay->OnTriggerEnter(visitor);
  EXPECT_EQ(log.Count("LookAtTrigger.Looker[0] is not set on 'Desk'"), 1);
  ExpectHeading(looker, -90);
  EXPECT_EQ(Noted("enter"), 1);
}

}  // namespace
}  // namespace gametest
