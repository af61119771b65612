/*
 * Builds a timeline as JSON text and a scene to match it, both in memory, with no asset files of
 * its own. The constructor of the stage struct runs the text through the engine's parsers, stores
 * the results in the asset stores under made-up paths, then creates the objects and hands them to
 * the engine as the active scene. The two halves meet only through strings: bindings such as
 * "Stage/Actor0/Prop4", state names and asset paths must be spelled the same in the JSON and in
 * the scene code, so a rename has to be made in both.
 */
#pragma once

// A cutscene of 20 tracks on a stage built in code, for the steady-frame allocation test and the
// timeline benchmark: content switched on, the bars and four actors animated with cross-fades
// every 2 s, six objects moved along keys, the camera cut and blended between three cameras, a
// signal track switching a lamp twice a second, and six subtitle tracks with fading lines. It
// loops over 12 s, so that clips keep starting and ending while it is measured.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/runner/EngineSystems.h"
#include "game/GameClasses.h"
#include "game/core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/timeline/TimelineParser.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Text.h"

namespace stage {

inline std::string CutsceneJson() {
  using nlohmann::json;
  json tracks = json::array();
  // Makes `count` clips whose starts lie `step` seconds apart, beginning at 0; `make` receives the
  // index and the start. Whether neighbours overlap depends on the duration that `make` picks:
  // longer than `step` overlaps, equal to it runs end to end.
  auto seq = [](double step, int count, auto make) {
    json clips = json::array();
    for (int i = 0; i < count; ++i) clips.push_back(make(i, i * step));
    return clips;
  };
  // The extra pair of braces around the clip matters: a list made up only of string-keyed pairs
  // becomes a JSON object, and "clips" has to be an array holding one such object.
  tracks.push_back({{"type", "Activation"}, {"binding", "Stage"}, {"clips", {{{"start", 0}, {"duration", 12}}}}});
  auto animated = [&](const std::string& binding) {
    // 2.25 s clips every 2 s: each overlaps the next by a quarter second, a cross-fade.
    tracks.push_back({{"type", "Animation"},
                      {"binding", binding},
                      {"clips", seq(2, 5, [](int i, double start) {
                         // Alternating the state makes each overlap mix two different states. The
                         // starts are 0, 2, 4, 6 and 8, so the last clip ends at 10.25 and leaves
                         // the rest of the 12 s without an animation clip.
                         return json{{"start", start}, {"duration", 2.25}, {"state", i % 2 ? "B" : "A"}};
                       })}});
  };
  animated("Bars");
  for (int a = 0; a < 4; ++a) animated("Stage/Actor" + std::to_string(a));
  for (int m = 0; m < 6; ++m)
    tracks.push_back({{"type", "Transform"},
                      {"binding", "Stage/Actor" + std::to_string(m % 4) + "/Prop" + std::to_string(m)},
                      {"clips", seq(3, 4, [m](int, double start) {
                         // Four clips of 3 s fill the 12 s with no overlap. The middle key uses
                         // `m` as its x, which gives each prop a path of its own, and each clip
                         // starts again from the origin after the previous one ended at z = 4.
                         return json{{"start", start},
                                     {"duration", 3},
                                     {"interpolation", "Smooth"},
                                     {"keys",
                                      {{{"time", 0}, {"position", {0, 0, 0}}, {"rotation", {0, 0, 0}}},
                                       {{"time", 1.5}, {"position", {m, 1, 2}}, {"rotation", {0, 90, 0}}},
                                       {{"time", 3}, {"position", {0, 0, 4}}, {"rotation", {0, 180, 0}}}}}};
                       })}});
  tracks.push_back(
      {{"type", "Camera"}, {"binding", "Main Camera"}, {"clips", seq(3, 4, [](int i, double start) {
                                                          // Starts are 0, 3, 6 and 9, and 3.5 s clips overlap
                                                          // the next by half a second, which is the blend. The
                                                          // last one is cut to 3 s so that it ends at 12,
                                                          // exactly the timeline's duration.
                                                          return json{{"start", start},
                                                                      {"duration", i == 3 ? 3.0 : 3.5},
                                                                      {"camera", "Stage/Cam" + std::to_string(i % 3)}};
                                                        })}});
  json signals = json::array();
  // 24 signals half a second apart run from 0 to 11.5: even ones, on whole seconds, pass true and
  // odd ones pass false.
  for (int i = 0; i < 24; ++i)
    signals.push_back({{"time", i * 0.5},
                       {"events", {{{"target", "Stage/Lamp"}, {"operation", "SetActive"}, {"argument", i % 2 == 0}}}}});
  tracks.push_back({{"type", "Signal"}, {"signals", signals}});
  for (int s = 0; s < 6; ++s)
    tracks.push_back({{"type", "SubtitleTrack"},
                      {"binding", "Line" + std::to_string(s)},
                      {"clips", seq(2, 6, [](int i, double start) {
                         // Six clips of 2 s fill the 12 s end to end. The two eases leave 1.2 s of
                         // each clip between them, and the index in the text makes the string
                         // change from clip to clip.
                         return json{{"start", start},
                                     {"duration", 2},
                                     {"easeIn", 0.4},
                                     {"easeOut", 0.4},
                                     {"fields", {{"subtitleText", "Line " + std::to_string(i) + " of the cutscene"}}}};
                       })}});
  return json{{"duration", 12}, {"tracks", tracks}}.dump();
}

// Both states are shorter than the 2.25 s animation clips, so they have to loop to last through
// one: A goes round 2.25 times, B 1.5 times.
constexpr const char* kController = R"({"layers": [{"name": "Base", "states": [
    {"name": "A", "loop": true, "length": 1}, {"name": "B", "loop": true, "length": 1.5}]}]})";

