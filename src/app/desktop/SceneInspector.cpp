/*
 * Draws the developer windows over a running engine and applies the changes made in them. A tree
 * click, a pick in the view or a path lookup stores a handle to one object, and each Draw resolves
 * that handle again before showing the object's details. Typed component fields go through Edit,
 * which leaves its last failure for the detail window to show, while transform values and the
 * active and enabled switches are set directly. Half-typed text is kept between frames in a map,
 * because the widgets are rebuilt from engine state on each pass.
 */
#include "app/desktop/SceneInspector.h"

#include <algorithm>

#include <imgui.h>

#include "app/runner/FieldEdit.h"
#include "app/runner/ScenePathResolver.h"
#include "app/runner/ValueText.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ScenePick.h"

namespace desktop {

namespace {

// Lines of the log shown, newest last.
constexpr std::size_t kLogLines = 200;

// The lookup uses the component's run-time type, so a derived component gets its own class
// description. Callers must handle null, which is the result when the engine has no registry.
const engine::ClassInfo* ClassOf(const engine::Engine& engine, const engine::Component& component) {
  return engine.registry() ? engine.registry()->FindByType(typeid(component)) : nullptr;
}

// ImGui's InputText over a std::string of any length.
bool InputString(const char* label, std::string& text, ImGuiInputTextFlags flags) {
  // ImGui calls this when the text outgrows or changes length in the buffer. Resizing may move the
  // string's storage, so Buf must be pointed at the new data or ImGui would go on writing to the
  // old block.
  auto resize = [](ImGuiInputTextCallbackData* data) {
    if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
      auto* string = static_cast<std::string*>(data->UserData);
      string->resize(static_cast<std::size_t>(data->BufTextLen));
      data->Buf = string->data();
    }
    return 0;
  };
  // The size passed counts the terminating zero, hence capacity plus one. The string's address
  // travels as user data for the callback, which does not capture anything.
  return ImGui::InputText(label, text.data(), text.capacity() + 1, flags | ImGuiInputTextFlags_CallbackResize, resize,
                          &text);
}

}  // namespace

// A failed lookup logs the resolver's reason and keeps the earlier selection.
bool SceneInspector::Select(const std::string& path) {
  std::string error;
  engine::SceneObject* object = runner::ScenePathResolver(engine_).Find(path, error);
  if (!object) {
    engine::Log::Warning("inspector: " + error);
    return false;
  }
  selected_ = engine::Handle<engine::SceneObject>(object);
  return true;
}

// Checks run from the outside in: selection and dot, then class, component and field, and only
// then the value. Each refusal logs its reason, stores it in lastError_ and returns false.
bool SceneInspector::Edit(const std::string& member, const std::string& text) {
  engine::SceneObject* object = selected_.Get();
  // The first dot splits the name, so "Door.speed" gives class "Door" and field "speed".
  std::size_t dot = member.find('.');
  if (!object || dot == std::string::npos) {
    lastError_ = object ? "expected Class.field, not '" + member + "'" : "no object is selected";
    engine::Log::Warning("inspector: " + lastError_);
    return false;
  }
  const engine::ClassInfo* cls = engine_.registry() ? engine_.registry()->Find(member.substr(0, dot)) : nullptr;
  const engine::FieldInfo* field = cls ? cls->FindField(member.substr(dot + 1)) : nullptr;
  engine::Component* component = nullptr;
  // Takes the first component, in the object's order, that is an instance of the class and is not
  // waiting to be destroyed.
  if (cls)
    for (auto& c : object->components())
      if (!c->destroyPending() && cls->isInstance(*c)) {
        component = c.get();
        break;
      }
  // The component is tested first in the message, so an unknown class name is also reported as a
  // component the object does not have.
  if (!field || !component || field->readOnly) {
    lastError_ = !component ? "'" + object->Path() + "' has no " + member.substr(0, dot) + " component"
                 : !field   ? "no field '" + member + "'"
                            : "field " + member + " is read-only";
    engine::Log::Warning("inspector: " + lastError_);
    return false;
  }
  std::string why;
  if (!runner::SetFieldFromText(engine_, *component, *field, text, why)) {
    lastError_ = "cannot set " + object->Path() + " " + member + ": " + why;
    engine::Log::Warning("inspector: " + lastError_);
    return false;
  }
  // Clearing the error removes the red line that DrawSelected shows for an earlier refusal.
  lastError_.clear();
  // The logged value is read back from the component instead of echoing the typed text, so it
  // shows what the field now holds. Despite its name, field->write yields the current value.
  engine::Log::Info("inspector: set " + object->Path() + " " + member + " = " +
                    runner::ValueText::Format(field->write(*component)));
  return true;
}

