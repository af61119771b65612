/*
 * Draws a frame of world meshes, models, sprites and interface widgets with OpenGL. BeginFrame
 * takes the camera and lights, the Draw calls only record, and EndFrame does the GL drawing:
 * shadow map, colour pass into an offscreen target, copy or filter into the window, then the
 * interface on top. World draws point at meshes and index into a shared array of skin matrices, so
 * both must stay in place until EndFrame. BeginOverlay starts a frame with interface only, over
 * what the window already holds. Calls that reach GL need a current context.
 */
#include "backends/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string_view>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/MeshGeometry.h"
#include "backends/gl/WorldShaders.h"
#include "platform/core/Log.h"
#include "platform/model/ModelAsset.h"

namespace backends {

namespace {

using engine::render::MeshShape;

// Positions are in pixels: 0 maps to -1 and uScreen to 1 on each axis.
constexpr const char* kUiVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Plain coloured shapes use this shader too: with the white texture bound, the product is the
// vertex colour itself.
constexpr const char* kUiFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// A triangle over the whole window, from the vertex id alone.
constexpr const char* kPresentVertex = R"(
out vec2 vUv;
void main() {
  vUv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The frame into the window, as it is or with a cheap edge filter: where the brightness of a
// pixel's neighbours changes sharply, the pixel is averaged along the edge's direction (found from
// the diagonal neighbours), up to four pixels each way; a blend that would step outside the
// neighbourhood's range takes the shorter one.
constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uFrame;
uniform vec2 uTexel;
uniform bool uFilter;
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
  vec3 centre = texture(uFrame, vUv).rgb;
  if (!uFilter) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  float m = Luma(centre);
  float nw = Luma(textureOffset(uFrame, vUv, ivec2(-1, 1)).rgb);
  float ne = Luma(textureOffset(uFrame, vUv, ivec2(1, 1)).rgb);
  float sw = Luma(textureOffset(uFrame, vUv, ivec2(-1, -1)).rgb);
  float se = Luma(textureOffset(uFrame, vUv, ivec2(1, -1)).rgb);
  float low = min(m, min(min(nw, ne), min(sw, se)));
  float high = max(m, max(max(nw, ne), max(sw, se)));
  if (high - low < max(0.04, high * 0.125)) {
    fragColor = vec4(centre, 1.0);
    return;
  }
  vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
  float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
  along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), vec2(-4.0), vec2(4.0)) * uTexel;
  vec3 inner = 0.5 * (texture(uFrame, vUv - along / 6.0).rgb + texture(uFrame, vUv + along / 6.0).rgb);
  vec3 outer = 0.5 * inner + 0.25 * (texture(uFrame, vUv - along * 0.5).rgb + texture(uFrame, vUv + along * 0.5).rgb);
  float lo = Luma(outer);
  fragColor = vec4(lo < low || lo > high ? inner : outer, 1.0);
}
)";

// Ambient light from the sky above and the ground below, added to the directional lights; a scene
// without lights shows its colours as they are. Linear.
constexpr glm::vec3 kSkyAmbient{0.36f, 0.40f, 0.48f};
constexpr glm::vec3 kGroundAmbient{0.20f, 0.18f, 0.16f};
// Fog: colour reaches half the background's at about 70 m.
constexpr float kFogDensity = 0.012f;
// The sun's shadow covers a square this many metres across, centred ahead of the camera.
constexpr float kShadowSpan = 40.0f;

// The sRGB curve turned back into linear light, in which lighting can be added up: 0.5 becomes
// about 0.214. Near black the curve is a straight line.
float Linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
// Alpha is a coverage, not a brightness, so it passes through unchanged.
glm::vec4 Linear(const engine::Color& c) { return {Linear(c.r), Linear(c.g), Linear(c.b), c.a}; }

// A skinned figure stays within this many metres of its joints' origins (arms, the head's top).
constexpr float kSkinReach = 1.5f;

// The six planes of a view-projection's clip volume, each (normal, offset) with the inside positive.
using Planes = std::array<glm::vec4, 6>;
// A point is inside when -w <= x, y, z <= w after the matrix. Each limit is a sum or difference of
// rows: x >= -w becomes r3 + r0. The planes are not normalised, which is enough for Inside, as it
// looks only at the sign.
Planes ClipPlanes(const glm::mat4& m) {
  const glm::vec4 r0 = glm::row(m, 0), r1 = glm::row(m, 1), r2 = glm::row(m, 2), r3 = glm::row(m, 3);
  return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}
// False when the box lies wholly outside one plane: nothing of it can reach the screen.
bool Inside(const Planes& planes, const glm::vec3& centre, const glm::vec3& extent) {
  for (const glm::vec4& p : planes) {
    const glm::vec3 n(p);
    // Adds the box's furthest reach along the normal to its centre's distance. For the plane x + 1
    // >= 0, a box centred at x = -3 with half size 1 gives -3 + 1 + 1 = -1 and is out; half size 2
    // gives 0 and stays. A box near a corner of the volume may stay although it is not visible.
    if (glm::dot(n, centre) + p.w + glm::dot(glm::abs(n), extent) < 0.0f) return false;
  }
  return true;
}

