#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include "support/CommandRun.h"

namespace desktoptest {
namespace {

using ::testing::HasSubstr;

using Outcome = testsupport::CommandOutcome;
using testsupport::ReadFile;

struct Pixel {
  int r, g, b;
  bool Near(Pixel o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
};

// Colours of content/scenes/GamePlay.json.
constexpr Pixel kBackground{48, 77, 120};  // the camera's default background, 0.19 0.30 0.47
constexpr Pixel kPassButton{0x2E, 0x7D, 0x32};
constexpr Pixel kScanButton{0x15, 0x65, 0xC0};
constexpr Pixel kCashGold{0xFF, 0xD7, 0x00};

class Screenshot {
 public:
  explicit Screenshot(const std::filesystem::path& path) {
    data_ = stbi_load(path.string().c_str(), &width, &height, &channels_, 3);
  }
  ~Screenshot() { stbi_image_free(data_); }
  bool loaded() const { return data_ != nullptr; }
  // x right, y down from the top-left corner.
  Pixel At(int x, int y) const {
    const unsigned char* p = data_ + (static_cast<std::size_t>(y) * width + x) * 3;
    return {p[0], p[1], p[2]};
  }
  // Distinct colours in a region, and how many of its pixels are near `colour`.
  std::size_t Colours(int x0, int y0, int x1, int y1) const {
    std::set<int> seen;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel p = At(x, y);
        seen.insert((p.r << 16) | (p.g << 8) | p.b);
      }
    return seen.size();
  }
  int Count(int x0, int y0, int x1, int y1, Pixel colour, int tolerance) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y).Near(colour, tolerance) ? 1 : 0;
    return n;
  }
  int width = 0, height = 0;

 private:
  int channels_ = 0;
  unsigned char* data_ = nullptr;
};

class DesktopPlayerTest : public ::testing::Test {
 protected:
  // xvfb-run with a virtual screen of 1280 x 720. Each test process starts looking for a free
  // display at a number of its own, so that tests run side by side do not race for the same one.
  static std::string Xvfb() {
    return "xvfb-run -a -n " + std::to_string(100 + getpid() % 800) + " -s '-screen 0 1280x720x24'";
  }

  void SetUp() override {
    dir = std::filesystem::path(::testing::TempDir()) /
          (std::string("desktop_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `prefix` CHECKPOINT_DESKTOP_BIN `arguments` through the shell, from the source folder.
  Outcome Run(const std::string& prefix, const std::string& arguments) {
    return testsupport::RunCommand("cd " CHECKPOINT_SOURCE_DIR " && " + prefix + " " CHECKPOINT_DESKTOP_BIN " " + arguments,
                                   dir / "err.txt");
  }

  std::filesystem::path dir;
};

// The player under a virtual X server draws the gameplay scene's 3D view and its HUD, and plays
// its music (SDL's disk audio driver writes what the device would play to a file).
TEST_F(DesktopPlayerTest, DrawsTheGameplaySceneAndItsHudUnderXvfb) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb); ./dev installs it";
  const std::filesystem::path shot = dir / "gameplay.png", sound = dir / "sound.raw";
  // Mesa's software GL driver is unloaded at exit with a few allocations of its own still held;
  // LeakSanitizer cannot name it then, so leak checks are off for this one child process.
  Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string() +
                        " timeout 120 " + Xvfb(),
                    "--scene GamePlay --width 1280 --height 720 --frames 90 --screenshot " + shot.string());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("no sound"))) << "the mixer opened";
  const std::string pcm = ReadFile(sound);
  int loudest = 0;
  for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
    loudest = std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(
                                    static_cast<unsigned char>(pcm[i]) | (static_cast<unsigned char>(pcm[i + 1]) << 8)))));
  EXPECT_GT(loudest, 5000) << "the gameplay music reached the device (" << pcm.size() << " bytes)";
  EXPECT_THAT(run.out, HasSubstr("screenshot: " + shot.string() + " (1280x720)"));
  EXPECT_THAT(run.out, HasSubstr("log: Screening0 Activity Start")) << "the game runs as headless";
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("error:")));

  Screenshot image(shot);
  ASSERT_TRUE(image.loaded());
  ASSERT_EQ(image.width, 1280);
  ASSERT_EQ(image.height, 720);

  // Top left: the cash label in gold and the white tally captions over the background.
  EXPECT_GT(image.Count(0, 0, 400, 200, kCashGold, 40), 30) << "cash label";
  EXPECT_GT(image.Count(0, 0, 400, 200, Pixel{255, 255, 255}, 30), 100) << "tally captions";
  EXPECT_GT(image.Count(0, 0, 400, 200, kBackground, 3), 20000) << "the camera's background behind the HUD";
  // Bottom: the verdict buttons (faded in over the first second) in their exact colours (the HUD is not lit), with white labels.
  EXPECT_TRUE(image.At(245, 610).Near(kPassButton, 2));
  EXPECT_TRUE(image.At(450, 610).Near(kScanButton, 2));
  EXPECT_GT(image.Count(236, 600, 423, 693, Pixel{255, 255, 255}, 40), 20) << "the Pass label";
  // Middle: the lit checkpoint, many shades, hardly any background.
  EXPECT_GT(image.Colours(320, 250, 960, 500), 50u);
  EXPECT_LT(image.Count(320, 250, 960, 500, kBackground, 3), 320 * 250 / 10);
}

