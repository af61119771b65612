/*
 * Runs small scripts through a game session and checks the exit code, the text on out and err, and
 * the engine state left behind. A test hands script text to Run, which works without a separate
 * Start call; where objects must be reached or options checked first, the test calls Start itself.
 * The session outlives a Run, so later scripts in the same test see the scene, preferences and log
 * left by earlier ones. That is why tests clear the captured output before an exact comparison and
 * reset the game where a fresh scene matters. A script that fails gives 1, while a session that
 * cannot start gives 2.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "RunnerFixture.h"
#include "app/runner/ScriptRunner.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/input/Input.h"
#include "support/RunFolder.h"

namespace runnertest {
namespace {

using ::testing::HasSubstr;

// Output lines from the engine and from get share one stream, so the exact comparison also fixes
// their order. The count goes 4, then 5 by Increment, which logs it, then 15 by Add 10. Neither
// set nor Add writes a log line.
TEST_F(RunnerTest, SetCallAndGetWorkOnComponentsWithEngineLinesInOrder) {
  EXPECT_EQ(Run("set Player Counter.count 4\n"
                "call Player Counter.Increment\n"
                "call Player Counter.Add 10\n"
                "call Player Counter.Scale 0.5\n"
                "call Player Counter.Rename \"Ada Lovelace\"\n"
                "get Player Counter.count\n"
                "get Player Counter.speed\n"
                "get Player Counter.label\n"
                "get Player/Hand Counter.count\n"
                "get \"Hud/Pause Button\" Text.text\n"),
            0);
  // The Player/Hand count is still 0, which shows that the path picks one component and that
  // changes to its parent's Counter do not spill over. The path with a space is quoted in the
  // script but printed without quotes.
  EXPECT_EQ(out.str(),
            "log: count is 5\n"
            "Player Counter.count = 15\n"
            "Player Counter.speed = 0.5\n"
            "Player Counter.label = \"Ada Lovelace\"\n"
            "Player/Hand Counter.count = 0\n"
            "Hud/Pause Button Text.text = \"Pause\"\n");
  EXPECT_EQ(err.str(), "");
}

// Bump without an argument adds 1 and Bump 10 adds 10, so 0 + 1 + 10 gives 11. Picking the same
// overload for both lines would end on another count.
TEST_F(RunnerTest, TheWrittenArgumentPicksBetweenOverloadedOperations) {
  EXPECT_EQ(Run("call Player Counter.Bump\ncall Player Counter.Bump 10\nexpect Player Counter.count 11\n"), 0)
      << err.str();
}

// Paths start at the scene root even when the command acts on a nested object: Player/Hand gets
// Sleeper as its target, not a child of its own.
TEST_F(RunnerTest, ObjectArgumentsAndReferenceFieldsUsePathsFromTheSceneRoot) {
  EXPECT_EQ(Run("call Player Counter.Follow Hud/Label\n"
                "call Player Counter.Pair Player/Hand\n"
                "set Player/Hand Counter.target \"Sleeper\"\n"
                "get Player Counter.target\n"
                "get Player Counter.partner\n"
                "get Player/Hand Counter.target\n"),
            0)
      << err.str();
  // An object reference prints as a plain path string, while a component reference prints as an
  // object holding the class and the path, since a path alone would not say which component is
  // meant.
  EXPECT_EQ(out.str(),
            "Player Counter.target = \"Hud/Label\"\n"
            "Player Counter.partner = {\"component\":\"Counter\",\"path\":\"Player/Hand\"}\n"
            "Player/Hand Counter.target = \"Sleeper\"\n");
  // The printed path could be right while the reference pointed elsewhere, so the addresses of the
  // owning scene objects are compared too.
  EXPECT_EQ(&CounterAt("Player").partner.Get()->sceneObject(), &CounterAt("Player/Hand").sceneObject());
}

// With frames of 1/60 s, wait 0.1 takes 6 frames, so 3 + 6 + 2 gives 11 updates. The first 9
// frames add 9/60 s and the last 2 run at half speed and add 1/60 s, so elapsed is 10/60 =
// 0.1666667. The time scale changes the game time per frame, not the number of frames.
TEST_F(RunnerTest, StepAndWaitRunWholeFramesAndTimescaleScalesGameTime) {
  EXPECT_EQ(Run("step 3\n"
                "wait 0.1\n"
                "timescale 0.5\n"
                "step 2\n"
                "timescale\n"
                "expect Player Counter.updates 11\n"
                "expect Player Counter.elapsed 0.1666667\n"),
            0)
      << err.str();
  // timescale with a value prints nothing; without one it prints the current scale, hence a single
  // line here.
  EXPECT_EQ(out.str(), "timescale = 0.5\n");
  // Exactly 11 also means that starting the session adds no frame to the count.
  EXPECT_EQ(game->engine()->time().frameCount, 11);
}

TEST(ScriptRunnerFrames, WaitCoversTheSecondsWithWholeFrames) {
  // A partly used frame counts as a whole one: 1.01 / 0.25 is 4.04 and gives 5, and 0.001 s still
  // gives 1, but 0 s gives 0. The frame 1.0f / 60.0f is a float widened to double, slightly above
  // 1/60, so 0.1 divided by it falls just under 6 and must still come out as 6.
  struct Case {
    double seconds, frame;
    long long frames;
  } cases[] = {{0.1, 1.0f / 60.0f, 6},   {0.05, 1.0f / 60.0f, 3}, {0, 1.0f / 60.0f, 0},
               {0.001, 1.0f / 60.0f, 1}, {1.0, 0.25, 4},          {1.01, 0.25, 5}};
  for (const Case& c : cases)
    EXPECT_EQ(runner::ScriptRunner::FramesFor(c.seconds, c.frame), c.frames) << c.seconds << " / " << c.frame;
}

TEST_F(RunnerTest, ExpectComparesFloatsWithinToleranceStringsAsTextAndTheRestAsJson) {
  // speed starts at 1, so 1.00005 lies within the tolerance and 1.001 does not. The JSON type
  // counts for other fields: count is the number 0, which neither the string "0" nor false
  // matches. A string field accepts its text with or without quotes but is case-sensitive. An
  // array must have the same length, with the tolerance applied to each element.
  struct Case {
    const char* line;
    int code;
  } cases[] = {
      {"expect Player Counter.speed 1.00005", 0},
      {"expect Player Counter.speed 1.001", 1},
      {"expect Player Counter.count 0", 0},
      {"expect Player Counter.count \"0\"", 1},
      {"expect Player Counter.count false", 1},
      {"expect Hud Text.text ready", 0},
      {"expect Hud Text.text \"ready\"", 0},
      {"expect Hud Text.text Ready", 1},
      {"expect \"Hud/Pause Button\" Text.text Pause", 0},
      {"expect Hud Text.color #FFFFFFFF", 0},
      {"expect Player Counter.offset [0, 0, 0.00001]", 0},
      {"expect Player Counter.offset [0, 0]", 1},
      {"expect Player Counter.marks []", 0},
      {"expect Player Counter.target null", 0},
      {"expect Player Counter.target \"Player\"", 1},
  };
  // One session serves every row, which works because the rows only read. A row that changed a
  // field would alter the rows after it.
  ASSERT_EQ(Start(), 0);
  for (const Case& c : cases) EXPECT_EQ(Run(c.line), c.code) << c.line << "\n" << err.str();
}

TEST_F(RunnerTest, FailedExpectNamesTheLineAndStopsTheScript) {
  EXPECT_EQ(Run("# a comment\n"
                "print before\n"
                "\n"
                "expect Player Counter.count 3\n"
                "print after\n"),
            1);
  // The text before the failure is already out, and the print after it did not run: a failed
  // expect ends the script at that point without undoing earlier commands.
  EXPECT_EQ(out.str(), "before\n");
  EXPECT_EQ(err.str(), "test.txt:4: expect failed: Player Counter.count is 0, expected 3\n");
}

// active gives the state in the hierarchy, so Player/Hand turns false when its parent is switched
// off, without being touched itself. Sleeper starts inactive, and its awake line appears when it
// is first activated, not when the scene loads.
TEST_F(RunnerTest, ActiveReportsTheHierarchyAndSetActiveChangesIt) {
  EXPECT_EQ(Run("active Sleeper\n"
                "active Player/Hand\n"
                "call Player SetActive false\n"
                "active Player/Hand\n"
                "expect Player/Hand active false\n"
                "call Sleeper SetActive true\n"
                "expect Sleeper active true\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "Sleeper active = false\n"
            "Player/Hand active = true\n"
            "Player/Hand active = false\n"
            "log: counter Sleeper awake\n");
  // Player is still inactive from the previous script, because the session carries on between the
  // two Run calls. Clearing here keeps the captured text limited to the second script.
  ClearOutput();
  EXPECT_EQ(Run("expect Player active true"), 1);
  EXPECT_EQ(err.str(), "test.txt:1: expect failed: Player active is false, expected true\n");
}

// A preference is stored and printed with its type, and a key that was not set reads as missing
// rather than as an error. Strings print without quotes, and the expected string may be written
// with or without them, taking the rest of the line as in Ada L.
TEST_F(RunnerTest, PrefCommandsReadWriteAndEraseTheStore) {
  EXPECT_EQ(Run("pref get volume\n"
                "pref set volume float 0.5\n"
                "pref set name string \"Ada L\"\n"
                "pref set level int 3\n"
                "pref get volume\n"
                "pref get name\n"
                "expect pref level int 3\n"
                "expect pref other missing\n"
                "expect pref name string Ada L\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "pref volume = missing\n"
            "pref volume = float 0.5\n"
            "pref name = string Ada L\n");
  EXPECT_EQ(Run("expect pref level int 4"), 1);
  EXPECT_EQ(err.str(), "test.txt:1: expect failed: pref level is int 3, expected int 4\n");
  EXPECT_EQ(Run("pref erase\nexpect pref level missing\n"), 0);
}

TEST_F(RunnerTest, PrefsFlagOpensTheSqliteFileAndPrefSaveWritesIt) {
  std::string path = testsupport::RunPath("runner_prefs_test.db").string();
  // A file left by an earlier run would bring its own values along, so the test starts by deleting
  // it. Removing a file that does not exist is not an error.
  std::filesystem::remove(path);
  {
    // The inner scope ends this store before the runner opens the same file, so the 12 coins reach
    // the session through the file and not through a shared object.
    engine::SqlitePreferenceStore before(path);
    before.SetInt("coins", 12);
    ASSERT_TRUE(before.Save());
  }
  // The path must be in the options before the first Run, since that call starts the session that
  // opens the preferences.
  options.prefsPath = path;
  EXPECT_EQ(Run("expect pref coins int 12\npref set best int 7\npref save\n"), 0) << err.str();
  // This second store opens the file while the session is still alive, so the value of best has to
  // come from pref save and not from anything done when the session ends. Finding coins as well
  // shows that saving keeps the keys already there.
  engine::SqlitePreferenceStore after(path);
  EXPECT_EQ(after.GetInt("best"), 7);
  EXPECT_EQ(after.GetInt("coins"), 12);
  game.reset();
  std::filesystem::remove(path);
}

TEST_F(RunnerTest, ExpectLogSeesTheWholeRunStartUpIncluded) {
  // Starting first lets the script look for a line that was logged before its own first command
  // ran.
  ASSERT_EQ(Start(), 0);
  // The search is for a part of a line, and the line includes its level prefix, which is why "log:
  // count" matches too.
  EXPECT_EQ(Run("expect log counter Player awake\n"
                "call Player Counter.Increment\n"
                "expect log count is 1\n"
                "expect log log: count\n"
                "expect nolog count is 2\n"),
            0)
      << err.str();
  EXPECT_EQ(Run("call Player Counter.Increment\nexpect log never written\n"), 1);
  EXPECT_THAT(err.str(), HasSubstr("test.txt:2: expect failed: no log line contains 'never written'\n"));
  ClearOutput();
  // A later script still sees what earlier ones logged.
  EXPECT_EQ(Run("call Player Counter.Increment\nexpect nolog count is\n"), 1);
  // By now the lines for counts 1, 2 and 3 all contain the text. The message quotes the first of
  // them, so the search runs from the oldest line.
  EXPECT_EQ(err.str(), "test.txt:2: expect failed: log line 'log: count is 1' contains 'count is'\n");
}

// One case a row: a script, whether it passes, and what its failure line must say.
TEST_F(RunnerTest, DesignerChecksCompareNumbersPositionsPathsLogsAndRefusedClicks) {
  // Ranges include their ends: speed 1 passes in 0.5..1. A typed preference check needs the same
  // type, so int 120 is not float 120, while leaving the type out compares the number alone.
  // Nested repeats multiply, 2 times 3 giving 6, and a block repeated 0 times does not run its
  // Explode call. An empty range or an unpaired repeat is reported as a bad line, not as a failed
  // expect.
  struct Case {
    const char* script;
    int exit;
    const char* failure;  // a part of the failure line, or "" when it passes
  } cases[] = {
      // comparisons and ranges on fields
      {"set Player Counter.count 4\nexpect Player Counter.count > 3\nexpect Player Counter.count <= 4\n", 0, ""},
      {"expect Player Counter.speed in 0.5..1\nexpect Player Counter.speed >= 1\n", 0, ""},
      {"set Player Counter.count 4\nexpect Player Counter.count < 4\n", 1, "Counter.count is 4, expected < 4"},
      {"expect Player Counter.label > 1\n", 1, "Counter.label is \"\", expected > 1"},
      {"expect Player Counter.count in 5..2\n", 1, "test.txt:1: the range '5..2' is empty"},
      {"expect Player Counter.count < many\n", 1, "test.txt:1: expected a number after '<', not 'many'"},
      // preferences compare as numbers
      {"pref set Volume float 1\nexpect pref Volume float 1.0\nexpect pref Volume float in 0..1\n", 0, ""},
      {"pref set Cash int 120\nexpect pref Cash int >= 100\nexpect pref Cash < 200\nexpect pref Cash int 120\n", 0, ""},
      {"pref set Cash int 120\nexpect pref Cash float 120\n", 1, "pref Cash is int 120, expected float 120"},
      {"expect pref Nothing > 1\n", 1, "pref Nothing is missing, expected > 1"},
      {"pref set Name string Ada\nexpect pref Name string Ada\n", 0, ""},
      // time scale
      {"timescale 0.5\nexpect timescale 0.5\nexpect timescale < 1\n", 0, ""},
      {"timescale 0\nexpect timescale > 0\n", 1, "timescale is 0, expected > 0"},
      // positions and rotations, world and local
      {"expect Player/Hand position [1, 2, 3]\nexpect Player/Hand localposition.z 0.5\n"
       "expect Player/Hand position.z in 2.9..3.1\nexpect Player rotation.y 90\n",
       0, ""},
      {"expect Player position.y > 1\n", 1, "Player position.y is 1.0, expected > 1"},
      {"expect Player position > 1\n", 1, "a comparison needs one axis"},
      // paths that exist or not, without failing the command for a missing path
      {"expect Player exists\nexpect Ghost missing\nexpect Player/Hand exists\nexpect Player/Foot missing\n", 0, ""},
      {"expect Ghost exists\n", 1, "Ghost is missing (no object 'Ghost'"},
      // log counts and order
      {"call Player Counter.Increment\ncall Player Counter.Increment\nexpect logcount 2 count is\n"
       "expect logcount 0 count is 3\nexpect logorder \"count is 1\" \"count is 2\"\n",
       0, ""},
      {"call Player Counter.Increment\nexpect logcount 2 count is\n", 1, "1 log lines contain 'count is', expected 2"},
      {"call Player Counter.Increment\ncall Player Counter.Increment\nexpect logorder \"count is 2\" \"count is 1\"\n",
       1, "no log line contains 'count is 1' after"},
      // a refused click is a check, not the end of the script
      {"expect refused click Sleeper\nexpect refused press Player\n", 0, ""},
      // repeats: one line, blocks, nesting, zero times
      {"repeat 3 call Player Counter.Increment\nexpect Player Counter.count 3\n", 0, ""},
      {"repeat 2\n  repeat 3\n    call Player Counter.Increment\n  end\n  step 1\nend\n"
       "repeat 0\n  call Player Counter.Explode\nend\nexpect Player Counter.count 6\n",
       0, ""},
      {"repeat 2\ncall Player Counter.Increment\n", 1, "test.txt:1: 'repeat' without its 'end'"},
      {"end\n", 1, "test.txt:1: 'end' without a 'repeat' to close"},
  };
  for (const Case& c : cases) {
    // Rows set counts, preferences and the time scale, and log counts cover the whole run, so each
    // row needs a new session. The object references taken below are valid only until the next
    // reset.
    game.reset();
    ClearOutput();
    ASSERT_EQ(Start(), 0);
    engine::SceneObject& player = CounterAt("Player").sceneObject();
    // The poses make world and local values differ. Turning Player by 90 degrees about y carries
    // the hand's local offset (0, 1, 0.5) to (0.5, 1, 0); added to (0.5, 1, 3) this gives the
    // world position (1, 2, 3), while the local z stays 0.5.
    player.transform().SetPosition(glm::vec3(0.5f, 1, 3));
    player.transform().SetLocalEulerAngles(glm::vec3(0, 90, 0));
    CounterAt("Player/Hand").sceneObject().transform().localPosition = glm::vec3(0, 1, 0.5f);
    EXPECT_EQ(Run(c.script), c.exit) << c.script << err.str();
    // A passing row must leave err completely empty, so a stray message fails the test even when
    // the exit code is 0.
    if (*c.failure) EXPECT_THAT(err.str(), HasSubstr(c.failure)) << c.script;
    else
      EXPECT_EQ(err.str(), "") << c.script;
  }
}

// The first 30 frames add 0.5 s and the next 30 at half speed add 0.25 s, so game time is 0.750 s
// while unscaled time is 1.000 s. Player has no rotation, so the hand's world position is the
// plain sum of (1, 0, 2) and (0, 1.5, 0).
TEST_F(RunnerTest, PositionRotationAndClockPrintWhatTheyRead) {
  ASSERT_EQ(Start(), 0);
  CounterAt("Player").sceneObject().transform().localPosition = glm::vec3(1, 0, 2);
  CounterAt("Player/Hand").sceneObject().transform().localPosition = glm::vec3(0, 1.5f, 0);
  EXPECT_EQ(Run("step 30\ntimescale 0.5\nstep 30\nposition Player/Hand\nrotation Player\nclock\n"), 0) << err.str();
  EXPECT_EQ(out.str(),
            "Player/Hand position = [1.0,1.5,2.0] local [0.0,1.5,0.0]\n"
            "Player rotation = [0.0,0.0,0.0] local [0.0,0.0,0.0]\n"
            "clock = frame 60, time 0.750 s, unscaled 1.000 s, timescale 0.5\n");
}

// The facts are read from the engine after each script ends, so a switch has to last beyond the
// command that made it. Turning the network on reports a local area connection.
TEST_F(RunnerTest, NetworkAndMobileSwitchApplicationFacts) {
  EXPECT_EQ(Run("network off\nmobile on\n"), 0);
  EXPECT_EQ(game->engine()->application().internetReachability, engine::NetworkReachability::NotReachable);
  EXPECT_TRUE(game->engine()->application().isMobilePlatform);
  EXPECT_EQ(Run("network on\nmobile off\n"), 0);
  EXPECT_EQ(game->engine()->application().internetReachability, engine::NetworkReachability::ReachableViaLocalArea);
  EXPECT_FALSE(game->engine()->application().isMobilePlatform);
}

// The two refusals have different reasons: Sleeper is inactive, while Player is active but has
// nothing that handles a press.
TEST_F(RunnerTest, PointerCommandsNeedAnActiveHandlerAndKeysReachTheInput) {
  EXPECT_EQ(Run("click Sleeper\n"), 1);
  EXPECT_EQ(err.str(), "test.txt:1: nothing on Sleeper took the click (the object is inactive)\n");
  ClearOutput();
  EXPECT_EQ(Run("press Player\n"), 1);
  EXPECT_EQ(err.str(), "test.txt:1: nothing on Player took the press (no enabled handler, or not interactable)\n");

  const engine::input::Input& input = engine::input::Input::For(*game->engine());
  // No frame is stepped after the key goes down, so the pressed-this-frame state can still be read
  // once the script has ended.
  EXPECT_EQ(Run("key K down\n"), 0);
  EXPECT_TRUE(input.GetKeyDown(engine::input::Key::K));
  // The step ends the frame in which K went down, leaving it held but no longer newly pressed. The
  // release comes after the step so that its key-up state is still current when checked. The name
  // back stands for the Escape key.
  EXPECT_EQ(Run("key back down\nstep 1\nkey back up\n"), 0);
  EXPECT_TRUE(input.GetKey(engine::input::Key::K));  // held until released
  EXPECT_FALSE(input.GetKeyDown(engine::input::Key::K));
  EXPECT_TRUE(input.GetKeyUp(engine::input::Key::Escape));
}

TEST_F(RunnerTest, LoadSwitchesScenesAndRefusesUnknownOrBrokenOnes) {
  EXPECT_EQ(Run("load other\nexpect Door Counter.count 0\nactive Player\n"), 1);
  EXPECT_EQ(err.str(), "test.txt:3: no object 'Player' at the top of scene 'Other'\n");
  ClearOutput();
  EXPECT_EQ(Run("load Nowhere"), 1);
  EXPECT_EQ(err.str(), "test.txt:1: scene 'Nowhere' is not in the build (scenes: Main, Other, Broken)\n");
  ClearOutput();
  EXPECT_EQ(Run("load Broken"), 1);
  EXPECT_EQ(err.str(), "test.txt:1: scene 'Broken' does not load: scenes/Broken.json:/objects/0: broken on purpose\n");
  EXPECT_THAT(out.str(), HasSubstr("error: scene 'Broken' does not load: scenes/Broken.json:/objects/0: broken"));
  // A scene that fails to load must not replace the running one, so after both refused loads the
  // active scene is still the one loaded by the first script.
  EXPECT_EQ(game->engine()->activeScene().name(), "Other");
}

// A string field takes the rest of the line as text, so 42 is stored as "42" and the # in Gate #3
// does not begin a comment. A color without alpha gets FF added. The elements of offset print as
// floats, those of marks as integers.
TEST_F(RunnerTest, SetTakesJsonOrTextForStringFields) {
  EXPECT_EQ(Run("set Hud Text.text Gate #3 open\n"
                "get Hud Text.text\n"
                "set Hud Text.text 42\n"
                "get Hud Text.text\n"
                "set Hud Text.color #FF0000\n"
                "get Hud Text.color\n"
                "set Player Counter.offset [1, 2.5, -3]\n"
                "get Player Counter.offset\n"
                "set Player Counter.marks [3,1]\n"
                "get Player Counter.marks\n"),
            0)
      << err.str();
  EXPECT_EQ(out.str(),
            "Hud Text.text = \"Gate #3 open\"\n"
            "Hud Text.text = \"42\"\n"
            "Hud Text.color = \"#FF0000FF\"\n"
            "Player Counter.offset = [1.0,2.5,-3.0]\n"
            "Player Counter.marks = [3,1]\n");
}

TEST_F(RunnerTest, SetReportsReadErrorsWithTheirPointerAndLeavesTheFieldAsItWas) {
  // Errors inside an array carry a JSON pointer, where /1 is the second element. The value
  // 3000000000 is a valid integer but exceeds the 32-bit maximum of 2147483647.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"set Player Counter.count many", "cannot set Player Counter.count: expected an integer"},
      {"set Player Counter.count 3000000000", "cannot set Player Counter.count: integer out of the 32-bit range"},
      {"set Player Counter.offset [7, \"x\", 9]", "cannot set Player Counter.offset: at /1: expected a number"},
      {"set Player Counter.marks [1, 2.5]", "cannot set Player Counter.marks: at /1: expected an integer"},
      {"set Player Counter.target \"Hud/Nope\"", "cannot set Player Counter.target: 'Hud' has no child 'Nope'"},
      {"set Player Counter.partner \"Hud\"", "cannot set Player Counter.partner: 'Hud' has no Counter component"},
  };
  ASSERT_EQ(Start(), 0);
  for (const Case& c : cases) {
    ClearOutput();
    EXPECT_EQ(Run(c.line), 1) << c.line;
    EXPECT_EQ(err.str(), std::string("test.txt:1: ") + c.error + "\n") << c.line;
  }
  // The row [7, "x", 9] has a good first element, so offset still being [0, 0, 0] shows that a
  // failed set does not leave a half-written value behind.
  EXPECT_EQ(Run("expect Player Counter.count 0\n"
                "expect Player Counter.offset [0, 0, 0]\n"
                "expect Player Counter.marks []\n"
                "expect Player Counter.target null\n"
                "expect Player Counter.partner null\n"),
            0)
      << err.str();
}

// These lines are well formed and fail because of what the scene holds or what an operation does.
// A bad argument path is introduced by the operation's name, which tells it apart from a bad
// target path. 1e39 fits a double but not a float, so it is refused rather than turned into
// infinity.
TEST_F(RunnerTest, CommandFailuresNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"get Nobody Counter.count", "test.txt:1: no object 'Nobody' at the top of scene 'Main'"},
      {"step 1\nget Player/Foot Counter.count", "test.txt:2: 'Player' has no child 'Foot'"},
      {"get Player//Hand Counter.count", "test.txt:1: 'Player//Hand' is not a path of object names joined with '/'"},
      {"get Hud Counter.count", "test.txt:1: 'Hud' has no Counter component"},
      {"call Player Counter.Explode", "test.txt:1: Counter.Explode on 'Player' failed: boom"},
      {"call Player Counter.Follow Nowhere",
       "test.txt:1: argument of Counter.Follow: no object 'Nowhere' at the top of scene 'Main'"},
      {"call Player Counter.Pair Hud", "test.txt:1: argument of Counter.Pair: 'Hud' has no Counter component"},
      {"call Nobody SetActive true", "test.txt:1: no object 'Nobody' at the top of scene 'Main'"},
      {"set Player Counter.speed 1e39",
       "test.txt:1: cannot set Player Counter.speed: expected a number within the float range (magnitude at most "
       "3.4e38)"},
      {"set Player Counter.offset [0, 1e300, 0]",
       "test.txt:1: cannot set Player Counter.offset: at /1: expected a number within the float range (magnitude at "
       "most "
       "3.4e38)"},
  };
  ASSERT_EQ(Start(), 0);
  for (const Case& c : cases) {
    ClearOutput();
    EXPECT_EQ(Run(c.script), 1) << c.script;
    EXPECT_EQ(err.str(), std::string(c.error) + "\n") << c.script;
  }
}

// A refused start returns 2, and its message names the program instead of a script line. The name
// broken is found without regard to case and reported in the scene's own spelling, while an
// unknown name is repeated as it was given.
TEST_F(RunnerTest, StartRefusesBadOptionsAndUnknownScenes) {
  struct Case {
    const char* scene;
    float frameSeconds;
    const char* error;
  } cases[] = {
      {"nowhere", 1.0f / 60, "checkpoint-headless: scene 'nowhere' is not in the build (scenes: Main, Other, Broken)"},
      {"broken", 1.0f / 60,
       "checkpoint-headless: scene 'Broken' does not load: scenes/Broken.json:/objects/0: broken on purpose"},
      {"", 0, "checkpoint-headless: the frame time must be a number of seconds above 0"},
  };
  for (const Case& c : cases) {
    ClearOutput();
    options.scene = c.scene;
    options.frameSeconds = c.frameSeconds;
    EXPECT_EQ(Start(), 2) << c.scene;
    EXPECT_EQ(err.str(), std::string(c.error) + "\n");
    // The session object remains after a failed start but holds no engine, so code using it must
    // check the pointer first.
    EXPECT_EQ(game->engine(), nullptr);
  }
  // Resetting all options also undoes the frame time of 0 from the last row, which would otherwise
  // make this start fail as well.
  options = {};
  options.scene = "OTHER";
  ClearOutput();
  EXPECT_EQ(Run("expect Door Counter.count 0"), 0) << err.str();
}

TEST_F(RunnerTest, RunOpensTheContentFolderAndReadsTheScriptFile) {
  // Run without a source opens the content folder itself. The message ends with a reason that
  // depends on the system, so only its beginning is compared.
  options.contentFolder = "/nonexistent/content";
  runner::GameSession missingContent(options, out, err);
  EXPECT_EQ(missingContent.Run(), 2);
  EXPECT_THAT(err.str(), HasSubstr("checkpoint-headless: content '/nonexistent/content' does not open: "));

  ClearOutput();
  // The bad content folder is cleared, and the second session is given the fixture's source, so it
  // gets past the content and reaches the script file.
  options = {};
  options.scriptPath = "/nonexistent/script.txt";
  runner::GameSession missingScript(options, out, err);
  // This session is built directly rather than through the fixture's Start, so the test registers
  // the Counter class itself, and does so before Run.
  Counter::Register(missingScript.registry());
  EXPECT_EQ(missingScript.Run(&source), 2);
  EXPECT_EQ(err.str(), "checkpoint-headless: script '/nonexistent/script.txt' cannot be read\n");
}

}  // namespace
}  // namespace runnertest
