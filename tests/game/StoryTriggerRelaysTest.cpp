/*
 * Tests the relay components that turn trigger contacts, activation, delays and button clicks into
 * events or scene changes. Every fixture follows the same path: stage objects and components,
 * attach journal labels with Note, call LoadStaged, then call a handler or advance frames and
 * compare the journal or the scene. Delays are counted in frames through Steps, with 100 steps to
 * a second, and are checked on the frame before and the frame of firing. Because the journal keeps
 * order as well as number, it also shows which of several listeners ran first.
 */
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "StoryFixture.h"
#include "platform/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

// ---------------------------------------------------------------- TriggerEvents

class StoryTriggerEventsTest : public StoryTest {
 protected:
  // A scanner relay with both lamps and the panel off, and an enter/stay/exit journal.
  void Scanner() {
    // Fills the fixture's pointers, so it has to come first in a test. Lamps and panel are
    // switched off here, which makes a later active state evidence that the relay acted.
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
    // Uses one label for the object and the journal entry, which lets a test see where this relay
    // fired among the main events.
    auto* c = Make(label).AddComponent<game::ConditionalTriggerEvents>();
    Note(c->OnConditionEvent, label);
    return *c;
  }

  game::TriggerEvents* relay = nullptr;
  SceneObject *red = nullptr, *green = nullptr, *panel = nullptr;
};

// Input and expected result side by side: suspicious selects the red lamp, not suspicious the
// green one.
struct LightCase {
  bool suspicious;
  bool redOn;
};

class StoryTriggerEventsLightTest : public StoryTriggerEventsTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(StoryTriggerEventsLightTest, LampOneSecondAfterEnterAndPanelHalfASecondLater) {
  Scanner();
  engine::Collider& passenger = Passenger("Passenger", GetParam().suspicious);
  LoadStaged();
  Steps(1);

  relay->OnTriggerEnter(passenger);
  EXPECT_EQ(Noted("enter"), 1);  // at once
  SceneObject* lamp = GetParam().redOn ? red : green;
  SceneObject* other = GetParam().redOn ? green : red;
  // Checks each delay on both sides of its frame: lamp at step 100, panel 50 steps later at 150.
  // Rounding that moved either by one frame would fail here.
  Steps(99);
  EXPECT_FALSE(lamp->activeSelf());
  Steps(1);
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(panel->activeSelf());
  Steps(49);
  EXPECT_FALSE(panel->activeSelf());
  Steps(1);
  EXPECT_TRUE(panel->activeSelf());
  // Runs far beyond both delays to show the end state holds: the unchosen lamp stays off and the
  // chosen one stays on.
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
  // Clearing the flag after contact must not change the outcome, because the relay has already
  // read it. 160 steps are enough to pass the lamp at 100 and the panel at 150.
  passenger.gameObject().GetComponent<game::WaypointsSystem>()->Suspicious = false;
  Steps(160);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_FALSE(green->activeSelf());
}

TEST_F(StoryTriggerEventsTest, DeactivatingTheRelayBeforeTheLampCancelsLampAndPanel) {
  Scanner();
  engine::Collider& passenger = Passenger("Passenger", true);
  LoadStaged();
  relay->OnTriggerEnter(passenger);
  Steps(80);
  // Deactivation comes at step 80, with the lamp 20 steps away. Ending the routine there also
  // removes the panel, which would have followed the lamp.
  relay->gameObject().SetActive(false);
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
  // The missing enter labels show that this object is turned away on enter alone; stay and exit
  // still report, with the conditional relay after its event.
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

  // A duplicate in the list is not merged: the handler repeats its whole work per matching entry,
  // so each enter event is followed by its own conditional relay before the second match begins.
  relay->TriggerTags = {"Player", "Player"};
  relay->OnTriggerEnter(passenger);
  relay->OnTriggerStay(passenger);
  relay->OnTriggerExit(passenger);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "enterConditional", "enter", "enterConditional", "stay",
                                               "stay", "exit", "exit"}));
}

