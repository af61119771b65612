/*
 * Accepts the calls of a frame and discards them, so a frame can be run through without a graphics
 * backend.
 */
#pragma once

#include "platform/render/RenderInterface.h"

namespace engine::render {

// Draws nothing: for headless runs.
class NullRenderer : public RenderInterface {
 public:
  void BeginFrame(const FrameInfo&) override {}
  void DrawMesh(const MeshDraw&) override {}
  void DrawSprite(const SpriteDraw&) override {}
  void DrawUi(const UiDraw&) override {}
  void EndFrame() override {}
};

}  // namespace engine::render
