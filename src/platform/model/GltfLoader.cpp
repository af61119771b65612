/*
 * Loads a glTF or GLB file with tinygltf and turns it into a ModelAsset in the engine's axes.
 * LoadGltf checks the path, gives the parser file callbacks tied to the content folder, then runs
 * ReadNodes, ReadSkin, ReadMeshes and ReadClips in that order, because later steps check their
 * indices against nodes and joints stored by earlier ones. Vertex, index, matrix and key data all
 * go through ReadAccessor. Problems found in these steps are thrown as a Failure, which LoadGltf
 * turns into the caller's ContentError, so a half-filled asset is never returned.
 */
#include "platform/model/GltfLoader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <fstream>

#include <fmt/format.h>
#include <tiny_gltf.h>

#include "platform/content/ContentPath.h"

namespace engine::model {

namespace {

namespace fs = std::filesystem;

// Thrown by the Read functions and caught in LoadGltf. The pointer is a slash-separated path to
// the offending element, such as "/nodes/3/mesh".
struct Failure {
  std::string pointer, message;
};

// File reads of the parser stay inside the content folder: a buffer URI cannot reach out of it.
struct FsGuard {
  fs::path root;
};

bool Inside(const fs::path& root, const fs::path& file) {
  std::error_code ec;
  fs::path a = fs::weakly_canonical(root, ec), b = fs::weakly_canonical(file, ec);
  auto [r, f] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
  return r == a.end();
}

// tinygltf calls this for the model file itself as well as for the buffers it names. The message
// added to err can become the one LoadGltf reports.
bool GuardedRead(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
  auto* guard = static_cast<FsGuard*>(user);
  if (!Inside(guard->root, file)) {
    if (err) *err += "file '" + file + "' is outside the content folder\n";
    return false;
  }
  return tinygltf::ReadWholeFile(out, err, file, nullptr);
}

// A path outside the folder "exists", so that the read refuses it by name instead of a vague
// "not found".
bool GuardedExists(const std::string& file, void* user) {
  auto* guard = static_cast<FsGuard*>(user);
  return !Inside(guard->root, file) || tinygltf::FileExists(file, nullptr);
}

// Returns the path unchanged, so no home folder or environment variable is substituted in a URI.
std::string Expand(const std::string& path, void*) { return path; }

bool NoWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "writing is not allowed\n";
  return false;
}

// Returning true counts the image as loaded; false would make tinygltf reject the whole model.
bool NoImages(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;  // materials use their factors and vertex colours; textures come from content/textures
}

// Reads accessor `index` as `count` x `width` floats (or integers converted), checking that it lies
// inside its buffer. Throws Failure.
template <class Out>
void ReadAccessor(const tinygltf::Model& m, int index, int width, std::vector<Out>& out) {
  const std::string where = fmt::format("/accessors/{}", index);
  if (index < 0 || index >= static_cast<int>(m.accessors.size())) throw Failure{where, "no such accessor"};
  const tinygltf::Accessor& a = m.accessors[static_cast<std::size_t>(index)];
  int components = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  // The width must match exactly: a VEC4 accessor is refused where 3 components are needed, not
  // cut down.
  if (components != width)
    throw Failure{where, fmt::format("has {} components where {} are needed", components, width)};
  if (a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
    throw Failure{where + "/bufferView", "no such buffer view"};
  const tinygltf::BufferView& view = m.bufferViews[static_cast<std::size_t>(a.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(m.buffers.size()))
    throw Failure{fmt::format("/bufferViews/{}/buffer", a.bufferView), "no such buffer"};
  const auto& data = m.buffers[static_cast<std::size_t>(view.buffer)].data;
  int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  if (size <= 0) throw Failure{where + "/componentType", "unknown component type"};
  std::size_t element = static_cast<std::size_t>(size) * static_cast<std::size_t>(width);
  // A byteStride of 0 means the elements are tightly packed, so the step is the element's own
  // size.
  std::size_t stride = view.byteStride ? view.byteStride : element;
  std::size_t start = view.byteOffset + a.byteOffset;
  // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes with
  // stride 16 need 16 * 2 + 12 = 44 bytes after the accessor's offset. The count test comes first
  // because count - 1 would wrap around for an empty accessor.
  if (view.byteOffset + view.byteLength > data.size() || stride < element ||
      (a.count > 0 && a.byteOffset + stride * (a.count - 1) + element > view.byteLength))
    throw Failure{where, "lies outside its buffer"};
  out.resize(a.count);
  for (std::size_t i = 0; i < a.count; ++i) {
    const unsigned char* p = data.data() + start + i * stride;
    for (int c = 0; c < width; ++c) {
      const unsigned char* q = p + static_cast<std::size_t>(c * size);
      // A double holds every 32-bit integer exactly, so large vertex indices survive the
      // conversion, which a float could not promise.
      double v = 0;
      switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: {
          float f;
          // Copied byte by byte because the data may not be aligned for a float; the wider integer
          // cases do the same.
          std::memcpy(&f, q, 4);
          v = f;
          break;
        }
        // A normalized byte maps 0..255 to 0..1, so 51 becomes 0.2. Without the flag the number is
        // kept, as joint indices need.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = a.normalized ? *q / 255.0 : *q; break;
        case TINYGLTF_COMPONENT_TYPE_BYTE: v = static_cast<signed char>(*q); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t s;
          std::memcpy(&s, q, 2);
          v = a.normalized ? s / 65535.0 : s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          std::int16_t s;
          std::memcpy(&s, q, 2);
          v = s;
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          std::uint32_t u;
          std::memcpy(&u, q, 4);
          v = u;
          break;
        }
        // Reached by types that have a known size but no case above, such as double.
        default: throw Failure{where + "/componentType", "unsupported component type"};
      }
      // Arithmetic targets such as key times and indices take the value directly; vectors and
      // arrays take it per component.
      if constexpr (std::is_arithmetic_v<Out>) out[i] = static_cast<Out>(v);
      else
        out[i][c] = static_cast<typename Out::value_type>(v);
    }
  }
}

// glTF to engine axes: mirror x.
glm::vec3 Mirror(glm::vec3 v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps a turn about the x axis and reverses turns about y and z: 90 degrees about y
// becomes -90 degrees.
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, q.x, -q.y, -q.z); }
// Mirrors both the input and the output space. This negates the first row and first column except
// their shared corner, which is negated twice, so a translation of (2, 3, 4) becomes (-2, 3, 4).
glm::mat4 Mirror(const glm::mat4& m) {
  glm::mat4 s(1.0f);
  s[0][0] = -1.0f;
  return s * m * s;
}

