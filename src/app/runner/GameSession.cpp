/*
 * Carries a game from its options to an exit code. Start checks the options, then makes the store,
 * the engine, the systems and the input in that order and loads the first scene. StepFrames, the
 * script methods and RunAutoplay drive that engine, and FinalSave merges the result of saving into
 * their code. engine_ also serves as the "started" mark: these methods test it, and StopEngine
 * clears it when a later step of Start fails.
 */
#include "app/runner/GameSession.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>

#include "app/runner/ExitCode.h"
#include "app/runner/ScriptRunner.h"
#include "app/runner/autoplay/Autoplayer.h"
#include "game/GameClasses.h"
#include "game/core/ActivityManager.h"
#include "game/core/PrefKeys.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSchema.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SqlitePreferenceStore.h"

namespace runner {

// Classes are registered here rather than in Start, so WriteSchema works without a started game
// and callers can add their own classes first.
GameSession::GameSession(SessionOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), logPrinter_(out) {
  engine::RegisterEngineClasses(registry_);
  game::RegisterGameClasses(registry_);
}

GameSession::~GameSession() = default;

// ownSource_ is filled only when Start opens the content folder itself. With a caller's source it
// stays null, and the cast of null gives nullptr.
const engine::ContentLibrary* GameSession::library() const {
  return dynamic_cast<const engine::ContentLibrary*>(ownSource_.get());
}

// Flushing `out` first keeps the earlier output ahead of the failure line when both streams end up
// in the same place.
int GameSession::Fail(const std::string& message) {
  out_.flush();
  err_ << options_.programName << ": " << message << std::endl;
  return kExitBadInput;
}

int GameSession::Start(engine::ISceneSource* source) {
  if (engine_) return Fail("the game has already started");
  // Written as !(x > 0) because a NaN fails every comparison: x <= 0 would let it through. The
  // second test turns away infinity.
  if (!(options_.frameSeconds > 0) || !std::isfinite(options_.frameSeconds))
    return Fail("the frame time must be a number of seconds above 0");
  if (options_.loadFrames < 1) return Fail("a scene load takes at least 1 frame");
  if (options_.frames < 0) return Fail("the frame count cannot be negative");

  if (!source) {
    engine::ContentError error;
    auto library = engine::ContentLibrary::Open(options_.contentFolder, registry_, error);
    if (!library) return Fail("content '" + options_.contentFolder + "' does not open: " + error.Text());
    ownSource_ = std::move(library);
    source = ownSource_.get();
  }
  std::vector<std::string> scenes = source->BuildList();
  if (scenes.empty()) return Fail("the build lists no scenes");

  if (options_.prefsPath.empty() || options_.prefsPath == ":memory:")
    prefs_ = std::make_unique<engine::MemoryPreferenceStore>();
  else
    prefs_ = std::make_unique<engine::SqlitePreferenceStore>(options_.prefsPath);

  engine_ = std::make_unique<engine::Engine>(&registry_, prefs_.get());
  engine_->random().Seed(options_.seed);
  engine_->application().isMobilePlatform = options_.mobile;
  engine_->application().screenSize = options_.screenSize;
  engine_->application().SetUrlLauncher(urlLauncher_);
  engine_->scenes().SetLoadFrames(options_.loadFrames);
  engine_->scenes().SetSource(source);
  systems_ = std::make_unique<EngineSystems>(*engine_, options_.contentFolder, audioOutput_);
  // Settings come from a content library. Another kind of source leaves the engine's own settings
  // in place, and these go through the same check below.
  if (auto* library = dynamic_cast<engine::ContentLibrary*>(source))
    engine_->application().SetSettings(library->settings());
  engine::ContentError settingsError;
  // From here on the engine exists, so each failure calls StopEngine before Fail. Otherwise
  // engine() would return a half-started game and a second Start would be refused.
  if (!game::ReadGameSettings(engine_->application().settings(), settingsError)) {
    StopEngine();
    return Fail("content '" + options_.contentFolder + "' has a wrong setting: " + settingsError.Text());
  }
  input_ = std::make_unique<engine::input::Input>(*engine_);
  // A campaign starts at level 0 whatever `level` says. A negative level without a campaign leaves
  // the stored selection as it is.
  if (options_.autoplay && (options_.play.level >= 0 || options_.play.campaign)) {
    // The level to play is stored as the level selection stores it, before the scene starts it.
    const int level = options_.play.campaign ? 0 : options_.play.level;
    prefs_->SetInt(game::keys::kActivity, level);
    prefs_->SetInt(game::keys::kCurrentActiveLevel, level);
  }

  std::string scene = options_.scene.empty() ? scenes.front() : engine_->scenes().CanonicalName(options_.scene);
  if (scene.empty()) {
    std::string list;
    for (const std::string& name : scenes) list += (list.empty() ? "" : ", ") + name;
    StopEngine();
    return Fail("scene '" + options_.scene + "' is not in the build (scenes: " + list + ")");
  }
  if (!engine_->scenes().LoadScene(scene)) {
    // The reason is copied before StopEngine, which destroys the scenes object it is read from.
    std::string why = engine_->scenes().loadError();
    StopEngine();
    return Fail(why.empty() ? "scene '" + scene + "' does not load" : why);
  }
  return kExitOk;
}

// Input and systems were made with a reference to the engine, so they go before it. The store
// stays.
void GameSession::StopEngine() {
  input_.reset();
  systems_.reset();
  engine_.reset();
}

// Each step sees the input set before it, and EndFrame then closes the input's frame. The two
// calls belong together, in this order, once per frame.
void GameSession::StepFrames(int frames) {
  if (!engine_) return;
  for (int i = 0; i < frames; ++i) {
    engine_->Step(options_.frameSeconds);
    input_->EndFrame();
  }
}

// Each call gets a new ScriptRunner, while the engine, the input and the captured log carry on
// from one script to the next.
int GameSession::RunScript(std::string_view name, std::string_view text) {
  if (!engine_) return Fail("the game has not started");
  ScriptRunner runner(*engine_, out_, err_, options_.frameSeconds, input_.get(), &runLog_);
  return runner.Run(name, text);
}

int GameSession::RunScriptFile(const std::string& path) {
  std::error_code ec;
  std::ifstream file(path, std::ios::binary);
  // On some platforms a directory opens as a stream without an error, hence the separate test for
  // a regular file.
  if (!std::filesystem::is_regular_file(path, ec) || !file) return Fail("script '" + path + "' cannot be read");
  std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  if (file.bad()) return Fail("script '" + path + "' cannot be read");
  return RunScript(path, text);
}

// A failed Start returns without a final save. When both are set, the autoplayer wins and the
// script is not run.
int GameSession::Run(engine::ISceneSource* source) {
  if (int code = Start(source); code != kExitOk) return code;
  StepFrames(options_.frames);
  if (options_.autoplay) return FinalSave(RunAutoplay());
  if (options_.scriptPath.empty()) return FinalSave(kExitOk);
  return FinalSave(RunScriptFile(options_.scriptPath));
}

int GameSession::RunAutoplay() {
  if (!engine_) return Fail("the game has not started");
  StepFrames(1);  // the scene's managers start up in its first frame
  const game::ActivityManager* manager = game::ActivityManager::Instance();
  const int levels = manager ? static_cast<int>(manager->Activity.size()) : 0;
  if (levels == 0) return Fail("--autoplay needs a scene with activities (such as GamePlay); this one has none");
  // With 3 activities the levels are 0 to 2, so 3 is refused. A negative level passes and means
  // the level already showing.
  if (options_.play.level >= levels)
    return Fail("--level " + std::to_string(options_.play.level) +
                " is not a level of this scene (its levels are 0 to " + std::to_string(levels - 1) + ")");
  Autoplayer player(*engine_, *input_, options_.play, options_.frameSeconds);
  player.SetTrace(&out_);
  std::vector<LevelOutcome> outcomes;
  if (options_.play.campaign) {
    outcomes = player.PlayCampaign(&out_);
  } else {
    outcomes.push_back(player.PlayLevel());
    out_ << "autoplay: " << Autoplayer::Describe(outcomes.back()) << std::endl;
  }
  // The last outcome decides the code, so a campaign reports the level it ended on. back() needs
  // at least one outcome in the list.
  switch (outcomes.back().outcome) {
    case Outcome::Completed: return kExitOk;
    case Outcome::Failed: return kExitFailed;
    case Outcome::Stuck: return kExitStuck;
  }
  return kExitFailed;
}

// A failed save prints its line in any case but replaces only kExitOk: a run that ended with
// kExitFailed (1) still returns 1, not 4. Without a store there is nothing to save and `code`
// passes through.
int GameSession::FinalSave(int code) {
  if (!prefs_ || prefs_->Save()) return code;
  out_.flush();
  err_ << options_.programName << ": the final save of the preferences failed; the last changes are not saved"
       << std::endl;
  return code == kExitOk ? kExitNotSaved : code;
}

int GameSession::WriteSchema(const std::string& path) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << engine::ContentSchema(registry_).dump(2) << '\n';
  // Closing before the test writes out the buffered bytes, so a late write error shows in the
  // stream state, as does a failed open.
  file.close();
  if (!file) return Fail("schema file '" + path + "' cannot be written");
  return kExitOk;
}

}  // namespace runner
