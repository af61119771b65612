#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/CommandRun.h"
#include "support/RunFolder.h"

namespace desktoptest {
namespace {

// The driving level in the desktop player under Xvfb, played into the hatchback by a script
// (--script) and then drawn: the car's follow camera shows the car from behind, at the wheel. The
// same frame count on foot, without the script's drive, looks different.
TEST(DesktopDrive, AScriptGetsIntoTheCarAndTheWindowShowsItsFollowCamera) {
  const std::filesystem::path dir = testsupport::FreshRunFolder("desktop_drive");
  auto play = [&](const std::string& name, const std::string& script) {
    const std::filesystem::path shot = dir / (name + ".png");
    std::string command = "cd " CHECKPOINT_SOURCE_DIR
                          " && ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 150 "
                          "xvfb-run -a -n " +
                          std::to_string(200 + (getpid() + 350) % 700) +
                          " -s '-screen 0 1280x720x24' " CHECKPOINT_DESKTOP_BIN
                          " --scene GamePlay --frames 30 "
                          "--screenshot " +
                          shot.string() + " --script " + script;
    testsupport::CommandOutcome run = testsupport::RunCommand(command, dir / (name + ".err"));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("warning:"), std::string::npos) << run.out;
    return shot;
  };
  const std::filesystem::path onFoot = dir / "on-foot.txt";
  {
    FILE* f = std::fopen(onFoot.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("pref set Activity int 14\nload GamePlay\nwait 1\n", f);
    std::fclose(f);
  }
  const std::filesystem::path standing = play("standing", onFoot.string());
  const std::filesystem::path driving = play("driving", "content/scripts/drive-view.txt");

  int w1, h1, n1, w2, h2, n2;
  unsigned char* a = stbi_load(standing.c_str(), &w1, &h1, &n1, 3);
  unsigned char* b = stbi_load(driving.c_str(), &w2, &h2, &n2, 3);
  ASSERT_TRUE(a && b);
  ASSERT_EQ(w1, w2);
  ASSERT_EQ(h1, h2);
  int differing = 0;
  for (int i = 0; i < w1 * h1; ++i)
    for (int c = 0; c < 3; ++c)
      if (std::abs(a[i * 3 + c] - b[i * 3 + c]) > 24) {
        ++differing;
        break;
      }
  stbi_image_free(a);
  stbi_image_free(b);
  EXPECT_GT(differing, w1 * h1 / 5) << "the view at the wheel should differ from the one on foot";
}

}  // namespace
}  // namespace desktoptest
