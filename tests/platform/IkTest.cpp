#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/FootGrounder.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IkSystem.h"
#include "platform/ik/LookAtIK.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestSkeleton.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Every bone's local pose, in hierarchy order.
struct Pose {
  std::vector<glm::quat> rotations;
  std::vector<glm::vec3> positions;
  bool operator==(const Pose&) const = default;
};
void Collect(const SceneObject& o, Pose& pose) {
  for (auto& c : o.children()) {
    pose.rotations.push_back(c->transform().localRotation);
    pose.positions.push_back(c->transform().localPosition);
    Collect(*c, pose);
  }
}
Pose PoseOf(const SceneObject& root) {
  Pose p;
  Collect(root, p);
  return p;
}

class IkTest : public ::testing::Test {
 protected:
  IkTest() { RegisterEngineClasses(registry); }

  SceneObject& Character(const std::string& name = "Traveller") {
    SceneObject* root = engine.CreateObject(name);
    testsupport::TestSkeleton::Build(engine, *root);
    return *root;
  }
  SceneObject& Marker(const glm::vec3& at) {
    SceneObject* m = engine.CreateObject("Marker");
    m->transform().SetPosition(at);
    return *m;
  }
  glm::vec3 Bone(SceneObject& root, const char* name) {
    return HumanoidBones::FindBelow(root, name)->transform().position();
  }

  ComponentRegistry registry;
  Engine engine{&registry};
  IkSystem ik{engine};
};

TEST_F(IkTest, FullWeightPutsTheHandOnAReachableTargetWithTheElbowBentDown) {
  SceneObject& body = Character();
  auto* biped = body.AddComponent<BipedIK>();
  // In front of the left shoulder, at chest height: the arm has to bend.
  biped->leftHand = {Handle<SceneObject>(&Marker({-0.2f, 1.3f, 0.35f})), 1, 0};
  engine.Step(kFrame);

  EXPECT_LT(glm::distance(Bone(body, "LeftHand"), glm::vec3(-0.2f, 1.3f, 0.35f)), 1e-3f);
  // The elbow sits below the shoulder-to-hand line, not above it.
  const glm::vec3 shoulder = Bone(body, "LeftUpperArm");
  const glm::vec3 hand = Bone(body, "LeftHand");
  const glm::vec3 elbow = Bone(body, "LeftLowerArm");
  EXPECT_LT(elbow.y, glm::mix(shoulder, hand, 0.5f).y - 0.05f);
  // The bone lengths are kept.
  EXPECT_NEAR(glm::distance(shoulder, elbow), 0.28f, 1e-4f);
  EXPECT_NEAR(glm::distance(elbow, hand), 0.25f, 1e-4f);
  // The other arm is not touched.
  EXPECT_NEAR(Bone(body, "RightHand").y, 0.92f, 1e-5f);
}

TEST_F(IkTest, ZeroWeightsLeaveTheAnimatedPoseExactlyAsItWas) {
  SceneObject& body = Character();
  auto* biped = body.AddComponent<BipedIK>();
  biped->leftHand = {Handle<SceneObject>(&Marker({-0.2f, 1.3f, 0.35f})), 0, 0};
  biped->rightHand = {Handle<SceneObject>(&Marker({0.2f, 1.3f, 0.35f})), 0, 0};
  engine.Step(kFrame);  // binds
  const Pose before = PoseOf(body);
  engine.Step(kFrame);
  EXPECT_EQ(PoseOf(body), before);

  // A frame at weight 1, then weight 0 again: the pose goes back, it does not keep the reach.
  biped->leftHand.positionWeight = 1;
  engine.Step(kFrame);
  EXPECT_NE(PoseOf(body), before);
  biped->leftHand.positionWeight = 0;
  engine.Step(kFrame);
  EXPECT_EQ(PoseOf(body), before);
}

