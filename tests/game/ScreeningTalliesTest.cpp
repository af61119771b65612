/*
 * Drives the people and tries tallies of game::Tasks and checks what they show on two text labels,
 * which event list they run and what they hand to the queue. A test first builds its objects and
 * sets their fields, then calls LoadStaged and Frames(1) so that start-up sees those values, and
 * calls the reducers only afterwards. The listeners added by the shared helper count into finished
 * and failed, and the parameterised runs compare these with the labels and the time scale.
 */
#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "ScreeningFixture.h"
#include "platform/core/Log.h"

namespace gametest {
namespace {

using engine::SceneObject;

class ScreeningTalliesTest : public ScreeningTest {
 protected:
  // Call this before LoadStaged, because count and tries have to be in place for the first frame.
  // The queue reference stays unset here, so a test that wants the lists handed over assigns
  // w_Manager itself. Both listeners count into the fixture, so calling this twice in one test
  // would mix the events of two objects.
  game::Tasks& Tallies(int count, int tries) {
    SceneObject& holder = Make("Tallies");
    holder.SetTag("task");
    tasks = holder.AddComponent<game::Tasks>();
    tasks->count = count;
    tasks->tries = tries;
    people = Make("People").AddComponent<engine::ui::Text>();
    triesLabel = Make("Tries").AddComponent<engine::ui::Text>();
    tasks->people_text = people;
    tasks->tries_text = triesLabel;
    tasks->Finished.AddListener([this] { ++finished; });
    tasks->failed.AddListener([this] { ++failed; });
    return *tasks;
  }

