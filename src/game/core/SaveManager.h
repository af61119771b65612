#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Front end of the preference store for the gameplay scene: the current activity, the player's
// cash and the labels that show it. It keeps no copy of a stored value: every read goes to the store.
class SaveManager : public engine::Component {
 public:
  static engine::Handle<SaveManager> _Instance;

  bool InitFromGameManager = true;
  std::vector<engine::Handle<engine::ui::Text>> Cashtxt;  // every label that shows the cash

  static SaveManager* Instance();

  int Activity() const;      // stored "Activity", 0 when missing
  void Activity(int value);  // stores value under "Activity"
  int Cash() const;          // stored "Cash", 0 when missing
  void Cash(int value);      // adds value to the stored cash, then refreshes the labels
  void AddCash(int cash);    // the same as Cash(cash)
  bool HaveCash(int cost) const;
  // Sets every cash label to "$" and the stored cash in plain decimal digits ("$250", "$-40").
  void UpdateCashText();
  void Init();

  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
