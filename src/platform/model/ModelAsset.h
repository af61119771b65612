#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Color.h"

namespace engine::model {

// The most joints one skin may have: what a skinned-mesh renderer takes in one draw.
inline constexpr int kMaxJoints = 64;

// One node of a model's hierarchy, in the engine's axes (+x right, +y up, +z forward).
struct ModelNode {
  std::string name;
  int parent = -1;  // node index, -1 for a root
  glm::vec3 translation{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};

// One primitive: triangles of one material. Colours are linear RGBA (white when the file has none).
struct ModelPrimitive {
  int node = -1;  // the node whose matrix places it (rigid), or the skinned node
  bool skinned = false;
  std::vector<glm::vec3> positions, normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::u16vec4> joints;  // indices into ModelSkin::joints (skinned only)
  std::vector<glm::vec4> weights;    // (skinned only)
  std::vector<std::uint32_t> indices;
  Color baseColor = Color::White();  // linear
  float roughness = 1.0f, metallic = 0.0f;
  glm::vec3 emissive{0.0f};  // linear
};

struct ModelSkin {
  std::vector<int> joints;             // node indices, at most kMaxJoints
  std::vector<glm::mat4> inverseBind;  // one per joint
};

// Keyframes of one node property, linear between keys.
struct ClipChannel {
  enum class Path { Translation, Rotation };
  int node = 0;  // node of the file the clip came from; matched to bones by that node's name
  Path path = Path::Rotation;
  std::vector<float> times;       // seconds, increasing
  std::vector<glm::vec4> values;  // xyz for translations, xyzw quaternions for rotations
};

struct AnimationClip {
  std::string name;
  float duration = 0;  // seconds: the last key time
  bool loop = true;
  // Root motion the clip stands for (it is animated in place): metres per second in the
  // character's axes (x right, y up, z forward), and degrees per second of turn to the right.
  std::optional<glm::vec3> rootVelocity;
  float rootTurn = 0;
  std::vector<ClipChannel> channels;
};

// A model loaded from a glTF 2.0 file: nodes, triangles, at most one skin, animation clips.
// Immutable once loaded and shared by every component that shows it.
struct ModelAsset {
  std::string file;      // relative to the content folder
  std::uint64_t id = 0;  // unique per load, so renderers can cache GPU buffers by it
  std::vector<ModelNode> nodes;
  std::vector<ModelPrimitive> primitives;
  std::optional<ModelSkin> skin;
  std::vector<AnimationClip> clips;
  glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};  // of every position, in the model's own space

  int FindNode(std::string_view name) const;
  int FindClip(std::string_view name) const;
  // The node's matrix relative to the model's root (the product of its parents' local matrices).
  glm::mat4 NodeMatrix(int node) const;
};

}  // namespace engine::model
