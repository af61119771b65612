// The desktop player's input as a phone's: SDL's finger and app-lifecycle events, fed through
// SdlInput into the real game (the content folder's GamePlay scene, as on a phone).
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner/ExitCode.h"
#include "app/runner/GameSession.h"
#include "backends/sdl/SdlInput.h"
#include "game/actors/CameraManager.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SqlitePreferenceStore.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

namespace desktoptest {
namespace {

using ::testing::HasSubstr;

// The game on a 1920 x 1080 phone screen (the HUD's reference size, so HUD pixels are screen
// pixels), its preferences in a file, and SDL events handed to it as the desktop player hands them.
class PhoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          ("phone_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    runner::SessionOptions options;
    options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
    options.scene = "GamePlay";
    options.prefsPath = (dir / "prefs.sqlite").string();
    options.mobile = true;
    options.screenSize = glm::vec2(kScreen);
    game = std::make_unique<runner::GameSession>(options, out, err);
    ASSERT_EQ(game->Start(), runner::kExitOk) << err.str();
    sdl = std::make_unique<backends::SdlInput>(*game->engine(), *game->input());
  }
  void TearDown() override {
    sdl.reset();
    game.reset();
    std::filesystem::remove_all(dir);
  }

  int Script(const std::string& text) { return game->RunScript("test", text); }
  void Feed(const SDL_Event& event) { sdl->Handle(event, kScreen, kScreen); }
  // A finger at a screen pixel of the engine (origin bottom-left), as SDL gives it: a fraction of
  // the window from its top-left corner.
  void Finger(Uint32 type, SDL_FingerID id, glm::vec2 pixel) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = pixel.x / static_cast<float>(kScreen.x);
    e.tfinger.y = 1.0f - pixel.y / static_cast<float>(kScreen.y);
    Feed(e);
  }
  void App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    Feed(e);
  }
  engine::Engine& engine() { return *game->engine(); }
  engine::SceneObject& Object(const char* path) {
    engine::SceneObject* o = engine().Find(path);
    if (!o) throw std::runtime_error(std::string("no ") + path);
    return *o;
  }

  static constexpr glm::ivec2 kScreen{1920, 1080};
  std::filesystem::path dir;
  std::ostringstream out, err;
  std::unique_ptr<runner::GameSession> game;
  std::unique_ptr<backends::SdlInput> sdl;
};

// The on-foot level with two thumbs: the left holds the stick pushed up while the right drags
// across the open screen; the player walks and the orbit camera turns, both at once, and lifting
// the right thumb stops the turn but not the walk.
TEST_F(PhoneTest, OneThumbWalksWhileTheOtherTurnsTheCamera) {
  ASSERT_EQ(Script("pref set Activity int 7\nload GamePlay\nwait 1\nexpect HUD/Controls/Walk active true\n"),
            runner::kExitOk)
      << err.str();
  engine::SceneObject& player = Object("Activities/OnFoot/Player");
  auto* cameras = engine().FindObjectOfType<game::CameraManager>();
  ASSERT_TRUE(cameras && cameras->MainCamera.Get());
  engine::camera::FreeLookCamera& orbit = *cameras->MainCamera.Get();
  const glm::vec3 start = player.transform().position();
  const float yaw = orbit.xAxis.value;

  // The stick's centre is at (280, 280), a full push 120 pixels away; the look finger starts on
  // open ground in the right 60 % of the screen, clear of the Run and Jump buttons.
  Finger(SDL_FINGERDOWN, 1001, {280, 400});
  Finger(SDL_FINGERDOWN, 2002, {1200, 650});
  ASSERT_EQ(game->input()->touchCount(), 2);
  for (int frame = 1; frame <= 30; ++frame) {
    Finger(SDL_FINGERMOTION, 2002, {1200.0f + 10.0f * frame, 650});
    game->StepFrames(1);
  }
  const float turned = orbit.xAxis.value;
  const glm::vec3 walked = player.transform().position();
  EXPECT_GT(std::abs(turned - yaw), 5.0f) << "the right thumb turned the camera";
  EXPECT_GT(glm::distance(walked, start), 0.3f) << "the left thumb walked the player meanwhile";
  EXPECT_THAT(game->input()->axes().GetAxis("Vertical"), ::testing::FloatNear(1.0f, 0.01f));

  Finger(SDL_FINGERUP, 2002, {1500, 650});
  game->StepFrames(30);
  EXPECT_NEAR(orbit.xAxis.value, turned, 0.5f) << "a lifted thumb turns nothing";
  EXPECT_GT(glm::distance(player.transform().position(), walked), 0.3f) << "the stick is still held";
  EXPECT_THAT(game->input()->axes().GetAxis("Vertical"), ::testing::FloatNear(1.0f, 0.01f));
  Finger(SDL_FINGERUP, 1001, {280, 400});
  game->StepFrames(1);
  EXPECT_EQ(game->input()->axes().GetAxis("Vertical"), 0.0f);
}