TEST_F(IkTest, AnUnreachableTargetStretchesTheArmStraightTowardsIt) {
  SceneObject& body = Character();
  auto* biped = body.AddComponent<BipedIK>();
  const glm::vec3 far(-3, 2, 4);
  biped->leftHand = {Handle<SceneObject>(&Marker(far)), 1, 1};
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);  // steady over frames, too

  const glm::vec3 shoulder = Bone(body, "LeftUpperArm");
  const glm::vec3 elbow = Bone(body, "LeftLowerArm");
  const glm::vec3 hand = Bone(body, "LeftHand");
  ASSERT_TRUE(Finite(elbow) && Finite(hand));
  const glm::vec3 toTarget = glm::normalize(far - shoulder);
  EXPECT_GT(glm::dot(glm::normalize(elbow - shoulder), toTarget), 0.9999f);
  EXPECT_GT(glm::dot(glm::normalize(hand - elbow), toTarget), 0.9999f);
  EXPECT_NEAR(glm::distance(shoulder, hand), 0.53f, 1e-3f);

  // A target on the shoulder itself and one at NaN: nothing breaks.
  biped->leftHand.target = Handle<SceneObject>(&Marker(shoulder));
  engine.Step(kFrame);
  biped->leftHand.target = Handle<SceneObject>(&Marker(glm::vec3(NAN)));
  engine.Step(kFrame);
  EXPECT_TRUE(Finite(Bone(body, "LeftHand")) && Finite(Bone(body, "LeftLowerArm")));
}

TEST_F(IkTest, RotationWeightTurnsTheHandToTheTargetsRotation) {
  SceneObject& body = Character();
  auto* biped = body.AddComponent<BipedIK>();
  SceneObject& marker = Marker({0.25f, 1.1f, 0.3f});
  marker.transform().SetRotation(glm::angleAxis(glm::radians(40.0f), glm::normalize(glm::vec3(1, 2, 0))));
  biped->rightHand = {Handle<SceneObject>(&marker), 1, 1};
  engine.Step(kFrame);
  const glm::quat hand = HumanoidBones::FindBelow(body, "RightHand")->transform().rotation();
  EXPECT_GT(std::abs(glm::dot(hand, marker.transform().rotation())), 0.99999f);
}

TEST_F(IkTest, LookAtTurnsTheHeadToATargetAndStopsAtItsLimit) {
  SceneObject& body = Character();
  auto* look = body.AddComponent<LookAtIK>();
  SceneObject& target = Marker({1.5f, 1.7f, 2.0f});  // ahead and to the right, within 70 degrees
  look->SetTarget(&target);
  look->SetWeight(1);
  engine.Step(kFrame);
  Transform& head = HumanoidBones::FindBelow(body, "Head")->transform();
  const glm::vec3 wanted = glm::normalize(target.transform().position() - head.position());
  EXPECT_GT(glm::dot(head.forward(), wanted), std::cos(glm::radians(0.5f)));
  // The spine took part of the turn.
  EXPECT_NE(HumanoidBones::FindBelow(body, "Spine")->transform().localRotation, glm::quat(1, 0, 0, 0));

  // Straight behind: the head stops at the edge of the 70-degree cone.
  target.transform().SetPosition({0, 1.7f, -3});
  engine.Step(kFrame);
  const float away = glm::degrees(std::acos(glm::clamp(glm::dot(head.forward(), glm::vec3(0, 0, 1)), -1.0f, 1.0f)));
  EXPECT_NEAR(away, 70.0f, 1.0f);

  // Weight 0: the head faces forward again.
  look->SetWeight(0);
  engine.Step(kFrame);
  EXPECT_GT(glm::dot(head.forward(), glm::vec3(0, 0, 1)), 0.99999f);
}

// The look-at turns the spine and chest, which carries the shoulders; the hands are solved after it,
// so a character looking about keeps its hands where they hold, whichever solver was enabled first.
TEST_F(IkTest, AHandStaysOnItsTargetWhileTheLookAtTurnsTheBody) {
  SceneObject& body = Character();
  auto* biped = body.AddComponent<BipedIK>();
  auto* look = body.AddComponent<LookAtIK>();
  biped->leftHand = {Handle<SceneObject>(&Marker({-0.2f, 1.2f, 0.3f})), 1, 0};
  look->SetTarget(&Marker({2.0f, 1.7f, 1.0f}));  // to the right: the chest turns
  look->SetWeight(1);
  look->bodyWeight = 0.6f;
  engine.Step(kFrame);
  EXPECT_NE(HumanoidBones::FindBelow(body, "Chest")->transform().localRotation, glm::quat(1, 0, 0, 0));
  EXPECT_LT(glm::distance(Bone(body, "LeftHand"), glm::vec3(-0.2f, 1.2f, 0.3f)), 1e-3f);
}