// With picking on, the click is consumed even when it hits nothing, and the selection then stays
// as it was.
bool SceneInspector::Pick(glm::vec2 screenPoint, glm::vec2 screenSize) {
  if (!pickInView_) return false;
  if (engine::SceneObject* hit = engine::render::PickObject(engine_, screenPoint, screenSize))
    selected_ = engine::Handle<engine::SceneObject>(hit);
  return true;
}

void SceneInspector::Draw() {
  ImGui::SetNextWindowPos(ImVec2(10, 120), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(300, 420), ImGuiCond_FirstUseEver);
  // Starts folded to its title bar: the game's own developer panels lie under it until it is opened.
  ImGui::SetNextWindowCollapsed(true, ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Scene")) {
    // The slider works on a copy, and the engine's time scale is assigned only in a frame where
    // the slider changes it.
    float scale = engine_.time().timeScale;
    if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) engine_.time().timeScale = scale;
    ImGui::Checkbox("pick in the 3D view", &pickInView_);
    if (ImGui::BeginTabBar("scene tabs")) {
      if (ImGui::BeginTabItem("Objects")) {
        ImGui::TextDisabled("scene %s", engine_.activeScene().name().c_str());
        for (auto& root : engine_.activeScene().roots()) DrawTree(*root);
        if (!engine_.persistentScene().roots().empty()) {
          ImGui::Separator();
          ImGui::TextDisabled("kept across scenes");
          for (auto& root : engine_.persistentScene().roots()) DrawTree(*root);
        }
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Preferences")) {
        DrawPreferences();
        ImGui::EndTabItem();
      }
      if (ImGui::BeginTabItem("Log")) {
        DrawLog();
        ImGui::EndTabItem();
      }
      ImGui::EndTabBar();
    }
  }
  // ImGui needs End after each Begin, even when Begin returns false for a folded window; tab bars
  // and tab items are ended only when their Begin returned true.
  ImGui::End();

  // Resolved after the tree is drawn, so an object clicked in this frame already appears in the
  // detail window. Without a live selection that window is not drawn.
  engine::SceneObject* object = selected_.Get();
  if (!object) return;
  ImGui::SetNextWindowPos(ImVec2(320, 120), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 480), ImGuiCond_FirstUseEver);
  if (ImGui::Begin("Inspector")) DrawSelected(*object);
  ImGui::End();
}

void SceneInspector::DrawTree(engine::SceneObject& object) {
  if (object.destroyPending()) return;
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.Get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The object's address serves as the ImGui id, so siblings with equal names keep separate open
  // states. Passing the name through "%s" keeps a percent sign in it from being read as a format.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&object), flags, "%s", object.name().c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  // These queries refer to the last item submitted, so no widget may come between them and the
  // tree node. A click on the arrow only folds or unfolds the node.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = engine::Handle<engine::SceneObject>(&object);
  if (!open) return;
  for (auto& child : object.children()) DrawTree(*child);
  // Pairs with an open node only; a closed one has returned above without pushing anything.
  ImGui::TreePop();
}

