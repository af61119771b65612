/*
 * Exercises the central manager's two call lists, the one-time init list and the per-frame tick
 * list, along with its lookup, time scale, logging and unparenting. Probes add themselves to the
 * lists when they wake or are enabled, and write each Init and Tick to the shared journal, whose
 * order the tests compare. Objects are staged first, LoadStaged wakes them, and the first frame
 * starts them and runs the init list before any tick.
 */
#include <stdexcept>

#include <gmock/gmock.h>

#include "GameFixture.h"
#include "game/core/TimeScale.h"
#include "platform/core/Log.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class GameManagerTest : public GameTest {};

TEST_F(GameManagerTest, SceneWithoutRegistrantsCallsNothing) {
  auto& hub = Make("Hub");
  auto* gm = hub.AddComponent<game::GameManager>();
  LoadStaged();
  Frames(5);
  EXPECT_TRUE(gm->m_InitAllBehavior.empty());
  EXPECT_TRUE(gm->m_TickUpdate.empty());
  EXPECT_TRUE(gm->m_FixedTickUpdate.empty());
  EXPECT_EQ(engine.application().targetFrameRate, 60);
}

// Entries run in the order they were added, which here is the order of waking. Three frames give
// three Init lines once, then three ticks per frame, twelve lines in all.
TEST_F(GameManagerTest, InitListRunsOnceInCreationOrderEvenForManagersCreatedBeforeTheHub) {
  // A and B are created before the central manager: the accessor still finds it in the scene.
  Probe(Make("A"), "A");
  Probe(Make("B"), "B");
  Make("Hub").AddComponent<game::GameManager>();
  Probe(Make("C"), "C");
  LoadStaged();
  Frames(3);
  EXPECT_THAT(journal, ElementsAre("A.Init", "B.Init", "C.Init", "A.Tick", "B.Tick", "C.Tick", "A.Tick", "B.Tick",
                                   "C.Tick", "A.Tick", "B.Tick", "C.Tick"));
}

// Enabling appends an entry and disabling removes it, so the off and on again must not leave two.
// Waking happens once, so Init stays single too.
TEST_F(GameManagerTest, EnableDisableEnableLeavesExactlyOneTickEntry) {
  Make("Hub").AddComponent<game::GameManager>();
  auto& probe = Probe(Make("P"), "P");
  LoadStaged();
  probe.SetEnabled(false);
  probe.SetEnabled(true);
  auto* gm = game::GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  // An entry is identified by object and method together, so the count needs both.
  EXPECT_EQ(gm->m_TickUpdate.Count(&probe, game::TickList::Of<&ProbeManager::TickUpdate>()), 1u);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("P.Init", "P.Tick"));
}

// These probes pass false, so Init comes from their own Start and not from the init list. Late is
// inactive at load and therefore neither wakes nor registers until B activates it.
TEST_F(GameManagerTest, RunUsesTheListAsItWasWhenTheRunBegan) {
  Make("Hub").AddComponent<game::GameManager>();
  auto& a = Probe(Make("A"), "A", false);
  auto& b = Probe(Make("B"), "B", false);
  auto& c = Probe(Make("C"), "C", false);
  auto& late = Probe(Make("Late"), "Late", false);
  late.sceneObject().SetActive(false);
  LoadStaged();
  Frames(1);
  journal.clear();
  // A disables itself and C; B enables Late. This run still calls C; Late first ticks next frame.
  a.onTick = [&](ProbeManager& self) {
    self.SetEnabled(false);
    c.SetEnabled(false);
  };
  b.onTick = [&](ProbeManager&) { late.sceneObject().SetActive(true); };
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("A.Tick", "B.Tick", "C.Tick"));
  journal.clear();
  b.onTick = nullptr;
  // The list is now B then Late: A and C removed themselves during the previous run, and Late was
  // appended behind B.
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("Late.Init", "B.Tick", "Late.Tick"));  // Late starts before its first tick
}

TEST_F(GameManagerTest, FailingTickEndsThatRunOnlyAndInitListNeverRunsAgain) {
  Make("Hub").AddComponent<game::GameManager>();
  auto& a = Probe(Make("A"), "A");
  Probe(Make("B"), "B");
  LoadStaged();
  int failures = 1;
  // Only the first call throws: failures is 1 then, and 0 or less afterwards. The probe notes its
  // tick before calling onTick, so the failing tick is in the journal, while B is missing from
  // that frame and ticks again in the next.
  a.onTick = [&](ProbeManager&) {
    if (failures-- > 0) throw std::runtime_error("tick failed");
  };
  engine::LogCapture log;
  Frames(2);
  EXPECT_THAT(journal, ElementsAre("A.Init", "B.Init", "A.Tick", "A.Tick", "B.Tick"));
  EXPECT_TRUE(log.Contains("tick failed"));
}