TEST_F(IkTest, HandPoserCopiesTheReferenceFingersOnlyWhileItHasAPoseRoot) {
  SceneObject& body = Character();
  // The reference: another skeleton's left hand, fingers curled.
  SceneObject& other = Character("Reference");
  SceneObject& reference = *HumanoidBones::FindBelow(other, "LeftHand");
  const glm::quat curl = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
  for (auto& finger : reference.children()) {
    finger->transform().localRotation = curl;
    finger->child(0)->transform().localRotation = curl;
  }
  auto* poser = body.AddComponent<HandPoser>();
  poser->handBone = "LeftHand";
  SceneObject& hand = *HumanoidBones::FindBelow(body, "LeftHand");
  const Pose open = PoseOf(hand);

  engine.Step(kFrame);
  EXPECT_EQ(PoseOf(hand), open);  // no pose root: nothing

  poser->SetPoseRoot(&reference);
  engine.Step(kFrame);
  EXPECT_EQ(PoseOf(hand), PoseOf(reference));

  poser->SetEnabled(false);
  engine.Step(kFrame);
  EXPECT_EQ(PoseOf(hand), open);
}

TEST_F(IkTest, FootGrounderLiftsAFootOntoAStepAndSinksTheHipsIntoAHollow) {
  PhysicsWorld physics(engine);
  SceneObject& body = Character();
  body.AddComponent<FootGrounder>();
  // A 0.2 m step under the left foot only (the left foot is at x = -0.1).
  SceneObject* step = engine.CreateObject("Step");
  step->transform().SetPosition({-0.2f, 0.1f, 0});
  step->AddComponent<BoxCollider>()->size = {0.3f, 0.2f, 0.4f};
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  // Within the collision margin the physics world keeps around shapes.
  EXPECT_NEAR(Bone(body, "LeftFoot").y, 0.3f, 0.01f);
  EXPECT_NEAR(Bone(body, "RightFoot").y, 0.1f, 1e-3f);
  EXPECT_NEAR(Bone(body, "Hips").y, 1.0f, 1e-5f);

  // The same ground 0.2 m below the floor: the left foot goes down into it, the hips sink with it
  // and the right leg bends to keep its foot where it was.
  step->transform().SetPosition({-0.2f, -0.3f, 0});
  for (int i = 0; i < 3; ++i) engine.Step(kFrame);
  EXPECT_NEAR(Bone(body, "LeftFoot").y, -0.1f, 0.01f);
  EXPECT_NEAR(Bone(body, "Hips").y, 0.8f, 0.01f);
  EXPECT_NEAR(Bone(body, "RightFoot").y, 0.1f, 1e-3f);
}

TEST_F(IkTest, ACharacterWithoutBonesWarnsOnceNamingItAndIsLeftAlone) {
  LogCapture log;
  SceneObject* capsule = engine.CreateObject("Capsule");
  auto* biped = capsule->AddComponent<BipedIK>();
  biped->leftHand = {Handle<SceneObject>(&Marker({0, 1, 1})), 1, 1};
  capsule->AddComponent<LookAtIK>()->weight = 1;
  for (int i = 0; i < 5; ++i) engine.Step(kFrame);
  EXPECT_EQ(log.Count("BipedIK on 'Capsule': no skeleton (no bone 'LeftUpperArm' below it)"), 1);
  EXPECT_EQ(log.Count("LookAtIK on 'Capsule': no skeleton (no bone 'Spine' below it)"), 1);
  EXPECT_EQ(log.Count("warning:"), 2);
  EXPECT_EQ(biped->lastSolvedFrame(), -1);
}

}  // namespace
}  // namespace engine