// Going to the background mid-screening: the game pauses (the pause menu opens, game time stops),
// its sound pauses, the preferences reach the file, and no frame runs; coming back resumes the
// app and its sound with the pause menu up, from which the player carries on.
TEST_F(PhoneTest, ABackgroundAndForegroundCyclePausesSavesAndResumes) {
  ASSERT_EQ(Script("wait 3\nexpect PauseMenu PauseMenu.paused false\npref set Cash int 4321\n"), runner::kExitOk)
      << err.str();
  Finger(SDL_FINGERDOWN, 7, {900, 540});
  engine::AudioSystem& audio = game->systems()->audio();
  ASSERT_FALSE(audio.paused());

  App(SDL_APP_WILLENTERBACKGROUND);
  App(SDL_APP_DIDENTERBACKGROUND);
  EXPECT_TRUE(engine().inBackground());
  EXPECT_TRUE(audio.paused());
  EXPECT_EQ(game->input()->touchCount(), 0) << "the finger went with the app";
  EXPECT_THAT(out.str(), HasSubstr("application in the background: paused, preferences saved"));
  {
    engine::SqlitePreferenceStore onDisk((dir / "prefs.sqlite").string());
    EXPECT_EQ(onDisk.GetInt("Cash"), 4321) << "saved before a phone may end the app unheard";
  }
  const auto frames = engine().time().frameCount;
  ASSERT_EQ(Script("expect PauseMenu PauseMenu.paused true\nexpect PauseMenu/Panel active true\n"
                   "expect timescale 0\nwait 1\n"),
            runner::kExitOk)
      << err.str();
  EXPECT_EQ(engine().time().frameCount, frames) << "no frame runs in the background";

  App(SDL_APP_WILLENTERFOREGROUND);
  EXPECT_TRUE(engine().inBackground()) << "not drawable yet";
  App(SDL_APP_DIDENTERFOREGROUND);
  EXPECT_FALSE(engine().inBackground());
  EXPECT_FALSE(audio.paused());
  EXPECT_THAT(out.str(), HasSubstr("application in the foreground: resumed"));
  ASSERT_EQ(Script("wait 1\nexpect PauseMenu/Panel active true\ntap PauseMenu/Panel/Resume\n"
                   "expect timescale 1\nexpect pref Cash int 4321\n"),
            runner::kExitOk)
      << err.str();
  EXPECT_GT(engine().time().frameCount, frames);
}

// A low-memory signal drops the engine's caches and tells the front end once; the game goes on,
// and what it loads next reads its files again.
TEST_F(PhoneTest, LowMemoryDropsCachesAndTheGameGoesOn) {
  App(SDL_APP_LOWMEMORY);
  EXPECT_THAT(out.str(), HasSubstr("low memory: caches dropped"));
  EXPECT_TRUE(sdl->TakeLowMemorySignal());
  EXPECT_FALSE(sdl->TakeLowMemorySignal());
  ASSERT_EQ(Script("wait 2\npref set Activity int 7\nload GamePlay\nwait 1\nexpect HUD/Controls/Walk active true\n"
                   "expect nolog error:\n"),
            runner::kExitOk)
      << err.str() << out.str();
}

}  // namespace
}  // namespace desktoptest