TEST_F(StoryTriggerEventsTest, ConditionalReferencesAreSetAndClearedByOperationsAndDestroyedOnesAreSkipped) {
  Scanner();
  game::ConditionalTriggerEvents& enter = Conditional("enterConditional");
  game::ConditionalTriggerEvents& exit = Conditional("exitConditional");
  engine::Collider& passenger = Passenger("Passenger", false);
  LoadStaged();
  const engine::ClassInfo& cls = *relay->classInfo();
  cls.FindOperation("AddOnEnterConditionalEvent")->invoke(*relay, engine::ObjectRef{&enter.gameObject(), &enter});
  cls.FindOperation("AddOnExitConditionalEvent")->invoke(*relay, engine::ObjectRef{&exit.gameObject(), &exit});
  relay->OnTriggerEnter(passenger);
  relay->OnTriggerExit(passenger);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "enterConditional", "exit", "exitConditional"}));

  // Starting from an empty journal, one reference is removed by operation and the other loses its
  // object. The repeat contact must then give just enter and exit.
  journal.clear();
  cls.FindOperation("RemoveOnEnterConditionalEvent")->invoke(*relay, {});
  engine.Destroy(&exit.gameObject());
  Steps(1);
  relay->OnTriggerEnter(passenger);
  relay->OnTriggerExit(passenger);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(StoryTriggerEventsTest, ExitHidesThePassButtonOfAnOverrideOnTheSameObject) {
  Scanner();
  auto* override = relay->gameObject().AddComponent<game::OverrideButtonEvents>();
  auto* button = Make("PassButton").AddComponent<engine::ui::Button>();
  override->passButton = button;
  engine::Collider& passenger = Passenger("Passenger", false);
  LoadStaged();
  // The relay looks on its own object for the override and hides that override's button, although
  // nothing links the two components here except the shared object.
  relay->OnTriggerExit(passenger);
  EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(StoryTriggerEventsTest, MissingLampAndPanelEachWriteOneWarningNamingTheField) {
  Scanner();
  // Only the relay's references are cleared. Red is the lamp this suspicious passenger calls for,
  // so its absence is noticed, and the panel is still attempted afterwards, giving one warning
  // each.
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
  // Checks the registered description of the operations, not their effect: both must accept an
  // object argument of the ConditionalTriggerEvents class.
  const engine::ClassInfo* conditional = registry.Find("ConditionalTriggerEvents");
  for (const char* op : {"AddOnEnterConditionalEvent", "AddOnExitConditionalEvent"}) {
    const engine::OperationInfo* info = registry.Find("TriggerEvents")->FindOperation(op);
    ASSERT_NE(info, nullptr) << op;
    EXPECT_EQ(info->argument, engine::ArgKind::Object) << op;
    EXPECT_EQ(info->argumentClass, conditional) << op;
  }
}

// A passenger with a kinematic body walked by its transform through a 2 m trigger gate.
class StoryTriggerPhysicsTest : public StoryTriggerEventsTest {
 protected:
  // Refers to the engine owned by the base fixture; as a derived member it is destroyed before
  // that engine.
  engine::PhysicsWorld world{engine};
};

TEST_F(StoryTriggerPhysicsTest, WalkingThroughTheGateFiresEnterOnceStayEachStepAndExitOnce) {
  Scanner();
  auto* gate = relay->gameObject().AddComponent<engine::BoxCollider>();
  gate->size = {2, 2, 2};
  gate->isTrigger = true;
  engine::Collider& passenger = Passenger("Passenger", true);
  passenger.gameObject().AddComponent<engine::Rigidbody>()->isKinematic = true;
  passenger.gameObject().transform().localPosition = {-3, 0, 0};
  LoadStaged();
  // The walk covers 24 * 0.25 = 6 m, from x = -3 to x = 3, so the passenger starts and ends
  // outside the box and produces one enter and one exit. It lasts 0.48 s, hence the extra steps
  // before the lamp and panel are checked.
  for (int i = 0; i < 24; ++i) {
    passenger.gameObject().transform().Translate({0.25f, 0, 0});
    engine.Step(0.02f);
  }
  EXPECT_EQ(Noted("enter"), 1);
  EXPECT_GT(Noted("stay"), 3);
  EXPECT_EQ(Noted("exit"), 1);
  Steps(200);
  EXPECT_TRUE(red->activeSelf());
  EXPECT_TRUE(panel->activeSelf());
}

// ---------------------------------------------------------------- lifecycle relays

class StoryLifecycleRelaysTest : public StoryTest {};

TEST_F(StoryLifecycleRelaysTest, EventTriggersCreateAndStartOnceActivateAndDeactivateEveryTime) {
  SceneObject& object = Make("Relay");
  auto* relay = object.AddComponent<game::EventTriggers>();
  Note(relay->OnCreateEvent, "create");
  Note(relay->OnActivateEvent, "activate");
  Note(relay->OnStartEvent, "start");
  Note(relay->OnDeactivateEvents, "deactivate");
  LoadStaged();
  Steps(1);
  // Two off and on cycles add two deactivate and activate pairs but no further create or start.
  // Destroying the object while it is active adds the closing deactivate.
  for (int i = 0; i < 2; ++i) {
    object.SetActive(false);
    object.SetActive(true);
    Steps(1);
  }
  engine.Destroy(&object);
  Steps(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"create", "activate", "start", "deactivate", "activate", "deactivate",
                                               "activate", "deactivate"}));
}

