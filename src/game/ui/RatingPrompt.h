#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class LinkNotice;

// The main menu's "enjoying the game?" prompt. It asks when the menu opens, only while the ad
// settings allow the store link ("POP" 1), never once the player has rated ("RateUs" 1), only
// after the player has moved on from `levelsBeforeAsking` levels (that many levels unlocked beyond
// the first), and at most once per run of the game: a player who says "later" is asked again on a
// later run. Rate opens the store's rating page (AddsCalling::Show_Rating), More games the maker's
// page (AddsCalling::More_Games); a page that does not open is told through `notice`.
class RatingPrompt : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> panel;  // shown while the prompt asks
  engine::Handle<LinkNotice> notice;          // where a failed link is told
  int levelsBeforeAsking = 2;

  // Shows the panel when it is time to ask (see above).
  void Consider();
  void Rate();
  void MoreGames();
  void Later();

  void Start() override;

  // Forgets that this run has asked already (a new run of the game; tests).
  static void ResetRun();
  static void Register(engine::ComponentRegistry& registry);

 private:
  bool TimeToAsk() const;
  void Close();
  static bool askedThisRun_;
};

}  // namespace game
