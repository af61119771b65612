#pragma once

#include "platform/render/FrameInfo.h"
#include "platform/render/MeshDraw.h"
#include "platform/render/ModelDraw.h"
#include "platform/render/SpriteDraw.h"
#include "platform/render/UiDraw.h"

namespace engine::render {

// What a graphics backend implements; SceneRenderer calls it once per frame, in this order:
// BeginFrame, DrawMesh / DrawModel / DrawSprite for the world (hierarchy order), DrawUi for the widgets (draw
// order, bottom first), EndFrame. The engine layer includes no graphics API; the desktop backend
// implements this, NullRenderer and RecordingRenderer serve headless runs and tests.
class IRenderer {
 public:
  virtual ~IRenderer() = default;
  virtual void BeginFrame(const FrameInfo& frame) = 0;
  virtual void DrawMesh(const MeshDraw& mesh) = 0;
  virtual void DrawSprite(const SpriteDraw& sprite) = 0;
  // glTF models (ModelRenderer); a backend without models draws nothing for them.
  virtual void DrawModel(const ModelDraw&) {}
  virtual void DrawUi(const UiDraw& widget) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace engine::render
