/*
 * Turns one engine's active scene into a sequence of draw calls on an IRenderer. Render first
 * sorts the enabled components into lists by type, then opens the frame with the lights and
 * camera, sends the world draws that pass the cull distance, and last sends the widgets with their
 * markers. The lists are members reused between frames and hold raw pointers, so they are meant to
 * be read only within the Render call that filled them. The draw calls all fall between BeginFrame
 * and EndFrame.
 */
#include "platform/render/SceneRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/IRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"

namespace engine::render {

namespace {
// Writes out even when it returns false, for instance for a disabled component, so callers may use
// out only after true. A component waiting to be destroyed counts as not drawable.
template <class T>
bool Drawable(const Component& c, const T*& out) {
  out = dynamic_cast<const T*>(&c);
  return out && out->enabled() && !out->destroyPending();
}
}  // namespace

SceneRenderer::SceneRenderer(Engine& engine, IRenderer& target) : engine_(engine), target_(target) {
  engine_.AddSystem(this);
}

SceneRenderer::~SceneRenderer() { engine_.RemoveSystem(this); }

Camera* SceneRenderer::PickCamera(const Engine& engine) {
  if (Camera* main = Camera::Main(engine)) return main;
  Camera* best = nullptr;
  // The strict comparison keeps the first camera found among equal depths: with depths 0, 2 and 2,
  // the second camera is picked.
  for (Camera* c : engine.FindObjectsOfType<Camera>())
    if (c->enabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

void SceneRenderer::Render(Engine& engine) {
  lights_.clear();
  meshes_.clear();
  sprites_.clear();
  models_.clear();
  markerSets_.clear();
  engine.VisitActive([&](SceneObject& object) {
    for (const auto& c : object.components()) {
      const Light* light;
      const MeshRenderer* mesh;
      const SpriteRenderer* sprite;
      const ModelRenderer* model;
      const ui::NavigationMarkers* markers;
      if (Drawable(*c, light)) lights_.push_back(LightDraw{light->direction(), light->color, light->intensity});
      else if (Drawable(*c, mesh))
        meshes_.push_back(mesh);
      else if (Drawable(*c, sprite))
        sprites_.push_back(sprite);
      else if (Drawable(*c, model))
        models_.push_back(model);
      else if (Drawable(*c, markers))
        markerSets_.push_back(MarkerSet{markers, ui::UiLayout::RootCanvas(object), false});
    }
  });

  FrameInfo frame;
  frame.screenSize = screenSize_;
  // This is a view into lights_, so the list has to be complete by now and stay unchanged until
  // the frame ends.
  frame.lights = lights_;
  const Camera* camera = PickCamera(engine);
  glm::vec3 eye(0.0f);
  if (camera) {
    eye = camera->transform().position();
    frame.hasCamera = true;
    frame.camera = camera;
    frame.view = camera->ViewMatrix();
    // The fallback to 1 avoids a division by zero for a screen without height. A 1920 by 1080
    // screen gives about 1.78.
    frame.projection = camera->ProjectionMatrix(screenSize_.y > 0 ? screenSize_.x / screenSize_.y : 1.0f);
    frame.cameraPosition = eye;
    frame.backgroundColor = camera->backgroundColor;
  }
  target_.BeginFrame(frame);

  if (camera) {
    for (const MeshRenderer* m : meshes_) {
      const SceneObject& o = m->sceneObject();
      float distance = glm::length(o.transform().position() - eye);
      // The distance is measured to the object's origin, not its bounds, so a large mesh vanishes
      // as a whole. An object exactly at the limit is still drawn: with a limit of 50, 50 passes
      // and 50.1 does not.
      if (distance > camera->CullDistance(o.layer())) continue;
      target_.DrawMesh(
          MeshDraw{m->shape, m->ModelMatrix(), m->color, m->texture, o.layer(), distance, m, m->textureScale});
    }
    for (const ModelRenderer* m : models_) {
      const SceneObject& o = m->sceneObject();
      float distance = glm::length(o.transform().position() - eye);
      if (distance > camera->CullDistance(o.layer())) continue;
      if (m->failed()) {
        // The source stays null because a MeshDraw names a MeshRenderer and this object's
        // component is a ModelRenderer.
        target_.DrawMesh(MeshDraw{MeshShape::Capsule,
                                  m->PlaceholderMatrix(),
                                  ModelRenderer::kPlaceholderColor,
                                  {},
                                  o.layer(),
                                  distance,
                                  nullptr});
        continue;
      }
      // Neither loaded nor failed, as with an empty model name.
      if (!m->asset()) continue;
      // skin_ is refilled for each model, so a backend that needs the matrices after DrawModel
      // returns has to copy them. For a rigid model it comes out empty.
      m->SkinMatrices(skin_);
      target_.DrawModel(
          ModelDraw{m->asset(), o.transform().localToWorld(), skin_, m->color, m->castShadows, o.layer(), distance, m});
    }
    for (const SpriteRenderer* s : sprites_) {
      const SceneObject& o = s->sceneObject();
      float distance = glm::length(o.transform().position() - eye);
      if (distance > camera->CullDistance(o.layer())) continue;
      target_.DrawSprite(SpriteDraw{o.transform().localToWorld(), s->color, s->sprite, o.layer(), distance, s});
    }
  }

  // Widgets need no camera, so they are built and sent even when the world part was skipped.
  widgets_.Build(engine);
  const auto& items = widgets_.items();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const ui::UiDrawList::Item& item = items[i];
    // A change of canvas means the previous one is finished, so its markers go out now, above its
    // own widgets and below those of the next. With items on canvases A, A, B, the markers of A
    // are sent at index 2, before the first widget of B.
    if (i > 0 && items[i - 1].canvas != item.canvas)
      for (MarkerSet& set : markerSets_)
        if (set.canvas == items[i - 1].canvas) DrawMarkers(set);
    UiDraw draw;
    draw.rect = item.rect;
    draw.canvasSize = item.canvas->Size();
    draw.sortingOrder = item.canvas->sortingOrder;
    draw.color = item.graphic->color;
    // The item's alpha scales the graphic's own: 0.8 with an item alpha of 0.5 gives 0.4.
    draw.color.a *= item.alpha;
    draw.source = item.graphic;
    if (auto* image = dynamic_cast<const ui::Image*>(item.graphic)) {
      draw.kind = UiDraw::Kind::Image;
      draw.sprite = image->sprite;
      draw.fillAmount = image->fillAmount();
      draw.fillMethod = image->fillMethod;
      draw.fillOrigin = image->fillOrigin;
      draw.fillClockwise = image->fillClockwise;
      draw.ringThickness = image->ringThickness;
      // A widget shows its state (pressed, disabled) on the image of its own object.
      if (const auto* widget = image->sceneObject().GetComponent<ui::Selectable>()) {
        // The tint multiplies what is already there, so a faded widget stays faded: alpha 0.4 with
        // a tint alpha of 0.5 gives 0.2.
        const Color tint = widget->Tint();
        draw.color = Color{draw.color.r * tint.r, draw.color.g * tint.g, draw.color.b * tint.b, draw.color.a * tint.a};
      }
    } else if (auto* text = dynamic_cast<const ui::Text*>(item.graphic)) {
      draw.kind = UiDraw::Kind::Text;
      draw.text = text->text;
      draw.fontSize = text->fontSize;
      draw.alignment = text->alignment;
      draw.richText = &text->Parsed();
      draw.visibleCharacters = text->visibleCharacters();
    } else {
      continue;  // a Graphic kind the backend does not know
    }
    target_.DrawUi(draw);
  }
  // The loop above sends a canvas's markers only when another canvas follows, so the last canvas
  // is handled here.
  for (MarkerSet& set : markerSets_)
    if (!items.empty() && set.canvas == items.back().canvas) DrawMarkers(set);
  // Sets already sent return at once through their drawn flag. What remains are sets without a
  // root canvas and those whose canvas had no items.
  for (MarkerSet& set : markerSets_)
    if (!set.canvas || set.canvas->enabled()) DrawMarkers(set);
  target_.EndFrame();
}

// Render can reach the same set from several places, and the drawn flag makes sure its markers go
// out once per frame. Render builds the sets anew each frame with the flag false.
void SceneRenderer::DrawMarkers(MarkerSet& set) {
  if (set.drawn) return;
  set.drawn = true;
  set.markers->Place(screenSize_, placements_);
  glm::vec2 half(set.markers->markerSize * 0.5f);
  for (const ui::MarkerPlacement& placement : placements_) {
    UiDraw draw;
    draw.kind = UiDraw::Kind::Marker;
    // The placement is the centre of the square: a markerSize of 40 at (100, 100) gives (80, 80)
    // to (120, 120).
    draw.rect = ui::Rect{placement.position - half, placement.position + half};
    draw.canvasSize = set.markers->CanvasSize();
    draw.sortingOrder = set.canvas ? set.canvas->sortingOrder : 0;
    draw.color = set.markers->color;
    draw.markerOnScreen = placement.onScreen;
    draw.markerAngle = placement.angle;
    draw.markerDistance = placement.distance;
    draw.markers = set.markers;
    target_.DrawUi(draw);
  }
}

}  // namespace engine::render