// Both hubs read the platform flag when they start, so it is set before the first frame. One
// P.Tick per frame shows that the second hub does not run the probe as well.
TEST_F(GameManagerTest, TwoCentralManagersOnlyTheInstanceOwnsRegistrations) {
  auto* first = Make("Hub1").AddComponent<game::GameManager>();
  auto* second = Make("Hub2").AddComponent<game::GameManager>();
  Probe(Make("P"), "P");
  engine.application().isMobilePlatform = true;
  LoadStaged();
  Frames(2);
  EXPECT_EQ(game::GameManager::Instance(), first);
  EXPECT_EQ(first->m_TickUpdate.size(), 1u);
  EXPECT_TRUE(second->m_TickUpdate.empty());
  EXPECT_TRUE(second->m_InitAllBehavior.empty());
  EXPECT_TRUE(first->Mobile);
  EXPECT_TRUE(second->Mobile);
  EXPECT_THAT(journal, ElementsAre("P.Init", "P.Tick", "P.Tick"));
}

TEST_F(GameManagerTest, ManagersArrivingAfterTheInitRunAreNeverInitialised) {
  Make("Hub").AddComponent<game::GameManager>();
  auto& starter = Probe(Make("Starter"), "Starter");
  auto& late = Make("Late");
  Probe(late, "Late");
  late.SetActive(false);
  auto& inRun = Make("InRun");
  Probe(inRun, "InRun");
  inRun.SetActive(false);
  // Activated by another entry's Init while the list runs: after the run's snapshot.
  starter.onInit = [&](ProbeManager&) { inRun.SetActive(true); };
  LoadStaged();
  Frames(1);
  late.SetActive(true);
  Frames(1);
  // Both late probes still register for ticks when enabled, so their Tick lines are allowed here
  // and only Init is ruled out.
  for (const auto& line : journal) {
    EXPECT_NE(line, "Late.Init");
    EXPECT_NE(line, "InRun.Init");
  }
  EXPECT_EQ(journal.front(), "Starter.Init");
}

TEST_F(GameManagerTest, MobileReadsFalseUntilTheHubStarts) {
  auto* gm = Make("Hub").AddComponent<game::GameManager>();
  engine.application().isMobilePlatform = true;
  LoadStaged();  // awake, not started
  EXPECT_FALSE(gm->Mobile);
  Frames(1);
  EXPECT_TRUE(gm->Mobile);
}

// The second LoadStaged replaces the scene that holds the first hub, so old must not be used after
// it. With no hub in the scene the lookup has to give null, not the last one found.
TEST_F(GameManagerTest, InstanceIsFoundAgainAfterTheSceneIsReplaced) {
  auto* old = Make("Hub").AddComponent<game::GameManager>();
  LoadStaged();
  ASSERT_EQ(game::GameManager::Instance(), old);
  auto* fresh = Make("Hub").AddComponent<game::GameManager>();
  LoadStaged();
  EXPECT_EQ(game::GameManager::Instance(), fresh);
  engine.ReplaceActiveScene("Empty", 1, {});
  EXPECT_EQ(game::GameManager::Instance(), nullptr);
}

TEST_F(GameManagerTest, UnParentKeepsTheWorldPose) {
  auto& parent = Make("Parent");
  auto* gm = parent.AddComponent<game::GameManager>();
  parent.transform().localPosition = {10, 0, 0};
  parent.transform().localRotation = engine::Transform::FromEuler({0, 90, 0});
  LoadStaged();
  auto* child = engine.CreateObject("Child", engine.activeScene().FindRoot("Parent"));
  child->transform().localPosition = {0, 0, 2};
  // Taken before the call, as the local values change with the parent. Keeping the local values
  // instead would leave the child at (0, 0, 2) without rotation, which the checks below would
  // catch.
  glm::vec3 before = child->transform().position();
  gm->UnParent(&child->transform());
  EXPECT_EQ(child->parent(), nullptr);
  EXPECT_NEAR(child->transform().position().x, before.x, 1e-4);
  EXPECT_NEAR(child->transform().position().z, before.z, 1e-4);
  EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3);
  gm->UnParent(nullptr);  // nothing to detach: logged, no crash
}

TEST_F(GameManagerTest, TimeScaleOperations) {
  auto& hub = Make("Hub");
  auto* gm = hub.AddComponent<game::GameManager>();
  auto* buttons = hub.AddComponent<game::TimeScale>();
  LoadStaged();
  buttons->ChangeTimeScale();
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  buttons->NormalTimeScale();
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  gm->TimeScale(0.5f);
  EXPECT_EQ(engine.time().timeScale, 0.5f);
  // A negative scale is refused and the previous 0.5 stays.
  gm->TimeScale(-1.0f);
  EXPECT_EQ(engine.time().timeScale, 0.5f);
}

TEST_F(GameManagerTest, GoogleAnalyticWritesTheMessage) {
  auto* gm = Make("Hub").AddComponent<game::GameManager>();
  LoadStaged();
  // Capturing starts after the load, so the exact match sees only the line from this call.
  engine::LogCapture log;
  gm->GoogleAnalytic("Level1 Activity Start");
  EXPECT_THAT(log.Lines(), ElementsAre("log: Level1 Activity Start"));
}

// The probe waits for a central manager to call Init, and its Start does not step in, so without
// one the journal stays empty.
TEST_F(GameManagerTest, WithoutCentralManagerRegistrationDoesNothing) {
  auto& probe = Probe(Make("P"), "P");
  LoadStaged();
  Frames(2);
  EXPECT_THAT(journal, IsEmpty());
  probe.SetEnabled(false);  // removal with no central manager
}

}  // namespace
}  // namespace gametest
