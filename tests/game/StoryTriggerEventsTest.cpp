/*
 * Tests the TriggerEvents relay, which answers a collider's enter, stay and exit with events,
 * conditional relays, a lamp and a panel. Scanner builds the relay with its targets switched off
 * and journals its three events; tests add passengers or conditional relays, call LoadStaged, and
 * then make contact. Most tests call the OnTrigger handlers directly and advance time with Steps,
 * where 100 steps make the one second before the lamp. The last fixture adds a physics world, so
 * that contacts come from real movement through a trigger box.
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

class StoryTriggerEventsTest : public StoryTest {
 protected:
  // A scanner relay with both lamps and the panel off, and an enter/stay/exit journal.
  void Scanner() {
    // Must run before LoadStaged and before a test touches relay or the lamps, since those
    // pointers are null until then. The targets start inactive so that a lit lamp or panel can be
    // put down to the relay.
    SceneObject& root = Make("Scanner");
    relay = root.AddComponent<game::TriggerEvents>();
    red = &Make("Red");
    green = &Make("Green");
    panel = &Make("Panel");
    for (SceneObject* o : {red, green, panel}) o->SetActive(false);
    relay->red = red;
    relay->green = green;
    relay->UIPanel = panel;
    Note(relay->OnEnterEvent, "enter");
    Note(relay->OnStayEvent, "stay");
    Note(relay->OnExitEvent, "exit");
  }
  game::ConditionalTriggerEvents& Conditional(const std::string& label) {
    // The label serves as both object name and journal entry, so a conditional relay's firing can
    // be told apart from the main events and placed in order.
    auto* c = Make(label).AddComponent<game::ConditionalTriggerEvents>();
    Note(c->OnConditionEvent, label);
    return *c;
  }

  game::TriggerEvents* relay = nullptr;
  SceneObject *red = nullptr, *green = nullptr, *panel = nullptr;
};

// Pairs the passenger's flag with the expected lamp: a suspicious passenger lights red, any other
// lights green.
struct LightCase {
  bool suspicious;
  bool redOn;
};

class StoryTriggerEventsLightTest : public StoryTriggerEventsTest, public ::testing::WithParamInterface<LightCase> {};

// Pins both delays to the frame. The lamp is off after 99 steps and on at step 100; the panel is
// off at step 149 and on at step 150. The final 200 steps show that the other lamp stays dark and
// that nothing switches the chosen one off.
TEST_P(StoryTriggerEventsLightTest, LampOneSecondAfterEnterAndPanelHalfASecondLater) {
  Scanner();
  engine::Collider& passenger = Passenger("Passenger", GetParam().suspicious);
  LoadStaged();
  Steps(1);

  relay->OnTriggerEnter(passenger);
  EXPECT_EQ(Noted("enter"), 1);  // at once
  SceneObject* lamp = GetParam().redOn ? red : green;
  SceneObject* other = GetParam().redOn ? green : red;
  Steps(99);
  EXPECT_FALSE(lamp->activeSelf());
  Steps(1);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  Steps(49);
  EXPECT_FALSE(panel->activeSelf());
  Steps(1);
  EXPECT_TRUE(panel->activeSelf());
  Steps(200);
  EXPECT_FALSE(other->activeSelf());
  EXPECT_TRUE(lamp->activeSelf()) << "the routine never turns the lights off";
}

INSTANTIATE_TEST_SUITE_P(Flag, StoryTriggerEventsLightTest,
                         ::testing::Values(LightCase{true, true}, LightCase{false, false}));

TEST_F(StoryTriggerEventsTest, SuspiciousFlagIsReadAtTheMomentOfContact) {
  Scanner();
  engine::Collider& passenger = Passenger("Passenger", true);
  LoadStaged();
  relay->OnTriggerEnter(passenger);
  // The flag changes after contact but well before the lamp is due. Red still lights, so the
  // choice was fixed on enter and not when the delay ran out.
  passenger.sceneObject().GetComponent<game::WaypointsSystem>()->Suspicious = false;
  Steps(160);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_FALSE(green->activeSelf());
}

TEST_F(StoryTriggerEventsTest, DeactivatingTheRelayBeforeTheLampCancelsLampAndPanel) {
  Scanner();
  engine::Collider& passenger = Passenger("Passenger", true);
  LoadStaged();
  relay->OnTriggerEnter(passenger);
  // 80 steps fall short of the lamp's 100, so both waits are still pending when the relay goes
  // inactive. The next 200 steps would cover both if they had survived.
  Steps(80);
  relay->sceneObject().SetActive(false);
  Steps(200);
  EXPECT_FALSE(red->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StoryTriggerEventsTest, PlayerCharacterWithoutPassengerIsIgnoredOnEnterOnly) {
  Scanner();
  relay->OnEnterConditionalEvents = &Conditional("enterConditional");
  relay->OnExitConditionalEvents = &Conditional("exitConditional");
  engine::Collider& player = Toucher("PlayerCharacter");
  LoadStaged();
  relay->OnTriggerEnter(player);
  relay->OnTriggerStay(player);
  relay->OnTriggerExit(player);
  Steps(200);
  // Enter leaves no trace, neither its event, its conditional relay nor a lamp, while stay and
  // exit run as usual. The conditional relay fires after the exit event it belongs to.
  EXPECT_EQ(journal, (std::vector<std::string>{"stay", "exit", "exitConditional"}));
  EXPECT_FALSE(red->activeSelf());
  EXPECT_FALSE(green->activeSelf());
}

TEST_F(StoryTriggerEventsTest, UnlistedTagFiresNothingAndATwiceListedTagFiresTwice) {
  Scanner();
  relay->OnEnterConditionalEvents = &Conditional("enterConditional");
  engine::Collider& passenger = Passenger("Passenger", false);
  engine::Collider& stranger = Toucher("Stranger", "Untagged");
  LoadStaged();
  relay->OnTriggerEnter(stranger);
  relay->OnTriggerStay(stranger);
  relay->OnTriggerExit(stranger);
  EXPECT_TRUE(journal.empty());

  // The handlers act once for each matching list entry, so two equal tags double everything. On
  // enter the event and its conditional relay run as a pair per match, giving enter,
  // enterConditional, enter, enterConditional, not two enters followed by two conditionals. No
  // exit conditional is set, so exit adds just its own label twice.
  relay->TriggerTags = {"Player", "Player"};
  relay->OnTriggerEnter(passenger);
  relay->OnTriggerStay(passenger);
  relay->OnTriggerExit(passenger);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "enterConditional", "enter", "enterConditional", "stay", "stay",
                                               "exit", "exit"}));
}

TEST_F(StoryTriggerEventsTest, ConditionalReferencesAreSetAndClearedByOperationsAndDestroyedOnesAreSkipped) {
  Scanner();
  game::ConditionalTriggerEvents& enter = Conditional("enterConditional");
  game::ConditionalTriggerEvents& exit = Conditional("exitConditional");
  engine::Collider& passenger = Passenger("Passenger", false);
  LoadStaged();
  const engine::ClassInfo& cls = *relay->classInfo();
  // The operation is found by name and receives its target as an ObjectRef holding both the scene
  // object and the component on it.
  cls.FindOperation("AddOnEnterConditionalEvent")->invoke(*relay, engine::ObjectRef{&enter.sceneObject(), &enter});
  cls.FindOperation("AddOnExitConditionalEvent")->invoke(*relay, engine::ObjectRef{&exit.sceneObject(), &exit});
  relay->OnTriggerEnter(passenger);
  relay->OnTriggerExit(passenger);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "enterConditional", "exit", "exitConditional"}));

  journal.clear();
  // The two references end in different ways: the enter one is cleared by an operation without an
  // argument, while the exit one still names an object that gets destroyed. Both must drop out of
  // the journal without disturbing the main events.
  cls.FindOperation("RemoveOnEnterConditionalEvent")->invoke(*relay, {});
  engine.Destroy(&exit.sceneObject());
  Steps(1);
  relay->OnTriggerEnter(passenger);
  relay->OnTriggerExit(passenger);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(StoryTriggerEventsTest, ExitHidesThePassButtonOfAnOverrideOnTheSameObject) {
  Scanner();
  auto* override = relay->sceneObject().AddComponent<game::OverrideButtonEvents>();
  auto* button = Make("PassButton").AddComponent<engine::ui::Button>();
  override->passButton = button;
  engine::Collider& passenger = Passenger("Passenger", false);
  LoadStaged();
  relay->OnTriggerExit(passenger);
  EXPECT_FALSE(button->sceneObject().activeSelf());
}

TEST_F(StoryTriggerEventsTest, MissingLampAndPanelEachWriteOneWarningNamingTheField) {
  Scanner();
  // The passenger is suspicious, so red is the lamp the relay will want. Each missing target costs
  // one warning when its turn comes, and the enter event still fires.
  relay->red = nullptr;
  relay->UIPanel = nullptr;
  engine::Collider& passenger = Passenger("Passenger", true);
  LoadStaged();
  engine::LogCapture log;
  relay->OnTriggerEnter(passenger);
  Steps(200);
  EXPECT_EQ(log.Count("TriggerEvents.red is not set on 'Scanner'"), 1);
  EXPECT_EQ(log.Count("TriggerEvents.UIPanel is not set on 'Scanner'"), 1);
  EXPECT_EQ(Noted("enter"), 1);
}

TEST_F(StoryTriggerEventsTest, ConditionalOperationsTakeAConditionalRelayArgument) {
  const engine::ClassInfo* conditional = registry.Find("ConditionalTriggerEvents");
  for (const char* op : {"AddOnEnterConditionalEvent", "AddOnExitConditionalEvent"}) {
    const engine::OperationInfo* info = registry.Find("TriggerEvents")->FindOperation(op);
    // Stops the test here when the operation is not registered, because the next lines read
    // through info.
    ASSERT_NE(info, nullptr) << op;
    EXPECT_EQ(info->argument, engine::ArgKind::Object) << op;
    EXPECT_EQ(info->argumentClass, conditional) << op;
  }
}

// A passenger with a kinematic body walked by its transform through a 2 m trigger gate.
class StoryTriggerEventsPhysicsTest : public StoryTriggerEventsTest {
 protected:
  // Built on the fixture's engine after the base class is constructed and destroyed before it, so
  // the engine outlives the world.
  engine::PhysicsWorld world{engine};
};

TEST_F(StoryTriggerEventsPhysicsTest, WalkingThroughTheGateFiresEnterOnceStayEachStepAndExitOnce) {
  Scanner();
  auto* gate = relay->sceneObject().AddComponent<engine::BoxCollider>();
  gate->size = {2, 2, 2};
  gate->isTrigger = true;
  engine::Collider& passenger = Passenger("Passenger", true);
  passenger.sceneObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
  passenger.sceneObject().transform().localPosition = {-3, 0, 0};
  LoadStaged();
  // 24 moves of 0.25 m carry the passenger from x = -3 to x = 3, past both faces of the 2 m box.
  // That takes 24 * 0.02 = 0.48 s, less than the lamp's one second, so the lamp and panel are
  // checked after 200 further steps.
  for (int i = 0; i < 24; ++i) {
    passenger.sceneObject().transform().Translate({0.25f, 0, 0});
    engine.Step(0.02f);
  }
  EXPECT_EQ(Noted("enter"), 1);
  // Stay is given a lower bound because the number of overlapping steps also depends on the size
  // of the passenger's collider.
  EXPECT_GT(Noted("stay"), 3);
  EXPECT_EQ(Noted("exit"), 1);
  Steps(200);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace gametest
