/*
 * Draws a frame in two stages: meshes and sprites at once with the mesh program, widgets gathered
 * in a UiBatch and drawn together at the end. Build makes the programs, shape buffers and textures
 * once. Each frame then runs BeginFrame, the Draw calls and EndFrame, and BeginOverlay can start
 * another round of widgets over the finished picture. The Draw calls rely on the program, uniforms
 * and depth state that BeginFrame sets, so EndFrame, which switches programs, must come after the
 * last of them.
 */
#include "backends/gl/GlRenderer.h"

#include <algorithm>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "backends/gl/MeshGeometry.h"
#include "platform/Log.h"

namespace backends {

namespace {

using engine::render::MeshShape;

// Normals go through their own matrix, because the model matrix would tilt them under uneven
// scale.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormal * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// A light's direction is the way its light travels, so it is negated before comparing it with the
// normal; surfaces facing away get 0 from it, not less. BeginFrame uploads kMaxLights entries and
// a count up to that, so kMaxLights must not exceed the array size of 4 written here.
constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform bool uLit;
uniform int uLightCount;
uniform vec3 uLightDirection[4];
uniform vec3 uLightColor[4];
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 light = vec3(1.0);
  if (uLit) {
    vec3 n = normalize(vNormal);
    light = uAmbient;
    for (int i = 0; i < uLightCount; ++i) light += uLightColor[i] * max(dot(n, -uLightDirection[i]), 0.0);
  }
  fragColor = vec4(base.rgb * light, base.a);
}
)";

// Takes pixels with the origin at the bottom left. On an 800 by 600 screen, (0, 0) becomes (-1,
// -1) and (400, 300) becomes the centre (0, 0).
constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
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

constexpr const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Light the world gets from everywhere, on top of the directional lights; a scene without lights
// shows its colours as they are.
constexpr float kAmbient = 0.45f;

}  // namespace

GlRenderer::GlRenderer(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font)
    : textures_(std::move(textureFolder)), font_(std::move(font)) {}

// Building is a step of its own because it can fail, and a constructor could not return nullptr
// with the reason in `error`.
std::unique_ptr<GlRenderer> GlRenderer::Create(std::filesystem::path textureFolder, std::unique_ptr<FontAtlas> font,
                                               std::string& error) {
  auto renderer = std::unique_ptr<GlRenderer>(new GlRenderer(std::move(textureFolder), std::move(font)));
  if (!renderer->Build(error)) return nullptr;
  return renderer;
}

bool GlRenderer::Build(std::string& error) {
  meshProgram_ = std::make_unique<GlProgram>(kMeshVertex, kMeshFragment, error);
  if (!meshProgram_->id()) return false;
  uiProgram_ = std::make_unique<GlProgram>(kUiVertex, kUiFragment, error);
  if (!uiProgram_->id()) return false;
  const GlProgram& m = *meshProgram_;
  // Filled by position, so this list must keep the order of the struct's members.
  mesh_ = {m.Uniform("uModel"),      m.Uniform("uViewProjection"), m.Uniform("uNormal"),
           m.Uniform("uColor"),      m.Uniform("uTexture"),        m.Uniform("uLit"),
           m.Uniform("uLightCount"), m.Uniform("uLightDirection"), m.Uniform("uLightColor"),
           m.Uniform("uAmbient")};
  uiScreen_ = uiProgram_->Uniform("uScreen");
  uiTexture_ = uiProgram_->Uniform("uTexture");

  // The vertex array must be bound before the index buffer, since it records that binding and the
  // attribute layout; DrawShape then only needs to bind the array. Attributes 0, 1 and 2 match the
  // locations in kMeshVertex.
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
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshGeometry::Vertex, uv)));
    mesh.indexCount = static_cast<int>(g.indices.size());
    return mesh;
  };
  // Each shape is stored at its enum value, which DrawMesh uses as the index.
  for (MeshShape shape : {MeshShape::Box, MeshShape::Sphere, MeshShape::Capsule, MeshShape::Cylinder, MeshShape::Plane})
    shapes_[static_cast<std::size_t>(shape)] = upload(MeshGeometry::Build(shape));
  // A sprite is the box's front face: the x-y square at z = 0, facing -z towards a default camera.
  MeshGeometry quad;
  // Texture coordinates are the corner shifted by half: (-0.5, -0.5) becomes (0, 0) and (0.5, 0.5)
  // becomes (1, 1).
  for (glm::vec2 c : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f), glm::vec2(0.5f, 0.5f), glm::vec2(-0.5f, 0.5f)})
    quad.vertices.push_back({glm::vec3(c, 0.0f), {0, 0, -1}, c + 0.5f});
  quad.indices = {0, 1, 2, 0, 2, 3};
  quad_ = upload(quad);

  // The widget buffer gets its data in EndFrame. The layout can be set up now because the array
  // remembers the buffer's name, which stays the same when its contents are replaced.
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glGenBuffers(1, &uiVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(UiBatch::Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiBatch::Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiBatch::Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiBatch::Vertex, color)));
  glBindVertexArray(0);

  const std::uint8_t white[4] = {255, 255, 255, 255};
  // One white pixel stands in for a missing texture: multiplying by it leaves the colour as it is,
  // so the shaders need no untextured case.
  white_ = textures_.Upload(white, 1, 1, false);
  if (font_) fontTexture_ = textures_.Upload(font_->pixels().data(), font_->width(), font_->height(), true);
  else engine::Log::Warning("no font: labels are not drawn");
  return true;
}

