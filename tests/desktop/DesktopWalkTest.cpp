#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/CommandRun.h"
#include "support/RunFolder.h"

namespace desktoptest {
namespace {

// Screenshot pixels, RGB, rows from the top.
class Image {
 public:
  explicit Image(const std::filesystem::path& path) {
    data_ = stbi_load(path.string().c_str(), &width, &height, &channels_, 3);
  }
  ~Image() { stbi_image_free(data_); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  bool loaded() const { return data_ != nullptr; }
  // Pixels of the rectangle that differ from `other` by more than `tolerance` in some channel.
  int Differing(const Image& other, int x0, int y0, int x1, int y1, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) {
          std::size_t i = (static_cast<std::size_t>(y) * width + x) * 3 + c;
          if (std::abs(data_[i] - other.data_[i]) > tolerance) {
            ++n;
            break;
          }
        }
    return n;
  }
  int width = 0, height = 0;

 private:
  int channels_ = 0;
  unsigned char* data_ = nullptr;
};

// The on-foot level in the desktop player under Xvfb, once standing and once with W and Shift held
// through real X key events (xdotool): the player runs off north, the orbit camera follows, and the
// picture changes.
TEST(DesktopWalk, HoldingWWalksThePlayerAndTheViewFollows) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1"), 0)
      << "xvfb-run and xdotool are needed (Debian: xvfb, xdotool); ./dev installs them";
  const std::filesystem::path dir = testsupport::FreshRunFolder("desktop_walk");
  const std::filesystem::path prefs = dir / "prefs.db", setup = dir / "setup.txt";
  std::ofstream(setup) << "pref set Activity int 7\npref save\n";
  testsupport::CommandOutcome made =
      testsupport::RunCommand("cd " CHECKPOINT_SOURCE_DIR " && " CHECKPOINT_HEADLESS_BIN " --scene GamePlay --prefs " +
                                  prefs.string() + " --script " + setup.string(),
                              dir / "setup.err");
  ASSERT_EQ(made.code, 0) << made.out << made.err;

  auto play = [&](const std::string& name, const std::string& keys) {
    const std::filesystem::path shot = dir / (name + ".png");
    // The player runs in the background; xdotool gives its window the focus and holds the keys.
    std::string inner = "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy " CHECKPOINT_DESKTOP_BIN
                        " --scene GamePlay --prefs " +
                        prefs.string() + " --frames 420 --screenshot " + shot.string() + " & p=$!; ";
    if (!keys.empty())
      inner +=
          "w=$(xdotool search --sync --name Checkpoint | head -1); xdotool windowfocus --sync $w; sleep 1; "
          "xdotool keydown " +
          keys + "; ";
    inner += "wait $p";
    std::string command = "cd " CHECKPOINT_SOURCE_DIR " && timeout 150 xvfb-run -a -n " +
                          std::to_string(1000 + getpid() % 500) + " -s '-screen 0 1280x720x24' sh -c '" + inner + "'";
    testsupport::CommandOutcome run = testsupport::RunCommand(command, dir / (name + ".err"));
    EXPECT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("error:"), std::string::npos) << run.out;
    return shot;
  };
  const std::filesystem::path standing = play("standing", "");
  const std::filesystem::path walking = play("walking", "w shift");
  Image a(standing), b(walking);
  ASSERT_TRUE(a.loaded() && b.loaded());
  ASSERT_EQ(a.width, b.width);
  ASSERT_EQ(a.height, b.height);
  // The 3D view between the HUD's top bar and its controls.
  const int area = (a.width - 200) * (a.height / 2);
  EXPECT_GT(a.Differing(b, 100, a.height / 5, a.width - 100, a.height / 5 + a.height / 2, 24), area / 5)
      << "the view moved with the player";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace desktoptest
