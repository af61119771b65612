#pragma once

#include <functional>
#include <memory>
#include <string>

union SDL_Event;

namespace backends {

class SdlWindow;

// Dear ImGui over the finished frame, through the SDL2 and OpenGL3 backends that Debian's
// libimgui-dev ships. Hidden at start; F1 or the backquote key shows and hides it. While shown,
// input that ImGui wants (a click on a panel, typing into a field) does not reach the game.
class ImGuiLayer {
 public:
  // Nullptr, with `error` set, when ImGui's backends do not start. `window` must outlive it.
  static std::unique_ptr<ImGuiLayer> Create(SdlWindow& window, std::string& error);
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // True when the event is ImGui's: the toggle key, or input over its panels while shown.
  bool Handle(const SDL_Event& event);
  bool visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // While shown (or always, with `evenIfHidden`): one ImGui frame whose windows `panels` makes,
  // drawn over what the window holds.
  void Draw(const std::function<void()>& panels, bool evenIfHidden = false);

 private:
  ImGuiLayer() = default;
  bool started_ = false;
  bool visible_ = false;
};

}  // namespace backends
