/*
 * Stores the draw calls of a frame as records that stay readable after the calls return.
 * BeginFrame empties the lists, the Draw methods append to them in call order, and nothing is
 * cleared at the end, so a frame can be inspected until the next BeginFrame. Each Draw method
 * copies what the views and pointers refer to first and only then clears them in the stored draw.
 */
#include "platform/render/RecordingRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/model/ModelAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NavigationMarkers.h"

namespace engine::render {

namespace {
// Draws without a source, such as the placeholder capsule of a failed model, get an empty path.
std::string PathOf(const Component* c) { return c ? c->sceneObject().Path() : std::string(); }
}  // namespace

void RecordingRenderer::BeginFrame(const FrameInfo& info) {
  ++framesBegun;
  lights.assign(info.lights.begin(), info.lights.end());
  frame = info;
  // The assignment above brought the caller's view along. Pointing it at the member copy keeps it
  // valid after this call, so this line has to come after both assignments.
  frame.lights = lights;
  frame.camera = nullptr;
  meshes.clear();
  sprites.clear();
  models.clear();
  widgets.clear();
}

void RecordingRenderer::DrawMesh(const MeshDraw& mesh) {
  Mesh record{mesh, PathOf(mesh.source), std::string(mesh.texture)};
  record.draw.texture = {};
  record.draw.source = nullptr;
  meshes.push_back(std::move(record));
}

void RecordingRenderer::DrawModel(const ModelDraw& model) {
  Model record{model, PathOf(model.source), model.asset ? model.asset->file : std::string(),
               std::vector<glm::mat4>(model.skin.begin(), model.skin.end())};
  record.draw.skin = {};
  record.draw.source = nullptr;
  models.push_back(std::move(record));
}

void RecordingRenderer::DrawSprite(const SpriteDraw& sprite) {
  Sprite record{sprite, PathOf(sprite.source), std::string(sprite.sprite)};
  record.draw.sprite = {};
  record.draw.source = nullptr;
  sprites.push_back(std::move(record));
}

void RecordingRenderer::DrawUi(const UiDraw& widget) {
  const Component* from = widget.source;
  // Marker draws leave source null, so their path comes from the NavigationMarkers component.
  if (!from) from = widget.markers;
  Widget record{widget, PathOf(from), std::string(widget.sprite), std::string(widget.text)};
  record.draw.sprite = {};
  record.draw.text = {};
  record.draw.source = nullptr;
  record.draw.markers = nullptr;
  record.draw.richText = nullptr;
  widgets.push_back(std::move(record));
}

std::vector<std::string> RecordingRenderer::MeshObjects() const {
  std::vector<std::string> out;
  for (const Mesh& m : meshes) out.push_back(m.object);
  return out;
}

std::vector<std::string> RecordingRenderer::WidgetObjects() const {
  std::vector<std::string> out;
  for (const Widget& w : widgets) out.push_back(w.object);
  return out;
}

}  // namespace engine::render
