#pragma once

#include <string>
#include <vector>

#include "platform/render/IRenderer.h"

namespace engine::render {

// Keeps what the last frame drew, for tests and headless checks. Each record holds a copy of the
// draw with its views and pointers cleared (they would dangle), the texts they pointed at, and the
// path of the object that drew.
class RecordingRenderer : public IRenderer {
 public:
  struct Mesh {
    MeshDraw draw;
    std::string object, texture;
  };
  struct Sprite {
    SpriteDraw draw;
    std::string object, sprite;
  };
  struct Model {
    ModelDraw draw;  // `skin` cleared; the matrices are in `skin` below
    std::string object, file;
    std::vector<glm::mat4> skin;
  };
  struct Widget {
    UiDraw draw;
    std::string object, sprite, text;
  };

  void BeginFrame(const FrameInfo& frame) override;
  void DrawMesh(const MeshDraw& mesh) override;
  void DrawSprite(const SpriteDraw& sprite) override;
  void DrawModel(const ModelDraw& model) override;
  void DrawUi(const UiDraw& widget) override;
  void EndFrame() override { ++framesEnded; }

  // Object paths in the order they were drawn.
  std::vector<std::string> MeshObjects() const;
  std::vector<std::string> WidgetObjects() const;

  int framesBegun = 0, framesEnded = 0;
  FrameInfo frame;  // of the last frame; `lights` views `lights` below, `camera` is cleared
  std::vector<LightDraw> lights;
  std::vector<Mesh> meshes;
  std::vector<Sprite> sprites;
  std::vector<Model> models;
  std::vector<Widget> widgets;
};

}  // namespace engine::render
