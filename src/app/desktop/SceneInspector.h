#pragma once

#include <map>
#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace engine {
class Component;
class Engine;
class LogCapture;
class SceneObject;
struct FieldInfo;
}  // namespace engine

namespace desktop {

// The developer panels' live view of the running scene (Dear ImGui): the object tree of the active
// and the kept scenes; the selected object's transform, active flag and components with their
// designer fields (event lists show their wiring), each editable; the time scale; the stored
// preferences; the log; and a pick in the 3D view. Edits go through the same field readers as
// content and scripts, so a bad value is refused with the reader's message and changes nothing.
class SceneInspector {
 public:
  // `engine` and `log` must outlive the inspector.
  SceneInspector(engine::Engine& engine, const engine::LogCapture& log) : engine_(engine), log_(log) {}

  // Inside an ImGui frame: the "Scene" and "Inspector" windows.
  void Draw();

  // Selects the object at `path` (names from the scene root joined by '/'); false when none.
  bool Select(const std::string& path);
  // Writes `text` into field `member` ("Class.field") of the selected object, as a script's `set`
  // would; logs "inspector: set PATH Class.field = VALUE" or the reason it was refused.
  bool Edit(const std::string& member, const std::string& text);
  // While "pick in the 3D view" is on: selects the object under the click (pixels, origin
  // bottom-left) and returns true when the click was taken.
  bool Pick(glm::vec2 screenPoint, glm::vec2 screenSize);

  engine::SceneObject* selected() const { return selected_.Get(); }

 private:
  void DrawTree(engine::SceneObject& object);
  void DrawSelected(engine::SceneObject& object);
  void DrawComponent(engine::Component& component, int index);
  void DrawField(engine::Component& component, const engine::FieldInfo& field);
  void DrawPreferences();
  void DrawLog();

  engine::Engine& engine_;
  const engine::LogCapture& log_;
  engine::Handle<engine::SceneObject> selected_;
  bool pickInView_ = false;
  // Text being typed into a field, by component and field name, until Enter writes it.
  std::map<std::pair<const engine::Component*, std::string>, std::string> drafts_;
  std::string lastError_;
};

}  // namespace desktop
