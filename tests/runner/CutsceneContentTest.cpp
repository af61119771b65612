#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/runner/GameSession.h"
#include "game/story/TimelineManager.h"
#include "platform/core/Engine.h"
#include "platform/timeline/TimelinePlayer.h"

namespace runnertest {
namespace {

// Every cutscene of the gameplay scene binds to the scene as it loads: its tracks' objects,
// cameras and signal targets are there, and its file is right.
TEST(CutsceneContent, EveryCutsceneOfTheGameplaySceneBinds) {
  runner::SessionOptions options;
  options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
  options.scene = "GamePlay";
  std::ostringstream out, err;
  runner::GameSession game(options, out, err);
  ASSERT_EQ(game.Start(), 0) << err.str();
  auto* manager = game.engine()->FindObjectOfType<game::TimelineManager>();
  ASSERT_NE(manager, nullptr);
  engine::timeline::TimelinePlayer* director = manager->cutsceneDirector.Get();
  ASSERT_NE(director, nullptr);
  ASSERT_EQ(manager->Custscens.size(), 3u);
  for (const std::string& path : manager->Custscens) {
    engine::ContentError error;
    EXPECT_TRUE(director->Prepare(path, error)) << error.Text();
  }
}

}  // namespace
}  // namespace runnertest
