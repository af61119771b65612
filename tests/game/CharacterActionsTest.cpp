/*
 * Drives character components through staged scenes in small time steps: triggers that start and
 * stop actions, hand and look-at weights, and simple movers such as a fan. Starting a trigger ends
 * the events and hands of the one before it, switches the character's animator and, if a marker is
 * set, pins the character there for half a second. Listeners write to a shared journal, through
 * which the tests check the order of events. Components are wired before LoadStaged, and most
 * tests run a step before they act.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "game/actors/Fan.h"
#include "game/actors/LookAtIKHandler.h"
#include "game/actors/PlayAnimation.h"
#include "game/actors/PositionRotationSet.h"
#include "platform/core/Log.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/LookAtIK.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;

TEST_F(CharacterTest, AnActionCrossFadesToItsStateAndStoppingFadesBackToNone) {
  game::HumanoidBehavior& cleaner = Named("Cleaner");
  game::ActionTrigger& mop = Trigger("Mop", &cleaner, "LooksAround");
  LoadStaged();
  Steps(1);
  engine::Animator& anim = *cleaner.sceneObject().GetComponent<engine::Animator>();
  mop.SetAction();
  // Two steps enter the cross-fade but do not finish it, so the state is read as the next one. The
  // twenty steps further down are enough for it to become the current one.
  Steps(2);
  EXPECT_EQ(anim.GetNextStateName(), "LooksAround");
  EXPECT_TRUE(anim.GetBool("Action"));
  EXPECT_EQ(cleaner.ActionPerforming, "LooksAround");
  EXPECT_EQ(cleaner.CurrentTrigger.Get(), &mop);

  mop.StopAction(true);  // events only: the animation goes on
  Steps(20);
  EXPECT_EQ(anim.GetCurrentStateName(), "LooksAround");
  EXPECT_TRUE(anim.GetBool("Action"));

  // Both forms of stopping raise the end events, which is why the journal holds Mop.end twice;
  // only this one lets the animation go.
  mop.StopAction(false);
  Steps(20);
  EXPECT_EQ(anim.GetCurrentStateName(), "none");
  EXPECT_FALSE(anim.GetBool("Action"));
  EXPECT_EQ(cleaner.CurrentTrigger.Get(), &mop);  // still recorded
  EXPECT_THAT(journal, ElementsAre("Mop.start", "Mop.end", "Mop.end"));
}

TEST_F(CharacterTest, ANewTriggerEndsTheOldOnesEventsAndHandsBeforeItsOwnStart) {
  game::HumanoidBehavior& porter = Named("Porter");
  auto* biped = porter.sceneObject().AddComponent<engine::BipedIK>();
  // Both StateIK objects drive the same body, so the two triggers compete for one left hand and
  // its target tells which of them wrote last.
  auto hands = [&](const std::string& name) {
    engine::SceneObject& marker = Make(name + "Grip");
    auto* ik = Make(name + "IK").AddComponent<game::StateIK>();
    ik->Body = biped;
    ik->LeftHand = &marker;
    return ik;
  };
  game::ActionTrigger& a = Trigger("A", &porter, "LooksAround");
  game::ActionTrigger& b = Trigger("B", &porter, "Press");
  a.Ik = hands("A");
  b.Ik = hands("B");
  b.OnActionStart.AddListener([&] {
    // B's hands are on by the time its start events run; A's went off before.
    journal.push_back("weight " + std::to_string(static_cast<int>(biped->leftHand.positionWeight)));
  });
  LoadStaged();
  Steps(1);
  a.SetAction();
  // No step runs between the two calls, so the whole handover has to happen inside this one.
  b.SetAction();
  EXPECT_THAT(journal, ElementsAre("A.start", "A.end", "B.start", "weight 1"));
  EXPECT_EQ(biped->leftHand.target.Get()->name(), "BGrip");

  // Starting the current trigger again ends its own events first.
  journal.clear();
  b.SetAction();
  EXPECT_THAT(journal, ElementsAre("B.end", "B.start", "weight 1"));
}

TEST_F(CharacterTest, TheMarkerHoldsTheCharacterForHalfASecondThenLetsGo) {
  game::HumanoidBehavior& sleeper = Named("Sleeper");
  engine::SceneObject& bench = Make("Bench");
  bench.transform().localPosition = {3, 0, 1};
  // A quarter turn about the vertical swings forward from +Z to +X, which the dot product further
  // down checks.
  bench.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  game::ActionTrigger& nap = Trigger("Nap", &sleeper, "Sleeping");
  nap.TeleportPosition = &bench;
  game::ActionTrigger& plain = Trigger("Plain", &sleeper, "LooksAround");
  LoadStaged();
  Steps(1);
  // The baseline for the holds: a running hold adds one tick to this number and takes it away
  // again when it ends.
  const std::size_t idleTicks = Ticks();

  plain.SetAction();  // no marker: no tick, no hold
  EXPECT_EQ(Ticks(), idleTicks);
  Steps(60);
  EXPECT_FALSE(plain.PositionSet);

  // Frames of 1/64 s add up to exactly half a second in 32 of them.
  auto frame = [&] { engine.Step(1.0f / 64.0f); };
  nap.SetAction();
  EXPECT_EQ(Ticks(), idleTicks + 1);
  nap.sceneObject().SetActive(false);  // the hold goes on regardless
  // 31 frames are 31/64 = 0.484 s, just short of the limit, so every one of them must still pin
  // the character.
  for (int i = 0; i < 31; ++i) {
    sleeper.transform().SetPosition({0, 0, 0});  // something pushes the character away...
    frame();
    EXPECT_EQ(sleeper.transform().position(), glm::vec3(3, 0, 1)) << "frame " << i;  // ...and it is pinned back
  }
  EXPECT_FALSE(nap.PositionSet);
  frame();  // 0.5 s held
  EXPECT_TRUE(nap.PositionSet);
  EXPECT_EQ(Ticks(), idleTicks);
  // With the hold over, a push is no longer undone, while the rotation taken from the marker
  // remains.
  sleeper.transform().SetPosition({0, 0, 0});
  frame();
  EXPECT_EQ(sleeper.transform().position(), glm::vec3(0, 0, 0));
  EXPECT_GT(glm::dot(sleeper.transform().forward(), glm::vec3(1, 0, 0)), 0.9999f);

  // Started twice in a row: one tick, and the half second begins again.
  nap.SetAction();
  for (int i = 0; i < 20; ++i) frame();
  nap.SetAction();
  EXPECT_EQ(Ticks(), idleTicks + 1);
  // Had the first half second gone on, 20 + 31 = 51 frames would be well past the 32 it needs and
  // PositionSet would already be true.
  for (int i = 0; i < 31; ++i) frame();
  EXPECT_FALSE(nap.PositionSet);
  frame();
  EXPECT_TRUE(nap.PositionSet);
  EXPECT_EQ(Ticks(), idleTicks);
}

TEST_F(CharacterTest, BadActionContentWarnsOnceNamingTheObjectAndGoesOn) {
  // Created before anything is staged, so warnings raised while loading would be counted too.
  engine::LogCapture log;
  game::HumanoidBehavior& guard = Named("Guard");
  game::ActionTrigger& dance = Trigger("Dance", &guard, "Dancing");
  game::ActionTrigger& nobody = Trigger("Nobody", nullptr, "Sleeping");
  LoadStaged();
  Steps(1);
  dance.SetAction();
  // Each mistake is made twice to show that its warning comes once, while the start events run
  // both times.
  dance.SetAction();
  nobody.SetAction();
  nobody.SetAction();
  Steps(5);
  EXPECT_EQ(
      log.Count("HumanoidBehavior on 'Guard': its animator (animators/CharacterTest.json) has no state 'Dancing'"), 1);
  EXPECT_EQ(log.Count("ActionTrigger.Behavior is not set on 'Nobody'"), 1);
  EXPECT_EQ(log.Count("warning:"), 2);
  EXPECT_TRUE(guard.sceneObject().GetComponent<engine::Animator>()->GetBool("Action"));
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Nobody.start"), 2);
}

TEST_F(CharacterTest, EnumeratedActionsWriteTheActionIdOnAnAnimatorBelowTheCharacter) {
  engine::SceneObject& supervisor = Make("Supervisor");
  // The animator sits on a child object, so the behaviour has to find it below its own object.
  engine::Animator& anim = AnimatorOn(Child(supervisor, "Model"));
  auto* ai = supervisor.AddComponent<game::HumanoidAIBehaviour>();
  auto* watch = Make("Watch").AddComponent<game::AIActionTrigger>();
  watch->Behavior = ai;
  watch->ActionToPerform = game::AIActions::LooksAround;
  auto* doze = Make("Doze").AddComponent<game::AIActionTrigger>();
  doze->Behavior = ai;
  doze->ActionToPerform = game::AIActions::Sleeping;
  Note(watch->OnActionEnd, "Watch.end");
  Note(doze->OnActionStart, "Doze.start");
  ai->DefaultAction = watch;
  LoadStaged();
  Steps(1);
  EXPECT_EQ(anim.GetInteger("ActionID"), 1);  // the default action, at start
  EXPECT_TRUE(anim.GetBool("Action"));
  doze->SetAction();
  EXPECT_EQ(anim.GetInteger("ActionID"), 2);
  EXPECT_EQ(ai->ActionPerforming, game::AIActions::Sleeping);
  // Stopping clears the Action flag but leaves the id of the last action in place.
  doze->StopAction(false);
  EXPECT_FALSE(anim.GetBool("Action"));
  EXPECT_EQ(anim.GetInteger("ActionID"), 2);
  // The default action counts as the current trigger, so starting Doze ends Watch's events first.
  EXPECT_THAT(journal, ElementsAre("Watch.end", "Doze.start"));
}

TEST_F(CharacterTest, LookAtTurnsAboutTheVerticalOnlyAndAtOnceWhenTheFactorReachesOne) {
  game::HumanoidBehavior& guard = Named("Guard");
  engine::SceneObject& target = Make("Target");
  target.transform().localPosition = {5, 4, 5};  // up and to the right: no pitch is taken
  LoadStaged();
  Steps(1);
  guard.LookAt(&target.transform(), 100);  // 10 ms x 100 = 1
  EXPECT_NEAR(guard.transform().eulerAngles().y, 45, 1e-3);
  EXPECT_NEAR(guard.transform().forward().y, 0, 1e-6);

  // Back to facing +Z, so the partial turn is measured from 0: 10 ms x 50 = 0.5, and half of 45 is
  // 22.5 degrees.
  guard.transform().SetRotation(glm::quat(1, 0, 0, 0));
  guard.LookAt(&target.transform(), 50);  // halfway
  EXPECT_NEAR(guard.transform().eulerAngles().y, 22.5, 1e-2);
  // A null target leaves the rotation where it was.
  guard.LookAt(nullptr, 100);
  EXPECT_NEAR(guard.transform().eulerAngles().y, 22.5, 1e-2);
}

TEST_F(CharacterTest, StateIKWritesOnlyTheWeightsItIsToldToAndKeepsTargetsWhenSwitchedOff) {
  engine::SceneObject& body = Make("Body");
  auto* biped = body.AddComponent<engine::BipedIK>();
  auto* leftPoser = body.AddComponent<engine::HandPoser>();
  engine::SceneObject& left = Make("Left");
  engine::SceneObject& right = Make("Right");
  engine::SceneObject& fist = Make("Fist");
  auto* ik = Make("IK").AddComponent<game::StateIK>();
  ik->Body = biped;
  ik->LeftHand = &left;
  ik->RightHand = &right;
  ik->LeftHandPoser = leftPoser;
  ik->LeftHandPoseTransForm = &fist;
  ik->EffectPostion = false;
  ik->EffectRotation = false;
  // Neither 0 nor 1, the two weights SetIk writes, so an unwanted write would show.
  biped->leftHand.positionWeight = 0.25f;
  LoadStaged();

  ik->SetIk(true);  // both flags false: retargets, no weight changes
  EXPECT_EQ(biped->leftHand.target.Get(), &left);
  EXPECT_EQ(biped->rightHand.target.Get(), &right);
  EXPECT_EQ(biped->leftHand.positionWeight, 0.25f);
  EXPECT_EQ(biped->rightHand.rotationWeight, 0.0f);
  // The hand poser does not depend on the two flags: it gets its root and is enabled even while
  // both are false.
  EXPECT_EQ(leftPoser->poseRoot.Get(), &fist);
  EXPECT_TRUE(leftPoser->enabled());

  ik->EffectPostion = true;
  ik->EffectRotation = true;
  ik->SetIk(true);
  EXPECT_EQ(biped->rightHand.positionWeight, 1.0f);
  EXPECT_EQ(biped->rightHand.rotationWeight, 1.0f);
  ik->SetIk(false);
  EXPECT_EQ(biped->rightHand.positionWeight, 0.0f);
  EXPECT_EQ(biped->rightHand.target.Get(), &right);
  EXPECT_EQ(leftPoser->poseRoot.Get(), nullptr);
  EXPECT_FALSE(leftPoser->enabled());
}

TEST_F(CharacterTest, StateIKFollowsItsOwnActivationOnlyWhenNotLeftToTheTriggers) {
  engine::SceneObject& body = Make("Body");
  auto* biped = body.AddComponent<engine::BipedIK>();
  engine::SceneObject& grip = Make("Grip");
  engine::SceneObject& holder = Make("Holder");
  auto* ik = holder.AddComponent<game::StateIK>();
  ik->Body = biped;
  ik->LeftHand = &grip;
  LoadStaged();
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_EQ(biped->leftHand.target.Get(), nullptr);  // HandleFromActionTrigger: nothing happens

  // From here the object's own activation does what SetIk does for a trigger: activating it raises
  // the weight to 1, deactivating it lowers the weight to 0.
  ik->HandleFromActionTrigger = false;
  holder.SetActive(false);
  holder.SetActive(true);
  EXPECT_EQ(biped->leftHand.positionWeight, 1.0f);
  holder.SetActive(false);
  EXPECT_EQ(biped->leftHand.positionWeight, 0.0f);
}

// The camera at `degrees` from the character's forward, 4 m away.
struct ConeCase {
  float degrees;
  bool outside;
};

TEST_F(CharacterTest, LookAtHandlerFadesInWhileTheCameraIsOutsideTheConeEdgeIncluded) {
  engine::SceneObject& character = Make("Character");
  auto* solver = character.AddComponent<engine::LookAtIK>();
  auto* handler = character.AddComponent<game::LookAtIKHandler>();
  engine::SceneObject& cam = Make("Camera");
  handler->camera = cam.AddComponent<engine::render::Camera>();
  LoadStaged();
  Steps(1);
  // The cone reaches 75 degrees to the side, and the edge itself already counts as outside.
  for (const ConeCase& c :
       {ConeCase{0, false}, ConeCase{74.9f, false}, ConeCase{75, true}, ConeCase{120, true}, ConeCase{180, true}}) {
    const float r = glm::radians(c.degrees);
    // Sine on x and cosine on z put 0 degrees straight ahead on +Z and 180 directly behind.
    cam.transform().SetPosition({4 * std::sin(r), 0, 4 * std::cos(r)});
    // Reset to the middle so the weight has room both ways. One 10 ms step of a half-second fade
    // is 0.02, giving 0.52 outside the cone and 0.48 inside.
    handler->w = 0.5f;
    Steps(1);
    EXPECT_EQ(handler->look, c.outside) << c.degrees;
    EXPECT_NEAR(handler->w, c.outside ? 0.52f : 0.48f, 1e-5f) << c.degrees;
    EXPECT_EQ(solver->weight, handler->w);
  }
  // A full fade takes half a second; a camera on the character counts as straight ahead.
  cam.transform().SetPosition({0, 0, -4});
  handler->w = 0;
  // 50 steps of 0.02 take the weight from 0 to exactly 1.
  Steps(50);
  EXPECT_NEAR(handler->w, 1, 1e-5f);
  cam.transform().SetPosition(character.transform().position());
  Steps(1);
  EXPECT_FALSE(handler->look);
  EXPECT_NEAR(handler->w, 0.98f, 1e-5f);
}

TEST_F(CharacterTest, FanSpinsAboutTheFirstAxisSetAndReverses) {
  engine::SceneObject& blades = Make("Blades");
  auto* fan = blades.AddComponent<game::Fan>();
  fan->x = true;
  fan->y = true;
  fan->speed = 100;  // 1 degree per 10 ms frame
  LoadStaged();
  // Ten steps of one degree. The y flag is set as well, but x comes first and only that axis
  // turns.
  Steps(10);
  EXPECT_NEAR(blades.transform().localEulerAngles().x, 10, 1e-2);
  EXPECT_NEAR(blades.transform().localEulerAngles().y, 0, 1e-3);
  fan->Change_Rotation();
  EXPECT_EQ(fan->c, -1);
  Steps(10);
  // Ten steps back cancel the first ten. The absolute value is needed because a quaternion and its
  // negative are the same rotation.
  EXPECT_GT(std::abs(glm::dot(blades.transform().localRotation, glm::quat(1, 0, 0, 0))), 0.99999f);
}

TEST_F(CharacterTest, PositionRotationSetSnapsStopsABodyAndUnparents) {
  engine::SceneObject& trolley = Make("Trolley");
  engine::SceneObject& carried = Child(trolley, "Case");
  auto* snap = carried.AddComponent<game::PositionRotationSet>();
  engine::SceneObject& marker = Make("Marker");
  marker.transform().localPosition = {1, 2, 3};
  LoadStaged();
  // With the parent away from the origin, world and local positions differ, so the checks show
  // that the snap works in world space and that unparenting keeps the world position.
  trolley.transform().SetPosition({5, 0, 0});
  snap->SetPositionAndRotation(&marker.transform());  // no rigid body: it only moves
  EXPECT_EQ(carried.transform().position(), glm::vec3(1, 2, 3));
  snap->UnParent();
  EXPECT_EQ(carried.parent(), nullptr);
  EXPECT_EQ(carried.transform().position(), glm::vec3(1, 2, 3));
  snap->SetPositionAndRotation(nullptr);  // warns, stays
  EXPECT_EQ(carried.transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(CharacterTest, PlayAnimationJumpsBetweenScanAndNone) {
  engine::SceneObject& scanner = Make("Scanner");
  engine::Animator& belt = AnimatorOn(scanner);
  auto* play = scanner.AddComponent<game::PlayAnimation>();
  play->anim = &belt;
  LoadStaged();
  Steps(1);
  play->AnimPlay();
  // One step is enough to reach the state, because this component jumps to it where an action
  // would cross-fade.
  Steps(1);
  EXPECT_EQ(belt.GetCurrentStateName(), "Scan");
  play->StopPlay();
  Steps(1);
  EXPECT_EQ(belt.GetCurrentStateName(), "none");
}

}  // namespace
}  // namespace gametest
