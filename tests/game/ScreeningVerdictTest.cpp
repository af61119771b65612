/*
 * Tests how a passenger is judged: verdict buttons run the picked event list, the scanner reads a
 * passenger's flags after a delay, and the exit gate judges, destroys and then moves the line up.
 * Events and Info log lines go into one shared journal, so a test can compare their order across
 * components. The scanner and gate suites call OnTriggerEnter by hand and advance time with
 * RunFor, while the closing test lets a physics world produce the contacts. Objects are built and
 * wired before LoadStaged.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ScreeningFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::WaypointsSystem;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Event lists and the scanner's log lines, in the order they happen.
class Journal {
 public:
  Journal() {
    sink_ = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      // Any Info line is taken, whoever writes it, while warnings stay out so that they cannot
      // disturb an expected sequence.
      if (level == engine::LogLevel::Info) lines.emplace_back(text);
    });
  }
  // The sink holds a pointer to this journal, so it has to go before the journal does.
  ~Journal() { engine::Log::RemoveSink(sink_); }
  // A copy would remove the same sink a second time, and the sink would still write into the first
  // journal.
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;
  void Listen(engine::EventList& list, std::string name) {
    // The name is captured by copy because the listener runs long after this call has returned.
    list.AddListener([this, name] { lines.push_back(name); });
  }
  std::vector<std::string> lines;

 private:
  int sink_;
};

class ScreeningVerdictTest : public ScreeningTest {
 protected:
  // A standing passenger with a collider, staged.
  SceneObject& Passenger(const std::string& name, bool suspicious, bool drop, glm::vec3 at = {0, 0, 0}) {
    WaypointsSystem& walker = StagedPassenger(name, 0, at);
    // A walker with start false stands still, so the passenger stays where it was put and only the
    // hand-made trigger calls reach the scanner or gate.
    walker.start = false;
    walker.Suspicious = suspicious;
    walker.drop = drop;
    walker.sceneObject().AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
    return walker.sceneObject();
  }
  // Dereferences without a check, so the object must carry a BoxCollider, as those made by
  // Passenger do.
  static engine::Collider& ColliderOf(SceneObject& object) { return *object.GetComponent<engine::BoxCollider>(); }

  Journal journal;
};

// ---- verdict buttons

struct PressCase {
  const char* name;
  int picked;  // -1: no SetNumber
  // Name of the one list expected to run; an empty string means none.
  const char* runs;
};

class ScreeningButtonTest : public ScreeningVerdictTest, public ::testing::WithParamInterface<PressCase> {
 protected:
  // Without audio, source stays null, so a test that passes false must not read it.
  game::ButtonController& Buttons(bool withAudio = true) {
    SceneObject& holder = Make("Verdicts");
    if (withAudio) {
      source = holder.AddComponent<engine::AudioSource>();
      // Keeps the source silent until a press, which the isPlaying check on direct verdicts
      // depends on.
      source->playOnAwake = false;
    }
    auto* buttons = holder.AddComponent<game::ButtonController>();
    buttons->clip = kClick;
    journal.Listen(buttons->pass, "pass");
    journal.Listen(buttons->scan, "scan");
    journal.Listen(buttons->suspass, "suspass");
    journal.Listen(buttons->investigate, "investigate");
    return *buttons;
  }
  engine::AudioSource* source = nullptr;  // the buttons' own: plays the click
};

TEST_P(ScreeningButtonTest, PressedClicksRunsThePickedListAndForgetsThePick) {
  const PressCase& c = GetParam();
  game::ButtonController& buttons = Buttons();
  LoadStaged();
  Frames(1);
  if (c.picked >= 0) buttons.SetNumber(c.picked);
  buttons.Pressed();
  // The empty name needs its own branch, because a vector built from it would hold one empty
  // string instead of nothing.
  const std::vector<std::string> expected = *c.runs ? std::vector<std::string>{c.runs} : std::vector<std::string>{};
  EXPECT_EQ(journal.lines, expected);
  EXPECT_THAT(source->oneShotClips(), ElementsAre(kClick));
  // Zero is the value for no pick, so the next press finds no list to run but still clicks.
  EXPECT_EQ(buttons.number, 0);
  buttons.Pressed();  // no new pick: only the click
  EXPECT_EQ(journal.lines, expected);
  EXPECT_EQ(source->oneShotCount(), 2u) << "each click laid over the last";
}

// Numbers 1 to 4 each have a list. Zero and 5 lie just outside that range and must run nothing.
INSTANTIATE_TEST_SUITE_P(Picks, ScreeningButtonTest,
                         ::testing::Values(PressCase{"NothingPicked", -1, ""}, PressCase{"Zero", 0, ""},
                                           PressCase{"Pass", 1, "pass"}, PressCase{"Scan", 2, "scan"},
                                           PressCase{"SuspiciousPass", 3, "suspass"},
                                           PressCase{"Investigate", 4, "investigate"}, PressCase{"Five", 5, ""},
                                           PressCase{"Negative", -7, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreeningButtonTest, ALaterPickOverwritesAnEarlierOne) {
  game::ButtonController& buttons = Buttons();
  LoadStaged();
  Frames(1);
  buttons.SetNumber(1);
  buttons.SetNumber(4);
  buttons.Pressed();
  EXPECT_THAT(journal.lines, ElementsAre("investigate"));
}

TEST_F(ScreeningButtonTest, DirectVerdictsRunTheirListWithoutClickOrPick) {
  game::ButtonController& buttons = Buttons();
  LoadStaged();
  Frames(1);
  // The pick is 3 and must still be 3 at the end: the direct calls neither use it up nor change
  // it.
  buttons.SetNumber(3);
  buttons.Pass();
  buttons.Scan();
  buttons.SusPass();
  buttons.Investigate();
  EXPECT_THAT(journal.lines, ElementsAre("pass", "scan", "suspass", "investigate"));
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(buttons.number, 3);
}

TEST_F(ScreeningButtonTest, WithoutAnAudioSourceTheVerdictStillRuns) {
  // The capture opens before the component exists, because the warning is expected by the end of
  // the first frame, ahead of any press.
  engine::LogCapture log;
  game::ButtonController& buttons = Buttons(false);
  LoadStaged();
  Frames(1);
  EXPECT_EQ(log.Count("ButtonController on 'Verdicts': no audio source; the click is silent"), 1);
  buttons.SetNumber(2);
  buttons.Pressed();
  EXPECT_THAT(journal.lines, ElementsAre("scan"));
}

// ---- scanner

struct ScanCase {
  const char* name;
  bool drop;
  bool suspicious;
  // Mixes two sources: Correct, Wrong and Drop are written by the event listeners, while the
  // entries ending in Here are the scanner's own log lines.
  std::vector<std::string> sequence;
  bool suspiciousAfter;
};

class ScreeningScannerTest : public ScreeningVerdictTest, public ::testing::WithParamInterface<ScanCase> {
 protected:
  game::Scanning& Scanner() {
    scanner = Make("Scanner").AddComponent<game::Scanning>();
    journal.Listen(scanner->Correct, "Correct");
    journal.Listen(scanner->Wrong, "Wrong");
    journal.Listen(scanner->Drop, "Drop");
    return *scanner;
  }
  game::Scanning* scanner = nullptr;
};

TEST_P(ScreeningScannerTest, ReadsThePassengerOneSecondAfterItEnters) {
  const ScanCase& c = GetParam();
  game::Scanning& s = Scanner();
  SceneObject& passenger = Passenger("P", c.suspicious, c.drop);
  LoadStaged();
  Frames(1);
  s.OnTriggerEnter(ColliderOf(passenger));
  // The passenger and its animator are stored on entry, not when the reading takes place a second
  // later.
  EXPECT_EQ(s.sys.Get(), passenger.GetComponent<WaypointsSystem>());
  EXPECT_EQ(s.anim.Get(), passenger.GetComponent<engine::Animator>());
  // The two waits bracket the delay: after 0.95 s nothing may have happened, after 1.05 s the
  // reading must be complete.
  RunFor(0.95);
  EXPECT_THAT(journal.lines, IsEmpty());
  RunFor(0.1);
  EXPECT_EQ(journal.lines, c.sequence);
  // The reading can change the passenger: a drop clears Suspicious, which later decides the
  // verdict at the gate.
  EXPECT_EQ(passenger.GetComponent<WaypointsSystem>()->Suspicious, c.suspiciousAfter);
  RunFor(2);
  EXPECT_EQ(journal.lines, c.sequence);  // one reading per entry
}

// Drop takes precedence over Suspicious: with both set, only the Drop list runs and the flag is
// cleared. Without a drop the flag chooses between Wrong and Correct and is left as it was. Here
// closes the sequence in all four cases.
INSTANTIATE_TEST_SUITE_P(Flags, ScreeningScannerTest,
                         ::testing::Values(ScanCase{"DropAndSuspicious", true, true, {"Drop", "Here"}, false},
                                           ScanCase{"DropOnly", true, false, {"Drop", "Here"}, false},
                                           ScanCase{"SuspiciousOnly", false, true, {"Wrong", "nHere", "Here"}, true},
                                           ScanCase{"Clean", false, false, {"Correct", "yHere", "Here"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreeningScannerTest, EachEntryGetsItsOwnReadingAndPlayAnimMarksTheLatest) {
  game::Scanning& s = Scanner();
  SceneObject& first = Passenger("A", true, false);
  SceneObject& second = Passenger("B", false, false);
  LoadStaged();
  Frames(1);
  s.OnTriggerEnter(ColliderOf(first));
  RunFor(0.5);
  // From now on sys and anim point to B while A's reading is still pending. That reading must keep
  // its own passenger, or A would be judged by B's flags.
  s.OnTriggerEnter(ColliderOf(second));
  s.PlayAnim();
  EXPECT_TRUE(Param(second, "check"));
  EXPECT_FALSE(Param(first, "check"));
  // A entered at 0 s and B at 0.5 s, so at 1.05 s only A's reading is due. B's follows at 1.5 s
  // and is checked at 1.55 s.
  RunFor(0.55);
  EXPECT_THAT(journal.lines, ElementsAre("Wrong", "nHere", "Here"));
  RunFor(0.5);
  EXPECT_THAT(journal.lines, ElementsAre("Wrong", "nHere", "Here", "Correct", "yHere", "Here"));
}

TEST_F(ScreeningScannerTest, OnlyPassengersAreReadAndTheLatestOneIsKept) {
  game::Scanning& s = Scanner();
  SceneObject& passenger = Passenger("P", false, false);
  // Two near misses: this one has the walker but the wrong tag, and Bare below has the tag but no
  // walker. Both conditions are needed to count as a passenger.
  SceneObject& untagged = Passenger("Crate", false, false);
  untagged.SetTag("Untagged");
  SceneObject& bare = Make("Bare");
  bare.SetTag("Player");
  bare.AddComponent<engine::BoxCollider>();
  LoadStaged();
  Frames(1);
  s.OnTriggerEnter(ColliderOf(passenger));
  // The rejected objects enter after the real passenger, so accepting either would overwrite sys
  // and anim and show up below.
  s.OnTriggerEnter(ColliderOf(untagged));
  s.OnTriggerEnter(*bare.GetComponent<engine::BoxCollider>());
  EXPECT_EQ(s.sys.Get(), passenger.GetComponent<WaypointsSystem>());
  EXPECT_EQ(s.anim.Get(), passenger.GetComponent<engine::Animator>());
  RunFor(2);
  EXPECT_THAT(journal.lines, ElementsAre("Correct", "yHere", "Here"));
}

TEST_F(ScreeningScannerTest, PlayAnimBeforeAnyPassengerSaysSo) {
  game::Scanning& s = Scanner();
  LoadStaged();
  engine::LogCapture log;
  s.PlayAnim();
  EXPECT_EQ(log.Count("Scanning on 'Scanner': PlayAnim without"), 1);
}

// ---- exit gates

struct GateCase {
  // The gate's own setting. The verdict is Correct when check and suspicious differ and Wrong when
  // they are equal.
  bool check;
  bool suspicious;
  const char* runs;
};

class ScreeningGateTest : public ScreeningVerdictTest, public ::testing::WithParamInterface<GateCase> {
 protected:
  // Call this before LineOfTwo, which sets the queue through the gate pointer stored here.
  game::FinalChecker& Gate(bool check) {
    gate = Make("Gate").AddComponent<game::FinalChecker>();
    gate->check = check;
    journal.Listen(gate->Correct, "Correct");
    journal.Listen(gate->Wrong, "Wrong");
    return *gate;
  }
  // A line of two standing passengers for the gate to advance.
  game::WaypointsManager& LineOfTwo() {
    // Filled by hand instead of by spawning, so the starting positions are known: W0 at 1 and W1
    // at 2. Neither walks, and only an advance by the gate changes the numbers.
    game::WaypointsManager& queue = *Make("Queue").AddComponent<game::WaypointsManager>();
    gate->w_Manager = &queue;
    waiting = {&StagedPassenger("W0", 1), &StagedPassenger("W1", 2)};
    for (WaypointsSystem* w : waiting) {
      w->start = false;
      queue.Characters.emplace_back(w);
    }
    return queue;
  }
  // Reads the walkers directly and not through the queue, so a position can still be checked after
  // the walker has moved past the front.
  std::vector<int> Positions() const { return {waiting[0]->position, waiting[1]->position}; }

  game::FinalChecker* gate = nullptr;
  std::vector<WaypointsSystem*> waiting;
};

TEST_P(ScreeningGateTest, JudgesDestroysAndAdvancesTheLineOneAndAHalfSecondsLater) {
  const GateCase& c = GetParam();
  game::FinalChecker& g = Gate(c.check);
  LineOfTwo();
  SceneObject& passenger = Passenger("P", c.suspicious, false);
  // The handle turns false once the object is destroyed, whereas the plain reference would dangle.
  engine::Handle<SceneObject> judged(&passenger);
  LoadStaged();
  Frames(1);
  g.OnTriggerEnter(ColliderOf(passenger));
  // The verdict comes at once, the passenger is gone by the next frame, and only the advance of
  // the line is delayed.
  EXPECT_THAT(journal.lines, ElementsAre(c.runs));
  Frames(1);
  EXPECT_FALSE(judged);
  // With the one frame already run, this is still short of 1.5 s, and the further 0.15 s goes past
  // it.
  RunFor(1.4);
  EXPECT_THAT(Positions(), ElementsAre(1, 2));
  RunFor(0.15);
  EXPECT_THAT(Positions(), ElementsAre(0, 1));
}

INSTANTIATE_TEST_SUITE_P(CheckAndFlag, ScreeningGateTest,
                         ::testing::Values(GateCase{true, false, "Correct"}, GateCase{true, true, "Wrong"},
                                           GateCase{false, false, "Wrong"}, GateCase{false, true, "Correct"}),
                         [](const auto& info) {
                           return std::string(info.param.check ? "CheckTrue" : "CheckFalse") +
                                  (info.param.suspicious ? "Suspicious" : "Innocent");
                         });

TEST_F(ScreeningGateTest, TwoArrivalsWithinTheDelayAdvanceTheLineTwice) {
  game::FinalChecker& g = Gate(true);
  LineOfTwo();
  SceneObject& first = Passenger("A", false, false);
  SceneObject& second = Passenger("B", true, false);
  LoadStaged();
  Frames(1);
  g.OnTriggerEnter(ColliderOf(first));
  RunFor(0.5);
  g.OnTriggerEnter(ColliderOf(second));
  // Destruction waits for the frame to go on, so the passenger still exists here and the gate
  // itself has to ignore the repeated contact.
  g.OnTriggerEnter(ColliderOf(second));  // a second contact of the same passenger in that frame
  EXPECT_THAT(journal.lines, ElementsAre("Correct", "Wrong"));
  // Each arrival has its own delay: A's ends at 1.5 s and B's at 2.0 s. The checks fall at 1.55 s
  // and 2.05 s, and the position drops by one each time, past the front to -1.
  RunFor(1.05);
  EXPECT_THAT(Positions(), ElementsAre(0, 1));
  RunFor(0.5);
  EXPECT_THAT(Positions(), ElementsAre(-1, 0));
  // A third advance, caused by the repeated contact, would have shown up within this time.
  RunFor(3);
  EXPECT_THAT(Positions(), ElementsAre(-1, 0));
}

TEST_F(ScreeningGateTest, OnlyPassengersAreJudged) {
  game::FinalChecker& g = Gate(true);
  LineOfTwo();
  SceneObject& crate = Passenger("Crate", false, false);
  crate.SetTag("Untagged");
  SceneObject& bare = Make("Bare");
  bare.SetTag("Player");
  bare.AddComponent<engine::BoxCollider>();
  LoadStaged();
  Frames(1);
  g.OnTriggerEnter(ColliderOf(crate));
  g.OnTriggerEnter(*bare.GetComponent<engine::BoxCollider>());
  RunFor(2);
  EXPECT_THAT(journal.lines, IsEmpty());
  EXPECT_THAT(Positions(), ElementsAre(1, 2));
  // Rejected objects must also survive, since the gate destroys whatever it judges.
  EXPECT_NE(engine.Find("Crate"), nullptr);
  EXPECT_NE(engine.Find("Bare"), nullptr);
}

TEST_F(ScreeningGateTest, AScannedDropIsInnocentAtTheGate) {
  auto* scanner = Make("Scanner").AddComponent<game::Scanning>();
  game::FinalChecker& g = Gate(true);
  // Suspicious and a drop at once: unscanned, this passenger would be Wrong at a gate with check
  // true. The scanner clears the flag first. Its Drop list is not listened to here, so the scan
  // leaves only its log line in the journal.
  SceneObject& passenger = Passenger("P", true, true);
  LoadStaged();
  Frames(1);
  scanner->OnTriggerEnter(ColliderOf(passenger));
  RunFor(1.1);
  g.OnTriggerEnter(ColliderOf(passenger));
  EXPECT_THAT(journal.lines, ElementsAre("Here", "Correct"));
}

// ---- one screening through real trigger contacts

class ScreeningPhysicsTest : public ScreeningVerdictTest {
 protected:
  // Bound to the fixture's engine, so that stepping the engine produces the trigger contacts.
  engine::PhysicsWorld physics{engine};
};

TEST_F(ScreeningPhysicsTest, APassengerWalksThroughTheScannerAndOutAtTheGate) {
  // The routes run along x and stop short of each next station: travel ends at 1, scan passes the
  // scanner at 6 and stops at 8, and pass goes through the gate at 14.
  Route("travel", {{1, 0, 0}});
  Route("scan", {{4, 0, 0}, {8, 0, 0}});
  Route("pass", {{12, 0, 0}, {16, 0, 0}});
  SceneObject& tallies = Make("Tallies");
  tallies.SetTag("task");
  auto* tasks = tallies.AddComponent<game::Tasks>();
  tasks->count = 1;
  tasks->tries = 2;
  tasks->Suspicious = {true};
  tasks->Drops = {true};
  journal.Listen(tasks->Finished, "Finished");
  game::WaypointsManager& queue = Queue();
  tasks->w_Manager = &queue;
  // Any of the four templates may be the one spawned, so each gets the same speed, collider and
  // body. This has to happen before Begin, which creates the passenger from a template.
  for (const char* name : {"Male", "Female", "Female2", "Male2"}) {
    SceneObject* t = engine.FindTemplate(name);
    t->GetComponent<WaypointsSystem>()->speed = 5;
    t->AddComponent<engine::BoxCollider>()->size = glm::vec3(0.5f);
    // A kinematic body takes part in contacts but is moved by the walker, not by gravity or
    // forces.
    t->AddComponent<engine::Rigidbody>()->isKinematic = true;
  }
  queue.position1->transform().localPosition = {0, 0, 0};

  auto trigger = [&](const std::string& name, float x) -> SceneObject& {
    SceneObject& o = Make(name);
    o.transform().localPosition = {x, 0, 0};
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    // One unit wide, so the scanner covers x 5.5 to 6.5. A passenger 0.5 wide touches it when its
    // centre reaches 5.25.
    box->size = {1, 2, 2};
    return o;
  };
  auto* scanner = trigger("Scanner", 6).AddComponent<game::Scanning>();
  journal.Listen(scanner->Drop, "Drop");
  engine::EventList::Listener reduce = [&] { queue.PeopleReducer(); };
  // Added after the journal's listener, so Drop is written before the Finished that this call sets
  // off: the only passenger is counted down from 1 to 0.
  scanner->Drop.AddListener(reduce);
  auto* gate = trigger("Gate", 14).AddComponent<game::FinalChecker>();
  gate->w_Manager = &queue;
  journal.Listen(gate->Correct, "GateCorrect");
  journal.Listen(gate->Wrong, "GateWrong");
  LoadStaged();
  Frames(1);
  queue.Begin();
  ASSERT_EQ(queue.Characters.size(), 1u);
  engine::Handle<WaypointsSystem> passenger = queue.Characters[0];
  // The walker clears start when its route is done, and only then is the next route given.
  ASSERT_TRUE(RunUntil([&] { return !passenger->start; }));
  queue.Scan();
  // Enters the scanner (x 5.25) about 1 s into the scan route; read 1 s later.
  ASSERT_TRUE(RunUntil([&] { return !journal.lines.empty(); }, 5));
  EXPECT_THAT(journal.lines, ElementsAre("Drop", "Finished", "Here"));
  EXPECT_FALSE(passenger->Suspicious);
  engine.time().timeScale = 1;  // the tallies stopped game time; the walk goes on for this test
  ASSERT_TRUE(RunUntil([&] { return !passenger->start; }));
  queue.Pass();
  // The handle turns false when the gate has destroyed the passenger.
  ASSERT_TRUE(RunUntil([&] { return !passenger; }, 5));
  EXPECT_THAT(journal.lines, ElementsAre("Drop", "Finished", "Here", "GateCorrect"));
  // Checked as soon as the passenger is gone, without waiting for the gate's delayed advance.
  EXPECT_TRUE(queue.Characters.empty());
}

}  // namespace
}  // namespace gametest
