// Counts heap allocations made while characters are posed after the animation (hands on moving
// targets, look-at, finger poses) and moved along paths, once every solver has found its bones.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/CountingAllocator.h"
#include "support/TestSkeleton.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/ik/BipedIK.h"
#include "platform/ik/FootGrounder.h"
#include "platform/ik/HandPoser.h"
#include "platform/ik/HumanoidBones.h"
#include "platform/ik/IkSystem.h"
#include "platform/ik/LookAtIK.h"
#include "platform/motion/SplineMover.h"

using counting_allocator::allocations;
using counting_allocator::counting;

TEST(SteadyFrameAllocation, PosedCharactersOnPathsAllocateNothingPerFrame) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  engine::MemoryPreferenceStore prefs;
  engine::Engine engine(&registry, &prefs);
  engine::IkSystem ik(engine);

  engine::SceneObject* camera = engine.CreateObject("Camera");
  engine::SceneObject* pose = engine.CreateObject("Pose");
  testsupport::TestSkeleton::Build(engine, *pose);
  std::vector<engine::SceneObject*> targets;
  std::vector<engine::SplineMover*> movers;
  for (int i = 0; i < 10; ++i) {
    engine::SceneObject* c = engine.CreateObject("Character" + std::to_string(i));
    testsupport::TestSkeleton::Build(engine, *c);
    auto* biped = c->AddComponent<engine::BipedIK>();
    engine::SceneObject* target = engine.CreateObject("Target");
    targets.push_back(target);
    biped->leftHand = {engine::Handle<engine::SceneObject>(target), 1, 1};
    auto* look = c->AddComponent<engine::LookAtIK>();
    look->SetTarget(camera);
    look->SetWeight(1);
    auto* poser = c->AddComponent<engine::HandPoser>();
    poser->handBone = "LeftHand";
    // All ten posers copy from the one Pose skeleton. The search starts below that object because
    // each character is built with the same bone names.
    poser->SetPoseRoot(engine::HumanoidBones::FindBelow(*pose, "LeftHand"));
    c->AddComponent<engine::FootGrounder>();
    auto* mover = c->AddComponent<engine::SplineMover>();
    mover->speed = 0.5f;
    for (int p = 0; p < 4; ++p) {
      engine::SceneObject* point = engine.CreateObject("Point");
      // Path i runs along z at x = i, with points at 0, 40, 80 and 120, so that no mover reaches
      // its end before the last frame; moving() checks this below.
      point->transform().localPosition = {static_cast<float>(i), 0, static_cast<float>(p * 40)};
      mover->points.push_back(point);
    }
    movers.push_back(mover);
  }
  auto step = [&](int frame) {
    const float t = static_cast<float>(frame) * 0.01f;
    for (engine::SceneObject* target : targets) target->transform().localPosition = {std::sin(t), 1.2f, 0.4f + t};
    camera->transform().localPosition = {std::cos(t) * 5, 1.7f, 10};
    // One mover per frame gets a new speed: frame 12 gives mover 2 a speed of 0.5 + 0.05 = 0.55.
    // Ten movers and seven speeds share no factor, so any 70 frames in a row cover every pairing.
    movers[static_cast<std::size_t>(frame) % movers.size()]->ChangeSpeed(0.5f + 0.01f * static_cast<float>(frame % 7));
    engine.Step(1.0f / 60.0f);
  };
  // Lets first-use allocations happen before counting starts. The counted loop goes on from frame
  // 10, so the sines and the target's z run on without a jump.
  for (int frame = 0; frame < 10; ++frame) step(frame);

  allocations = 0;
  counting = true;
  for (int frame = 10; frame < 130; ++frame) step(frame);
  counting = false;
  EXPECT_EQ(allocations, 0);
  // A scene in which nothing moved would also count zero, so these two checks show that the movers
  // and the IK system had work to do.
  for (engine::SplineMover* m : movers) EXPECT_TRUE(m->moving());
  EXPECT_GT(ik.trackedCount(), 0u);
}
