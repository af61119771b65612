/*
 * Checks the level helpers against a memory-backed preference store, reading each value both
 * through the helper and under its literal key.
 */
#include <gmock/gmock.h>

#include "GameFixture.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveManager.h"
#include "game/core/Util.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

// The helpers take no store argument, so the engine holding `prefs` has to exist before the first
// call.
TEST(UtilTest, LevelStatusKeysAreTheDecimalIndexAfterTheLiteral) {
  engine::MemoryPreferenceStore prefs;
  engine::Engine engine(nullptr, &prefs);
  struct Case {
    int index;
    const char* key;
  } cases[] = {{0, "LevelStatus0"}, {12, "LevelStatus12"}, {-3, "LevelStatus-3"}};
  for (auto c : cases) {
    game::Util::SetLevelStatus(c.index, 1);
    // Reading the store directly pins the spelling of the key; a round trip through the helpers
    // alone would pass with a different one.
    EXPECT_EQ(prefs.GetInt(c.key), 1) << c.key;
    EXPECT_EQ(game::Util::GetLevelStatus(c.index), 1);
  }
  EXPECT_EQ(game::Util::GetLevelStatus(7), 0);  // never set
  game::Util::SetLevelStatus(4, 2);
  EXPECT_EQ(prefs.GetInt("LevelStatus4"), 2);
  game::Util::SetCurrentlyActiveLevelIndex(6);
  EXPECT_EQ(prefs.GetInt("CurrentActiveLevel"), 6);
  EXPECT_EQ(game::Util::GetCurrentlyActiveLevelIndex(), 6);
}

}  // namespace
}  // namespace gametest
