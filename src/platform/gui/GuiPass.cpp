/*
 * Gathers handles to the enabled GUI handler components on active objects first, then resolves
 * each one again just before calling it, so the scene can change without disturbing the walk.
 */
#include "platform/gui/GuiPass.h"

#include <exception>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gui/IGuiHandler.h"

namespace engine::gui {

int RunGuiPass(Engine& engine, IImmediateGui& gui) {
  // Handles, since a handler may destroy or deactivate others (or itself) while the pass runs.
  std::vector<Handle<Component>> handlers;
  engine.VisitActive([&](SceneObject& object) {
    for (auto& c : object.components())
      if (dynamic_cast<IGuiHandler*>(c.get()) && c->enabled() && !c->destroyPending()) handlers.emplace_back(c.get());
  });
  Engine::OutsideCall call(engine);
  int ran = 0;
  for (auto& handle : handlers) {
    // An earlier handler in this pass may have destroyed, disabled or deactivated this one, so it
    // is checked again; a component added meanwhile waits for the next pass.
    Component* component = handle.Get();
    if (!component || !component->isActiveAndEnabled() || component->destroyPending()) continue;
    // Counted before the call, so a handler that throws is included in the result.
    ++ran;
    try {
      dynamic_cast<IGuiHandler&>(*component).OnGUI(gui);
    } catch (const std::exception& ex) {
      Log::Error(component->className() + ".OnGUI on '" + component->sceneObject().Path() + "' failed: " + ex.what());
    } catch (...) {
      Log::Error(component->className() + ".OnGUI on '" + component->sceneObject().Path() + "' failed");
    }
  }
  return ran;
}

}  // namespace engine::gui
