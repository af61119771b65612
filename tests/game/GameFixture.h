#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameClasses.h"
#include "game/core/GameManager.h"
#include "game/core/IUpdateOptimizer.h"
#include "game/core/SingletonLookup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/ISceneSource.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/core/PreferenceStore.h"

namespace gametest {

// A manager that follows the start-up pattern and ticks through the central manager, recording
// every call into a shared journal ("name.Init", "name.Tick").
class ProbeManager : public engine::Component, public game::IUpdateOptimizer {
 public:
  bool InitFromGameManager = true;
  std::string label;
  std::vector<std::string>* journal = nullptr;
  std::function<void(ProbeManager&)> onTick;  // extra work inside TickUpdate
  std::function<void(ProbeManager&)> onInit;

  void Awake() override {
    if (InitFromGameManager)
      if (auto* gm = game::GameManager::Instance()) gm->m_InitAllBehavior.Append<&ProbeManager::Init>(this);
  }
  void Start() override {
    if (!InitFromGameManager) Init();
  }
  void OnEnable() override { AddUpdate(); }
  void OnDisable() override { RemoveUpdate(); }

  void Init() {
    Note("Init");
    if (onInit) onInit(*this);
  }
  void AddUpdate() override {
    if (auto* gm = game::GameManager::Instance()) gm->m_TickUpdate.Append<&ProbeManager::TickUpdate>(this);
  }
  void RemoveUpdate() override {
    if (auto* gm = game::GameManager::Instance()) gm->m_TickUpdate.Remove<&ProbeManager::TickUpdate>(this);
  }
  void TickUpdate() override {
    Note("Tick");
    if (onTick) onTick(*this);
  }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// An in-memory store that keeps what its last Save wrote, as a file on the device would hold it.
class StoredPreferences final : public engine::PreferenceStore {
 public:
  const Values& stored() const { return stored_; }
  // The stored int of `key`, or nullopt when storage has no int there.
  std::optional<int> StoredInt(std::string_view key) const {
    auto it = stored_.find(key);
    if (it == stored_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
    return std::get<int>(it->second);
  }

 protected:
  bool Write(const Values& values) override {
    stored_ = values;
    return true;
  }

 private:
  Values stored_;
};

// Scenes made by code: each Build runs the scene's function, which returns fresh detached roots.
class CodeSceneSource : public engine::ISceneSource {
 public:
  using Builder = std::function<std::vector<std::unique_ptr<engine::SceneObject>>(engine::Engine&)>;
  void Add(std::string name, Builder builder) { scenes_.emplace_back(std::move(name), std::move(builder)); }
  std::vector<std::string> BuildList() const override {
    std::vector<std::string> names;
    for (auto& [n, b] : scenes_) names.push_back(n);
    return names;
  }
  std::unique_ptr<engine::IPreparedScene> Prepare(const std::string& name, engine::ContentError& error) override {
    for (auto& [n, b] : scenes_)
      if (n == name) return std::make_unique<Prepared>(b);
    error = {"", "", "no scene " + name};
    return nullptr;
  }

 private:
  struct Prepared : engine::IPreparedScene {
    explicit Prepared(Builder b) : builder(std::move(b)) {}
    bool Build(engine::Engine& engine, std::vector<std::unique_ptr<engine::SceneObject>>& roots,
               engine::ContentError&) override {
      roots = builder(engine);
      return true;
    }
    Builder builder;
  };
  std::vector<std::pair<std::string, Builder>> scenes_;
};

// An engine with the game's classes, an in-memory store, and scenes built in code: objects are
// made detached and asleep, then put into the scene at once, as a scene load does.
class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    engine::RegisterEngineClasses(registry);
    game::RegisterGameClasses(registry);
    registry.Add<ProbeManager>("ProbeManager");
  }

  engine::SceneObject& Make(const std::string& name) {
    staged.push_back(std::make_unique<engine::SceneObject>(engine, name));
    return *staged.back();
  }
  ProbeManager& Probe(engine::SceneObject& object, const std::string& label, bool initFromGameManager = true) {
    auto* p = object.AddComponent<ProbeManager>();
    p->label = label;
    p->journal = &journal;
    p->InitFromGameManager = initFromGameManager;
    return *p;
  }
  // Every staged object enters the scene together: all wake before any starts.
  void LoadStaged() {
    engine.ReplaceActiveScene("Test", 0, std::move(staged));
    staged.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }

  std::vector<std::string> journal;  // outlives the engine, whose teardown may still write
  engine::ComponentRegistry registry;
  StoredPreferences prefs;
  engine::Engine engine{&registry, &prefs};
  std::vector<std::unique_ptr<engine::SceneObject>> staged;
};

}  // namespace gametest