// Atomic, so that loads running on several threads get different ids.
std::atomic<std::uint64_t> nextId{1};

// Works in three passes: local transforms, then parent links, then a check that every node leads
// up to a root. Transform parts absent from the file keep the defaults of ModelNode.
void ReadNodes(const tinygltf::Model& m, ModelAsset& asset) {
  asset.nodes.resize(m.nodes.size());
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    const tinygltf::Node& n = m.nodes[i];
    ModelNode& node = asset.nodes[i];
    node.name = n.name.empty() ? fmt::format("node{}", i) : n.name;
    if (!n.matrix.empty()) throw Failure{fmt::format("/nodes/{}/matrix", i), "node matrices are not read; use TRS"};
    if (n.translation.size() == 3)
      node.translation = Mirror(glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
    // glTF stores a quaternion as x, y, z, w, while this constructor takes w first; hence index 3
    // leads.
    if (n.rotation.size() == 4)
      node.rotation =
          Mirror(glm::normalize(glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                          static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]))));
    // Scale is not mirrored, since a scale along the axes is the same on both sides of the mirror.
    if (n.scale.size() == 3) node.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
  }
  // glTF lists children and the asset stores parents, so the links are turned round here. A parent
  // that is already set means a second node claims the same child.
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    for (std::size_t k = 0; k < m.nodes[i].children.size(); ++k) {
      int c = m.nodes[i].children[k];
      std::string where = fmt::format("/nodes/{}/children/{}", i, k);
      if (c < 0 || c >= static_cast<int>(m.nodes.size())) throw Failure{where, "no such node"};
      ModelNode& child = asset.nodes[static_cast<std::size_t>(c)];
      if (child.parent >= 0) throw Failure{where, fmt::format("node {} has two parents", c)};
      child.parent = static_cast<int>(i);
    }
  for (std::size_t i = 0; i < asset.nodes.size(); ++i) {  // a cycle never reaches a root
    int n = static_cast<int>(i);
    // A chain without a cycle visits each node at most once, so a walk that takes more steps than
    // there are nodes must be going round in a loop.
    for (std::size_t steps = 0; n >= 0; ++steps, n = asset.nodes[static_cast<std::size_t>(n)].parent)
      if (steps > asset.nodes.size()) throw Failure{fmt::format("/nodes/{}", i), "is its own ancestor"};
  }
}

