#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

// The scanner's screen: the X-ray picture of the bag of the passenger just scanned. `items` are
// the bag's everyday contents (each shown or not, shifted a little, per scan), `forbidden` the
// forbidden item, shown only when the scan found one, in red and blinking so that it stands out.
// The scanner's result lists call Clean, Nervous or Found.
class XrayView : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ui::Image>> items;
  engine::Handle<engine::ui::Image> forbidden;
  engine::Handle<engine::ui::Text> caption;
  std::string cleanText = "Bag clear: nothing forbidden";
  std::string nervousText = "Bag clear, but the passenger is nervous";
  std::string foundText = "Forbidden item found!";

  XrayView();

  void Clean();
  void Nervous();
  void Found();
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Show(bool withForbidden, const std::string& text);
  std::vector<glm::vec2> homes_;  // the items' authored positions
  float blink_ = 0;
};

}  // namespace game
