/*
 * Starts the headless executable as a separate process and checks what a caller sees: its exit
 * code, standard output and error text. Each test writes the content and scripts it needs to its
 * own scratch folder, and RunBinary joins the arguments to the executable's path and returns the
 * outcome. The codes expected here are 0 for success, 1 for a failed script, 2 for bad flags and 4
 * for a final save that failed.
 */
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/CommandRun.h"

namespace runnertest {
namespace {

using ::testing::HasSubstr;

using Outcome = testsupport::CommandOutcome;
using testsupport::ReadFile;

// Parent folders are made first because opening a stream does not create them. Binary mode keeps
// the line ends as written.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Runs the executable with `arguments` (no spaces inside one argument) in a scratch folder.
class HeadlessBinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest may run the tests of this file at the same time.
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("headless_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid()));
    // Process ids are reused, so a folder left by a run that never reached TearDown could have the
    // same name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // The arguments are appended as they are, without quoting, and err.txt lies in the scratch
  // folder, so SetUp must have created it.
  Outcome RunBinary(const std::string& arguments) {
    return testsupport::RunCommand(std::string(CHECKPOINT_HEADLESS_BIN) + " " + arguments, dir / "err.txt");
  }

  std::filesystem::path dir;
};

TEST_F(HeadlessBinaryTest, BadFlagsExitWithCodeTwoAndSayWhy) {
  // The message is matched as a part of the error text. The cases cover values out of range, flags
  // that need or exclude one another, and paths that do not open. Whether level 999 or the Demo
  // scene will do depends on the scene, so those cases name the real content folder.
  struct Case {
    std::string arguments;
    const char* message;
  } cases[] = {
      {"--bogus", "--bogus"},
      {"--frame-time 0", "expected a number of seconds above 0, not '0'"},
      {"--frame-time fast", "expected a number of seconds above 0, not 'fast'"},
      {"--frames -3", "expected a whole number of at least 0, not '-3'"},
      {"--load-frames 0", "expected a whole number of at least 1, not '0'"},
      {"--seed -1", "expected a whole number of at least 0, not '-1'"},
      {"--script /nonexistent/script.txt", "/nonexistent/script.txt"},
      {"--content /nonexistent/content", "content '/nonexistent/content' does not open"},
      {"--autoplay --accuracy 1.5", "expected a chance from 0 to 1, not '1.5'"},
      {"--autoplay --reaction -1", "expected seconds from 0 to 60, not '-1'"},
      {"--autoplay --stuck-after 0", "expected seconds from 1 to 86400, not '0'"},
      {"--level 3", "--level needs --autoplay, --campaign or --soak"},
      {"--accuracy 0.5", "--accuracy needs --autoplay, --campaign or --soak"},
      {"--campaign --level 2", "--level cannot be used with --campaign"},
      {"--soak 3 --accuracy 0.5", "--soak cannot be used with --accuracy"},
      {"--soak 0", "expected a whole number of at least 1, not '0'"},
      {"--autoplay --script " CHECKPOINT_SOURCE_DIR "/content/scripts/demo.txt",
       "--script cannot be used with the autoplayer"},
      {"--autoplay --level 999 --content " CHECKPOINT_SOURCE_DIR "/content",
       "--level 999 is not a level of this scene"},
      {"--autoplay --scene Demo --content " CHECKPOINT_SOURCE_DIR "/content",
       "--autoplay needs a scene with activities"},
  };
  for (const Case& c : cases) {
    Outcome outcome = RunBinary(c.arguments);
    EXPECT_EQ(outcome.code, 2) << c.arguments << "\n" << outcome.err;
    EXPECT_THAT(outcome.err, HasSubstr(c.message)) << c.arguments;
  }
}

TEST_F(HeadlessBinaryTest, RunsAScriptAgainstAContentFolder) {
  WriteFile(dir / "content/build.json", R"({"scenes": ["Start"]})");
  WriteFile(dir / "content/scenes/Start.json", R"({"scene": "Start", "objects": [
      {"name": "Hud", "components": [{"class": "Text", "fields": {"text": "hi"}}]}]})");
  // The first three lines pass and only the get prints. The fourth expects hello where the text is
  // now bye, so the script stops there and the last print never shows.
  WriteFile(dir / "script.txt",
            "expect Hud Text.text hi\n"
            "set Hud Text.text bye\n"
            "get Hud Text.text\n"
            "expect Hud Text.text hello\n"
            "print not reached\n");
  std::string script = (dir / "script.txt").string();
  Outcome outcome = RunBinary("--content " + (dir / "content").string() + " --script " + script);
  EXPECT_EQ(outcome.code, 1) << outcome.err;
  // The whole output is compared, which also proves that nothing after the failed line ran.
  EXPECT_EQ(outcome.out, "Hud Text.text = \"bye\"\n");
  EXPECT_EQ(outcome.err, script + ":4: expect failed: Hud Text.text is \"bye\", expected hello\n");