// The event is due on the frame after framesBefore. For 0.5 s that means 49 silent frames and
// firing on the 50th; for 2 s, 199 and then the 200th. A delay of 0 still waits for the next frame
// instead of firing inside the enabling call.
struct DelayCase {
  float delay;
  int framesBefore;  // frames after enabling that pass without the event
};

class StoryEnableDelayTest : public StoryTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(StoryEnableDelayTest, FiresOnceTheDelayAfterEachEnabling) {
  SceneObject& object = Make("Relay");
  auto* relay = object.AddComponent<game::EventTriggersDelay>();
  relay->EnableDelay = GetParam().delay;
  Note(relay->OnActivateEvent, "fired");
  LoadStaged();  // enabled here, between frames
  Steps(GetParam().framesBefore);
  EXPECT_EQ(Noted("fired"), 0);
  Steps(1);
  EXPECT_EQ(Noted("fired"), 1);

  // A second enabling must wait the full delay again, and the count of 2 shows one firing per
  // enabling.
  object.SetActive(false);
  object.SetActive(true);
  Steps(GetParam().framesBefore + 1);
  EXPECT_EQ(Noted("fired"), 2);
}

INSTANTIATE_TEST_SUITE_P(Delays, StoryEnableDelayTest,
                         ::testing::Values(DelayCase{0, 0}, DelayCase{0.5f, 49}, DelayCase{2, 199}));

TEST_F(StoryLifecycleRelaysTest, DisablingBeforeTheDelayCancelsItAndEnablingStartsAFreshOne) {
  SceneObject& object = Make("Relay");
  auto* relay = object.AddComponent<game::EventTriggersDelay>();
  relay->EnableDelay = 1;
  Note(relay->OnActivateEvent, "fired");
  LoadStaged();
  // The wait is cut at 60 of 100 steps. If the old countdown had carried on, it would fire during
  // the 100 disabled steps; if it had merely paused, it would fire 40 steps after enabling.
  // Silence for 99 steps rules out both.
  Steps(60);
  relay->SetEnabled(false);
  Steps(100);
  EXPECT_EQ(Noted("fired"), 0);
  relay->SetEnabled(true);
  Steps(99);
  EXPECT_EQ(Noted("fired"), 0);
  Steps(1);
  EXPECT_EQ(Noted("fired"), 1);
}

// ---------------------------------------------------------------- DelayTriggerEvent

