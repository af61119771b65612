/*
 * Builds a three-object scene by hand and drives a pause menu through focus loss, resume and a
 * refused pause. The scene is handed to the engine and stepped once before the checks; from then
 * on the raw pointers taken during the build watch objects the engine owns.
 */
#include <gmock/gmock.h>
#include <limits>

#include "GameFixture.h"
#include "game/ui/HudManager.h"
#include "game/ui/LoadingBar.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/timer.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

// The pause menu: the window losing focus pauses, game time stops and comes back as it was, and an
// end panel leaves nothing to pause.
TEST(PauseMenuTest, FocusLossPausesAndResumeGivesBackTheTimeScaleUnlessAnEndPanelIsUp) {
  engine::ComponentRegistry registry;
  engine::RegisterEngineClasses(registry);
  game::RegisterGameClasses(registry);
  StoredPreferences prefs;
  engine::Engine engine{&registry, &prefs};
  std::vector<std::unique_ptr<SceneObject>> roots;
  roots.push_back(std::make_unique<SceneObject>(engine, "Pause"));
  auto* pause = roots.back()->AddComponent<game::PauseMenu>();
  roots.push_back(std::make_unique<SceneObject>(engine, "Panel"));
  // Points at the object itself, not at its slot in the vector, so it stays valid when the vector
  // grows and when it is moved into the engine.
  SceneObject* panel = roots.back().get();
  panel->SetActive(false);
  roots.push_back(std::make_unique<SceneObject>(engine, "Failed"));
  SceneObject* failed = roots.back().get();
  failed->SetActive(false);
  pause->panel = panel;
  pause->blockers = {engine::Handle<SceneObject>(failed)};
  engine.ReplaceActiveScene("Test", 0, std::move(roots));
  engine.Step(1.0f / 60.0f);

  // Half speed instead of 1, so a Resume that merely wrote 1 would be caught.
  engine.time().timeScale = 0.5f;
  engine.SetApplicationPaused(true);
  EXPECT_TRUE(pause->paused);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(engine.time().timeScale, 0.0f);
  engine.SetApplicationPaused(false);
  EXPECT_TRUE(pause->paused) << "coming back shows the panel; the player resumes";
  pause->Resume();
  EXPECT_EQ(engine.time().timeScale, 0.5f);
  EXPECT_FALSE(panel->activeSelf());

  // An active blocker makes Pause leave both the flag and the panel as they are.
  failed->SetActive(true);
  pause->Pause();
  EXPECT_FALSE(pause->paused);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace gametest