template <class Vertex>
void MeasureBounds(const std::vector<Vertex>& vertices, glm::vec3& low, glm::vec3& high) {
  // Without vertices there is no first position to start from, so the caller's values are left as
  // they are.
  if (vertices.empty()) return;
  low = high = vertices.front().position;
  for (const Vertex& v : vertices) {
    low = glm::min(low, v.position);
    high = glm::max(high, v.position);
  }
}

// One interleaved vertex of an uploaded model; Upload passes its field offsets to GL, so the two
// must change together. Joint indices are stored as floats, like the other attributes.
struct ModelVertex {
  glm::vec3 position, normal;
  glm::vec4 color, joints, weights;
};

}  // namespace

GlRenderer::GlRenderer(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font)
    : textures_(std::move(textureFolder)), font_(std::move(font)) {}

std::unique_ptr<GlRenderer> GlRenderer::Create(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font,
                                               std::string& error) {
  // The constructor only stores the folder and the font; Build makes the GL objects and can fail,
  // which a constructor could not report by its result.
  auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer(std::move(textureFolder), std::move(font)));
  if (!renderer->Build(error)) return nullptr;
  return renderer;
}

// Runs once, with the context current. It chooses the smoothing before any target exists, because
// EnsureTargets allocates with samples_ and does not notice a later change.
bool GlRenderer::Build(std::string& error) {
  gles_ = GlProgram::ContextIsGles();
  // Smooth edges by the cheaper means: a GPU multisamples almost for free, while a software
  // rasteriser pays for every sample (4x costs about as much as the rest of the colour pass on
  // llvmpipe) and filters the finished frame for a fraction of that.
  const auto* rasteriser = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null, hence the first test.
  const bool software = rasteriser && (std::strstr(rasteriser, "llvmpipe") || std::strstr(rasteriser, "softpipe") ||
                                       std::strstr(rasteriser, "SwiftShader"));
  edgeFilter_ = software;
  samples_ = software ? 0 : kSamples;
  // CHECKPOINT_GL, a comma list for measuring and for slow GL: "noshadows" leaves the shadow map
  // out; "msaa" (4 samples), "msaa2" or "edgefilter" choose the smoothing; "nomsaa" smooths nothing.
  if (const char* features = std::getenv("CHECKPOINT_GL")) {
    // Compares whole words, so "msaa2" does not also count as "msaa". For "noshadows,msaa2" the
    // first turn cuts at comma 9 and the second takes the rest, as no comma is left. An empty
    // value matches nothing.
    auto has = [&](const char* word) {
      for (std::string_view rest(features); !rest.empty();) {
        const std::size_t comma = rest.find(',');
        if (rest.substr(0, comma) == word) return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      return false;
    };
    shadows_ = !has("noshadows");
    if (has("msaa") || has("msaa2")) {
      edgeFilter_ = false;
      samples_ = has("msaa2") ? 2 : kSamples;
    }
    // Comes after the msaa test and so wins over it: "msaa,edgefilter" ends with the filter on and
    // 0 samples.
    if (has("edgefilter") || has("nomsaa")) {
      edgeFilter_ = has("edgefilter");
      samples_ = 0;
    }
  }
  meshProgram_ = std::make_unique<GlProgram>(shaders::kWorldVertex, shaders::kWorldFragment, error);
  if (!meshProgram_->id()) return false;
  // Shares the vertex shader with the colour pass, so a vertex is placed, and skinned, the same
  // way in both.
  shadowProgram_ = std::make_unique<GlProgram>(shaders::kWorldVertex, shaders::kShadowFragment, error);
  if (!shadowProgram_->id()) return false;
  uiProgram_ = std::make_unique<GlProgram>(kUiVertex, kUiFragment, error);
  if (!uiProgram_->id()) return false;
  presentProgram_ = std::make_unique<GlProgram>(kPresentVertex, kPresentFragment, error);
  if (!presentProgram_->id()) return false;
  presentFrame_ = presentProgram_->Uniform("uFrame");
  presentTexel_ = presentProgram_->Uniform("uTexel");
  presentFilter_ = presentProgram_->Uniform("uFilter");
  // Holds no attributes, but a core profile context refuses to draw without a vertex array bound.
  glGenVertexArrays(1, &presentVao_);
  const GlProgram& m = *meshProgram_;
  // Filled by position: the order here must match the order of the fields in mesh_. A name the
  // linked shader does not use gives -1, which glUniform calls ignore.
  mesh_ = {m.Uniform("uModel"),          m.Uniform("uNormal"),
           m.Uniform("uViewProjection"), m.Uniform("uLightViewProjection"),
           m.Uniform("uSkinned"),        m.Uniform("uJoints"),
           m.Uniform("uUvScale"),        m.Uniform("uColor"),
           m.Uniform("uTexture"),        m.Uniform("uTextured"),
           m.Uniform("uShadowMap"),      m.Uniform("uLit"),
           m.Uniform("uShadows"),        m.Uniform("uShadowTexel"),
           m.Uniform("uLightCount"),     m.Uniform("uLightDirection"),
           m.Uniform("uLightColor"),     m.Uniform("uSkyAmbient"),
           m.Uniform("uGroundAmbient"),  m.Uniform("uCameraPosition"),
           m.Uniform("uFogColor"),       m.Uniform("uFogDensity"),
           m.Uniform("uRoughness"),      m.Uniform("uEmissive")};
  const GlProgram& s = *shadowProgram_;
  shadow_ = {s.Uniform("uModel"), s.Uniform("uNormal"), s.Uniform("uViewProjection"), s.Uniform("uSkinned"),
             s.Uniform("uJoints")};
  uiScreen_ = uiProgram_->Uniform("uScreen");
  uiTexture_ = uiProgram_->Uniform("uTexture");

  // Copies a shape into GL buffers. The vertex array is bound first because it records the index
  // buffer and the attribute pointers set while it is bound. Attributes 3 to 5 stay off, and
  // ColourPass supplies constants for them.
  auto upload = [](const MeshGeometry& g) {
    Mesh mesh;
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(MeshGeometry::Vertex)),
                 g.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(std::uint32_t)),
                 g.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshGeometry::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, uv)));
    mesh.indexCount = static_cast<int>(g.indices.size());
    MeasureBounds(g.vertices, mesh.boundsMin, mesh.boundsMax);
    return mesh;
  };
  for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Plane})
    shapes_[static_cast<std::size_t>(shape)] = upload(MeshGeometry::Build(shape));
  // A sprite is the box's front face: the x-y square at z = 0, facing -z towards a default camera.
  MeshGeometry quad;
  // Adding 0.5 to a corner gives its texture coordinate: (-0.5, -0.5) becomes (0, 0) and (0.5,
  // 0.5) becomes (1, 1).
  for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
    quad.vertices.push_back({glm::vec3(c, 0.0f), {0, 0, -1}, c + 0.5f});
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad_ = upload(quad);

  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  // The attribute pointers set below remember this buffer. UiPass therefore only has to refill it
  // each frame, without describing the layout again.
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiBatch::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiBatch::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiBatch::Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiBatch::Vertex, color)));
  glBindVertexArray(0);

  // The sun's depth map, compared in the shader (sampler2DShadow) with linear filtering.
  glGenTextures(1, &shadowMap_);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);  // the one type OpenGL ES takes for 24-bit depth
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup passes when the compared depth is at most the stored one, that is, when nothing
  // nearer to the light was drawn there.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &shadowFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
  const GLenum none = GL_NONE;
  // Only depth is attached. The default draw and read buffers name a colour attachment that is
  // absent, which desktop GL can report as an incomplete framebuffer.
  glDrawBuffers(1, &none);  // glDrawBuffer is desktop GL only
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the shadow map framebuffer is not complete";
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  // A single white pixel stands in wherever a draw has no texture: multiplying by it changes
  // nothing.
  white_ = textures_.Upload(white, 1, 1, false);
  ui_.SetRoundedTexture(textures_.Get("ui-rounded"));  // generated with the other textures
  if (font_) {
    fontTexture_ = textures_.Upload(font_->pixels().data(), font_->width(), font_->height(), true);
    // Small labels use a few smaller copies of the atlas, not the tiny ones in which glyphs run together.
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // Level 2 is a quarter of the full size, so glyphs baked at 56 pixels shrink to 14 at the
    // smallest.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 2);
  } else {
    // Not a failure: Build still succeeds, and DrawUi leaves text out.
    engine::Log::Warning("no font: labels are not drawn");
  }
  return true;
}

