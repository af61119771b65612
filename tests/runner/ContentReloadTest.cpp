/*
 * Runs content reloading against a real folder on disk. The fixture writes a build list, one scene
 * and two nested templates to a temporary folder and starts a game session on it. Tests then
 * rewrite files, pass the changed paths, relative to that folder, to Apply by hand, and read the
 * label texts back from the running engine. The watcher test polls the same folder and applies
 * nothing.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>

#include "app/runner/ContentReload.h"
#include "app/runner/GameSession.h"
#include "app/runner/ScenePathResolver.h"
#include "platform/content/ContentWatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace runnertest {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The stream is a temporary, so the file is flushed and closed before this returns and the next
// read sees the whole text.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The text goes into the JSON unescaped, so it must hold no quotes or backslashes.
std::string SceneWith(const std::string& labelText) {
  return R"({"scene": "Main", "objects": [
    {"name": "Label", "components": [{"class": "Text", "fields": {"text": ")" +
         labelText + R"("}}]},
    {"instance": "Sign", "name": "Sign"}
  ]})";
}

// Sign has no text of its own and only places Plate, so a change to Plate.json reaches it
// indirectly.
const char* const kSignTemplate =
    R"({"template": "Sign", "object": {"name": "Sign", "children": [{"instance": "Plate"}]}})";

std::string PlateTemplate(const std::string& text) {
  return R"({"template": "Plate", "object": {"name": "Plate", "components": [{"class": "Text", "fields": {"text": ")" +
         text + R"("}}]}})";
}

// A content folder of one scene whose Sign template places a Plate template.
class ContentReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, which is why the pattern is a mutable string and the
    // folder is taken from it afterwards.
    std::string pattern = (fs::temp_directory_path() / "checkpoint-reload-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    Write(folder / "build.json", R"({"scenes": ["Main"]})");
    Write(folder / "scenes/Main.json", SceneWith("one"));
    Write(folder / "templates/Sign.json", kSignTemplate);
    Write(folder / "templates/Plate.json", PlateTemplate("plate one"));
    options.contentFolder = folder.string();
    game = std::make_unique<runner::GameSession>(options, out, err);
    // Stops here on failure, since the next line dereferences the engine, library and systems of
    // the started session.
    ASSERT_EQ(game->Start(), 0) << err.str();
    reload = std::make_unique<runner::ContentReload>(*game->engine(), *game->library(), *game->systems());
  }
  void TearDown() override {
    // The reload was built on references into the session, so it goes first.
    reload.reset();
    game.reset();
    fs::remove_all(folder);
  }
  // A path that is not found comes back as its error in angle brackets, so the comparison fails
  // with the reason shown. An object that is found must carry a Text.
  std::string TextAt(const std::string& path) {
    std::string error;
    engine::SceneObject* object = runner::ScenePathResolver(*game->engine()).Find(path, error);
    if (!object) return "<" + error + ">";
    return object->GetComponent<engine::ui::Text>()->text;
  }

  fs::path folder;
  runner::SessionOptions options;
  std::ostringstream out, err;
  std::unique_ptr<runner::GameSession> game;
  std::unique_ptr<runner::ContentReload> reload;
};

TEST_F(ContentReloadTest, ChangedSceneAndNestedTemplateBuildAgainAndPreferencesStay) {
  game->engine()->prefs().SetInt("Level", 4);
  game->engine()->Step(1.0f / 60);
  Write(folder / "scenes/Main.json", SceneWith("two"));
  Write(folder / "templates/Plate.json", PlateTemplate("plate two"));

  // Only Plate's file is named, yet Sign is stale too because it contains a Plate.
  EXPECT_THAT(reload->StaleTemplates({"templates/Plate.json"}), ElementsAre("Plate", "Sign"));
  runner::ContentReload::Result result = reload->Apply({"scenes/Main.json", "templates/Plate.json"});
  EXPECT_TRUE(result.reloaded) << result.error;
  EXPECT_EQ(TextAt("Label"), "two");
  EXPECT_EQ(TextAt("Sign/Plate"), "plate two");
  EXPECT_EQ(game->engine()->prefs().GetInt("Level"), 4);
}

TEST_F(ContentReloadTest, AFileThatDoesNotBuildIsReportedWithItsPointerAndTheSceneGoesOn) {
  // Each error is the file's path and, where the JSON parses, a colon and the pointer to the bad
  // value. The first text is cut off, so only the path is expected. In the last, the 11 characters
  // of "text": "x" are replaced to put a number where a string belongs.
  struct Case {
    const char* file;
    std::string text;
    const char* error;
  } cases[] = {
      {"scenes/Main.json", "{\"scene\": \"Main\", \"objects\": [", "scenes/Main.json"},
      {"scenes/Main.json", R"({"scene": "Main", "objects": [{"name": "A", "components": [{"class": "Nope"}]}]})",
       "scenes/Main.json:/objects/0/components/0/class"},
      {"templates/Plate.json",
       PlateTemplate("x").replace(PlateTemplate("x").find("\"text\": \"x\""), 11, "\"text\": 5"),
       "templates/Plate.json:/object/components/0/fields/text"},
  };
  for (const Case& c : cases) {
    std::string before;
    {
      std::ifstream in(folder / c.file);
      before.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    Write(folder / c.file, c.text);
    runner::ContentReload::Result result = reload->Apply({c.file});
    EXPECT_FALSE(result.reloaded) << c.file;
    EXPECT_THAT(result.error, HasSubstr(c.error));
    // The running scene is untouched, and so is what it instanced.
    EXPECT_EQ(TextAt("Label"), "one");
    EXPECT_EQ(TextAt("Sign/Plate"), "plate one");
    // A frame still steps on the old scene after the refused reload.
    game->engine()->Step(1.0f / 60);
    // Putting the file back keeps one case's fault out of the next one's result.
    Write(folder / c.file, before);
  }
  EXPECT_TRUE(reload->Apply({"scenes/Main.json"}).reloaded);
  EXPECT_EQ(TextAt("Label"), "one");
}

TEST_F(ContentReloadTest, FilesTheGameDoesNotReadChangeNothing) {
  Write(folder / "scripts/check.txt", "step 1\n");
  runner::ContentReload::Result result = reload->Apply({"scripts/check.txt"});
  EXPECT_FALSE(result.reloaded);
  // The empty error tells an ignored file from one that failed, as reloaded is false for both.
  EXPECT_EQ(result.error, "");
}

TEST_F(ContentReloadTest, TheWatcherReportsAddedChangedAndRemovedFiles) {
  engine::ContentWatcher watcher(folder);
  // Files that were there when the watcher was made are its starting point and are not reported as
  // added.
  EXPECT_TRUE(watcher.Poll().empty());
  // The new text differs in length, so the file's size changes and not just its time.
  Write(folder / "scenes/Main.json", SceneWith("a longer text"));
  Write(folder / "sounds/new.json", "{}");
  fs::remove(folder / "templates/Sign.json");
  // One poll gathers the changed, the added and the removed file, in path order; the next poll has
  // nothing left to report.
  EXPECT_THAT(watcher.Poll(), ElementsAre("scenes/Main.json", "sounds/new.json", "templates/Sign.json"));
  EXPECT_TRUE(watcher.Poll().empty());
}

}  // namespace
}  // namespace runnertest
