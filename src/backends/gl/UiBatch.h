#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "backends/gl/RichTextLayout.h"
#include "backends/gl/TextLayout.h"
#include "platform/render/UiDraw.h"

namespace backends {

class FontAtlas;

// The triangles of one frame's widgets in screen pixels (origin bottom-left), in draw order, cut
// into runs that share a texture. Each widget's canvas is stretched over the whole screen. Pure
// CPU, so the shapes are tested without a GPU; GlRenderer uploads and draws the runs.
class UiBatch {
 public:
  struct Vertex {
    glm::vec2 position;  // screen pixels
    glm::vec2 uv;
    glm::vec4 color;
  };
  // `texture` is the renderer's id; kWhite draws plain colour.
  struct Run {
    std::uint32_t texture;
    std::size_t first, count;  // vertices, three per triangle
  };
  static constexpr std::uint32_t kWhite = 0;

  void Begin(glm::vec2 screenSize);
  // An Image: the part its fill amount shows, by its fill method and origin. `texture` is the
  // sprite's (kWhite for none); uv (0,0) is its bottom-left.
  void AddImage(const engine::render::UiDraw& draw, std::uint32_t texture);
  // A white rounded rectangle (corners of a quarter of its size) with which plain-colour images are
  // drawn as rounded panels and buttons, nine-sliced; 0 (the default) draws them square. Images that
  // span the whole canvas (backgrounds, fades) and partial fills stay square.
  void SetRoundedTexture(std::uint32_t texture) { rounded_ = texture; }
  // Corner radius of rounded images, in reference pixels of their canvas (at most a third of the
  // image's shorter side).
  static constexpr float kCornerRadius = 16.0f;
  // A Text through `font`, whose atlas is `fontTexture`; with its markup read (draw.richText), by
  // AddRichText.
  void AddText(const engine::render::UiDraw& draw, const FontAtlas& font, std::uint32_t fontTexture);
  // The visible characters of draw.richText, each in its own colour and size; italics lean, bold
  // characters are drawn twice a little apart.
  void AddRichText(const engine::render::UiDraw& draw, const FontAtlas& font, std::uint32_t fontTexture);
  // A navigation marker: a diamond where the target shows, or an arrow on the edge pointing
  // towards it, with its distance in metres below (when a font is given).
  void AddMarker(const engine::render::UiDraw& draw, const FontAtlas* font, std::uint32_t fontTexture);

  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  glm::vec2 ToScreen(glm::vec2 canvasPoint, glm::vec2 canvasSize) const;
  void Triangle(std::uint32_t texture, const Vertex& a, const Vertex& b, const Vertex& c);
  void Quad(std::uint32_t texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color);
  void RoundedQuad(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color);
  std::uint32_t rounded_ = 0;
  void RadialFill(const engine::render::UiDraw& draw, std::uint32_t texture, glm::vec4 color);
  void RingFill(const engine::render::UiDraw& draw, std::uint32_t texture, glm::vec4 color);

  glm::vec2 screenSize_{1.0f};
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
  std::vector<TextLayout::Quad> glyphs_;  // scratch, kept between frames
  std::vector<RichTextLayout::Quad> richGlyphs_;
};

}  // namespace backends