  game::Tasks* tasks = nullptr;
  engine::ui::Text* people = nullptr;
  engine::ui::Text* triesLabel = nullptr;
  int finished = 0;
  int failed = 0;
};

TEST_F(ScreeningTalliesTest, ShowsBothTalliesAndHandsFlagsAndCountToTheQueueBeforeTheFirstFrame) {
  game::Tasks& t = Tallies(3, 2);
  t.Suspicious = {true, false, true};
  t.Drops = {false, false, true};
  game::WaypointsManager& queue = Queue();
  t.w_Manager = &queue;
  LoadStaged();
  Frames(1);
  EXPECT_EQ(t.current_people, 3);
  EXPECT_EQ(people->text, "3");
  EXPECT_EQ(triesLabel->text, "2");
  EXPECT_EQ(queue.count, 3);
  EXPECT_EQ(queue.Suspicious, t.Suspicious);
  EXPECT_EQ(queue.Drops, t.Drops);
  // The same lists, not copies: a flag changed on the tallies afterwards is the queue's too.
  t.Suspicious.Set(1, true);
  t.Drops.Set(0, true);
  EXPECT_EQ(queue.Suspicious, (std::vector<bool>{true, true, true}));
  EXPECT_EQ(queue.Drops, (std::vector<bool>{true, false, true}));
}

TEST_F(ScreeningTalliesTest, TalliesAtTheIntLimitsStayThereWithAWarning) {
  constexpr int kMin = std::numeric_limits<int>::min();
  game::Tasks& t = Tallies(2, kMin);
  game::WaypointsManager& queue = Queue();
  LoadStaged();
  Frames(1);
  // Start-up fills current_people from count, which is 2 here, so the limit can only be put in
  // place after the first frame.
  t.current_people = kMin;
  engine::LogCapture log;
  t.TaskReducer();
  t.PeopleReducer();
  EXPECT_EQ(t.tries, kMin);
  EXPECT_EQ(t.current_people, kMin);
  EXPECT_EQ(triesLabel->text, std::to_string(kMin));
  // One warning comes from each reducer. Taking one from the smallest int would be signed
  // overflow, which C++ leaves undefined, so both values have to stay put.
  EXPECT_EQ(log.Count("at its limit"), 2);

  // The opposite limit: one more than the largest int would overflow as well, so Spawn must leave
  // Number alone.
  queue.Number = std::numeric_limits<int>::max();
  queue.count = kMin;
  queue.Spawn();
  EXPECT_EQ(queue.Number, std::numeric_limits<int>::max());
}

TEST_F(ScreeningTalliesTest, WithoutAQueueOrLabelsItStillCountsAndSaysWhatIsMissing) {
  game::Tasks& t = Tallies(2, 1);
  t.people_text = nullptr;
  engine::LogCapture log;
  LoadStaged();
  Frames(1);
  EXPECT_EQ(log.Count("no people_text label"), 1);
  EXPECT_EQ(log.Count("no w_Manager"), 1);
  t.PeopleReducer();
  EXPECT_EQ(t.current_people, 1);
}

TEST_F(ScreeningTalliesTest, FlagListsReadFromContentAndRejectWhatIsNotABool) {
  game::Tasks& t = Tallies(2, 1);
  const engine::FieldInfo* field = registry.Find("Tasks")->FindField("Suspicious");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->typeName, "list<bool>");
  engine::FieldContext ok;
  ASSERT_TRUE(field->read(t, nlohmann::json::parse("[true, false, true]"), ok)) << ok.error;
  EXPECT_EQ(t.Suspicious, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(field->write(t), nlohmann::json::parse("[true, false, true]"));
  engine::FieldContext bad;
  // Element 0 is valid and differs from the stored true, so a reader that stored values while
  // still parsing would be caught by the comparison below. The pointer /1 is the index of the bad
  // element, not its value.
  EXPECT_FALSE(field->read(t, nlohmann::json::parse("[false, 1]"), bad));
  EXPECT_EQ(bad.errorPointer, "/1");
  EXPECT_EQ(t.Suspicious, (std::vector<bool>{true, false, true}));  // left as it was
}

// A run of tally calls: 'T' one try less, 'P' one passenger less, 'C' TaskCompleted.
struct TallyCase {
  const char* name;
  int count;
  int tries;
  const char* calls;
  const char* peopleShown;
  const char* triesShown;
  int finished;
  int failed;
};

class ScreeningTallyRunTest : public ScreeningTalliesTest, public ::testing::WithParamInterface<TallyCase> {};

TEST_P(ScreeningTallyRunTest, CountsShowsAndEndsTheScreening) {
  const TallyCase& c = GetParam();
  game::Tasks& t = Tallies(c.count, c.tries);
  LoadStaged();
  Frames(1);
  // The calls run in order within one frame. With count 2 and tries 3, "TPTP" takes the tries to 2
  // and then 1 and the people to 1 and then 0, which finishes once.
  for (const char* call = c.calls; *call; ++call) {
    if (*call == 'T') t.TaskReducer();
    if (*call == 'P') t.PeopleReducer();
    if (*call == 'C') t.TaskCompleted();
  }
  EXPECT_EQ(people->text, c.peopleShown);
  EXPECT_EQ(triesLabel->text, c.triesShown);
  EXPECT_EQ(finished, c.finished);
  EXPECT_EQ(failed, c.failed);
  EXPECT_EQ(engine.time().timeScale, c.finished + c.failed > 0 ? 0.0f : 1.0f);
}

// Finished runs once even when a further call takes the people to -1, whereas failed runs again
// for each try taken at or below zero.
INSTANTIATE_TEST_SUITE_P(Runs, ScreeningTallyRunTest,
                         ::testing::Values(TallyCase{"OneTryFailsAtOnce", 3, 1, "T", "3", "0", 0, 1},
                                           TallyCase{"ThirdOfThreeFinishes", 3, 2, "PPP", "0", "2", 1, 0},
                                           TallyCase{"AFourthRunsNothing", 3, 2, "PPPP", "-1", "2", 1, 0},
                                           TallyCase{"TwoOfThreeIsNotYetDone", 3, 2, "PPC", "1", "2", 0, 0},
                                           TallyCase{"WrongVerdictsOnTheWay", 2, 3, "TPTP", "0", "1", 1, 0},
                                           TallyCase{"NoFinishAfterAFailure", 1, 1, "TP", "0", "0", 0, 1},
                                           TallyCase{"FailingAgainRunsFailedAgain", 2, 1, "TT", "2", "-1", 0, 2},
                                           TallyCase{"CompletedDirectlyAtZero", 0, 1, "C", "0", "1", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gametest