void SceneInspector::DrawSelected(engine::SceneObject& object) {
  ImGui::TextWrapped("%s", object.Path().c_str());
  ImGui::TextDisabled("tag %s, layer %d", object.tag().c_str(), object.layer());
  bool active = object.activeSelf();
  if (ImGui::Checkbox("active", &active)) {
    // The guard lives to the end of the block and so spans the SetActive call.
    engine::Engine::OutsideCall call(engine_);
    object.SetActive(active);
  }
  engine::Transform& transform = object.transform();
  // Position and scale are edited in place through a pointer to x, with ImGui reading and writing
  // three consecutive floats from there.
  ImGui::DragFloat3("position", &transform.localPosition.x, 0.05f);
  // Rotation goes through a copy of its Euler angles and is set only on a change, so merely
  // showing an object does not rewrite its rotation.
  glm::vec3 euler = transform.localEulerAngles();
  if (ImGui::DragFloat3("rotation", &euler.x, 0.5f)) transform.SetLocalEulerAngles(euler);
  ImGui::DragFloat3("scale", &transform.localScale.x, 0.01f);
  if (!lastError_.empty()) ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", lastError_.c_str());
  // Counts only the components drawn; DrawComponent uses the number as its id scope, which keeps
  // two components of one class apart.
  int index = 0;
  for (auto& component : object.components())
    if (!component->destroyPending()) DrawComponent(*component, index++);
}

void SceneInspector::DrawComponent(engine::Component& component, int index) {
  const engine::ClassInfo* cls = ClassOf(engine_, component);
  const std::string name = cls ? cls->name : component.className();
  ImGui::PushID(index);
  if (ImGui::CollapsingHeader(name.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
    bool enabled = component.enabled();
    if (ImGui::Checkbox("enabled", &enabled)) {
      engine::Engine::OutsideCall call(engine_);
      component.SetEnabled(enabled);
    }
    // Fields of the component's own class come first, then those of each base in turn. Without a
    // class description the loop does not run and only the enabled box is shown.
    for (const engine::ClassInfo* c = cls; c; c = c->base)
      for (const engine::FieldInfo& field : c->fields) DrawField(component, field);
  }
  ImGui::PopID();
}

void SceneInspector::DrawField(engine::Component& component, const engine::FieldInfo& field) {
  const std::string current = runner::ValueText::Format(field.write(component));
  if (field.readOnly) {
    ImGui::TextDisabled("%s", field.name.c_str());
    ImGui::SameLine();
    ImGui::TextWrapped("%s", current.c_str());
    return;
  }
  const auto key = std::make_pair(static_cast<const engine::Component*>(&component), field.name);
  // A pending draft wins over the live value, so a field the game changes each frame does not
  // overwrite what is being typed.
  auto draft = drafts_.find(key);
  std::string text = draft != drafts_.end() ? draft->second : current;
  ImGui::PushID(field.name.c_str());
  bool entered = InputString(field.name.c_str(), text, ImGuiInputTextFlags_EnterReturnsTrue);
  // The draft lasts while the box is active. Leaving the box without Enter drops it, and the next
  // frame shows the component's value again.
  if (ImGui::IsItemActive()) drafts_[key] = text;
  else if (!entered)
    drafts_.erase(key);
  if (entered) {
    // The text is a local copy, so the draft can go before Edit runs; a refused value is not kept,
    // and the box returns to the current one.
    drafts_.erase(key);
    const engine::ClassInfo* cls = ClassOf(engine_, component);
    if (cls) Edit(cls->name + "." + field.name, text);
  }
  ImGui::PopID();
}

void SceneInspector::DrawPreferences() {
  engine::PreferenceStore& prefs = engine_.prefs();
  if (ImGui::Button("save")) prefs.Save();
  ImGui::SameLine();
  ImGui::TextDisabled(prefs.HasUnsavedChanges() ? "unsaved changes" : "saved");
  for (const std::string& key : prefs.Keys())
    ImGui::Text("%s = %s", key.c_str(), prefs.Describe(key).value_or("missing").c_str());
}

void SceneInspector::DrawLog() {
  const auto& lines = log_.Lines();
  ImGui::BeginChild("log lines");
  // Starts so that at most kLogLines remain: 250 lines begin at index 50, while 200 or fewer begin
  // at 0. The comparison comes before the subtraction because the unsigned result would wrap.
  for (std::size_t i = lines.size() > kLogLines ? lines.size() - kLogLines : 0; i < lines.size(); ++i)
    ImGui::TextUnformatted(lines[i].c_str());
  // Follows new lines only when the view is already at the bottom, so scrolling up to read is not
  // undone.
  if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  ImGui::EndChild();
}

}  // namespace desktop
