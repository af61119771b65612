/*
 * Checks how script text is split into words, how bad lines are reported before a script runs, and
 * how values are printed and compared. The fixture tests send whole scripts through a session and
 * look at err, out and the frame count, where empty output or a count of 0 shows that nothing ran.
 * The plain tests call ScriptLine and ValueText directly, without a session, on the same
 * splitting, formatting and matching rules that script results depend on.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gmock/gmock.h>

#include "RunnerFixture.h"
#include "app/runner/ScriptLine.h"
#include "app/runner/ValueText.h"

namespace runnertest {
namespace {

using nlohmann::json;

TEST_F(RunnerTest, BadLinesAreReportedWithTheirLineBeforeAnythingRuns) {
  // Whatever can be judged without the scene is covered here: command names, argument counts,
  // number ranges, and the classes, fields and operations known to the registry. A quoted word is
  // not taken as a command, so "step" in quotes is unknown. The command inside a one-line repeat
  // is checked as well. A wait is limited to 86400 s, so 86400.5 is refused.
  struct Case {
    const char* line;
    const char* error;
  } cases[] = {
      {"jump 3", "unknown command 'jump'"},
      {"\"step\" 3", "unknown command 'step'"},
      {"step", "wrong number of arguments; usage: step FRAMES"},
      {"step 1 2", "wrong number of arguments; usage: step FRAMES"},
      {"step -1", "expected a frame count of 0 or more, not '-1'"},
      {"step 2.5", "expected a frame count of 0 or more, not '2.5'"},
      {"wait soon", "expected seconds from 0 to 86400, not 'soon'"},
      {"wait -0.5", "expected seconds from 0 to 86400, not '-0.5'"},
      {"wait 3e38", "expected seconds from 0 to 86400, not '3e38'"},
      {"wait 86400.5", "expected seconds from 0 to 86400, not '86400.5'"},
      {"load", "wrong number of arguments; usage: load SCENE"},
      {"get Player", "wrong number of arguments; usage: get PATH Class.field"},
      {"get Player Count.count", "unknown class 'Count'"},
      {"get Player Counter.nope", "class Counter has no field 'nope'"},
      {"get Player count", "expected Class.member, not 'count'"},
      {"set Player Counter.count", "wrong number of arguments; usage: set PATH Class.field VALUE"},
      {"set Player AudioSource.isPlaying true", "field AudioSource.isPlaying is read-only"},
      {"call Player Counter.Jump", "class Counter has no operation 'Jump'"},
      {"call Player Counter.Add", "wrong number of arguments: operation Counter.Add needs a int argument"},
      {"call Player Counter.Add many", "argument of Counter.Add: expected a 32-bit integer, not 'many'"},
      {"call Player Counter.Scale 1e99", "argument of Counter.Scale: expected a number, not '1e99'"},
      {"call Player Counter.Increment 3", "wrong number of arguments: operation Counter.Increment takes no argument"},
      {"call Player Counter.Add 1 2", "wrong number of arguments: operation Counter.Add takes one int argument, not 2"},
      {"call Player Counter.Scale 0.5 0.25 1",
       "wrong number of arguments: operation Counter.Scale takes one float argument, not 3"},
      {"call Player SetActive maybe", "expected true or false, not 'maybe'"},
      {"call Player SetActive", "wrong number of arguments; usage: call PATH SetActive true|false"},
      {"expect Player active yes", "expected true or false, not 'yes'"},
      {"expect Player Counter.count",
       "wrong number of arguments; usage: expect PATH Class.field VALUE | expect PATH active true|false | "
       "expect PATH exists|missing | expect PATH position|localposition|rotation|localrotation[.x|.y|.z] VALUE | "
       "expect pref KEY VALUE | expect timescale VALUE | expect log TEXT | expect nolog TEXT | "
       "expect logcount N TEXT | expect logorder TEXT TEXT... | expect refused click|press|release PATH"},
      {"expect logcount many passengers", "expected a count of 0 or more, not 'many'"},
      {"expect timescale fast", "expected a time scale or a comparison, not 'fast'"},
      {"expect refused tap Player", "expected click, press or release, not 'tap'"},
      {"expect pref Cash int >= lots", "expected a number after '>=', not 'lots'"},
      {"repeat -1 step 1", "expected a repeat count of 0 or more, not '-1'"},
      {"repeat 2 repeat 2 step 1", "a one-line repeat takes one plain command; use a block for nested repeats"},
      {"repeat 2 jump", "unknown command 'jump'"},
      {"expect pref level", "wrong number of arguments; usage: expect pref KEY VALUE"},
      {"pref set k bool 1", "expected a preference type int, float or string, not 'bool'"},
      {"pref set k int 1.5", "expected a 32-bit integer, not '1.5'"},
      {"pref get", "wrong number of arguments; usage: pref get KEY"},
      {"pref drop",
       "unknown pref command 'drop'; usage: pref get KEY | pref set KEY int|float|string VALUE | "
       "pref erase | pref save"},
      {"network maybe", "expected on or off, not 'maybe'"},
      {"mobile", "wrong number of arguments; usage: mobile on|off"},
      {"app", "wrong number of arguments; usage: app background|foreground|lowmemory"},
      {"app sleep", "expected background, foreground or lowmemory, not 'sleep'"},
      {"timescale -1", "expected a time scale of 0 or more, not '-1'"},
      {"click", "wrong number of arguments; usage: click PATH | press PATH | release PATH"},
      {"key Banana down", "unknown key 'Banana'"},
      {"key K sideways", "expected down or up, not 'sideways'"},
      {"ads admob interstitial ready",
       "unknown ad network 'admob' (networks: main, video, social, interstitial, mediation)"},
      {"ads social video ready",
       "the social network has no setting 'video' (settings: interstitial, rewarded, banner, click)"},
      {"ads video result won", "expected finished, skipped or failed, not 'won'"},
      {"ads mediation banner ready now", "'ready' takes no text after it"},
      {"expect ads calls", "wrong number of arguments; usage: expect ads calls CALL..."},
      {"expect ads made main.ShowInterstitial",
       "unknown ads check 'made'; usage: expect ads call CALL | expect ads nocall CALL | expect ads calls CALL..."},
      {"gui press", "wrong number of arguments; usage: gui press LABEL | gui buttons"},
      {"gui push Go", "unknown gui command 'push'; usage: gui press LABEL | gui buttons"},
  };
  ASSERT_EQ(Start(), 0);
  for (const Case& c : cases) {
    ClearOutput();
    EXPECT_EQ(Run(std::string("print ran\n") + c.line + "\n"), 1) << c.line;
    EXPECT_EQ(err.str(), std::string("test.txt:2: ") + c.error + "\n") << c.line;
    EXPECT_EQ(out.str(), "") << c.line;
  }
}

TEST_F(RunnerTest, EveryBadLineIsReported) {
  EXPECT_EQ(Run("step 1\nstep x\n\n# fine\njump\n"), 1);
  EXPECT_EQ(err.str(),
            "test.txt:2: expected a frame count of 0 or more, not 'x'\n"
            "test.txt:5: unknown command 'jump'\n");
  EXPECT_EQ(game->engine()->time().frameCount, 0);
}

TEST_F(RunnerTest, CommentsQuotesBlankLinesAndCarriageReturns) {
  EXPECT_EQ(Run("\xEF\xBB\xBF# heading\r\n"
                "print hello   # trailing comment\r\n"
                "   \r\n"
                "\t# indented comment\r\n"
                "print Gate #3\r\n"
                "print \"quoted # kept\"\r\n"
                "set \"Player\" Counter.label \"a # b\"  #\r\n"
                "get Player Counter.label\r\n"
                "print\n"
                "expect log \"  spaced\"\n"),
            1);
  // print writes the rest of its line as typed, quotes included, but without the trailing comment,
  // the spaces before it or the carriage return. A bare print gives an empty line.
  EXPECT_EQ(out.str(),
            "hello\n"
            "Gate #3\n"
            "\"quoted # kept\"\n"
            "Player Counter.label = \"a # b\"\n"
            "\n");
  EXPECT_EQ(err.str(), "test.txt:10: expect failed: no log line contains '  spaced'\n");
}

TEST(ScriptLineSplit, WordsQuotesAndRest) {
  // Word 0 is the command. Quotes group words only when they open a word, so the array splits at
  // its spaces into three pieces and the total is 6. Rest(3) returns the original text from word 3
  // on, without the comment, which is how a JSON value with spaces survives the splitting.
  runner::ScriptLine line = runner::ScriptLine::Split("set \"HUD/Pause Button\" Text.text [\"a b\", 2]  # note");
  ASSERT_EQ(line.size(), 6u);
  EXPECT_EQ(line.word(1), "HUD/Pause Button");
  EXPECT_TRUE(line.quoted(1));
  EXPECT_FALSE(line.quoted(2));
  EXPECT_EQ(line.Rest(3), "[\"a b\", 2]");

  // A quote that is not closed is treated as an ordinary character: it stays in the word, the word
  // does not count as quoted, and the line still splits at the spaces.
  runner::ScriptLine unclosed = runner::ScriptLine::Split("get \"Hud Text.text");
  ASSERT_EQ(unclosed.size(), 3u);
  EXPECT_EQ(unclosed.word(1), "\"Hud");
  EXPECT_FALSE(unclosed.quoted(1));

  EXPECT_TRUE(runner::ScriptLine::Split("   # only a comment").empty());
  EXPECT_EQ(runner::ScriptLine::Split("print \"a # b\" # c").Rest(1), "\"a # b\"");
}

TEST(ValueTextFormat, FloatsPrintShortAndStayFloats) {
  // A JSON number holds a double, so 0.1f is stored as about 0.10000000149 and must be shortened
  // back to 0.1. Whole floats keep a ".0" to stay distinct from integers. NaN has no JSON form and
  // prints as null. Object keys come out sorted, so component precedes path whatever the order
  // they were written in.
  struct Case {
    json value;
    const char* text;
  } cases[] = {
      {json(0.1f), "0.1"},
      {json(1.0f), "1.0"},
      {json(-2.5f), "-2.5"},
      {json(1e20f), "1e+20"},
      {json(0.1), "0.1"},
      {json(std::numeric_limits<float>::quiet_NaN()), "null"},
      {json(3), "3"},
      {json::array({1, 0.25f, "a\"b"}), "[1,0.25,\"a\\\"b\"]"},
      {json{{"path", "A/B"}, {"component", "Text"}}, "{\"component\":\"Text\",\"path\":\"A/B\"}"},
  };
  for (const Case& c : cases) EXPECT_EQ(runner::ValueText::Format(c.value), c.text) << c.value.dump();
}

TEST(ValueTextMatches, NumbersWithinToleranceOtherwiseExact) {
  // The tolerance lies between 0.00009 and 0.0002 at a value of 1, and it applies between integers
  // and floats and inside arrays and objects. Structure must agree exactly: a shorter array or a
  // different key fails, and true does not match 1. The double braces build an object with one
  // key, while json::array is spelled out so that a list cannot be read as an object.
  struct Case {
    json actual, expected;
    bool matches;
  } cases[] = {
      {json(1.0f), json(1), true},
      {json(1.0f), json(1.00009), true},
      {json(1.0f), json(1.0002), false},
      {json(3), json(3), true},
      {json(3), json(4), false},
      {json(-1), json::parse("-1"), true},
      {json::array({1.0f, 2.0f}), json::parse("[1, 2.00001]"), true},
      {json::array({1.0f, 2.0f}), json::parse("[1]"), false},
      {json("a"), json("a"), true},
      {json(true), json(1), false},
      {json(nullptr), json(nullptr), true},
      {json{{"a", 1}}, json{{"a", 1.00001}}, true},
      {json{{"a", 1}}, json{{"b", 1}}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runner::ValueText::Matches(c.actual, c.expected), c.matches)
        << c.actual.dump() << " vs " << c.expected.dump();
}

}  // namespace
}  // namespace runnertest