class StoryDelayTriggerEventTest : public StoryTest {
 protected:
  // Ends with LoadStaged and one frame, so a test can call TriggerEvent straight away. Without a
  // label TimerText stays unset, which selects the silent countdown.
  void Build(bool withLabel) {
    relay = Make("Delay").AddComponent<game::DelayTriggerEvent>();
    Note(relay->Events, "events");
    if (withLabel) {
      label = Make("Countdown").AddComponent<engine::ui::Text>();
      label->gameObject().SetActive(false);
      relay->TimerText = label;
    }
    LoadStaged();
    Steps(1);
  }
  game::DelayTriggerEvent* relay = nullptr;
  engine::ui::Text* label = nullptr;
};

TEST_F(StoryDelayTriggerEventTest, LabelCountsThreeTwoOneZeroThenHidesAndEventsFire) {
  Build(true);
  relay->TriggerEvent(3);
  EXPECT_TRUE(label->gameObject().activeSelf());
  EXPECT_EQ(label->text, "3");
  // Records a text only when it differs from the last one and the label is visible, reducing
  // hundreds of frames to the sequence a player sees. The text is rounded, so a 3 s countdown
  // shows 3 down to about 2.5 s left, then 2, then 1, and 0 for roughly the last half second.
  std::vector<std::string> shown{label->text};
  int frames = 0;
  // The cap of 1000 frames ends the loop if the event does not fire, and the checks below then
  // fail instead of the test hanging.
  while (Noted("events") == 0 && frames < 1000) {
    Steps(1);
    ++frames;
    if (label->gameObject().activeSelf() && label->text != shown.back()) shown.push_back(label->text);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
  EXPECT_NEAR(frames * kFrame, 3.0, 0.02);
  EXPECT_FALSE(label->gameObject().activeSelf());
  // More frames after the countdown confirm that it does not fire again.
  Steps(50);
  EXPECT_EQ(Noted("events"), 1);
}

TEST_F(StoryDelayTriggerEventTest, ZeroWithALabelFiresAtOnceAndWithoutOneOnTheNextFrame) {
  Build(true);
  // With a label and nothing to count, the events run inside the call and the label is already
  // hidden on return. Without a label the same call leaves the count unchanged until the next
  // frame, so callers cannot rely on one timing for both.
  relay->TriggerEvent(0);
  EXPECT_EQ(Noted("events"), 1);
  EXPECT_FALSE(label->gameObject().activeSelf());

  relay->TimerText = nullptr;
  relay->TriggerEvent(0);
  EXPECT_EQ(Noted("events"), 1);
  Steps(1);
  EXPECT_EQ(Noted("events"), 2);
}

TEST_F(StoryDelayTriggerEventTest, SilentDelayAndTwoCallsRunTwoCountdowns) {
  Build(false);
  // A second call neither replaces nor extends the first. Both countdowns end on step 100, taking
  // the count from 0 to 2.
  relay->TriggerEvent(1);
  relay->TriggerEvent(1);
  Steps(99);
  EXPECT_EQ(Noted("events"), 0);
  Steps(1);
  EXPECT_EQ(Noted("events"), 2);
}

TEST_F(StoryDelayTriggerEventTest, DeactivatingTheRelayEndsTheCountdown) {
  Build(true);
  relay->TriggerEvent(2);
  // Stops the two-second countdown at a quarter of its length; 300 more steps would have passed
  // its end.
  Steps(50);
  relay->gameObject().SetActive(false);
  Steps(300);
  EXPECT_EQ(Noted("events"), 0);
}

TEST(StoryDelayFormatTest, RoundsToTheNearestWholeNumber) {
  EXPECT_EQ(game::DelayTriggerEvent::Format(2.49f), "2");
  // A half goes up: 2.5 gives 3, where rounding halves to the even number would give 2.
  EXPECT_EQ(game::DelayTriggerEvent::Format(2.5f), "3");
  EXPECT_EQ(game::DelayTriggerEvent::Format(0.4f), "0");
  EXPECT_EQ(game::DelayTriggerEvent::Format(0), "0");
}

// ---------------------------------------------------------------- small relays

class StorySmallRelaysTest : public StoryTest {};

TEST_F(StorySmallRelaysTest, TriggerPlayerEventsFiresOnlyForPlayerEnters) {
  auto* relay = Make("Relay").AddComponent<game::TriggerPlayerEvents>();
  Note(relay->Action, "action");
  engine::Collider& player = Toucher("Player");
  engine::Collider& other = Toucher("Other", "Officer");
  LoadStaged();
  // None of these may fire: the first has the wrong tag, the others are the wrong kind of contact.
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
  // Operations are looked up by name in the class description and take no argument here, hence the
  // empty braces. The shared journal shows that each call reached its own list.
  events->classInfo()->FindOperation("InvokeEvents")->invoke(*events, {});
  conditional->classInfo()->FindOperation("OnEvent")->invoke(*conditional, {});
  EXPECT_EQ(journal, (std::vector<std::string>{"public", "conditional"}));
}

TEST_F(StorySmallRelaysTest, OffObjDeactivatesItsOwnObject) {
  auto* off = Make("Prop").AddComponent<game::OffObj>();
  LoadStaged();
  off->OFFOBJECT();
  EXPECT_FALSE(off->gameObject().activeSelf());
}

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
  // Search results depend on active state: HiddenCig is passed over, Cig1 is taken and switched
  // off, and that in turn makes Cig2 the result of the second call.
  off->SetOff();
  EXPECT_EQ(off->obj.Get(), &first);
  EXPECT_FALSE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  off->SetOff();
  EXPECT_EQ(off->obj.Get(), &second);

  engine::LogCapture log;
  // With every cig inactive the call logs once and keeps the previous obj instead of clearing it.
  off->SetOff();
  EXPECT_EQ(log.Count("OffPublicObj"), 1);
  EXPECT_EQ(off->obj.Get(), &second);
}

