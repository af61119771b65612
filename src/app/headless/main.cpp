// checkpoint-headless: the game without a window. Flags in, then the runner library.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "app/runner/ExitCode.h"
#include "app/runner/GameSession.h"
#include "app/runner/SessionOptions.h"
#include "app/runner/autoplay/Soak.h"
#include "backends/os/SystemUrlLauncher.h"

namespace {

// A whole number of at least `minimum`, with a message that says so.
CLI::Validator WholeNumber(std::int64_t minimum) {
  // The minimum is captured by value because the validator runs during parsing, after this
  // function has returned. An empty result means accepted; other text is the error shown.
  return CLI::Validator(
      [minimum](std::string& text) -> std::string {
        // Parsing as unsigned refuses a minus sign outright. Comparing end with the end of the
        // text refuses leftovers such as "12x", and a number beyond 64 bits sets ec.
        std::uint64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        bool whole = !text.empty() && ec == std::errc() && end == text.data() + text.size();
        // The cast requires a minimum that is not negative, since a negative one would turn into a
        // huge bound.
        if (whole && value >= static_cast<std::uint64_t>(minimum)) return "";
        return "expected a whole number of at least " + std::to_string(minimum) + ", not '" + text + "'";
      },
      "N>=" + std::to_string(minimum));
}

// Accepts "0.02" but not "1/60", where reading stops at the slash. The isfinite test is needed
// because from_chars also reads "inf" and "nan".
CLI::Validator PositiveSeconds() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        bool number = !text.empty() && ec == std::errc() && end == text.data() + text.size();
        if (number && std::isfinite(value) && value > 0) return "";
        return "expected a number of seconds above 0, not '" + text + "'";
      },
      "SECONDS>0");
}

// "WIDTHxHEIGHT", each a whole number from 1 to 16384.
bool ReadScreenSize(const std::string& text, int& width, int& height) {
  // Splits at the first lowercase x. For "720x1280x2" the second part is "1280x2", which leaves
  // "x2" unread and is refused.
  auto x = text.find('x');
  if (x == std::string::npos) return false;
  // The output may already be written when the range test fails: "20000" is stored and then
  // refused. Callers may rely on the numbers only when the result is true.
  auto whole = [](std::string_view part, int& out) {
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), out);
    return !part.empty() && ec == std::errc() && end == part.data() + part.size() && out >= 1 && out <= 16384;
  };
  return whole(std::string_view(text).substr(0, x), width) && whole(std::string_view(text).substr(x + 1), height);
}

// Only checks the text; the numbers read here are discarded, and ParseScreenSize reads them again
// after parsing.
CLI::Validator ScreenSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        int width = 0, height = 0;
        if (ReadScreenSize(text, width, height)) return "";
        return "expected WIDTHxHEIGHT in pixels (each 1 to 16384), such as 720x1280, not '" + text + "'";
      },
      "WIDTHxHEIGHT");
}

// A number from `low` to `high`, both included.
CLI::Validator NumberIn(double low, double high, const char* what) {
  // The description is captured as a pointer, not as a copy of its text, so it must outlive the
  // validator. The callers pass string literals, which do.
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        bool number = !text.empty() && ec == std::errc() && end == text.data() + text.size();
        if (number && std::isfinite(value) && value >= low && value <= high) return "";
        return std::string("expected ") + what + ", not '" + text + "'";
      },
      what);
}

