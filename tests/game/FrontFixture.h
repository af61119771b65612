#pragma once

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gametest {

using Roots = std::vector<std::unique_ptr<engine::SceneObject>>;

inline engine::SceneObject* AddChild(engine::Engine& engine, engine::SceneObject& parent, const std::string& name) {
  return engine.Adopt(std::make_unique<engine::SceneObject>(engine, name), &parent);
}

// A loading panel as the screens' content builds it: inactive, with a slider whose fill image is
// the first child of its second child, and a percentage label.
struct LoadingPanel {
  engine::SceneObject* panel = nullptr;
  engine::ui::Slider* bar = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::ui::Text* percent = nullptr;
};

inline LoadingPanel MakeLoadingPanel(engine::Engine& engine, engine::SceneObject& parent) {
  LoadingPanel p;
  p.panel = AddChild(engine, parent, "Loading");
  p.panel->SetActive(false);
  engine::SceneObject* bar = AddChild(engine, *p.panel, "Bar");
  AddChild(engine, *bar, "Background");
  engine::SceneObject* area = AddChild(engine, *bar, "Fill Area");
  p.fill = AddChild(engine, *area, "Fill")->AddComponent<engine::ui::Image>();
  p.bar = bar->AddComponent<engine::ui::Slider>();
  p.percent = AddChild(engine, *p.panel, "Percent")->AddComponent<engine::ui::Text>();
  return p;
}

// The front screens' tests: scenes built in code by name, each build counted, so a test sees
// which scene took over and when.
class FrontTest : public GameTest {
 protected:
  using Builder = std::function<void(engine::Engine&, Roots&)>;

  FrontTest() { engine.scenes().SetSource(&source); }

  void AddScene(const std::string& name, Builder build = {}) {
    source.Add(name, [this, name, build](engine::Engine& e) {
      Roots roots;
      if (build) build(e, roots);
      ++builds[name];
      return roots;
    });
  }
  std::string ActiveScene() { return engine.activeScene().name(); }
  // The frames that cover `seconds` at the fixture's 60 frames a second.
  void Seconds(double seconds) { Frames(static_cast<int>(std::ceil(seconds * 60 - 1e-9))); }

  CodeSceneSource source;
  std::map<std::string, int> builds;
};

}  // namespace gametest
