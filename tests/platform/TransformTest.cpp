/*
 * Checks how scene objects sit in the hierarchy: what reparenting does to local and world poses,
 * which reparentings are refused, how look-at rotations are built, and which objects the lookups
 * find. The tests build small trees through the engine, place them with local poses and compare
 * world values within a small tolerance. Refused moves are read back from the log and activity
 * changes from the journal. The lookup tests run one body over a table of placements, each of
 * which says whether its target may be found.
 */
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "Fixtures.h"
#include "platform/core/Transform.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::Transform;

// Wide enough for float error through a few levels of parents. The look-at tests use a tighter
// 1e-6, because they compare unit quaternions built in one go.
constexpr float kEps = 1e-4f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], kEps) << what << " axis " << i;
}
// q and -q are the same rotation.
void ExpectSameRotation(const glm::quat& actual, const glm::quat& expected) {
  // For unit quaternions the dot product is the cosine of half the angle between them, so 1 and -1
  // both mean no difference. The tolerance lets about 1.6 degrees pass: cos(0.81 degrees) is
  // 0.9999. Both arguments must be unit, or their lengths would distort the result.
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, kEps);
}

struct Pose {
  glm::vec3 position;
  // Degrees. A turn of 90 about y takes +z to +x and +x to -z.
  glm::vec3 euler;
  glm::vec3 scale;
};

// Writes the local pose, so for an object that already has a parent the numbers are relative to
// that parent.
void Place(Transform& t, const Pose& pose) {
  t.localPosition = pose.position;
  t.SetLocalEulerAngles(pose.euler);
  t.localScale = pose.scale;
}

using TransformTest = EngineTest;