// A file without skins leaves asset.skin unset, which ReadMeshes treats as zero joints. Needs
// ReadNodes to have run, since joints are checked against asset.nodes.
void ReadSkin(const tinygltf::Model& m, ModelAsset& asset) {
  if (m.skins.empty()) return;
  if (m.skins.size() > 1) throw Failure{"/skins", "more than one skin"};
  const tinygltf::Skin& s = m.skins[0];
  if (s.joints.empty()) throw Failure{"/skins/0/joints", "no joints"};
  if (static_cast<int>(s.joints.size()) > kMaxJoints)
    throw Failure{"/skins/0/joints",
                  fmt::format("{} joints, more than the {} a skinned mesh can have", s.joints.size(), kMaxJoints)};
  ModelSkin skin;
  for (std::size_t k = 0; k < s.joints.size(); ++k) {
    if (s.joints[k] < 0 || s.joints[k] >= static_cast<int>(asset.nodes.size()))
      throw Failure{fmt::format("/skins/0/joints/{}", k), "no such node"};
    // The file's order is kept: vertex joint indices and inverse bind matrices both refer to
    // positions in this list, not to node numbers.
    skin.joints.push_back(s.joints[k]);
  }
  if (s.inverseBindMatrices >= 0) {
    std::vector<std::array<float, 16>> raw;
    ReadAccessor(m, s.inverseBindMatrices, 16, raw);
    if (raw.size() != skin.joints.size())
      throw Failure{"/skins/0/inverseBindMatrices", "one matrix per joint is needed"};
    for (const auto& r : raw) {
      glm::mat4 mat;
      // glTF and glm both store matrices column by column, so the 16 floats are copied without a
      // transpose.
      std::memcpy(&mat[0][0], r.data(), sizeof(float) * 16);
      skin.inverseBind.push_back(Mirror(mat));
    }
  } else {
    // glTF lets a skin omit these matrices, and identity is then meant for each joint.
    skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
  }
  asset.skin = std::move(skin);
}