// ---------------------------------------------------------------- MakeChildEvent

class StoryMakeChildEventTest : public StoryTest {};

TEST_F(StoryMakeChildEventTest, EnterAttachesAndExitMovesToTheTopLevelKeepingTheWorldPose) {
  SceneObject& cart = Make("Cart");
  cart.transform().localPosition = {5, 0, 0};
  cart.transform().SetEulerAngles({0, 90, 0});
  auto* relay = cart.AddComponent<game::MakeChildEvent>();
  Note(relay->OnEnterEvent, "enter");
  Note(relay->OnExitEvent, "exit");
  SceneObject& shelf = Make("Shelf");
  shelf.transform().localPosition = {0, 2, 0};
  SceneObject& bag = Child(shelf, "Bag");
  bag.SetTag("Player");
  bag.transform().localPosition = {1, 0, 0};
  auto* collider = bag.AddComponent<engine::BoxCollider>();
  LoadStaged();

  // Shelf (0, 2, 0) plus the bag's offset (1, 0, 0) puts the bag at world (1, 2, 0), and attaching
  // must not move it. The cart is turned by 90 degrees, so simply keeping the old local position
  // would show up as a wrong place.
  relay->OnTriggerEnter(*collider);
  EXPECT_EQ(bag.parent(), &cart);
  EXPECT_NEAR(glm::distance(bag.transform().position(), glm::vec3(1, 2, 0)), 0, 1e-4);
  cart.transform().localPosition = {8, 0, 0};  // carried along
  // The cart moved by 3 along x, from 5 to 8, so the bag is now at (4, 2, 0). Exit drops the
  // parent and does not return the bag to the shelf, and the world position has to survive that
  // too.
  relay->OnTriggerExit(*collider);
  EXPECT_EQ(bag.parent(), nullptr);
  EXPECT_NEAR(glm::distance(bag.transform().position(), glm::vec3(4, 2, 0)), 0, 1e-4);
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(StoryMakeChildEventTest, UnmatchedTagIsNeitherAttachedNorReported) {
  auto* relay = Make("Cart").AddComponent<game::MakeChildEvent>();
  Note(relay->OnEnterEvent, "enter");
  engine::Collider& officer = Toucher("Officer", "Police");
  LoadStaged();
  relay->OnTriggerEnter(officer);
  EXPECT_EQ(officer.gameObject().parent(), nullptr);
  EXPECT_TRUE(journal.empty());
}

// ---------------------------------------------------------------- LookAtTrigger

class StoryLookAtTriggerTest : public StoryTest {};

// Facing `degrees` about +y (0 is +z, 90 is +x), upright.
void ExpectHeading(const SceneObject& o, float degrees, float tolerance = 1e-4f) {
  // Compares direction vectors instead of angles, so that equal headings such as -90 and 270
  // agree. Heading 45 becomes about (0.707, 0, 0.707). The separate check on up catches leftover
  // pitch or roll.
  const float r = glm::radians(degrees);
  EXPECT_NEAR(glm::distance(o.transform().forward(), glm::vec3(std::sin(r), 0, std::cos(r))), 0, tolerance)
      << o.name() << " faces " << o.transform().eulerAngles().y;
  EXPECT_NEAR(glm::distance(o.transform().up(), glm::vec3(0, 1, 0)), 0, tolerance) << o.name();
}

TEST_F(StoryLookAtTriggerTest, LookersApartTakeTheHeadingFromTheRelayToTheEnteringObject) {
  SceneObject& desk = Make("Desk");
  desk.transform().localPosition = {0, 0, 0};
  desk.transform().SetEulerAngles({0, 30, 0});
  auto* relay = desk.AddComponent<game::LookAtTrigger>();
  SceneObject& left = Make("Left");
  left.transform().localPosition = {-3, 0, 4};
  SceneObject& right = Make("Right");
  right.transform().localPosition = {6, 1, -2};
  right.transform().SetEulerAngles({20, -70, 10});
  relay->Looker = {&left, &right};
  Note(relay->OnEnterEvent, "enter");
  Note(relay->OnExitEvent, "exit");
  engine::Collider& visitor = Toucher("Visitor");
  // From the desk at the origin the flat offset is (4, 4) in x and z, which is 45 degrees; the
  // height of 3 is ignored. Seen from Left at (-3, 0, 4) the visitor would lie at 90 degrees, so
  // 45 for both lookers proves that the relay's position is the one used.
  visitor.gameObject().transform().localPosition = {4, 3, 4};  // heading 45 degrees, above the desk
  LoadStaged();
  Steps(1);

  relay->OnTriggerEnter(visitor);
  ExpectHeading(left, 45);
  ExpectHeading(right, 45);
  visitor.gameObject().transform().localPosition = {-4, 0, 4};
  relay->OnTriggerExit(visitor);
  ExpectHeading(left, 45);  // lookers keep their rotation on exit
  EXPECT_EQ(journal, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(StoryLookAtTriggerTest, ShortFrameTurnsOnlyPartWayFromTheRelaysOwnRotation) {
  SceneObject& desk = Make("Desk");
  auto* relay = desk.AddComponent<game::LookAtTrigger>();
  SceneObject& looker = Make("Looker");
  looker.transform().SetEulerAngles({0, -120, 0});
  relay->Looker = {&looker};
  engine::Collider& visitor = Toucher("Visitor");
  visitor.gameObject().transform().localPosition = {1, 0, 0};  // heading 90
  LoadStaged();
  // The turn depends on the length of the last frame, so a frame must run before the contact.
  // Starting from the looker's own -120 would not give 45, which shows that the blend begins at
  // the relay's rotation.
  engine.Step(0.005f);  // factor 0.5: halfway from the relay's 0 to 90
  relay->OnTriggerEnter(visitor);
  ExpectHeading(looker, 45, 1e-3f);
}

TEST_F(StoryLookAtTriggerTest, MissingLookerIsReportedAndTheOthersStillTurn) {
  SceneObject& desk = Make("Desk");
  auto* relay = desk.AddComponent<game::LookAtTrigger>();
  SceneObject& looker = Make("Looker");
  // The empty entry comes first on purpose: the loop has to get past it to reach the real looker,
  // and the warning carries its index.
  relay->Looker = {nullptr, &looker};
  Note(relay->OnEnterEvent, "enter");
  engine::Collider& visitor = Toucher("Visitor");
  visitor.gameObject().transform().localPosition = {-2, 0, 0};  // heading -90
  LoadStaged();
  Steps(1);
  engine::LogCapture log;
  relay->OnTriggerEnter(visitor);
  EXPECT_EQ(log.Count("LookAtTrigger.Looker[0] is not set on 'Desk'"), 1);
  ExpectHeading(looker, -90);
  EXPECT_EQ(Noted("enter"), 1);
}

// ---------------------------------------------------------------- OverrideButtonEvents

class StoryOverrideButtonEventsTest : public StoryTest {
 protected:
  // Gives the button two kinds of existing entry: a wired one that calls the designer's
  // InvokeEvents, and a listener added at run time through Note. The tests rely on the difference,
  // since a takeover keeps the first and drops the second.
  void Build() {
    SceneObject& step = Make("Step");
    relay = step.AddComponent<game::OverrideButtonEvents>();
    SceneObject& buttonObject = Make("PassButton");
    button = buttonObject.AddComponent<engine::ui::Button>();
    designer = buttonObject.AddComponent<game::PublicEvents>();
    buttonObject.SetActive(false);
    relay->passButton = button;
    Note(relay->passButtonEvents, "override");
    Note(designer->Event, "designer");
    button->onClick.AddWired(Wired(*designer, "InvokeEvents"));
    Note(button->onClick, "earlier listener");
  }
  game::OverrideButtonEvents* relay = nullptr;
  engine::ui::Button* button = nullptr;
  game::PublicEvents* designer = nullptr;
};

TEST_F(StoryOverrideButtonEventsTest, TakenOverButtonRunsDesignerEntriesThenTheOverrideAndHides) {
  Build();
  LoadStaged();
  relay->PassEventToButton();
  EXPECT_TRUE(button->gameObject().activeSelf());
  // The count of 1 is the override alone: the earlier listener is gone, and the wired entry is not
  // included in listenerCount although it still runs first on the click.
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer", "override"}));
  EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(StoryOverrideButtonEventsTest, TheTakeoverEndsWithItsFirstClick) {
  Build();
  LoadStaged();
  relay->PassEventToButton();
  button->Click();
  // The first click hid the button, so it is shown again by hand. The second click then runs just
  // the designer's entry, because the override removed itself and left 0 listeners. Another
  // PassEventToButton puts it back for one more click.
  button->gameObject().SetActive(true);
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer", "override", "designer"}));
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
  relay->PassEventToButton();  // a later step may take the button over again
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer", "override", "designer", "designer", "override"}));
}

TEST_F(StoryOverrideButtonEventsTest, AnyColliderLeavingHidesTheButton) {
  Build();
  engine::Collider& officer = Toucher("Officer", "Police");
  LoadStaged();
  relay->PassEventToButton();
  // The officer's Police tag plays no part: unlike the tag-filtered relays, this one hides its
  // button for whoever leaves.
  relay->OnTriggerExit(officer);
  EXPECT_FALSE(button->gameObject().activeSelf());
}

TEST_F(StoryOverrideButtonEventsTest, ButtonThatOutlivesTheRelayClicksSafely) {
  Build();
  LoadStaged();
  relay->PassEventToButton();
  // The relay is destroyed while its takeover is still pending. The later click must run the wired
  // entry and add no override label.
  engine.Destroy(&relay->gameObject());
  Steps(1);
  button->Click();
  EXPECT_EQ(journal, (std::vector<std::string>{"designer"}));
}

}  // namespace
}  // namespace gametest