TEST_F(TransformTest, SetParentKeepsTheWorldPose) {
  // Every scale here is uniform. A non-uniform scale above a turned child would shear it, and no
  // position, rotation and scale could then keep the world pose exactly.
  const std::vector<Pose> parentPoses = {
      {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},           {{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
      {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},          {{-4, 0, 2}, {30, 45, 10}, {2, 2, 2}},
      {{0, 5, 0}, {0, 0, 90}, {0.5f, 0.5f, 0.5f}},
  };
  for (const auto& pose : parentPoses) {
    SCOPED_TRACE(testing::Message() << "parent at " << pose.position.x << "," << pose.position.y << ","
                                    << pose.position.z << " turned " << pose.euler.y << " scaled " << pose.scale.x);
    // A turned and raised grandparent makes the world pose of the parent differ from its local
    // one, so a conversion that looked just one level up would fail.
    SceneObject* grand = engine.CreateObject("Grand");
    Place(grand->transform(), {{0, 1, 0}, {0, 20, 0}, {1, 1, 1}});
    SceneObject* parent = engine.CreateObject("Parent", grand);
    Place(parent->transform(), pose);
    SceneObject* object = engine.CreateObject("Object");
    Place(object->transform(), {{5, -1, 2}, {10, 0, 0}, {2, 2, 2}});
    // Taken while the object is still a root, where world and local pose are the same. These
    // values therefore serve both halves of the test: as the world pose under the parent and as
    // the local pose once it is back at the top.
    glm::vec3 position = object->transform().position();
    glm::quat rotation = object->transform().rotation();
    glm::vec3 scale = object->transform().lossyScale();

    // The local values have to change for the world pose to stay. Under the parent scaled by 2 the
    // object's local scale goes from 2 to 1; under the one scaled by 0.5 it goes to 4.
    object->SetParent(parent);
    ASSERT_EQ(object->parent(), parent);
    ExpectNear(object->transform().position(), position, "position under the parent");
    ExpectSameRotation(object->transform().rotation(), rotation);
    ExpectNear(object->transform().lossyScale(), scale, "scale under the parent");

    // Without a parent the object joins the active scene again, at the end of its roots.
    object->SetParent(nullptr);
    EXPECT_EQ(object->parent(), nullptr);
    EXPECT_EQ(object->scene(), &engine.activeScene());
    EXPECT_EQ(engine.activeScene().roots().back().get(), object);
    ExpectNear(object->transform().localPosition, position, "position back at the top");
    ExpectSameRotation(object->transform().localRotation, rotation);
    ExpectNear(object->transform().localScale, scale, "scale back at the top");
    // The object has left this tree, so it needs a destroy of its own. The frame then runs before
    // the next pass creates objects with the same names.
    engine.Destroy(grand);
    engine.Destroy(object);
    Frames(1);
  }
}

TEST_F(TransformTest, SetParentWithoutKeepingTheWorldPoseKeepsTheLocalPose) {
  SceneObject* parent = engine.CreateObject("Parent");
  Place(parent->transform(), {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}});
  SceneObject* object = engine.CreateObject("Object");
  Place(object->transform(), {{1, 0, 0}, {0, 0, 0}, {1, 1, 1}});
  // With false the local numbers stay and the world pose jumps: the object stood at (1, 0, 0) as a
  // root and ends at (1, 2, 1), since its 1 along x is doubled and turned to -z, and 3 - 2 = 1.
  object->SetParent(parent, false);
  ExpectNear(object->transform().localPosition, {1, 0, 0}, "local position");
  ExpectNear(object->transform().position(), {1, 2, 1}, "world position");  // 2 m along the parent's +x (world -z)
  ExpectNear(object->transform().forward(), {1, 0, 0}, "forward");
}

TEST_F(TransformTest, ObjectCannotGoUnderItselfOrItsDescendant) {
  SceneObject* root = engine.CreateObject("Root");
  SceneObject* child = engine.CreateObject("Child", root);
  SceneObject* leaf = engine.CreateObject("Leaf", child);
  // The object itself, its grandchild and its child: the check has to climb all the way from the
  // target, not just look at the target's parent.
  for (SceneObject* target : {root, leaf, child}) {
    SCOPED_TRACE(target->name());
    // Cleared on each pass so that every refusal must write its own warning.
    log.Clear();
    root->SetParent(target);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_TRUE(log.Contains("warning: SetParent refused: 'Root' cannot go under itself or its own child"));
  }
  // The tree is as it was before the three attempts, with Root still the one root of the scene.
  EXPECT_EQ(leaf->Path(), "Root/Child/Leaf");
  EXPECT_EQ(engine.activeScene().roots().size(), 1u);
}

TEST_F(TransformTest, ObjectOutsideAnySceneCannotBeReparented) {
  SceneObject* parent = engine.CreateObject("Parent");
  // Built directly and not handed to the engine, so it belongs to no scene and the unique_ptr
  // stays its owner.
  auto loose = std::make_unique<SceneObject>(engine, "Loose");
  loose->SetParent(parent);
  EXPECT_EQ(loose->parent(), nullptr);
  EXPECT_EQ(parent->childCount(), 0u);
  EXPECT_TRUE(log.Contains("warning: SetParent refused: 'Loose' is not in a scene"));

  // The engine takes the ownership of a template and returns a plain pointer to it. The refused
  // move must leave the template registered under its name.
  SceneObject* templ = engine.AddTemplate("Crate", std::make_unique<SceneObject>(engine, "Crate"));
  templ->SetParent(parent);
  EXPECT_EQ(templ->parent(), nullptr);
  EXPECT_EQ(engine.FindTemplate("Crate"), templ);
}

TEST_F(TransformTest, ReparentingFollowsTheNewParentsActivity) {
  SceneObject* off = engine.CreateObject("Off");
  off->SetActive(false);
  SceneObject* object = engine.CreateObject("Object");
  Record(*object, "O");
  // Going under an inactive parent disables the component although the object's own active flag is
  // untouched, and coming back to the top enables it again. Awake is not repeated.
  object->SetParent(off);
  object->SetParent(nullptr);
  EXPECT_THAT(journal, testing::ElementsAre("O.Awake", "O.OnEnable", "O.OnDisable", "O.OnEnable"));
}

TEST_F(TransformTest, FindByPath) {
  SceneObject* hud = engine.CreateObject("HUD");
  SceneObject* panel = engine.CreateObject("Panel", hud);
  SceneObject* label = engine.CreateObject("Label", panel);
  SceneObject* other = engine.CreateObject("Other", hud);
  // Find on an object takes one name per level, starting below the object itself. The engine's
  // Find differs: a bare name is searched at any depth, while a name with a slash must start at a
  // root.
  EXPECT_EQ(hud->Find("Panel/Label"), label);
  EXPECT_EQ(hud->Find("Other"), other);
  EXPECT_EQ(panel->Find("Label"), label);
  EXPECT_EQ(hud->Find("Label"), nullptr) << "a path starts at the direct children";
  EXPECT_EQ(hud->Find("Panel/Missing"), nullptr);
  EXPECT_EQ(hud->Find("Panel/Label/Deeper"), nullptr);
  EXPECT_EQ(label->Path(), "HUD/Panel/Label");

  EXPECT_EQ(engine.Find("HUD/Panel/Label"), label);
  EXPECT_EQ(engine.Find("Label"), label) << "a bare name matches at any depth";
  EXPECT_EQ(engine.Find("Panel/Label"), nullptr) << "a path starts at a root";
  EXPECT_EQ(engine.Find("HUD/Missing"), nullptr);
}

TEST_F(TransformTest, FindByPathTriesEveryRootOfThatName) {
  // The first Menu has no Button, so a search that stopped at the first root of that name would
  // return null.
  engine.CreateObject("Menu");
  SceneObject* second = engine.CreateObject("Menu");
  SceneObject* button = engine.CreateObject("Button", second);
  EXPECT_EQ(engine.Find("Menu/Button"), button);
}

// The look-at rotation is built from its axes without a matrix: it must be glm's quatLookAtLH
// (made unit), sign included, wherever it takes over, and glm's own answer next to up.
TEST(TransformLookRotationTest, MatchesGlmLookAtInEveryQuarterAndNextToUp) {
  struct Case {
    glm::vec3 direction;
    glm::vec3 up;
  };
  const glm::vec3 y(0, 1, 0);
  // An up vector off the world axes, so code that assumed +y would give a wrong roll.
  const glm::vec3 tilted = glm::normalize(glm::vec3(0.3f, 1, -0.2f));
  auto fromUp = [](float degrees, float around) {  // `degrees` away from +y, turned `around` about it
    float a = glm::radians(degrees), b = glm::radians(around);
    // The angle `around` runs from +z towards +x: fromUp(1, 90) is about (0.0175, 0.9998, 0).
    return glm::vec3(std::sin(a) * std::sin(b), std::cos(a), std::sin(a) * std::cos(b));
  };
  // Directions may have any length but zero, as the loop normalises them. The up vector is passed
  // on as it stands, and the case with (0, 2, 0) checks that its length does not matter.
  const std::vector<Case> cases = {
      {{0, 0, 1}, y},
      {{0, 0, -1}, y},
      {{1, 0, 0}, y},
      {{-1, 0, 0}, y},
      {{1, 0, 1}, y},
      {{-1, 0, -1}, y},
      {{0.3f, -0.8f, 0.5f}, y},
      {{-0.2f, 0.9f, -0.4f}, y},
      {{0.001f, 0, -1}, y},
      {{-0.7f, 0.1f, 0.7f}, tilted},
      {{0.2f, -0.3f, -0.9f}, tilted},
      {{0, 0, 1}, {0, 2, 0}},
      // Along up and next to it: degenerate, then 0.1 to 5 degrees away, either side of where
      // glm stops making the right axis unit and of where the fast path starts.
      {y, y},
      {-y, y},
      {tilted, tilted},
      {fromUp(0.1f, 0), y},
      {fromUp(0.3f, 0), y},
      {fromUp(0.55f, 40), y},
      {fromUp(0.6f, 200), y},
      {fromUp(1, 90), y},
      {fromUp(5, 300), y},
      {-fromUp(0.58f, 10), y},
      {-fromUp(3, 120), y},
  };
  for (const Case& c : cases) {
    glm::vec3 forward = glm::normalize(c.direction);
    SCOPED_TRACE(testing::Message() << "forward " << forward.x << "," << forward.y << "," << forward.z << " up "
                                    << c.up.x << "," << c.up.y << "," << c.up.z);
    // Close to up the right axis glm uses is shorter than 1, and the quaternion taken from such a
    // matrix is not unit. Normalising it gives a value that a unit result can be compared with.
    glm::quat expected = glm::normalize(glm::quatLookAtLH(forward, c.up));
    glm::quat actual = Transform::LookRotation(forward, c.up);
    // Compared component by component because ExpectSameRotation would also accept -q.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-6f) << "component " << i;
    EXPECT_NEAR(glm::length(actual), 1.0f, 1e-6f);
  }
}

TEST_F(TransformTest, LookAtTurnsForwardAtTheTargetUnderATurnedParent) {
  SceneObject* parent = engine.CreateObject("Parent");
  // The parent is turned about two axes and scaled. LookAt works out a world rotation and has to
  // take the parent's rotation out of it before it writes localRotation.
  Place(parent->transform(), {{1, 0, 2}, {10, 70, 0}, {2, 2, 2}});
  SceneObject* child = engine.CreateObject("Child", parent);
  child->transform().localPosition = {0.5f, 0, 0};
  const glm::vec3 target(-3, 1, 4);
  child->transform().LookAt(target);
  ExpectNear(child->transform().forward(), glm::normalize(target - child->transform().position()), "forward");
  EXPECT_NEAR(glm::length(child->transform().localRotation), 1.0f, 1e-6f);
  glm::quat before = child->transform().localRotation;
  child->transform().LookAt(child->transform().position());  // no direction: no turn
  // Exact equality: the rotation must be left alone, not rebuilt to nearly the same value.
  EXPECT_EQ(child->transform().localRotation, before);
}

// Where an object named "Target", tagged "Goal", with a Holder sits; lookups find only active
// objects of the loaded scenes.
enum class Placement {
  ActiveRoot,
  ActiveChild,
  PersistentRoot,
  // The object is active and just its Holder is switched off; lookups by type still return the
  // component.
  DisabledComponent,
  InactiveSelf,
  InactiveParent,
  // Surviving a scene load does not help here: the child's own inactive flag still hides it.
  InactiveChildOfPersistent,
  Template,
  TemplateChild,
  Detached,
  // Destroy has been called but no frame has run since, so the object has to drop out of the
  // lookups at once.
  DestroyPending,
  ParentDestroyPending,
};

struct PlacementCase {
  Placement placement;
  // Also the suffix of the generated test name, so it must be unique and made of letters and
  // digits.
  const char* name;
  bool found;
};

// Found by GoogleTest through the argument's namespace; without it a failure would print the raw
// bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class LookupTest : public EngineTest, public testing::WithParamInterface<PlacementCase> {
 protected:
  // Builds the placement; returns the target and the path to it.
  SceneObject* Build(Placement placement, std::string& path) {
    // Gives the target everything the lookups search by. The cases call it before they deactivate
    // or destroy, so the target is complete when its state changes.
    auto makeTarget = [&](SceneObject* t) {
      t->SetTag("Goal");
      t->AddComponent<Holder>();
      return t;
    };
    switch (placement) {
      case Placement::ActiveRoot: path = "Target"; return makeTarget(engine.CreateObject("Target"));
      case Placement::ActiveChild:
        path = "Holder/Target";
        return makeTarget(engine.CreateObject("Target", engine.CreateObject("Holder")));
      case Placement::PersistentRoot: {
        path = "Target";
        SceneObject* t = makeTarget(engine.CreateObject("Target"));
        engine.DontDestroyOnLoad(t);
        return t;
      }
      case Placement::DisabledComponent: {
        path = "Target";
        SceneObject* t = makeTarget(engine.CreateObject("Target"));
        t->GetComponent<Holder>()->SetEnabled(false);
        return t;
      }
      case Placement::InactiveSelf: {
        path = "Holder/Target";
        SceneObject* t = makeTarget(engine.CreateObject("Target", engine.CreateObject("Holder")));
        t->SetActive(false);
        return t;
      }
      case Placement::InactiveParent: {
        path = "Holder/Target";
        SceneObject* parent = engine.CreateObject("Holder");
        SceneObject* t = makeTarget(engine.CreateObject("Target", parent));
        parent->SetActive(false);
        return t;
      }
      case Placement::InactiveChildOfPersistent: {
        path = "Holder/Target";
        SceneObject* parent = engine.CreateObject("Holder");
        engine.DontDestroyOnLoad(parent);
        SceneObject* t = makeTarget(engine.CreateObject("Target", parent));
        t->SetActive(false);
        return t;
      }
      case Placement::Template: {
        path = "Target";
        return makeTarget(engine.AddTemplate("Target", std::make_unique<SceneObject>(engine, "Target")));
      }
      case Placement::TemplateChild: {
        path = "Holder/Target";
        SceneObject* root = engine.AddTemplate("Holder", std::make_unique<SceneObject>(engine, "Holder"));
        // The child is handed to the template's root, so it has a parent but still belongs to no
        // loaded scene.
        return makeTarget(engine.Adopt(std::make_unique<SceneObject>(engine, "Target"), root));
      }
      case Placement::Detached:
        path = "Target";
        // Kept in the fixture because the caller uses the pointer after Build has returned.
        detached = std::make_unique<SceneObject>(engine, "Target");
        return makeTarget(detached.get());
      case Placement::DestroyPending: {
        path = "Holder/Target";
        SceneObject* t = makeTarget(engine.CreateObject("Target", engine.CreateObject("Holder")));
        engine.Destroy(t);
        return t;
      }
      case Placement::ParentDestroyPending: {
        path = "Holder/Target";
        SceneObject* parent = engine.CreateObject("Holder");
        SceneObject* t = makeTarget(engine.CreateObject("Target", parent));
        engine.Destroy(parent);
        return t;
      }
    }
    return nullptr;
  }
  // Null except for the Detached placement. As a member of the derived fixture it is destroyed
  // before the members of the base.
  std::unique_ptr<SceneObject> detached;
};

