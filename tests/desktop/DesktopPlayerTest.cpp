#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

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
  // Mean of r + g + b over a region.
  double Brightness(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        Pixel p = At(x, y);
        sum += p.r + p.g + p.b;
      }
    return sum / std::max(1, (x1 - x0) * (y1 - y0));
  }
  // Runs of pixels along row `y` between x0 and x1 that differ from `ground` by more than `tolerance`
  // in some channel, as [first, last] pairs (gaps of a pixel or two do not split a run).
  std::vector<std::pair<int, int>> Runs(int y, int x0, int x1, Pixel ground, int tolerance) const {
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x < x1; ++x) {
      if (At(x, y).Near(ground, tolerance)) continue;
      if (!runs.empty() && x - runs.back().second <= 2) runs.back().second = x;
      else
        runs.push_back({x, x});
    }
    return runs;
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
          (std::string("desktop_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
           std::to_string(getpid()));  // other checkouts run the same tests in the same temporary folder
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs `prefix` CHECKPOINT_DESKTOP_BIN `arguments` through the shell, from the source folder.
  Outcome Run(const std::string& prefix, const std::string& arguments) {
    return testsupport::RunCommand(
        "cd " CHECKPOINT_SOURCE_DIR " && " + prefix + " " CHECKPOINT_DESKTOP_BIN " " + arguments, dir / "err.txt");
  }

  // A preference file whose game starts at the first screening of the morning (activity 2): a fresh
  // store starts at the arrival cutscene, which shows no verdict buttons. Returns the --prefs flag.
  std::string ScreeningPrefs() {
    const std::filesystem::path prefs = dir / "prefs.db", setup = dir / "setup.txt";
    std::ofstream(setup) << "pref set Activity int 2\npref save\n";
    testsupport::CommandOutcome made = testsupport::RunCommand(
        "cd " CHECKPOINT_SOURCE_DIR " && " CHECKPOINT_HEADLESS_BIN " --scene GamePlay --prefs " + prefs.string() +
            " --script " + setup.string(),
        dir / "setup.err");
    EXPECT_EQ(made.code, 0) << made.out << made.err;
    return "--prefs " + prefs.string() + " ";
  }

  std::filesystem::path dir;
};