// The result of ReadScreenSize is ignored because main passes only text that the ScreenSize
// validator has accepted.
glm::vec2 ParseScreenSize(const std::string& text) {
  int width = 1920, height = 1080;
  ReadScreenSize(text, width, height);
  return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

// Works in a fixed order: bind flags to variables, parse, refuse combinations that make no sense,
// fill in the settings that follow from others, then run. No session is created until the flags
// have passed.
int main(int argc, char** argv) {
  runner::SessionOptions options;
  std::string schemaPath;

  CLI::App app{"Runs the game without a window: loads a scene, steps frames and runs a script.", "checkpoint-headless"};
  // Options are bound by reference, so parsing writes straight into the variables. The default
  // shown in the help is the value held at the moment capture_default_str is called.
  app.add_option("--content", options.contentFolder, "Content folder")->capture_default_str();
  app.add_option("--scene", options.scene, "Scene to start with (default: the build's first scene)");
  app.add_option("--script", options.scriptPath, "Script to run after the scene loads")->check(CLI::ExistingFile);
  app.add_option("--frames", options.frames, "Frames to step before the script (or alone)")
      ->capture_default_str()
      ->check(WholeNumber(0));
  app.add_option("--prefs", options.prefsPath, "SQLite preference file; :memory: (the default) keeps them in memory");
  app.add_option("--seed", options.seed, "Random seed")->capture_default_str()->check(WholeNumber(0));
  app.add_option("--frame-time", options.frameSeconds, "Seconds of one frame (default 1/60)")->check(PositiveSeconds());
  app.add_flag("--mobile", options.mobile, "Run as on a phone or tablet");
  // Held as text because the two numbers must be split out after parsing; left empty, it keeps the
  // session's own screen size.
  std::string screen;
  app.add_option("--screen", screen, "Screen size WIDTHxHEIGHT in pixels the canvases lay out on (default 1920x1080)")
      ->check(ScreenSize());
  app.add_option("--load-frames", options.loadFrames, "Frames an asynchronous scene load takes")
      ->capture_default_str()
      ->check(WholeNumber(1));
  bool openUrls = false;
  app.add_flag("--open-urls", openUrls, "Really start the system URL opener (default: URLs are only logged)");
  app.add_option("--write-schema", schemaPath, "Write the content JSON schema to FILE and exit");

  // The autoplayer.
  runner::AutoplayOptions& play = options.play;
  // These option pointers are kept so that the checks after parsing can ask whether a flag was
  // given, which the bound value alone cannot tell when it equals the default. The values land
  // directly in options.play through the reference.
  auto* autoplay =
      app.add_flag("--autoplay", options.autoplay, "Play the gameplay scene as a player would, in place of a script");
  auto* campaign =
      app.add_flag("--campaign", play.campaign, "Autoplay every level in order from the first (implies --autoplay)");
  int soak = 0;
  auto* soakFlag = app.add_option("--soak", soak,
                                  "Autoplay N whole campaigns from fresh stores with varied seeds, accuracies, "
                                  "reaction times and frame rates")
                       ->check(WholeNumber(1));
  auto* level =
      app.add_option("--level", play.level, "Autoplay: the level (activity index) to play (default: the stored one)")
          ->check(WholeNumber(0));
  auto* accuracy = app.add_option("--accuracy", play.accuracy, "Autoplay: chance of the right verdict, 0 to 1")
                       ->capture_default_str()
                       ->check(NumberIn(0, 1, "a chance from 0 to 1"));
  auto* reaction =
      app.add_option("--reaction", play.reaction, "Autoplay: seconds from a decision becoming possible to the press")
          ->capture_default_str()
          ->check(NumberIn(0, 60, "seconds from 0 to 60"));
  auto* stuckAfter = app.add_option("--stuck-after", play.stuckAfter,
                                    "Autoplay: game seconds a level may take before it counts as stuck")
                         ->capture_default_str()
                         ->check(NumberIn(1, 86400, "seconds from 1 to 86400"));
  auto* retries =
      app.add_option("--retries", play.retries, "Campaign: restarts of a failed level before the campaign stops")
          ->capture_default_str()
          ->check(WholeNumber(0));

  // CLI11 reports a request for help by exception as well. Its exit call prints the fitting text
  // and returns a code, of which only zero or nonzero matters here.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version exit 0; every bad flag exits 2.
    return app.exit(e) == 0 ? runner::kExitOk : runner::kExitBadInput;
  }

  if (!screen.empty()) options.screenSize = ParseScreenSize(screen);

  // The autoplayer's flags mean nothing without it, and it plays in place of a script.
  const bool autoplaying = options.autoplay || play.campaign || soak > 0;
  // Tests the count and not the value, so "--retries" alone is refused even with its default
  // number.
  for (auto* option : {level, accuracy, reaction, stuckAfter, retries}) {
    if (option->count() > 0 && !autoplaying) {
      std::cerr << option->get_name() << " needs --autoplay, --campaign or --soak" << std::endl
                << "Run with --help for more information." << std::endl;
      return runner::kExitBadInput;
    }
  }
  // True when both flags were given, after printing the message. The calls below are joined with
  // ||, so only the first clash is reported.
  auto clash = [&](CLI::Option* a, CLI::Option* b) {
    if (a->count() == 0 || b->count() == 0) return false;
    std::cerr << a->get_name() << " cannot be used with " << b->get_name() << std::endl
              << "Run with --help for more information." << std::endl;
    return true;
  };
  // A campaign begins at the first level, so a chosen level contradicts it. A soak varies accuracy
  // and reaction time itself, while --retries and --stuck-after remain allowed with it.
  if (clash(level, campaign) || clash(soakFlag, level) || clash(soakFlag, accuracy) || clash(soakFlag, reaction) ||
      clash(soakFlag, autoplay) || clash(soakFlag, campaign))
    return runner::kExitBadInput;
  // Tested on its own because any of the three autoplay flags is enough to conflict with a script.
  if (autoplaying && !options.scriptPath.empty()) {
    std::cerr << "--script cannot be used with the autoplayer (--autoplay, --campaign, --soak)" << std::endl
              << "Run with --help for more information." << std::endl;
    return runner::kExitBadInput;
  }
  // Brings the three ways of asking for the autoplayer to one state: --campaign or --soak alone
  // also turns on options.autoplay. The player takes the session's seed, and a scene named with
  // --scene is kept.
  if (autoplaying) {
    options.autoplay = true;
    play.seed = options.seed;
    if (options.scene.empty()) options.scene = "GamePlay";
  }

  try {
    backends::SystemUrlLauncher urlLauncher;  // outlives the game's engine
    // The soak makes a game of its own for every session, each with its log kept to itself.
    if (soak > 0 && schemaPath.empty()) return runner::RunSoak(options, soak, std::cout, std::cerr);
    runner::GameSession game(options, std::cout, std::cerr);
    // The launcher is handed over only on request. A soak has already returned above, so
    // --open-urls does not affect it.
    if (openUrls) game.SetUrlLauncher(&urlLauncher);
    // Writing the schema takes priority over playing: the soak test above also requires an empty
    // schema path, and Run is not called here.
    if (!schemaPath.empty()) return game.WriteSchema(schemaPath);
    return game.Run();
  } catch (const std::exception& e) {
    // Both handlers only print, then fall through to the failure code.
    std::cerr << "checkpoint-headless: internal error: " << e.what() << std::endl;
  } catch (...) {
    std::cerr << "checkpoint-headless: internal error" << std::endl;
  }
  // Reached only after an exception, since each path through the try block returns a code of its
  // own.
  return runner::kExitFailed;
}