namespace {
// Frees the GL objects but leaves the ids in `m`, so the caller must not use the mesh again.
void DeleteMesh(const GlRenderer::Mesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  glDeleteVertexArrays(1, &m.vao);
}
}  // namespace

// Frees the uploaded models, so that the next DrawModel uploads them again. Recorded draws point
// into these meshes: do not call it between a DrawModel and the EndFrame that draws it. The
// rounded texture is fetched anew so that ui_ does not hold an id from before the drop.
void GlRenderer::DropCaches() {
  for (auto& [id, parts] : models_)
    for (ModelPart& part : parts) DeleteMesh(part.mesh);
  models_.clear();
  textures_.DropNamed();
  ui_.SetRoundedTexture(textures_.Get("ui-rounded"));
}

// The context must still be current, both for these calls and for the programs, which are deleted
// after this body by their own destructors.
GlRenderer::~GlRenderer() {
  auto drop = [](Mesh& m) { DeleteMesh(m); };
  for (Mesh& m : shapes_) drop(m);
  drop(quad_);
  for (auto& [id, parts] : models_)
    for (ModelPart& part : parts) drop(part.mesh);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowMap_);
  glDeleteVertexArrays(1, &presentVao_);
  // The framebuffer and its texture are made together in EnsureTargets, so one test covers both;
  // the same goes for the msFbo_ group.
  if (frameFbo_) {
    glDeleteFramebuffers(1, &frameFbo_);
    glDeleteTextures(1, &frameTexture_);
  }
  if (msFbo_) {
    glDeleteFramebuffers(1, &msFbo_);
    glDeleteRenderbuffers(1, &msColor_);
    glDeleteRenderbuffers(1, &msDepth_);
  }
}

