#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/ISceneSource.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"

namespace enginetest {

using Journal = std::vector<std::string>;

constexpr float kFrame = 1.0f / 60.0f;
constexpr std::uint32_t kFrameCallbacks = engine::kUpdate | engine::kFixedUpdate | engine::kLateUpdate;

// Writes every lifecycle call it receives into a journal as "label.Call" ("A.Awake", "A.Update").
// The journal must outlive the engine: teardown still writes OnDisable and OnDestroy.
class Recorder : public engine::Component {
 public:
  Recorder() = default;
  Recorder(Journal* journal, std::string label, std::uint32_t callbacks = 0)
      : journal(journal), label(std::move(label)) {
    ReceiveCallbacks(callbacks);
  }

  Journal* journal = nullptr;
  std::string label;
  // Runs after each recorded call with the call's name ("Awake", "Update", ...).
  std::function<void(Recorder&, const std::string&)> hook;

  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  static void Register(engine::ComponentRegistry& registry) {
    registry.Add<Recorder>("Recorder").Field("label", &Recorder::label);
  }

 private:
  void Note(const std::string& call) {
    if (journal) journal->push_back(label + "." + call);
    if (hook) {
      auto run = hook;  // the hook may replace itself
      run(*this, call);
    }
  }
};

// A registered class with one field of each reference kind, for copies and event lists.
class Holder : public engine::Component {
 public:
  int number = 0;
  std::string note;
  engine::Handle<engine::SceneObject> object;
  engine::Handle<Holder> peer;
  engine::EventList onFire;
  Journal* journal = nullptr;  // not a registered field: copies do not share it

  // Adds to `number` and notes "ObjectName.Add(amount)".
  void Add(int amount) {
    number += amount;
    if (journal) journal->push_back(name() + ".Add(" + std::to_string(amount) + ")");
  }
  void Fire() { onFire.Invoke(); }

  static void Register(engine::ComponentRegistry& registry) {
    registry.Add<Holder>("Holder")
        .Field("number", &Holder::number)
        .Field("note", &Holder::note)
        .Field("object", &Holder::object)
        .Field("peer", &Holder::peer)
        .Field("onFire", &Holder::onFire)
        .Operation("Add", &Holder::Add)
        .Operation("Fire", &Holder::Fire);
  }
};

// Counts Save calls; storage is nothing.
class CountingPreferenceStore : public engine::PreferenceStore {
 public:
  bool Save() override {
    ++saves;
    return PreferenceStore::Save();
  }
  int saves = 0;

 protected:
  bool Write(const Values&) override { return true; }
};

// Scenes made by code. A builder makes detached top-level objects; returning false fails the build.
class CodeSceneSource : public engine::ISceneSource {
 public:
  using Roots = std::vector<std::unique_ptr<engine::SceneObject>>;
  using Builder = std::function<bool(engine::Engine&, Roots&, std::string& error)>;

  void Add(std::string name, Builder build) { scenes_.emplace_back(std::move(name), std::move(build)); }
  // Prepare of a scene named here fails with the mapped message (a failure of no file).
  std::map<std::string, std::string> prepareErrors;

  std::vector<std::string> BuildList() const override {
    std::vector<std::string> names;
    for (const auto& [name, build] : scenes_) names.push_back(name);
    return names;
  }

  std::unique_ptr<engine::IPreparedScene> Prepare(const std::string& name, engine::ContentError& error) override {
    if (auto it = prepareErrors.find(name); it != prepareErrors.end()) {
      error = {"", "", it->second};
      return nullptr;
    }
    for (const auto& [sceneName, build] : scenes_)
      if (sceneName == name) return std::make_unique<Prepared>(build);
    error = {"", "", "no such scene"};
    return nullptr;
  }

 private:
  class Prepared : public engine::IPreparedScene {
   public:
    explicit Prepared(Builder build) : build_(std::move(build)) {}
    bool Build(engine::Engine& engine, Roots& roots, engine::ContentError& error) override {
      std::string message;
      if (build_(engine, roots, message)) return true;
      error = {"", "", message};
      roots.clear();
      return false;
    }

   private:
    Builder build_;
  };
  std::vector<std::pair<std::string, Builder>> scenes_;
};

// An engine with the test classes registered, a counting preference store, a journal and a log
// capture. Objects staged with Stage() are detached and asleep until LoadStaged() puts them into
// the scene together, as a scene load does.
class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    Recorder::Register(registry);
    Holder::Register(registry);
  }

  // Hooks capture the test body's locals, which are gone by the time the engine tears down.
  void TearDown() override {
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
      for (const auto& root : scene->roots()) {
        std::vector<Recorder*> recorders;
        root->GetComponentsInChildren<Recorder>(recorders, true);
        for (Recorder* recorder : recorders) recorder->hook = nullptr;
      }
  }

  engine::SceneObject& Stage(const std::string& name) {
    staged.push_back(std::make_unique<engine::SceneObject>(engine, name));
    return *staged.back();
  }
  // A child of `parent`; it wakes at once only if `parent` is active in a scene.
  engine::SceneObject& Child(engine::SceneObject& parent, const std::string& name) {
    return *engine.Adopt(std::make_unique<engine::SceneObject>(engine, name), &parent);
  }
  Recorder& Record(engine::SceneObject& object, const std::string& label, std::uint32_t callbacks = 0) {
    return *object.AddComponent<Recorder>(&journal, label, callbacks);
  }
  void LoadStaged(const std::string& sceneName = "Test") {
    engine.ReplaceActiveScene(sceneName, 0, std::move(staged));
    staged.clear();
  }
  void Frames(int count, float seconds = kFrame) {
    for (int i = 0; i < count; ++i) engine.Step(seconds);
  }
  // Steps like Frames, writing "frame N" (the engine's frame number) into the journal first.
  void MarkedFrames(int count) {
    for (int i = 0; i < count; ++i) {
      journal.push_back("frame " + std::to_string(engine.time().frameCount + 1));
      engine.Step(kFrame);
    }
  }
  // Journal lines containing `part`, in order.
  Journal Matching(std::string_view part) const {
    Journal out;
    for (const auto& line : journal)
      if (line.find(part) != std::string::npos) out.push_back(line);
    return out;
  }

  Journal journal;
  engine::LogCapture log;
  engine::ComponentRegistry registry;
  CountingPreferenceStore prefs;
  engine::Engine engine{&registry, &prefs};
  std::vector<std::unique_ptr<engine::SceneObject>> staged;
};

}  // namespace enginetest
