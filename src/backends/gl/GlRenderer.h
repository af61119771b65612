#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backends/gl/FontAtlas.h"
#include "backends/gl/GlProgram.h"
#include "backends/gl/TextureCache.h"
#include "backends/gl/UiBatch.h"
#include "platform/render/RenderInterface.h"

namespace backends {

// The engine's RenderInterface on OpenGL 3.3 core: lit unit shapes with colour and an optional
// texture, sprites as unlit quads, then the widgets and navigation markers of the HUD over them.
// Needs a current GL context for its whole life (see SdlWindow); draws into the default
// framebuffer of `SetViewport`'s size.
class GlRenderer : public engine::render::RenderInterface {
 public:
  // Nullptr, with `error` set, when the shaders do not build. Textures come from
  // `textureFolder`; labels use `font` (none: labels are not drawn, with one warning).
  static std::unique_ptr<GlRenderer> Create(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font,
                                            std::string& error);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void SetViewport(glm::ivec2 pixels) { viewport_ = glm::max(pixels, glm::ivec2(1)); }
  glm::ivec2 viewport() const { return viewport_; }

  void BeginFrame(const engine::render::FrameInfo& frame) override;
  void DrawMesh(const engine::render::MeshDraw& mesh) override;
  void DrawSprite(const engine::render::SpriteDraw& sprite) override;
  void DrawUi(const engine::render::UiDraw& widget) override;
  void EndFrame() override;
  // After EndFrame: a second round of DrawUi calls, closed by EndFrame, drawn over the finished frame
  // (the player's own screens, such as the ad screen).
  void BeginOverlay();

  // The finished frame as RGBA rows, the top row first; call after EndFrame, before the swap.
  void ReadPixels(std::vector<std::uint8_t>& rgba) const;

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  static constexpr int kMaxLights = 4;

  GlRenderer(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font);
  bool Build(std::string& error);
  void DrawShape(const Mesh& mesh, const glm::mat4& model, const engine::Color& color, unsigned texture, bool lit);

  TextureCache textures_;
  std::unique_ptr<FontAtlas> font_;
  unsigned fontTexture_ = 0, white_ = 0;
  std::unique_ptr<GlProgram> meshProgram_, uiProgram_;
  std::array<Mesh, 5> shapes_{};  // by MeshShape
  Mesh quad_;                      // sprites: x-y plane, -0.5..0.5
  unsigned uiVao_ = 0, uiVbo_ = 0;
  glm::ivec2 viewport_{1280, 720};
  glm::mat4 viewProjection_{1.0f};
  bool hasCamera_ = false;
  UiBatch ui_;

  struct Uniforms {
    int model, viewProjection, normal, color, texture, lit, lightCount, lightDirection, lightColor, ambient;
  } mesh_{};
  int uiScreen_ = -1, uiTexture_ = -1;
};

}  // namespace backends