// Walks nodes rather than meshes, so a mesh used by two nodes yields its primitives twice, each
// with its own node index, and a mesh no node uses is left out.
void ReadMeshes(const tinygltf::Model& m, ModelAsset& asset) {
  bool first = true;
  for (std::size_t ni = 0; ni < m.nodes.size(); ++ni) {
    const tinygltf::Node& n = m.nodes[ni];
    if (n.mesh < 0) continue;
    if (n.mesh >= static_cast<int>(m.meshes.size())) throw Failure{fmt::format("/nodes/{}/mesh", ni), "no such mesh"};
    bool skinned = n.skin >= 0;
    // ReadSkin accepts a single skin, so 0 is the only index that can be valid.
    if (skinned && n.skin != 0) throw Failure{fmt::format("/nodes/{}/skin", ni), "no such skin"};
    const tinygltf::Mesh& mesh = m.meshes[static_cast<std::size_t>(n.mesh)];
    for (std::size_t pi = 0; pi < mesh.primitives.size(); ++pi) {
      const tinygltf::Primitive& p = mesh.primitives[pi];
      std::string where = fmt::format("/meshes/{}/primitives/{}", n.mesh, pi);
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) throw Failure{where + "/mode", "only triangles are drawn"};
      ModelPrimitive prim;
      prim.node = static_cast<int>(ni);
      prim.skinned = skinned;
      auto attribute = [&](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
      };
      int position = attribute("POSITION");
      if (position < 0) throw Failure{where + "/attributes", "no POSITION"};
      ReadAccessor(m, position, 3, prim.positions);
      for (auto& v : prim.positions) v = Mirror(v);
      std::size_t count = prim.positions.size();
      // Attributes are parallel arrays indexed by vertex, so each must be as long as the
      // positions.
      auto sameCount = [&](std::size_t size, const char* name) {
        if (size != count) throw Failure{where + "/attributes/" + name, "count differs from POSITION"};
      };
      if (int normal = attribute("NORMAL"); normal >= 0) {
        ReadAccessor(m, normal, 3, prim.normals);
        sameCount(prim.normals.size(), "NORMAL");
        for (auto& v : prim.normals) v = Mirror(v);
      } else {
        // Without normals in the file, each vertex gets one pointing straight up.
        prim.normals.assign(count, glm::vec3(0, 1, 0));
      }
      if (int color = attribute("COLOR_0"); color >= 0) {
        const int width = tinygltf::GetNumComponentsInType(
            static_cast<std::uint32_t>(m.accessors[static_cast<std::size_t>(color)].type));
        if (width == 3) {
          std::vector<glm::vec3> rgb;
          ReadAccessor(m, color, 3, rgb);
          // Colours without alpha become opaque.
          for (auto& c : rgb) prim.colors.emplace_back(c, 1.0f);
        } else {
          ReadAccessor(m, color, 4, prim.colors);
        }
        sameCount(prim.colors.size(), "COLOR_0");
      } else {
        prim.colors.assign(count, glm::vec4(1.0f));
      }
      if (skinned) {
        int joints = attribute("JOINTS_0"), weights = attribute("WEIGHTS_0");
        if (joints < 0 || weights < 0)
          throw Failure{where + "/attributes", "a skinned mesh needs JOINTS_0 and WEIGHTS_0"};
        std::vector<glm::vec4> j;
        ReadAccessor(m, joints, 4, j);
        ReadAccessor(m, weights, 4, prim.weights);
        sameCount(j.size(), "JOINTS_0");
        sameCount(prim.weights.size(), "WEIGHTS_0");
        // With no skin the count is 0, so the test below refuses every joint index.
        const float jointCount = asset.skin ? static_cast<float>(asset.skin->joints.size()) : 0.0f;
        for (const glm::vec4& v : j) {
          for (int c = 0; c < 4; ++c)
            if (v[c] < 0 || v[c] >= jointCount)
              throw Failure{fmt::format("/accessors/{}", joints), "joint index outside the skin"};
          prim.joints.emplace_back(v);
        }
      }
      if (p.indices >= 0) {
        ReadAccessor(m, p.indices, 1, prim.indices);
      } else {
        prim.indices.resize(count);
        // Without indices the vertices are used in order, three to a triangle: 0, 1, 2, then 3, 4,
        // 5.
        for (std::size_t i = 0; i < count; ++i) prim.indices[i] = static_cast<std::uint32_t>(i);
      }
      if (prim.indices.size() % 3) throw Failure{where + "/indices", "not a whole number of triangles"};
      for (std::uint32_t i : prim.indices)
        if (i >= count) throw Failure{fmt::format("/accessors/{}", p.indices), "index past the last vertex"};
      // A primitive without a material keeps the ModelPrimitive defaults.
      if (p.material >= 0) {
        if (p.material >= static_cast<int>(m.materials.size())) throw Failure{where + "/material", "no such material"};
        const tinygltf::Material& mat = m.materials[static_cast<std::size_t>(p.material)];
        const auto& f = mat.pbrMetallicRoughness.baseColorFactor;
        if (f.size() == 4)
          prim.baseColor = Color{static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]),
                                 static_cast<float>(f[3])};
        prim.roughness = static_cast<float>(mat.pbrMetallicRoughness.roughnessFactor);
        prim.metallic = static_cast<float>(mat.pbrMetallicRoughness.metallicFactor);
        if (mat.emissiveFactor.size() == 3)
          prim.emissive = glm::vec3(mat.emissiveFactor[0], mat.emissiveFactor[1], mat.emissiveFactor[2]);
      }
      // The bounds cover the mirrored positions of all primitives as stored, without node
      // transforms or skinning. The very first vertex sets both corners, so the initial values of
      // the bounds never mix in.
      for (const auto& v : prim.positions) {
        asset.boundsMin = first ? v : glm::min(asset.boundsMin, v);
        asset.boundsMax = first ? v : glm::max(asset.boundsMax, v);
        first = false;
      }
      asset.primitives.push_back(std::move(prim));
    }
  }
}

