/*
 * Gives runner tests a game that needs no content folder. A code-built scene source stands in for
 * the files, and a small component offers fields and operations for scripts to read, set and call.
 * The fixture fills the source in its constructor, Start creates the session, registers the
 * component and starts on that source, and Run starts the game when needed before it plays a
 * script. Printed text collects in two streams that tests compare and clear.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "app/runner/GameSession.h"
#include "app/runner/ScenePathResolver.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/ISceneSource.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace runnertest {

// A component with a field of each common kind and operations of each argument kind.
class Counter : public engine::Component {
 public:
  int count = 0;
  float speed = 1;
  std::string label;
  glm::vec3 offset{0, 0, 0};
  std::vector<int> marks;
  engine::Handle<engine::SceneObject> target;
  engine::Handle<Counter> partner;
  int updates = 0;    // Update calls seen
  float elapsed = 0;  // scaled seconds seen by Update

  Counter() { ReceiveCallbacks(engine::kUpdate); }
  void Awake() override { engine::Log::Info("counter " + name() + " awake"); }
  // Calls and seconds are counted apart, so a test can tell how many frames ran from how much game
  // time they carried.
  void Update() override {
    ++updates;
    elapsed += engine().time().deltaTime;
  }

  // Logs the new count, while Add changes it silently, so the output shows which of the two ran.
  void Increment() {
    ++count;
    engine::Log::Info("count is " + std::to_string(count));
  }
  void Add(int amount) { count += amount; }
  void Scale(float factor) { speed *= factor; }
  void Rename(std::string text) { label = std::move(text); }
  void Follow(engine::SceneObject* object) { target = object; }
  void Pair(Counter* other) { partner = other; }
  // Lets a test see what becomes of an exception thrown inside an operation.
  void Explode() { throw std::runtime_error("boom"); }

  // The strings are the names the registry knows these members by. Bump is entered twice: without
  // an argument it adds 1 and logs, with an argument of 5 it adds 5 and logs nothing.
  static void Register(engine::ComponentRegistry& registry) {
    registry.Add<Counter>("Counter")
        .Field("count", &Counter::count)
        .Field("speed", &Counter::speed)
        .Field("label", &Counter::label)
        .Field("offset", &Counter::offset)
        .Field("marks", &Counter::marks)
        .Field("target", &Counter::target)
        .Field("partner", &Counter::partner)
        .Field("updates", &Counter::updates)
        .Field("elapsed", &Counter::elapsed)
        .Operation("Increment", &Counter::Increment)
        .Operation("Add", &Counter::Add)
        .Operation("Scale", &Counter::Scale)
        .Operation("Rename", &Counter::Rename)
        .Operation("Follow", &Counter::Follow)
        .Operation("Pair", &Counter::Pair)
        .Operation("Explode", &Counter::Explode)
        .Operation("Bump", &Counter::Increment)  // overloaded on taking an argument
        .Operation("Bump", &Counter::Add);
  }
};

// Scenes built in code. "Broken" is listed but does not prepare.
class CodeSceneSource : public engine::ISceneSource {
 public:
  using Builder = std::function<void(engine::Engine&, std::vector<std::unique_ptr<engine::SceneObject>>&)>;

  // The order is kept apart because the map sorts by name: Main, Other, Broken would come out as
  // Broken, Main, Other. The name is copied into the list before it is moved into the map. Adding
  // a name again replaces its builder but lists it twice.
  void Add(std::string name, Builder builder) {
    order_.push_back(name);
    builders_[std::move(name)] = std::move(builder);
  }
  std::vector<std::string> BuildList() const override { return order_; }
  std::unique_ptr<engine::IPreparedScene> Prepare(const std::string& name, engine::ContentError& error) override {
    auto it = builders_.find(name);
    // An unknown name and a listed one with an empty builder fail alike, with the file, pointer
    // and message that a broken scene file would give.
    if (it == builders_.end() || !it->second) {
      error = {"scenes/" + name + ".json", "/objects/0", "broken on purpose"};
      return nullptr;
    }
    // The prepared scene takes a copy of the builder, so the same scene can be prepared again and
    // again.
    return std::make_unique<Prepared>(it->second);
  }

 private:
  struct Prepared : engine::IPreparedScene {
    explicit Prepared(Builder b) : builder(std::move(b)) {}
    // The builder fills roots, which then own the objects. Building has no failure of its own; a
    // broken scene is refused earlier, in Prepare.
    bool Build(engine::Engine& engine, std::vector<std::unique_ptr<engine::SceneObject>>& roots,
               engine::ContentError&) override {
      builder(engine, roots);
      return true;
    }
    Builder builder;
  };
  std::vector<std::string> order_;
  std::map<std::string, Builder> builders_;
};

// A headless game over two code-built scenes:
//   Main:  Player (Counter) with child Hand (Counter); Hud (Text "ready") with children Label (Text)
//          and "Pause Button" (Text "Pause"); Sleeper (Counter, inactive)
//   Other: Door (Counter)
//   Broken: listed, never prepares
class RunnerTest : public ::testing::Test {
 protected:
  RunnerTest() {
    // Added first, so it heads the build list.
    source.Add("Main", [](engine::Engine& e, auto& roots) {
      auto player = std::make_unique<engine::SceneObject>(e, "Player");
      player->AddComponent<Counter>();
      auto hand = std::make_unique<engine::SceneObject>(e, "Hand");
      hand->AddComponent<Counter>();
      // The child's ownership is handed over here. The raw parent pointer stays good when player
      // is later moved into roots, since only the unique_ptr moves and not the object.
      e.Adopt(std::move(hand), player.get());
      auto hud = std::make_unique<engine::SceneObject>(e, "Hud");
      hud->AddComponent<engine::ui::Text>()->text = "ready";
      auto label = std::make_unique<engine::SceneObject>(e, "Label");
      label->AddComponent<engine::ui::Text>();
      e.Adopt(std::move(label), hud.get());
      auto button = std::make_unique<engine::SceneObject>(e, "Pause Button");
      button->AddComponent<engine::ui::Text>()->text = "Pause";
      e.Adopt(std::move(button), hud.get());
      auto sleeper = std::make_unique<engine::SceneObject>(e, "Sleeper");
      sleeper->AddComponent<Counter>();
      sleeper->SetActive(false);
      roots.push_back(std::move(player));
      roots.push_back(std::move(hud));
      roots.push_back(std::move(sleeper));
    });
    source.Add("Other", [](engine::Engine& e, auto& roots) {
      auto door = std::make_unique<engine::SceneObject>(e, "Door");
      door->AddComponent<Counter>();
      roots.push_back(std::move(door));
    });
    // A null builder becomes an empty function, which Prepare tests for.
    source.Add("Broken", nullptr);
  }

  // Starts the game with `options`; the start-up output is dropped.
  int Start() {
    game = std::make_unique<runner::GameSession>(options, out, err);
    // The registry belongs to the new session, so the component is registered anew on each start,
    // and before the scene loads.
    Counter::Register(game->registry());
    int code = game->Start(&source);
    // Only out is cleared; err keeps the reason when the start fails.
    out.str("");
    return code;
  }
  // Starts the game if needed and runs `script`; returns the exit code.
  int Run(const std::string& script) {
    // A session that exists but has no engine is replaced by a fresh one. A failed start returns
    // its own code and the script does not run.
    if (!game || !game->engine())
      if (int code = Start(); code != 0) return code;
    // Output of successive runs adds up until ClearOutput is called.
    return game->RunScript("test.txt", script);
  }
  // Clears what earlier scripts printed.
  void ClearOutput() {
    out.str("");
    err.str("");
  }
  // Throws on a wrong path, because gtest's ASSERT macros cannot be used in a function that
  // returns a value. The game must be started and the object must have a Counter; the reference
  // lasts only as long as that object.
  Counter& CounterAt(const std::string& path) {
    std::string error;
    engine::SceneObject* object = runner::ScenePathResolver(*game->engine()).Find(path, error);
    if (!object) throw std::runtime_error(error);
    return *object->GetComponent<Counter>();
  }

  runner::SessionOptions options;
  CodeSceneSource source;
  std::ostringstream out;
  std::ostringstream err;
  // Declared last so that it is destroyed first: the session was given the source and both
  // streams, which must outlive it.
  std::unique_ptr<runner::GameSession> game;
};

}  // namespace runnertest