// Turns an asset into GL meshes the first time its id is seen and returns the stored parts after
// that. Changed contents under the same id are not noticed until DropCaches. Draws keep pointers
// to the returned parts, so the vector must not be altered while a frame is being recorded.
const std::vector<GlRenderer::ModelPart>& GlRenderer::Upload(const engine::model::ModelAsset& asset) {
  if (auto it = models_.find(asset.id); it != models_.end()) return it->second;
  std::vector<ModelPart>& parts = models_[asset.id];
  std::vector<ModelVertex> vertices;
  for (const auto& p : asset.primitives) {
    vertices.clear();
    for (std::size_t i = 0; i < p.positions.size(); ++i) {
      // Normals and colours are read by the same index as positions, so a primitive needs one of
      // each per vertex; a skinned one needs joints and weights as well.
      ModelVertex v{p.positions[i], p.normals[i], p.colors[i], glm::vec4(0.0f), glm::vec4(0.0f)};
      if (p.skinned) {
        v.joints = glm::vec4(p.joints[i]);
        v.weights = p.weights[i];
      }
      vertices.push_back(v);
    }
    ModelPart part;
    glGenVertexArrays(1, &part.mesh.vao);
    glBindVertexArray(part.mesh.vao);
    glGenBuffers(1, &part.mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, part.mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(ModelVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &part.mesh.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(p.indices.size() * sizeof(std::uint32_t)),
                 p.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(ModelVertex));
    // Location 2, the texture coordinate, is left out: ColourPass sets a constant for it.
    auto attribute = [&](unsigned location, int size, std::size_t offset) {
      glEnableVertexAttribArray(location);
      glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    };
    attribute(0, 3, offsetof(ModelVertex, position));
    attribute(1, 3, offsetof(ModelVertex, normal));
    attribute(3, 4, offsetof(ModelVertex, color));
    attribute(4, 4, offsetof(ModelVertex, joints));
    attribute(5, 4, offsetof(ModelVertex, weights));
    part.mesh.indexCount = static_cast<int>(p.indices.size());
    MeasureBounds(vertices, part.mesh.boundsMin, part.mesh.boundsMax);
    // A skinned part ignores its node's place: its skin matrices alone position it.
    part.node = p.skinned ? glm::mat4(1.0f) : asset.NodeMatrix(p.node);
    part.color = glm::vec4(p.baseColor.r, p.baseColor.g, p.baseColor.b, p.baseColor.a);
    part.roughness = std::clamp(p.roughness, 0.0f, 1.0f);
    part.emissive = p.emissive;
    part.skinned = p.skinned;
    parts.push_back(part);
  }
  // Unbinds the last part's vertex array, so that a later index buffer binding does not change it.
  glBindVertexArray(0);
  return parts;
}

// Makes the offscreen targets on first use and gives them new storage when the window's size
// changes. Otherwise it returns at once, so calling it each frame is cheap.
void GlRenderer::EnsureTargets() {
  if (targetSize_ == viewport_ && msFbo_) return;
  if (!msFbo_) {
    glGenFramebuffers(1, &msFbo_);
    glGenRenderbuffers(1, &msColor_);
    glGenRenderbuffers(1, &msDepth_);
  }
  targetSize_ = viewport_;
  glBindRenderbuffer(GL_RENDERBUFFER, msColor_);
  // A sample count of 0 gives ordinary storage with one sample per pixel, which is what the edge
  // filter works from.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, viewport_.x, viewport_.y);
  glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, viewport_.x, viewport_.y);
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
  if (!frameFbo_) {
    glGenFramebuffers(1, &frameFbo_);
    glGenTextures(1, &frameTexture_);
  }
  glBindTexture(GL_TEXTURE_2D, frameTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, viewport_.x, viewport_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has a single level. The default minifying filter expects smaller copies, and
  // without them the texture would be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTexture_, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the frame texture over the whole window, through the edge filter if that is chosen. The
// caller must have resolved the samples into the texture first.
void GlRenderer::Present() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, viewport_.x, viewport_.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(presentProgram_->id());
  glUniform1i(presentFrame_, 0);
  // The size of one pixel in texture coordinates: 1/1280 across for a window 1280 wide. The filter
  // uses it to turn pixel steps into lookups.
  glUniform2f(presentTexel_, 1.0f / static_cast<float>(viewport_.x), 1.0f / static_cast<float>(viewport_.y));
  glUniform1i(presentFilter_, edgeFilter_ ? 1 : 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, frameTexture_);
  glBindVertexArray(presentVao_);
  // The ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3). The triangle reaches past
  // the window, and the part inside covers it without a diagonal seam.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glEnable(GL_DEPTH_TEST);
}

// Starts recording a world frame and discards the previous one's draws. It takes the viewport's
// size for the interface here, so the size should be set before this call.
void GlRenderer::BeginFrame(const engine::render::FrameInfo& frame) {
  worldFrame_ = true;
  hasCamera_ = frame.hasCamera;
  view_ = frame.view;
  projection_ = frame.projection;
  cameraPosition_ = frame.cameraPosition;
  const engine::Color& bg = frame.backgroundColor;
  clearColor_ = glm::vec3(bg.r, bg.g, bg.b);  // written as it is: the window shows sRGB
  // The background is kept twice: as given for clearing, and linear for the fog, which is mixed
  // with lit colours.
  background_ = glm::vec3(Linear(bg));
  // Lights beyond kMaxLights are dropped. The first one matters most, since ShadowMatrix uses only
  // light 0.
  lightCount_ = static_cast<int>(std::min<std::size_t>(frame.lights.size(), kMaxLights));
  for (int i = 0; i < lightCount_; ++i) {
    const auto& light = frame.lights[static_cast<std::size_t>(i)];
    // The direction must not have zero length, because normalising divides by it.
    lightDirections_[static_cast<std::size_t>(i)] = glm::normalize(light.direction);
    lightColors_[static_cast<std::size_t>(i)] =
        glm::vec3(Linear(light.color.r), Linear(light.color.g), Linear(light.color.b)) * light.intensity;
  }
  draws_.clear();
  // Cleared together with the draws, whose skinOffset values index into this array.
  skin_.clear();
  ui_.Begin(glm::vec2(viewport_));
}

void GlRenderer::DrawMesh(const engine::render::MeshDraw& mesh) {
  // Without a camera there is nothing to project with, so world draws are not even recorded; this
  // also keeps them out of overlays.
  if (!hasCamera_) return;
  Draw d;
  d.mesh = &shapes_[static_cast<std::size_t>(mesh.shape)];
  d.model = mesh.model;
  d.color = Linear(mesh.color);
  d.texture = textures_.Get(mesh.texture);
  d.uvScale = mesh.textureScale;
  d.translucent = mesh.color.a < 1.0f;
  // The shadow map stores depth and no transparency, so a half-clear mesh would cast a full
  // shadow.
  d.castShadows = !d.translucent;
  SetBounds(d, 0);
  draws_.push_back(d);
}

void GlRenderer::DrawModel(const engine::render::ModelDraw& model) {
  if (!hasCamera_ || !model.asset) return;
  const glm::vec4 tint = Linear(model.color);
  // The pose must have exactly one matrix per joint of the asset's skin. Otherwise the skinned
  // parts are left out, while the rigid parts of the same model are still drawn.
  const bool skinned = model.asset->skin && model.skin.size() == model.asset->skin->joints.size();
  for (const ModelPart& part : Upload(*model.asset)) {
    if (part.skinned && !skinned) continue;  // no pose to skin it with
    Draw d;
    d.mesh = &part.mesh;
    // Node first, then model: a vertex goes from the part to the whole model and from there to the
    // world.
    d.model = model.model * part.node;
    d.color = tint * part.color;
    d.roughness = part.roughness;
    d.emissive = part.emissive;
    d.skinned = part.skinned;
    d.castShadows = model.castShadows;
    d.translucent = d.color.a < 1.0f;
    if (part.skinned) {
      // Stored as an index, not a pointer, because skin_ may move in memory as it grows. Each
      // skinned part adds its own copy of the pose.
      d.skinOffset = skin_.size();
      skin_.insert(skin_.end(), model.skin.begin(), model.skin.end());
    }
    // Has to come after the insert above, because SetBounds reads the pose from skin_.
    SetBounds(d, part.skinned ? model.skin.size() : 0);
    draws_.push_back(d);
  }
}

void GlRenderer::DrawSprite(const engine::render::SpriteDraw& sprite) {
  if (!hasCamera_) return;
  Draw d;
  d.mesh = &quad_;
  d.model = sprite.model;
  d.color = Linear(sprite.color);
  d.texture = textures_.Get(sprite.sprite);
  d.lit = false;
  d.castShadows = false;
  // Translucent even at full alpha, since the picture may have clear parts. Sprites are therefore
  // blended after opaque draws, in the order they were recorded, and do not write depth.
  d.translucent = true;
  SetBounds(d, 0);
  draws_.push_back(d);
}

// Interface widgets need no camera, so they also work in an overlay.
void GlRenderer::DrawUi(const engine::render::UiDraw& widget) {
  using Kind = engine::render::UiDraw::Kind;
  switch (widget.kind) {
    case Kind::Image: ui_.AddImage(widget, textures_.Get(widget.sprite)); break;
    case Kind::Text:
      if (font_) ui_.AddText(widget, *font_, fontTexture_);
      break;
    // A marker is added even without a font, so AddMarker has to accept a null one.
    case Kind::Marker: ui_.AddMarker(widget, font_.get(), fontTexture_); break;
  }
}

glm::mat4 GlRenderer::ShadowMatrix() const {
  // Centred on the ground ahead of the camera, snapped to whole shadow-map texels so that the
  // shadows' edges do not crawl as the camera moves.
  const glm::mat4 cameraToWorld = glm::inverse(view_);
  glm::vec3 forward = glm::normalize(glm::vec3(cameraToWorld[2]));
  // Puts the centre 40 * 0.35 = 14 m ahead, so that most of the square lies in front of the
  // camera. Dropping the height below shortens this when the view tilts: looking 60 degrees down
  // leaves 7 m along the ground.
  glm::vec3 centre = cameraPosition_ + forward * (kShadowSpan * 0.35f);
  centre.y = 0.0f;
  const glm::vec3 l = lightDirections_[0];
  // lookAt needs an up direction that is not parallel to the view; for a light shining almost
  // straight down, the y axis would be.
  const glm::vec3 up = std::abs(l.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 lightView = glm::lookAt(centre - l * 60.0f, centre, up);
  const float texel = kShadowSpan / kShadowMapSize;
  glm::vec4 origin = lightView * glm::vec4(0, 0, 0, 1);
  // Moves the view so that the world's origin falls on a whole texel. If a texel were 0.02 m, an
  // origin at 1.234 would go to 1.22, a shift of -0.014. The whole grid then stays fixed to the
  // world.
  glm::vec2 snapped = glm::floor(glm::vec2(origin) / texel) * texel;
  lightView = glm::translate(glm::mat4(1.0f), glm::vec3(snapped - glm::vec2(origin), 0.0f)) * lightView;
  const float h = kShadowSpan * 0.5f;
  // The eye stands 60 m back towards the light, so depths 1 to 140 reach from 59 m before the
  // centre to 80 m beyond it. Casters further towards the light throw no shadow.
  return glm::ortho(-h, h, -h, h, 1.0f, 140.0f) * lightView;
}

void GlRenderer::SetBounds(Draw& d, std::size_t joints) const {
  if (d.skinned && joints == 0) {
    d.centre = glm::vec3(d.model[3]);
    d.extent = glm::vec3(kSkinReach);
    return;
  }
  if (d.skinned) {
    // Skinned vertices go where their joints take them: a box around the joints' origins, widened.
    glm::vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
    for (std::size_t j = 0; j < joints; ++j) {
      const glm::vec3 at(skin_[d.skinOffset + j][3]);
      low = glm::min(low, at);
      high = glm::max(high, at);
    }
    d.centre = (low + high) * 0.5f;
    d.extent = (high - low) * 0.5f + kSkinReach;
    return;
  }
  const glm::vec3 centre = (d.mesh->boundsMin + d.mesh->boundsMax) * 0.5f;
  const glm::vec3 extent = (d.mesh->boundsMax - d.mesh->boundsMin) * 0.5f;
  const glm::mat3 axes(d.model);
  d.centre = glm::vec3(d.model * glm::vec4(centre, 1.0f));
  // Takes the half size along each world axis from the absolute values of the model's axes, which
  // gives an upright box around the turned one. Half sizes of 0.5 turned 45 degrees about y become
  // about 0.707 in x and z.
  d.extent = glm::abs(axes[0]) * extent.x + glm::abs(axes[1]) * extent.y + glm::abs(axes[2]) * extent.z;
}

// Shared by both passes, which hand in their own program's uniform locations; that program must be
// in use.
void GlRenderer::SetDrawUniforms(const Draw& d, int model, int normal, int skinned, int joints) {
  glUniform1i(skinned, d.skinned ? 1 : 0);
  // A skinned draw leaves the model and normal matrices as the last draw set them, so its skin
  // matrices have to carry vertices all the way to the world. The count runs from this pose to the
  // end of skin_, at most kMaxJoints.
  if (d.skinned) {
    glUniformMatrix4fv(
        joints, static_cast<GLsizei>(std::min<std::size_t>(skin_.size() - d.skinOffset, engine::model::kMaxJoints)),
        GL_FALSE, glm::value_ptr(skin_[d.skinOffset]));
  } else {
    // The inverse transpose keeps normals at right angles under uneven scaling. With x doubled,
    // the surface direction (1, 1, 0) becomes (2, 1, 0) and its normal (1, -1, 0) becomes (0.5,
    // -1, 0), and their dot product is still 0.
    glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(d.model)));
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(d.model));
    glUniformMatrix3fv(normal, 1, GL_FALSE, glm::value_ptr(n));
  }
}

