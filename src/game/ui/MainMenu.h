#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncLoad.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class LinkNotice;

// The main menu: store and policy links, an interstitial before each scene load, and the loading
// panel with its bar and percentage while the next scene loads.
class MainMenu : public engine::Component {
 public:
  std::string Rate;                                  // the app's rating page in the store
  std::string More;                                  // the maker's page of other games
  std::string Policy;                                // the privacy policy
  engine::Handle<engine::ui::Slider> LoadingSlider;  // its fill image: first child of its second child
  engine::Handle<engine::ui::Text> LoadingText;
  engine::Handle<engine::SceneObject> Loading;   // the loading panel
  std::shared_ptr<engine::AsyncLoad> operation;  // the load in progress
  engine::Handle<LinkNotice> notice;             // tells the player when a link does not open

  // An interstitial, a short pause, then `scene` loads behind the loading panel.
  void SceneLoad(std::string scene);
  // "RateUs" is stored once the rating page has opened; a page that does not open is told on the notice.
  void RateUs();
  void MoreGames();
  void PrivacyPolicy();
  // Asks the ad router for an interstitial; a failure is logged and nothing else happens.
  void Adds();
  void GoogleAnalytic(std::string Msg);

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine LoadBehindPanel(std::string scene);
  bool Open(const std::string& address);
};

}  // namespace game