// The developer panels: Dear ImGui draws the player's own panel and the buttons the game's panels
// ask for in the GUI pass (the ads test scene's, at their screen rectangles).
TEST_F(DesktopPlayerTest, DrawsTheGamesDeveloperPanelsWithImGui) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb)";
  const std::filesystem::path shot = dir / "panels.png";
  Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 " + Xvfb(),
                    "--scene AdsTest --panels --frames 5 --screenshot " + shot.string());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  Screenshot image(shot);
  ASSERT_TRUE(image.loaded());
  // The "Show_Ads" button at (100, 300), 500 x 70: one fill colour over the black of a scene
  // without a camera, with its label in the middle.
  const Pixel fill = image.At(110, 310);
  EXPECT_FALSE(fill.Near(Pixel{0, 0, 0}, 10));
  EXPECT_GT(fill.b, fill.r) << "ImGui's blue buttons";
  EXPECT_GT(image.Count(100, 300, 600, 370, fill, 2), 500 * 70 * 8 / 10);
  EXPECT_GT(image.Count(300, 320, 400, 350, Pixel{255, 255, 255}, 40), 20) << "the label";
  EXPECT_TRUE(image.At(650, 335).Near(Pixel{0, 0, 0}, 2)) << "between the two columns of buttons";
  EXPECT_GT(image.Count(10, 10, 250, 110, Pixel{255, 255, 255}, 40), 100) << "the player's own panel";
}

TEST_F(DesktopPlayerTest, BadFlagsAndContentAreClearErrors) {
  struct Case {
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {"--frames 0", "--frames: Value 0 not in range 1 to 1000000"},
      {"--width 10", "--width: Value 10 not in range 64 to 16384"},
      {"--screenshot shot.png", "--screenshot requires --frames"},
      {"--content /nonexistent/folder", "--content: Directory does not exist: /nonexistent/folder"},
      {"--fly", "The following argument was not expected: --fly"},
      {"--scene Nowhere", "checkpoint-desktop: scene 'Nowhere' is not in the build (scenes: "},
  };
  for (const Case& c : cases) {
    Outcome run = Run("", c.arguments);
    EXPECT_EQ(run.code, 2) << c.arguments;
    EXPECT_THAT(run.err, HasSubstr(c.message)) << c.arguments;
  }
}

TEST_F(DesktopPlayerTest, ADamagedFontFallsBackToTheBundledOneWithOneLine) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb)";
  const std::string font = (dir / "damaged.ttf").string();
  {
    // A font header and table directory, and nothing the directory points at.
    std::ifstream bundled("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
    std::string head(12 + 16 * 24, '\0');
    bundled.read(head.data(), static_cast<std::streamsize>(head.size()));
    std::ofstream(font, std::ios::binary) << head;
  }
  Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 " + Xvfb(), "--scene GamePlay --frames 2 --font " + font);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("font '" + font + "' cannot be used"));
  EXPECT_THAT(run.out, HasSubstr("; using /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

TEST_F(DesktopPlayerTest, WithoutADisplaySaysSoInOneLine) {
  const std::pair<std::string, std::string> cases[] = {
      {"env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
      // Xlib is loaded and dropped again: its leftovers are no leaks of ours.
      {"ASAN_OPTIONS=detect_leaks=0 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:nowhere", "x11 not available"},
  };
  for (const auto& [environment, why] : cases) {
    Outcome run = Run(environment, "--scene GamePlay --frames 1");
    EXPECT_EQ(run.code, 3) << environment;
    EXPECT_EQ(run.err, "checkpoint-desktop: no display: " + why + "\n") << environment;
  }
}

}  // namespace
}  // namespace desktoptest