TEST_P(LookupTest, FindsOnlyActiveObjectsOfLoadedScenes) {
  const PlacementCase& c = GetParam();
  // An active object with another name and tag and no Holder, so a lookup that ignored its
  // argument would return the wrong object.
  engine.CreateObject("Decoy")->SetTag("Other");
  std::string path;
  SceneObject* target = Build(c.placement, path);
  SceneObject* expected = c.found ? target : nullptr;
  Holder* expectedHolder = c.found ? target->GetComponent<Holder>() : nullptr;

  EXPECT_EQ(engine.FindWithTag("Goal"), expected);
  EXPECT_EQ(engine.FindObjectsWithTag("Goal").size(), c.found ? 1u : 0u);
  // The bare name goes through the search at any depth, the path below through the walk from the
  // roots; activity has to be respected in both.
  EXPECT_EQ(engine.Find("Target"), expected);
  EXPECT_EQ(engine.Find(path), expected) << path;
  EXPECT_EQ(engine.FindObjectOfType<Holder>(), expectedHolder);
  EXPECT_EQ(engine.FindObjectsOfType<Holder>().size(), c.found ? 1u : 0u);
  // The same search with the class taken from the registry at run time instead of a template
  // argument.
  EXPECT_EQ(engine.FindObjectOfClass(*registry.Of<Holder>()), expectedHolder);
}

INSTANTIATE_TEST_SUITE_P(Placements, LookupTest,
                         testing::Values(PlacementCase{Placement::ActiveRoot, "ActiveRoot", true},
                                         PlacementCase{Placement::ActiveChild, "ActiveChild", true},
                                         PlacementCase{Placement::PersistentRoot, "PersistentRoot", true},
                                         PlacementCase{Placement::DisabledComponent, "DisabledComponent", true},
                                         PlacementCase{Placement::InactiveSelf, "InactiveSelf", false},
                                         PlacementCase{Placement::InactiveParent, "InactiveParent", false},
                                         PlacementCase{Placement::InactiveChildOfPersistent,
                                                       "InactiveChildOfPersistent", false},
                                         PlacementCase{Placement::Template, "Template", false},
                                         PlacementCase{Placement::TemplateChild, "TemplateChild", false},
                                         PlacementCase{Placement::Detached, "Detached", false},
                                         PlacementCase{Placement::DestroyPending, "DestroyPending", false},
                                         PlacementCase{Placement::ParentDestroyPending, "ParentDestroyPending", false}),
                         [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace enginetest