// The player under a virtual X server draws the gameplay scene's 3D view and its HUD, and plays
// its music (SDL's disk audio driver writes what the device would play to a file).
TEST_F(DesktopPlayerTest, DrawsTheGameplaySceneAndItsHudUnderXvfb) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0)
      << "xvfb-run is needed (Debian: xvfb); ./dev installs it";
  const std::filesystem::path shot = dir / "gameplay.png", sound = dir / "sound.raw";
  // Mesa's software GL driver is unloaded at exit with a few allocations of its own still held;
  // LeakSanitizer cannot name it then, so leak checks are off for this one child process.
  Outcome run = Run(
      "ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string() + " timeout 120 " + Xvfb(),
      ScreeningPrefs() + "--scene GamePlay --width 1280 --height 720 --frames 90 --screenshot " + shot.string());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("no sound"))) << "the mixer opened";
  const std::string pcm = ReadFile(sound);
  int loudest = 0;
  for (std::size_t i = 0; i + 1 < pcm.size(); i += 2)
    loudest =
        std::max(loudest, std::abs(static_cast<int>(static_cast<std::int16_t>(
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
  EXPECT_GT(image.Colours(0, 0, 400, 200), 20u) << "the city around the hall, drawn behind the HUD";
  // Above the checkpoint: the hall's walls and windows, not the void of the camera's background.
  EXPECT_LT(image.Count(0, 60, 1280, 300, kBackground, 3), 1280 * 240 / 20) << "the hall has walls";
  EXPECT_GT(image.Colours(0, 60, 1280, 300), 200u);
  // Bottom: the verdict buttons (faded in over the first second) in their exact colours (the HUD is not lit), with
  // white labels.
  EXPECT_TRUE(image.At(245, 610).Near(kPassButton, 2));
  EXPECT_TRUE(image.At(450, 610).Near(kScanButton, 2));
  EXPECT_GT(image.Count(26, 600, 262, 693, Pixel{255, 255, 255}, 40), 20) << "the Pass label";
  // Middle: the lit checkpoint, many shades, hardly any background.
  EXPECT_GT(image.Colours(320, 250, 960, 500), 50u);
  EXPECT_LT(image.Count(320, 250, 960, 500, kBackground, 3), 320 * 250 / 10);
}

// The same frames of the gameplay scene (fixed frame times, so the game is where it was) drawn on
// desktop OpenGL 3.3 and on OpenGL ES 3.0 give the same picture within a small tolerance (the
// drivers may round a shade differently); and as a phone with a notch on the left, the HUD's
// left-anchored widgets keep clear of it.
TEST_F(DesktopPlayerTest, GlesAndDesktopGlDrawTheSamePictureAndTheHudKeepsClearOfTheNotch) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb)";
  struct Case {
    const char* name;
    std::string flags;
    const char* context;  // in the player's start-up line
  } cases[] = {
      {"gl", "", ", OpenGL 4"},
      {"gles", "--gles", ", OpenGL OpenGL ES 3"},
      {"notch", "--gles --mobile --safe-area 0,0,0,150", ", OpenGL OpenGL ES 3"},
  };
  std::vector<std::unique_ptr<Screenshot>> shots;
  const std::string prefs = ScreeningPrefs();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path shot = dir / (std::string(c.name) + ".png");
    Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 " + Xvfb(),
                      prefs + "--scene GamePlay --width 1280 --height 720 --frame-time 0.02 --frames 75 " + c.flags +
                          " --screenshot " + shot.string());
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.context));
    EXPECT_THAT(run.out, ::testing::Not(HasSubstr("error:")));
    if (const char* keep = std::getenv("CHECKPOINT_SCREENSHOTS"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / ("context-" + shot.filename().string()),
                                 std::filesystem::copy_options::overwrite_existing);
    shots.push_back(std::make_unique<Screenshot>(shot));
    ASSERT_TRUE(shots.back()->loaded());
    ASSERT_EQ(shots.back()->width, 1280);
  }
  const Screenshot &gl = *shots[0], &gles = *shots[1], &notch = *shots[2];
  int differing = 0;
  double sum = 0;
  for (int y = 0; y < gl.height; ++y)
    for (int x = 0; x < gl.width; ++x) {
      const Pixel a = gl.At(x, y), b = gles.At(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      differing += d > 24 ? 1 : 0;
      sum += d;
    }
  const int pixels = gl.width * gl.height;
  EXPECT_LT(differing, pixels / 100) << "pixels that differ by more than 24 levels";
  EXPECT_LT(sum / pixels, 2.0) << "mean difference, levels";
  EXPECT_TRUE(gles.At(245, 610).Near(kPassButton, 2)) << "the verdict buttons' exact colour on ES too";

  // The leftmost gold of the cash label and green of the Pass button, in the left third.
  auto leftmost = [](const Screenshot& image, Pixel colour, int tolerance, int y0, int y1) {
    for (int x = 0; x < image.width / 3; ++x)
      for (int y = y0; y < y1; ++y)
        if (image.At(x, y).Near(colour, tolerance)) return x;
    return image.width;
  };
  EXPECT_LT(leftmost(gles, kCashGold, 40, 0, 180), 150) << "without a notch the label sits at the edge";
  EXPECT_GE(leftmost(notch, kCashGold, 40, 0, 180), 150) << "the cash label keeps clear of the notch";
  EXPECT_LT(leftmost(gles, kPassButton, 2, 540, 720), 150);
  EXPECT_GE(leftmost(notch, kPassButton, 2, 540, 720), 150) << "so does the Pass button";
}

// Phone screens: the HUD keeps the shape of its text and buttons on an upright phone, a landscape
// window and a wide phone. The cash label's gold box has the same shape at every size (stretched
// text changes it by the screens' difference of shape, three times and more), and the Pass button
// is a button, not a sliver.
TEST_F(DesktopPlayerTest, HudTextKeepsItsShapeOnPhoneScreens) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb)";
  struct Size {
    int width, height;
  } sizes[] = {{720, 1280}, {1280, 720}, {2400, 1080}};
  std::vector<double> cashShapes;
  for (const Size& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    SCOPED_TRACE(name);
    const std::filesystem::path shot = dir / ("gameplay-" + name + ".png");
    Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 xvfb-run -a -n " +
                          std::to_string(100 + getpid() % 800) + " -s '-screen 0 2400x1400x24'",
                      ScreeningPrefs() + "--scene GamePlay --width " + std::to_string(size.width) + " --height " +
                          std::to_string(size.height) + " --frames 90 --screenshot " + shot.string());
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    if (const char* keep = std::getenv("CHECKPOINT_SCREENSHOTS"))
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    Screenshot image(shot);
    ASSERT_TRUE(image.loaded());
    ASSERT_EQ(image.width, size.width);
    ASSERT_EQ(image.height, size.height);

    // The gold of the cash label, top left.
    int x0 = image.width, y0 = image.height, x1 = -1, y1 = -1;
    for (int y = 0; y < image.height / 4; ++y)
      for (int x = 0; x < image.width / 3; ++x)
        if (image.At(x, y).Near(kCashGold, 40)) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    ASSERT_GT(x1, x0) << "no cash label";
    cashShapes.push_back(static_cast<double>(x1 - x0 + 1) / (y1 - y0 + 1));
    EXPECT_GT(y1 - y0, 16) << "the label is readable";

    // The Pass button, bottom left: its green box is wider than tall and at least a finger across.
    int px0 = image.width, px1 = -1, py0 = image.height, py1 = -1;
    for (int y = image.height * 3 / 4; y < image.height; ++y)
      for (int x = 0; x < image.width / 3; ++x)
        if (image.At(x, y).Near(kPassButton, 2)) {
          px0 = std::min(px0, x), px1 = std::max(px1, x), py0 = std::min(py0, y), py1 = std::max(py1, y);
        }
    ASSERT_GT(px1, px0) << "no Pass button";
    EXPECT_GT(py1 - py0, 50) << "a finger's height";
    EXPECT_GT(px1 - px0, py1 - py0) << "wider than tall";
    EXPECT_LT(px1 - px0, 4 * (py1 - py0)) << "not a sliver";
  }
  for (double shape : cashShapes) EXPECT_NEAR(shape, cashShapes[1], 0.2 * cashShapes[1]) << "the text is not stretched";
}

