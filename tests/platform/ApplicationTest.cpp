/*
 * Exercises how Application filters addresses before handing them to a launcher, and how it
 * handles quitting. The fixture installs a recording launcher, so an accepted address shows up in
 * its list and nothing is really opened. Refusals and launcher failures are checked through both
 * the return value and the captured log text.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/core/Application.h"

namespace enginetest {
namespace {

using engine::Application;
using engine::RecordingUrlLauncher;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reports failure for every address, which lets a test reach the path where an address passes the
// filter but the launch does not succeed.
class FailingUrlLauncher : public engine::IUrlLauncher {
 public:
  bool Launch(const std::string&) override { return false; }
};

class ApplicationTest : public EngineTest {
 protected:
  // The application gets a pointer to the fixture's own launcher, so tests can read what was
  // passed on.
  void SetUp() override { engine.application().SetUrlLauncher(&launcher); }
  RecordingUrlLauncher launcher;
};

TEST_F(ApplicationTest, OpensWebAndStoreAddressesAsOneArgument) {
  const std::vector<std::string> allowed = {
      "http://example.com",
      "https://example.com/path?a=1&b=two#frag",
      "HTTPS://EXAMPLE.COM",
      "Http://example.com",
      "market://details?id=com.checkpoint.game",
      "MARKET://details?id=x",
      "itms-apps://itunes.apple.com/app/id123",
      "ITMS-Apps://itunes.apple.com/app/id123",
      "https://example.com/a;b|c$(d)",               // handed over as one argument, never through a shell
      "https://example.com/caf\u00e9/\u65e5\u672c",  // other Unicode text, as UTF-8
  };
  for (const auto& url : allowed) {
    SCOPED_TRACE(url);
    // Emptied on each pass because ElementsAre(url) demands exactly one entry, unchanged down to
    // the letter case of the scheme.
    launcher.opened.clear();
    EXPECT_TRUE(engine.application().OpenUrl(url));
    EXPECT_THAT(launcher.opened, ElementsAre(url));
  }
  // The log is not cleared in the loop, so this single check covers all the accepted addresses.
  EXPECT_FALSE(log.Contains("warning"));
}

TEST_F(ApplicationTest, RefusesOtherAddressesWithALogLine) {
  const std::vector<std::string> refused = {
      "",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "data:text/html,hi",
      "ftp://example.com",
      "-http://example.com",
      "--help",
      "example.com",
      "://example.com",
      "http:",
      "https://exa mple.com",
      " https://example.com",
      "https://example.com\n",
      "https://example.com\tx",
      std::string("https://example.com/\0x", 22),
      "https://example.com/\x7f",
      "httpx://example.com",
      "http ://example.com",
      // Unicode line and paragraph separators and C1 controls (UTF-8), and bytes that are not UTF-8.
      "https://example.com/\u2028x",
      "https://example.com/\u2029x",
      "https://example.com/\u0085x",
      "https://example.com/\u009bx",
      "https://example.com/\xc2",
      "https://example.com/\xe2\x80",
      "https://example.com/\xc0\xaf",      // an overlong '/'
      "https://example.com/\xed\xa0\x80",  // a lone surrogate
      "https://example.com/\xff",
  };
  for (const auto& url : refused) {
    // PrintToString escapes control characters, keeping the trace readable for these inputs.
    SCOPED_TRACE(testing::PrintToString(url));
    log.Clear();
    EXPECT_FALSE(Application::IsOpenableUrl(url));
    EXPECT_FALSE(engine.application().OpenUrl(url));
    // Exactly one line across both calls above, so the IsOpenableUrl check must add no refusal
    // line of its own.
    EXPECT_EQ(log.Count("warning: OpenURL refused: '"), 1);
  }
  // Never cleared in the loop, so one leaked address from any pass fails here.
  EXPECT_THAT(launcher.opened, IsEmpty());
}

TEST_F(ApplicationTest, LauncherFailureIsReported) {
  FailingUrlLauncher failing;
  // Replaces the launcher installed by SetUp.
  engine.application().SetUrlLauncher(&failing);
  EXPECT_FALSE(engine.application().OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("warning: OpenURL failed to start the opener for https://example.com"));
}

TEST_F(ApplicationTest, WithoutALauncherTheAddressIsOnlyLogged) {
  engine::Application bare;
  // With no launcher set, OpenUrl still returns true for an acceptable address.
  EXPECT_TRUE(bare.OpenUrl("https://example.com"));
  EXPECT_TRUE(log.Contains("log: OpenURL https://example.com"));
}

TEST_F(ApplicationTest, QuitSavesPreferencesOnce) {
  EXPECT_FALSE(engine.application().quitRequested());
  engine.application().Quit();
  // The repeated call must leave the save count at 1.
  engine.application().Quit();
  EXPECT_TRUE(engine.application().quitRequested());
  EXPECT_EQ(prefs.saves, 1);
}

}  // namespace
}  // namespace enginetest
