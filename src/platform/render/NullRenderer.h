/*
 * Accepts the calls of a frame and discards them, so code that feeds a renderer can run without
 * output.
 */
#pragma once

#include "platform/render/IRenderer.h"

namespace engine::render {

// Draws nothing: for headless runs.
class NullRenderer : public IRenderer {
 public:
  void BeginFrame(const FrameInfo&) override {}
  void DrawMesh(const MeshDraw&) override {}
  void DrawSprite(const SpriteDraw&) override {}
  void DrawUi(const UiDraw&) override {}
  void EndFrame() override {}
};

}  // namespace engine::render
