/*
 * Checks how an AudioManager staged beside a GameManager registers itself, once for each value of
 * InitFromGameManager. Both components sit on one object; after the load the test reads the
 * central manager's two tick lists to see what was registered. Disabling the manager must drop its
 * tick and still leave the instance reachable.
 */
#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGM.h"
#include "game/core/GameManager.h"

namespace gametest {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

class AudioManagerTest : public AudioTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioManagerTest, ClaimsItsInstanceFindsTheCentralManagerAndTicksWhileEnabled) {
  const bool fromGameManager = GetParam();
  SceneObject& hub = Make("GameManager");
  auto* central = hub.AddComponent<game::GameManager>();
  auto* manager = hub.AddComponent<game::AudioManager>();
  manager->InitFromGameManager = fromGameManager;
  LoadStaged();
  EXPECT_EQ(game::AudioManager::_Instance.Get(), manager);
  // Init is listed only when the flag asks for it, while TickUpdate below is listed in both cases.
  EXPECT_EQ(central->m_InitAllBehavior.Count(manager, game::TickList::Of<&game::AudioManager::Init>()),
            fromGameManager ? 1u : 0u);
  const auto tick = game::TickList::Of<&game::AudioManager::TickUpdate>();
  EXPECT_EQ(central->m_TickUpdate.Count(manager, tick), 1u);
  Frames(1);
  EXPECT_EQ(manager->gameManager.Get(), central);
  manager->SetEnabled(false);
  EXPECT_EQ(central->m_TickUpdate.Count(manager, tick), 0u);
  EXPECT_EQ(game::AudioManager::Instance(), manager);
}

INSTANTIATE_TEST_SUITE_P(StartUp, AudioManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "FromGameManager" : "OnItsOwn"); });

}  // namespace
}  // namespace gametest
