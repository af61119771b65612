/*
 * Checks a countdown by stepping the engine, sixty frames to the second, and reading its label and
 * end event. The tests wire the fields and listener, load the staged scene and then call
 * StartTime, which writes the first text before a frame has run.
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

class TimerTest : public GameTest {};

TEST_F(TimerTest, FormatMinutesAndRoundedSeconds) {
  // Seconds are rounded before the split: 59.6 becomes 60 and carries into the minute. Halves go
  // to the even number, so 2.5 gives 02 and 3.5 gives 04. 6e6 seconds would be 100000 minutes and
  // stops at the cap, while a negative time shows as zero.
  struct Case {
    float t;
    const char* text;
  } cases[] = {{75, "01:15"},   {59.6f, "01:00"}, {0, "00:00"},        {5, "00:05"},       {600, "10:00"},
               {2.5f, "00:02"}, {3.5f, "00:04"},  {3e38f, "99999:59"}, {6e6f, "99999:59"}, {-1e30f, "00:00"}};
  for (auto c : cases) EXPECT_EQ(game::timer::Format(c.t), c.text) << c.t;
}

TEST_F(TimerTest, CountdownShowsEachSecondAndEndsOneSecondAfterZero) {
  auto& object = Make("Timer");
  auto* label = object.AddComponent<engine::ui::Text>();
  auto* countdown = object.AddComponent<game::timer>();
  countdown->timerText = label;
  countdown->Time = 5;
  int ended = 0;
  countdown->OnTimerEnd.AddListener([&] { ++ended; });
  LoadStaged();
  countdown->StartTime();
  std::vector<std::string> shown{label->text};
  for (int second = 1; second <= 6; ++second) {
    Frames(60);
    // The sixth second is left out of the texts: from 5, zero appears after five seconds and the
    // event follows one second later.
    if (second < 6) shown.push_back(label->text);
  }
  EXPECT_THAT(shown, ::testing::ElementsAre("00:05", "00:04", "00:03", "00:02", "00:01", "00:00"));
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerTest, FromZeroEndsAfterOneSecondAndNegativeNeverEnds) {
  auto& object = Make("Timer");
  auto* label = object.AddComponent<engine::ui::Text>();
  auto* countdown = object.AddComponent<game::timer>();
  countdown->timerText = label;
  int ended = 0;
  countdown->OnTimerEnd.AddListener([&] { ++ended; });
  LoadStaged();
  countdown->StartTime();
  EXPECT_EQ(label->text, "00:00");
  Frames(59);
  EXPECT_EQ(ended, 0);
  Frames(1);
  EXPECT_EQ(ended, 1);
  countdown->Time = -1;
  countdown->StartTime();
  Frames(120);
  EXPECT_EQ(ended, 1);
}

TEST_F(TimerTest, DeactivatingEndsTheCountdownWithoutTheEvent) {
  auto& object = Make("Timer");
  auto* countdown = object.AddComponent<game::timer>();
  countdown->Time = 1;
  int ended = 0;
  countdown->OnTimerEnd.AddListener([&] { ++ended; });
  LoadStaged();
  countdown->StartTime();
  Frames(30);
  // Half of the first second has run. Switching back on must not resume the countdown, and 300
  // frames are well past the two seconds it needed.
  object.SetActive(false);
  object.SetActive(true);
  Frames(300);
  EXPECT_EQ(ended, 0);
}

}  // namespace
}  // namespace gametest