// Needs the GL context to be current still, as the programs' own destructors do.
GlRenderer::~GlRenderer() {
  auto drop = [](Mesh& m) {
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
    glDeleteVertexArrays(1, &m.vao);
  };
  for (Mesh& m : shapes_) drop(m);
  drop(quad_);
  glDeleteBuffers(1, &uiVbo_);
  glDeleteVertexArrays(1, &uiVao_);
}

void GlRenderer::BeginFrame(const engine::render::FrameInfo& frame) {
  glViewport(0, 0, viewport_.x, viewport_.y);
  const engine::Color& bg = frame.backgroundColor;
  glClearColor(bg.r, bg.g, bg.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  hasCamera_ = frame.hasCamera;
  viewProjection_ = frame.projection * frame.view;

  glUseProgram(meshProgram_->id());
  glUniformMatrix4fv(mesh_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  // Zeroed, so the slots past `count` hold defined values when the whole array is uploaded.
  std::array<glm::vec3, kMaxLights> directions{}, colors{};
  // Lights beyond kMaxLights are left out, in the order the frame lists them.
  int count = static_cast<int>(std::min<std::size_t>(frame.lights.size(), kMaxLights));
  for (int i = 0; i < count; ++i) {
    const auto& light = frame.lights[static_cast<std::size_t>(i)];
    directions[static_cast<std::size_t>(i)] = light.direction;
    colors[static_cast<std::size_t>(i)] = glm::vec3(light.color.r, light.color.g, light.color.b) * light.intensity;
  }
  glUniform1i(mesh_.lightCount, count);
  glUniform3fv(mesh_.lightDirection, kMaxLights, glm::value_ptr(directions[0]));
  glUniform3fv(mesh_.lightColor, kMaxLights, glm::value_ptr(colors[0]));
  // Ambient and lights add up: a surface facing one white light of intensity 1 gets 0.45 + 1 =
  // 1.45 times its colour, so 0.5 becomes 0.725. With no lights the factor is 1.
  glm::vec3 ambient(count > 0 ? kAmbient : 1.0f);
  glUniform3fv(mesh_.ambient, 1, glm::value_ptr(ambient));
  glUniform1i(mesh_.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  // At equal depth the later draw wins, so coplanar things appear in the order they are drawn.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // the engine's views are left-handed; shapes are closed, so depth is enough
  glDisable(GL_BLEND);
  ui_.Begin(glm::vec2(viewport_));
}

void GlRenderer::DrawShape(const Mesh& mesh, const glm::mat4& model, const engine::Color& color, unsigned texture,
                           bool lit) {
  // The inverse transpose keeps normals at right angles to the surface: a shape stretched by 2
  // along x has the x part of its normals halved. The lengths this changes are put right by the
  // normalize in the fragment shader.
  glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(mesh_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(mesh_.normal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform4f(mesh_.color, color.r, color.g, color.b, color.a);
  glUniform1i(mesh_.lit, lit ? 1 : 0);
  glBindTexture(GL_TEXTURE_2D, texture ? texture : white_);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderer::DrawMesh(const engine::render::MeshDraw& mesh) {
  if (!hasCamera_) return;
  // Only the colour's alpha decides; a texture with translucent pixels does not turn blending on
  // by itself. Depth is still written, so a translucent mesh hides what is drawn behind it
  // afterwards, and the order of draws matters.
  bool translucent = mesh.color.a < 1.0f;
  if (translucent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  DrawShape(shapes_[static_cast<std::size_t>(mesh.shape)], mesh.model, mesh.color, textures_.Get(mesh.texture), true);
  if (translucent) glDisable(GL_BLEND);
}

void GlRenderer::DrawSprite(const engine::render::SpriteDraw& sprite) {
  if (!hasCamera_) return;
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Sprites are tested against depth but do not write it, so their transparent parts cannot hide
  // something drawn later.
  glDepthMask(GL_FALSE);
  DrawShape(quad_, sprite.model, sprite.color, textures_.Get(sprite.sprite), false);
  // Must be restored: the mask also applies to glClear, and the next BeginFrame could not clear
  // the depth buffer without it.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

// Nothing is drawn yet; the batch collects vertices until EndFrame. Without a font, text is
// skipped, while a marker is still added and gets a null font.
void GlRenderer::DrawUi(const engine::render::UiDraw& widget) {
  using Kind = engine::render::UiDraw::Kind;
  switch (widget.kind) {
    case Kind::Image: ui_.AddImage(widget, textures_.Get(widget.sprite)); break;
    case Kind::Text:
      if (font_) ui_.AddText(widget, *font_, fontTexture_);
      break;
    case Kind::Marker: ui_.AddMarker(widget, font_.get(), fontTexture_); break;
  }
}

void GlRenderer::EndFrame() {
  glBindVertexArray(0);
  const auto& vertices = ui_.vertices();
  if (vertices.empty()) return;
  // Widgets cover the world whatever its depth, and one another in the order of the batch.
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  // Alpha is blended apart from colour so that the target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(uiProgram_->id());
  glUniform2f(uiScreen_, static_cast<float>(viewport_.x), static_cast<float>(viewport_.y));
  glUniform1i(uiTexture_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
  // Replaces the whole store, which lets the driver hand out new memory instead of waiting for
  // draws that still read the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiBatch::Vertex)), vertices.data(),
               GL_STREAM_DRAW);
  // A run is a stretch of vertices that share a texture, so each needs one bind and one draw.
  // kWhite is a marker of the batch, not a GL name, and is swapped for the real white texture.
  for (const UiBatch::Run& run : ui_.runs()) {
    glBindTexture(GL_TEXTURE_2D, run.texture == UiBatch::kWhite ? white_ : run.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
}

// Nothing is cleared, so the picture so far stays underneath. World draws are ignored until the
// next BeginFrame sets the camera flag again.
void GlRenderer::BeginOverlay() {
  hasCamera_ = false;  // no world draws on top
  ui_.Begin(glm::vec2(viewport_));
}

void GlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba) const {
  const auto w = static_cast<std::size_t>(viewport_.x), h = static_cast<std::size_t>(viewport_.y);
  std::vector<std::uint8_t> bottomUp(w * h * 4);
  // Rows come without padding, as the w * 4 offsets below expect.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, viewport_.x, viewport_.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  rgba.resize(bottomUp.size());
  // GL returns the bottom row first, so the rows are turned over: with a height of 3, output row 0
  // is read row 2.
  for (std::size_t y = 0; y < h; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * w * 4), w * 4,
                rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4));
  // What the window shows is opaque, whatever translucent draws left in the alpha channel.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace backends