void GlRenderer::ShadowPass(const glm::mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, kShadowMapSize, kShadowMapSize);
  // Clearing obeys the depth mask, so this relies on ColourPass turning depth writes on again at
  // its end.
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the light, more on steep surfaces, so that a lit
  // surface does not shadow itself through rounding.
  glPolygonOffset(1.5f, 2.0f);
  glUseProgram(shadowProgram_->id());
  glUniformMatrix4fv(shadow_.viewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  const Planes box = ClipPlanes(lightViewProjection);
  for (const Draw& d : draws_) {
    if (!d.castShadows) continue;
    // Tested against the light's volume, not the camera's: a caster out of view can still throw a
    // shadow into it.
    if (!Inside(box, d.centre, d.extent)) {
      ++stats_.shadowCulled;
      continue;
    }
    ++stats_.shadowDraws;
    SetDrawUniforms(d, shadow_.model, shadow_.normal, shadow_.skinned, shadow_.joints);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::ColourPass(const glm::mat4& lightViewProjection) {
  glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
  glViewport(0, 0, viewport_.x, viewport_.y);
  glClearColor(clearColor_.x, clearColor_.y, clearColor_.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Returns only after the clear, so a frame without a camera still shows the background colour.
  if (!hasCamera_) return;
  glUseProgram(meshProgram_->id());
  const glm::mat4 viewProjection = projection_ * view_;
  glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(mesh_.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
  glUniform1i(mesh_.lightCount, lightCount_);
  // Sends the whole array whatever the count. Entries past lightCount_ may be left from earlier
  // frames, so the count has to be sent with them.
  glUniform3fv(mesh_.lightDirection, kMaxLights, glm::value_ptr(lightDirections_[0]));
  glUniform3fv(mesh_.lightColor, kMaxLights, glm::value_ptr(lightColors_[0]));
  const bool lights = lightCount_ > 0;
  // Without lights the ambient is full white from above and below, so that colours come out as
  // they were given.
  glm::vec3 sky = lights ? kSkyAmbient : glm::vec3(1.0f), ground = lights ? kGroundAmbient : glm::vec3(1.0f);
  glUniform3fv(mesh_.skyAmbient, 1, glm::value_ptr(sky));
  glUniform3fv(mesh_.groundAmbient, 1, glm::value_ptr(ground));
  glUniform3fv(mesh_.cameraPosition, 1, glm::value_ptr(cameraPosition_));
  glUniform3fv(mesh_.fogColor, 1, glm::value_ptr(background_));
  glUniform1f(mesh_.fogDensity, kFogDensity);
  glUniform1i(mesh_.shadows, lights && shadows_ ? 1 : 0);
  glUniform1f(mesh_.shadowTexel, 1.0f / kShadowMapSize);
  glUniform1i(mesh_.texture, 0);
  // The shadow map gets its own unit even when shadows are off: GL does not let two kinds of
  // sampler share a unit in one draw.
  glUniform1i(mesh_.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_);
  // Back to unit 0, because the draws below bind their textures to whichever unit is active.
  glActiveTexture(GL_TEXTURE0);
  // Shapes have no colour or skin attributes: they read these constants.
  glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);
  glVertexAttrib4f(4, 0.0f, 0.0f, 0.0f, 0.0f);
  glVertexAttrib4f(5, 0.0f, 0.0f, 0.0f, 0.0f);
  // Models have no texture coordinates and read this constant instead.
  glVertexAttrib2f(2, 0.0f, 0.0f);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // the engine's views are left-handed; shapes are closed, so depth is enough
  const Planes view = ClipPlanes(viewProjection);
  // Draws one record if its box can be seen. Both the opaque and the translucent loop use it, so
  // stats_.culled counts the two together.
  auto draw = [&](const Draw& d) {
    if (!Inside(view, d.centre, d.extent)) {
      ++stats_.culled;
      return;
    }
    SetDrawUniforms(d, mesh_.model, mesh_.normal, mesh_.skinned, mesh_.joints);
    glUniform4fv(mesh_.color, 1, glm::value_ptr(d.color));
    glUniform2fv(mesh_.uvScale, 1, glm::value_ptr(d.uvScale));
    glUniform1i(mesh_.lit, d.lit ? 1 : 0);
    glUniform1f(mesh_.roughness, d.roughness);
    glUniform3fv(mesh_.emissive, 1, glm::value_ptr(d.emissive));
    // An id of 0 means no texture. The shader is told so, and the white texture is bound to keep
    // the sampler on a complete one.
    glUniform1i(mesh_.textured, d.texture ? 1 : 0);
    glBindTexture(GL_TEXTURE_2D, d.texture ? d.texture : white_);
    glBindVertexArray(d.mesh->vao);
    glDrawElements(GL_TRIANGLES, d.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  };
  glDisable(GL_BLEND);
  // Opaque draws nearest first, by their boxes' centres along the view: what is hidden behind them
  // then fails the depth test before its lighting is worked out (the views are left-handed: depth
  // grows along +z). Ties keep the order they came in.
  order_.clear();
  // The third row of the view matrix gives the direction of depth. Its translation is left out,
  // since it would add the same amount to each draw and not change the order.
  for (std::size_t i = 0; i < draws_.size(); ++i)
    if (!draws_[i].translucent) order_.push_back({glm::dot(glm::vec3(glm::row(view_, 2)), draws_[i].centre), i});
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [depth, i] : order_) draw(draws_[i]);
  // Translucent draws after the opaque ones, in the order they came; they do not hide what is behind.
  glEnable(GL_BLEND);
  // A colour with alpha 0.25 counts for a quarter and what lies behind it for three quarters.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  for (const Draw& d : draws_)
    if (d.translucent) draw(d);
  // Must be undone here: otherwise the depth clears of the next frame would have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Draws into whichever framebuffer is bound, which EndFrame leaves as the window. Coming after the
// resolve and the edge filter, text is not smoothed a second time.
void GlRenderer::UiPass() {
  const auto& vertices = ui_.vertices();
  if (vertices.empty()) return;
  glViewport(0, 0, viewport_.x, viewport_.y);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha is added up separately so that an opaque window stays opaque: drawing 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where the colour rule would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_->id());
  glUniform2f(uiScreen_, static_cast<float>(viewport_.x), static_cast<float>(viewport_.y));
  glUniform1i(uiTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Replaces the whole buffer, so its size follows the frame's vertex count and earlier contents
  // are not kept.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiBatch::Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  // Runs are drawn in order with no depth test, so a later widget covers an earlier one.
  for (const UiBatch::Run& run : ui_.runs()) {
    glBindTexture(GL_TEXTURE_2D, run.texture == UiBatch::kWhite ? white_ : run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Does the recorded work. The passes depend on this order: the targets must match the window, and
// the shadow map must be full before ColourPass reads it.
void GlRenderer::EndFrame() {
  if (worldFrame_) {
    // Cleared at once, so another EndFrame without a BeginFrame draws only the interface.
    worldFrame_ = false;
    // Reset only for world frames, so an overlay keeps the counts of the frame beneath it.
    stats_ = {};
    stats_.draws = static_cast<int>(draws_.size());
    EnsureTargets();
    const bool shadows = shadows_ && hasCamera_ && lightCount_ > 0;
    // The identity is only a filler: under the same conditions the shader is told not to use
    // shadows.
    const glm::mat4 lightViewProjection = shadows ? ShadowMatrix() : glm::mat4(1.0f);
    if (shadows) ShadowPass(lightViewProjection);
    ColourPass(lightViewProjection);
    // Resolve the samples: straight into the window on desktop GL; on OpenGL ES (whose window may
    // not be RGBA8) and for the edge filter into the frame texture, which the present pass draws.
    const bool direct = !gles_ && !edgeFilter_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, direct ? 0 : frameFbo_);
    // Source and target rectangles are equal because GL cannot scale while it resolves samples.
    // Only colour is copied, as the interface does not need the scene's depth.
    glBlitFramebuffer(0, 0, viewport_.x, viewport_.y, 0, 0, viewport_.x, viewport_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds the window for both reading and drawing, which UiPass relies on when the present pass
    // is skipped.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!direct) Present();
  }
  UiPass();
}

// Starts an interface-only frame: EndFrame then skips the world passes and their clear, and so
// draws over the window's present contents. Call it before the buffers are swapped, as they may
// not survive that.
void GlRenderer::BeginOverlay() {
  hasCamera_ = false;  // no world draws on top
  worldFrame_ = false;
  draws_.clear();
  ui_.Begin(glm::vec2(viewport_));
}

// Copies the window's contents, first row at the top. Call it after EndFrame and before the
// buffers are swapped. `rgba` is resized to width * height * 4 bytes.
void GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
  const auto w = static_cast<std::size_t>(viewport_.x), h = static_cast<std::size_t>(viewport_.y);
  std::vector<std::uint8_t> bottomUp(w * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, viewport_.x, viewport_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  // GL hands rows over from the bottom up, so they are turned round: with 3 rows, output row 0
  // comes from row 2.
  for (std::size_t y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4), w * 4,
                rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4));
  // What the window shows is opaque, whatever translucent draws left in the alpha channel.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace backends