// Needs asset.nodes filled, since each channel's target is checked against it. Skipped channels
// add nothing to the duration, and a clip left with no channels is still stored.
void ReadClips(const tinygltf::Model& m, ModelAsset& asset) {
  for (std::size_t ai = 0; ai < m.animations.size(); ++ai) {
    const tinygltf::Animation& a = m.animations[ai];
    AnimationClip clip;
    clip.name = a.name.empty() ? fmt::format("clip{}", ai) : a.name;
    for (std::size_t ci = 0; ci < a.channels.size(); ++ci) {
      const tinygltf::AnimationChannel& c = a.channels[ci];
      std::string where = fmt::format("/animations/{}/channels/{}", ai, ci);
      ClipChannel channel;
      if (c.target_path == "translation") channel.path = ClipChannel::Path::Translation;
      else if (c.target_path == "rotation")
        channel.path = ClipChannel::Path::Rotation;
      else
        continue;  // scale and morph weights are not played
      if (c.target_node < 0 || c.target_node >= static_cast<int>(asset.nodes.size()))
        throw Failure{where + "/target/node", "no such node"};
      if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
        throw Failure{where + "/sampler", "no such sampler"};
      const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
      channel.node = c.target_node;
      ReadAccessor(m, s.input, 1, channel.times);
      bool rotation = channel.path == ClipChannel::Path::Rotation;
      if (rotation) {
        ReadAccessor(m, s.output, 4, channel.values);
        for (auto& v : channel.values) {
          // Keys get the same reordering, normalizing and mirroring as node rotations, so both
          // share one space. They are stored back as x, y, z, w.
          glm::quat q = Mirror(glm::normalize(glm::quat(v.w, v.x, v.y, v.z)));
          v = glm::vec4(q.x, q.y, q.z, q.w);
        }
      } else {
        std::vector<glm::vec3> t;
        ReadAccessor(m, s.output, 3, t);
        // Translations share the four-component value array with rotations; their w is 0 and
        // carries nothing.
        for (auto& v : t) channel.values.emplace_back(Mirror(v), 0.0f);
      }
      // This also refuses cubic spline samplers, which store three values per key: 4 times would
      // come with 12 values.
      if (channel.times.empty() || channel.times.size() != channel.values.size())
        throw Failure{fmt::format("/animations/{}/samplers/{}", ai, c.sampler), "needs one value per key time"};
      // Written as a negated >= so that a NaN time fails too. Equal neighbouring times are
      // allowed.
      for (std::size_t k = 1; k < channel.times.size(); ++k)
        if (!(channel.times[k] >= channel.times[k - 1]))
          throw Failure{fmt::format("/accessors/{}", s.input), "key times must not decrease"};
      // Times do not decrease, so the last key is the channel's latest; the clip lasts as long as
      // its longest channel.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    // Get may be called by key only on an object. A missing key yields a null value, which fails
    // the type tests below and leaves the clip's default in place.
    if (a.extras.IsObject()) {
      const tinygltf::Value& v = a.extras.Get("rootVelocity");
      if (v.IsArray() && v.ArrayLen() == 3)
        clip.rootVelocity =
            glm::vec3(v.Get(0).GetNumberAsDouble(), v.Get(1).GetNumberAsDouble(), v.Get(2).GetNumberAsDouble());
      const tinygltf::Value& turn = a.extras.Get("rootTurn");
      if (turn.IsNumber()) clip.rootTurn = static_cast<float>(turn.GetNumberAsDouble());
      const tinygltf::Value& loop = a.extras.Get("loop");
      if (loop.IsBool()) clip.loop = loop.Get<bool>();
    }
    asset.clips.push_back(std::move(clip));
  }
}

}  // namespace

// Returns null with error filled in on failure, or the asset with error cleared on success. The
// path is put into error first, so every early return already names the file.
std::shared_ptr<const ModelAsset> LoadGltf(const fs::path& contentFolder, std::string_view path, ContentError& error) {
  error = ContentError{std::string(path), "", ""};
  if (!IsContentPath(path)) {
    error.message = "not a path inside the content folder";
    return nullptr;
  }
  const fs::path file = contentFolder / fs::path(std::string(path));
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    error.message = "no such file";
    return nullptr;
  }
  // The parser keeps only a pointer to the guard, so the guard has to stay alive through the load
  // calls below.
  FsGuard guard{contentFolder};
  tinygltf::TinyGLTF parser;
  parser.SetFsCallbacks(tinygltf::FsCallbacks{&GuardedExists, &Expand, &GuardedRead, &NoWrite, &guard});
  parser.SetImageLoader(&NoImages, nullptr);
  tinygltf::Model m;
  std::string err, warn;
  // The extension alone picks the parser: ".glb" is read as binary and anything else as JSON text.
  bool binary = file.extension() == ".glb";
  bool ok = binary ? parser.LoadBinaryFromFile(&m, &err, &warn, file.string())
                   : parser.LoadASCIIFromFile(&m, &err, &warn, file.string());
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    // One line: tinygltf's first complaint names the cause (a missing buffer file, bad JSON...).
    if (auto nl = err.find('\n'); nl != std::string::npos) err.resize(nl);
    error.message = err.empty() ? "not a glTF 2.0 file" : err;
    return nullptr;
  }
  auto asset = std::make_shared<ModelAsset>();
  asset->file = std::string(path);
  // The id is taken before the contents are checked, so a model that fails below leaves a gap in
  // the numbering.
  asset->id = nextId++;
  try {
    ReadNodes(m, *asset);
    ReadSkin(m, *asset);
    ReadMeshes(m, *asset);
    ReadClips(m, *asset);
  } catch (const Failure& failure) {
    error.pointer = failure.pointer;
    error.message = failure.message;
    return nullptr;
  }
  error = ContentError{};
  return asset;
}

}  // namespace engine::model
