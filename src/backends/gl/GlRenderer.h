#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "backends/gl/FontAtlas.h"
#include "backends/gl/GlProgram.h"
#include "backends/gl/TextureCache.h"
#include "backends/gl/UiBatch.h"
#include "platform/render/IRenderer.h"

namespace engine::model {
struct ModelAsset;
}

namespace backends {

// The engine's IRenderer on OpenGL 3.3 core. The world's draws are gathered during the frame
// and drawn at EndFrame: first a shadow map from the first directional light (the sun), then the
// colour pass into a 4x multisampled target (lit unit shapes and glTF models, skinned on the GPU,
// with sky/ground ambient, filtered shadows, a specular highlight, fog and gamma-correct colour;
// sprites unlit), resolved into the window; then the HUD's widgets and markers over it. Needs a
// current GL context for its whole life (see SdlWindow); draws into the default framebuffer of
// `SetViewport`'s size.
class GlRenderer : public engine::render::IRenderer {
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
  void DrawModel(const engine::render::ModelDraw& model) override;
  void DrawSprite(const engine::render::SpriteDraw& sprite) override;
  void DrawUi(const engine::render::UiDraw& widget) override;
  void EndFrame() override;
  // After EndFrame: a second round of DrawUi calls, closed by EndFrame, drawn over the finished frame
  // (the player's own screens, such as the ad screen).
  void BeginOverlay();

  // Low memory, between frames: the textures read from files and the models' GPU copies go; what
  // is drawn again comes back from the files and the model assets on its next draw.
  void DropCaches();

  // The finished frame as RGBA rows, the top row first; call after EndFrame, before the swap.
  void ReadPixels(std::vector<std::uint8_t>& rgba) const;

  static constexpr int kShadowMapSize = 1024;
  static constexpr int kSamples = 4;

  // What the last world frame drew: draws asked for, those outside the camera's view (not drawn),
  // and the shadow pass's draws and those outside the sun's shadow box.
  struct FrameStats {
    int draws = 0, culled = 0, shadowDraws = 0, shadowCulled = 0;
  };
  const FrameStats& stats() const { return stats_; }

  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of its vertices, in its own space
  };

 private:
  struct ModelPart {  // one primitive of a model on the GPU
    Mesh mesh;
    glm::mat4 node{1.0f};
    glm::vec4 color{1.0f};
    float roughness = 1;
    glm::vec3 emissive{0.0f};
    bool skinned = false;
  };
  // One world draw, kept until EndFrame.
  struct Draw {
    const Mesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // linear
    glm::vec2 uvScale{1.0f};
    unsigned texture = 0;
    float roughness = 0.7f;
    glm::vec3 emissive{0.0f};
    bool lit = true, skinned = false, castShadows = true, translucent = false;
    std::size_t skinOffset = 0;            // into skin_
    glm::vec3 centre{0.0f}, extent{0.0f};  // a world box around it, for culling
  };
  static constexpr int kMaxLights = 4;

  GlRenderer(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font);
  bool Build(std::string& error);
  const std::vector<ModelPart>& Upload(const engine::model::ModelAsset& asset);
  void EnsureTargets();
  glm::mat4 ShadowMatrix() const;
  void ShadowPass(const glm::mat4& lightViewProjection);
  void ColourPass(const glm::mat4& lightViewProjection);
  void SetDrawUniforms(const Draw& draw, int model, int normal, int skinned, int joints);
  void SetBounds(Draw& draw, std::size_t joints) const;
  void UiPass();
  void Present();

  TextureCache textures_;
  std::unique_ptr<FontAtlas> font_;
  unsigned fontTexture_ = 0, white_ = 0;
  std::unique_ptr<GlProgram> meshProgram_, shadowProgram_, uiProgram_, presentProgram_;
  std::array<Mesh, 5> shapes_{};                                      // by MeshShape
  Mesh quad_;                                                         // sprites: x-y plane, -0.5..0.5
  std::unordered_map<std::uint64_t, std::vector<ModelPart>> models_;  // by ModelAsset::id
  unsigned uiVao_ = 0, uiVbo_ = 0;
  // Targets: the multisampled colour pass, and the sun's depth map.
  unsigned msFbo_ = 0, msColor_ = 0, msDepth_ = 0, shadowFbo_ = 0, shadowMap_ = 0;
  // The resolved frame as a texture, which the present pass draws into the window (with the edge
  // filter, or as it is): OpenGL ES blits a multisampled target only into one of its own format.
  unsigned frameFbo_ = 0, frameTexture_ = 0, presentVao_ = 0;
  bool gles_ = false;
  bool edgeFilter_ = false;  // FXAA-style filter in the present pass, in place of multisampling
  glm::ivec2 targetSize_{0, 0};
  bool shadows_ = true;
  int samples_ = kSamples;
  glm::ivec2 viewport_{1280, 720};
  bool hasCamera_ = false, worldFrame_ = false;
  UiBatch ui_;

  // The frame being gathered.
  glm::mat4 view_{1.0f}, projection_{1.0f};
  glm::vec3 cameraPosition_{0.0f};
  glm::vec3 background_{0.0f};  // linear, for fog
  glm::vec3 clearColor_{0.0f};  // sRGB
  int lightCount_ = 0;
  std::array<glm::vec3, kMaxLights> lightDirections_{}, lightColors_{};
  std::vector<Draw> draws_;      // opaque and translucent world draws, in call order
  std::vector<glm::mat4> skin_;  // the skinned draws' joint matrices, back to back
  FrameStats stats_;
  std::vector<std::pair<float, std::size_t>> order_;  // the opaque draws by view depth, this frame

  struct Uniforms {
    int model, normal, viewProjection, lightViewProjection, skinned, joints, uvScale;
    int color, texture, textured, shadowMap, lit, shadows, shadowTexel, lightCount, lightDirection, lightColor;
    int skyAmbient, groundAmbient, cameraPosition, fogColor, fogDensity, roughness, emissive;
  } mesh_{};
  struct ShadowUniforms {
    int model, normal, viewProjection, skinned, joints;
  } shadow_{};
  int uiScreen_ = -1, uiTexture_ = -1;
  int presentFrame_ = -1, presentTexel_ = -1, presentFilter_ = -1;
};

}  // namespace backends
