#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class Activity;
class SaveManager;

// Collects the activity objects under the container and, when the gameplay scene starts, shows the
// one whose index is stored under "Activity".
class ActivityManager : public engine::Component {
 public:
  static engine::Handle<ActivityManager> _Instance;

  bool InitFromGameManager = true;                            // must stay true: there is no other start-up
  engine::Handle<engine::SceneObject> Activities;             // container whose children are the activities
  std::vector<engine::Handle<engine::SceneObject>> Activity;  // its children, in child order
  engine::Handle<game::Activity> CurrentACtivity;
  int currentActiveLevel = 0;
  engine::Handle<SaveManager> saveManager;

  static ActivityManager* Instance();

  void Init();
  void GetActivites();
  void NextActivity();
  void GetRefferences();

  // Deactivates every activity object, then activates the one at `index` and takes its Activity
  // component. An index outside the list is logged and activity 0 starts instead.
  game::Activity* ShowOnly(int index);

  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
