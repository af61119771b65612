#pragma once

namespace engine {
class Engine;
}

namespace engine::gui {

class IImmediateGui;

// One GUI pass: OnGUI of every enabled IGuiHandler component on an active object of the loaded
// scenes, in scene order, with `gui`. A front end runs it between frames (the desktop player once
// per drawn frame while its panels show; the runner for `gui press`). Handlers may do anything a
// call from outside the frame may: a scene load they ask for waits for the next frame. A handler
// that throws is logged and the others still run. Returns how many handlers ran.
int RunGuiPass(Engine& engine, IImmediateGui& gui);

}  // namespace engine::gui