  // The same content without a script, run for a fixed number of frames, ends with 0.
  Outcome frames = RunBinary("--content " + (dir / "content").string() + " --frames 3");
  EXPECT_EQ(frames.code, 0) << frames.err;
}

// The run's last save is its result too: a run whose changes are lost does not exit 0.
TEST_F(HeadlessBinaryTest, AFailedFinalSaveOfThePreferencesIsItsOwnExitCode) {
  WriteFile(dir / "content/build.json", R"({"scenes": ["Start"]})");
  WriteFile(dir / "content/scenes/Start.json", R"({"scene": "Start", "objects": []})");
  WriteFile(dir / "set.txt", "pref set Cash int 50\n");
  // The value set is 50 and the one expected is 60, so this script fails whatever becomes of the
  // save.
  WriteFile(dir / "fails.txt", "pref set Cash int 50\nexpect pref Cash int 60\n");
  const std::string kNotSaved = "the final save of the preferences failed";
  struct Case {
    const char* prefs;  // under the scratch folder; "missing/" is a folder that does not exist
    const char* script;
    int code;
    bool saysNotSaved;
  } cases[] = {
      {"prefs.db", "set.txt", 0, false},
      {"missing/prefs.db", "set.txt", 4, true},
      {"missing/prefs.db", "fails.txt", 1, true},  // the script's own failure stays the result
  };
  // With the missing folder, set.txt ends in 4 because the save is the only failure. With
  // fails.txt the script's 1 wins, but the save message must still be printed.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefs) + " " + c.script);
    Outcome outcome = RunBinary("--content " + (dir / "content").string() + " --prefs " + (dir / c.prefs).string() +
                                " --script " + (dir / c.script).string());
    EXPECT_EQ(outcome.code, c.code) << outcome.err;
    // Checked both ways: the message has to be absent when the save works.
    EXPECT_EQ(outcome.err.find(kNotSaved) != std::string::npos, c.saysNotSaved) << outcome.err;
  }
  // Left by the first case, this file shows that the save reached the disk.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
}

TEST_F(HeadlessBinaryTest, WriteSchemaWritesTheContentSchemaWithoutContent) {
  // The content folder does not exist, yet the run must succeed, because writing the schema does
  // not depend on content.
  Outcome outcome = RunBinary("--content /nonexistent --write-schema " + (dir / "schema.json").string());
  EXPECT_EQ(outcome.code, 0) << outcome.err;
  // With exceptions turned off, text that does not parse gives a discarded value, which is not an
  // object, so the next check fails instead of the parse throwing.
  nlohmann::json schema = nlohmann::json::parse(ReadFile(dir / "schema.json"), nullptr, false);
  ASSERT_TRUE(schema.is_object());
  EXPECT_TRUE(schema.contains("$defs"));
}

}  // namespace
}  // namespace runnertest