// The engine, its systems and the stage; `director` plays "timelines/Stage.json", looping.
struct CutsceneStage {
  // The registry and preferences are declared before the engine because it is given their
  // addresses and they must outlive it.
  engine::ComponentRegistry registry;
  engine::MemoryPreferenceStore prefs;
  std::unique_ptr<engine::Engine> engine;
  std::unique_ptr<runner::EngineSystems> systems;
  // Not owned: it points at a component of the "GameManager" object, which goes to the engine with
  // the scene, so it must not be used once the engine is gone.
  engine::timeline::TimelinePlayer* director = nullptr;
  int trackCount = 0;

  CutsceneStage() {
    engine::RegisterEngineClasses(registry);
    game::RegisterGameClasses(registry);
    engine = std::make_unique<engine::Engine>(&registry, &prefs);
    systems = std::make_unique<runner::EngineSystems>(*engine, ".");
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::ContentError error;
    // A parse failure aborts the process, so a mistake in the JSON cannot pass as a stage with
    // less content to measure. `error` is not printed; look at it in a debugger.
    if (!engine::AnimatorControllerParser(systems->hooks(), "animators/Stage.json")
             .Parse(nlohmann::json::parse(kController), *controller, error))
      std::abort();
    systems->animatorAssets().Add("animators/Stage.json", controller);
    auto asset = std::make_shared<engine::timeline::TimelineAsset>();
    if (!engine::timeline::TimelineParser(&systems->timelineTracks(), "timelines/Stage.json")
             .Parse(nlohmann::json::parse(CutsceneJson()), *asset, error))
      std::abort();
    // Counted from the parsed asset, not the JSON: 1 activation, 5 animation, 6 transform, 1
    // camera, 1 signal and 6 subtitle tracks.
    trackCount = static_cast<int>(asset->tracks.size());
    systems->timelineAssets().Add("timelines/Stage.json", asset);

    auto& e = *engine;
    std::vector<std::unique_ptr<engine::SceneObject>> roots;
    roots.push_back(std::make_unique<engine::SceneObject>(e, "GameManager"));
    roots.back()->AddComponent<game::GameManager>();
    director = roots.back()->AddComponent<engine::timeline::TimelinePlayer>();
    director->wrapMode = engine::timeline::WrapMode::Loop;
    roots.push_back(std::make_unique<engine::SceneObject>(e, "Main Camera"));
    roots.back()->AddComponent<engine::render::Camera>();
    roots.push_back(std::make_unique<engine::SceneObject>(e, "Bars"));
    roots.back()->AddComponent<engine::Animator>()->controller = "animators/Stage.json";
    for (int s = 0; s < 6; ++s) {
      roots.push_back(std::make_unique<engine::SceneObject>(e, "Line" + std::to_string(s)));
      roots.back()->AddComponent<engine::ui::Text>();
    }
    auto root = std::make_unique<engine::SceneObject>(e, "Stage");
    for (int a = 0; a < 4; ++a) {
      auto* actor = e.CreateObject("Actor" + std::to_string(a), root.get());
      actor->AddComponent<engine::Animator>()->controller = "animators/Stage.json";
      // Stepping by 4 mirrors the `m % 4` in the transform bindings: Actor0 gets Prop0 and Prop4,
      // Actor1 gets Prop1 and Prop5, and the other two get one each.
      for (int m = a; m < 6; m += 4) e.CreateObject("Prop" + std::to_string(m), actor);
    }
    for (int c = 0; c < 3; ++c) {
      auto* cam = e.CreateObject("Cam" + std::to_string(c), root.get());
      cam->transform().localPosition = {static_cast<float>(c) * 5.0f, 2.0f, -6.0f};
      // Disabled, so that "Main Camera" is the only enabled camera; these three serve as the shots
      // that the camera track names.
      cam->AddComponent<engine::render::Camera>()->SetEnabled(false);
    }
    e.CreateObject("Lamp", root.get());
    // The stage starts inactive, which leaves the activation track something to switch.
    root->SetActive(false);
    roots.push_back(std::move(root));
    e.ReplaceActiveScene("Stage", 0, std::move(roots));
  }

  ~CutsceneStage() {
    // The systems were built on a reference to the engine, so they go first.
    systems.reset();
    engine.reset();
  }
};

}  // namespace stage