// The look test scene: the officer, standing, seen from the front on a plain floor with the sun
// low on the left. Screen rows and columns below come from its camera (1.3 m up, 4.2 m away, 8
// degrees down, 45 degrees of view): head top near row 126, chest 249, knees 402, feet 501.
TEST_F(DesktopPlayerTest, CharactersHaveLimbsAndCastShadows) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb)";
  const std::filesystem::path shot = dir / "look.png";
  Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 " + Xvfb(),
                    "--scene LookTest --width 1280 --height 720 --frames 20 --screenshot " + shot.string());
  ASSERT_EQ(run.code, 0) << run.out << run.err;
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("error:")));
  Screenshot image(shot);
  ASSERT_TRUE(image.loaded());
  const Pixel sky = image.At(100, 150), floor = image.At(300, 402);
  // A capsule is one blob as wide at the head as at the shoulders: this figure has a head narrower
  // than its shoulders and arms, and two legs with floor between them.
  auto width = [&](int y, Pixel ground) {
    auto runs = image.Runs(y, 440, 840, ground, 24);
    return runs.empty() ? 0 : runs.back().second - runs.front().first;
  };
  const int head = width(165, sky), chest = width(255, sky);
  EXPECT_GT(head, 20);
  EXPECT_LT(head * 10, chest * 6) << "head " << head << " px, chest and arms " << chest << " px";
  auto knees = image.Runs(395, 540, 740, floor, 24);
  ASSERT_GE(knees.size(), 2u) << "two legs at knee height";
  EXPECT_GE(knees[1].first - knees[0].second, 4) << "floor between the legs";
  EXPECT_GT(image.Colours(560, 130, 720, 500), 300u) << "face, uniform, hands in many shades";
  // The sun from the left throws the shadow to the right along the floor at the feet.
  const double shade = image.Brightness(720, 496, 860, 506), lit = image.Brightness(420, 496, 560, 506);
  EXPECT_LT(shade, lit * 0.75) << "shadow " << shade << " against lit floor " << lit;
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
  EXPECT_GT(image.Count(image.width / 2 - 200, 10, image.width / 2 + 200, 110, Pixel{255, 255, 255}, 40), 100)
      << "the player's own panel, top centre, clear of the cash label and the tallies";
}

// The scene inspector selects an object of the running scene and writes one of its fields through
// the content readers: a good value lands (and is drawn), a bad one is refused with the reason.
TEST_F(DesktopPlayerTest, TheSceneInspectorEditsAFieldOfTheRunningScene) {
  ASSERT_EQ(std::system("command -v xvfb-run >/dev/null 2>&1"), 0) << "xvfb-run is needed (Debian: xvfb)";
  struct Case {
    std::string edit;
    std::string line;
  } cases[] = {
      {"Text.text=98765", "log: inspector: set HUD/TopBar/Cash Text.text = \"98765\""},
      {"Text.fontSize=big", "warning: inspector: cannot set HUD/TopBar/Cash Text.fontSize: expected a number"},
      {"Text.colour=1", "warning: inspector: no field 'Text.colour'"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path shot = dir / "inspector.png";
    Outcome run = Run("ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy timeout 120 " + Xvfb(),
                      "--scene GamePlay --inspect HUD/TopBar/Cash --inspect-edit '" + c.edit +
                          "' --frames 8 --screenshot " + shot.string());
    ASSERT_EQ(run.code, 0) << run.out << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.line)) << c.edit;
    Screenshot image(shot);
    ASSERT_TRUE(image.loaded());
    // The inspector window's title bar and text, left of the middle.
    EXPECT_GT(image.Colours(320, 120, 700, 400), 8u) << c.edit;
  }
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
      {"--safe-area 0,0,80", "--safe-area: expected TOP,RIGHT,BOTTOM,LEFT in pixels, not '0,0,80'"},
      {"--safe-area 0,0,80,-4",
       "--safe-area: expected a whole number of pixels from 0 to 4096, not '-4' in '0,0,80,-4'"},
      {"--safe-area 0,0,80,9000", "expected a whole number of pixels from 0 to 4096, not '9000'"},
      {"--safe-area 1,2,3,4,5", "not '4,5' in '1,2,3,4,5'"},
      {"--frame-time 0", "--frame-time: Value 0 not in range 0.001000 to 1.000000"},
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
