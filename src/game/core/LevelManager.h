#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class Activity;

// The moves between activities that designers wire to buttons. Every move reloads the gameplay
// scene; the stored "Activity" index is all that carries over.
class LevelManager : public engine::Component {
 public:
  int currentActiveLevel = 0;  // the activity index read at the start of a move
  engine::Handle<game::Activity> CurrentACtivity;

  void NextActivityLoad();
  void RandomLevel();
  void ActivateLevel();
  void RestartThisLevel();
  void MainMenu();

  static void Register(engine::ComponentRegistry& registry);

 private:
  int ActivityCount() const;
};

}  // namespace game
