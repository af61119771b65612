/*
 * Steps the network state through several values and checks after one frame each that the alert
 * object follows it, then that Quit reaches the application as a quit request.
 */
#include <gmock/gmock.h>

#include "FrontFixture.h"
#include "game/ui/Splash.h"
#include "game/ui/internetChecker.h"
#include "platform/core/Application.h"

namespace gametest {
namespace {

using engine::NetworkReachability;
using engine::SceneObject;

class InternetCheckerTest : public FrontTest {};

TEST_F(InternetCheckerTest, TheAlertIsUpExactlyWhileThereIsNoNetwork) {
  auto& alert = Make("NoNetwork");
  auto* checker = Make("Checker").AddComponent<game::internetChecker>();
  checker->AlertCanvas = &alert;
  LoadStaged();
  // NotReachable comes twice, with a reachable state between, so an alert that could show only
  // once would fail the third case.
  struct Case {
    NetworkReachability network;
    bool alertShown;
  } cases[] = {{NetworkReachability::NotReachable, true},
               {NetworkReachability::ReachableViaCarrier, false},
               {NetworkReachability::NotReachable, true},
               {NetworkReachability::ReachableViaLocalArea, false}};
  for (const Case& c : cases) {
    engine.application().internetReachability = c.network;
    Frames(1);
    EXPECT_EQ(alert.activeSelf(), c.alertShown) << static_cast<int>(c.network);
  }
  checker->Quit();
  EXPECT_TRUE(engine.application().quitRequested());
}

}  // namespace
}  // namespace gametest
