/*
 * Turns the playback state of an animator's layers into local transforms on the character's bones.
 * Bind resolves clip names to indexes and sizes the scratch arrays; Apply then finds the bones,
 * samples and blends the layers in order, and writes the result. SampleLayer reuses the same layer
 * arrays and moved_ flags for each layer, so a layer must be blended into rot_ and pos_ before the
 * next one is sampled. Blending happens in the clip skeleton's space, and only the final write
 * converts to the character's own rest pose.
 */
#include "platform/animation/AnimatorPose.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/AnimatorLayer.h"

namespace engine {

namespace {

// Index k with times[k] <= t < times[k+1] and the blend between them.
std::pair<std::size_t, float> Key(const std::vector<float>& times, float t) {
  if (times.size() < 2 || t <= times.front()) return {0, 0.0f};
  if (t >= times.back()) return {times.size() - 1, 0.0f};
  // upper_bound finds the first key later than t, so the one before it starts the span. With keys
  // at 0, 0.5 and 1 and t = 0.75 it finds index 2, giving k = 1 and a blend of 0.25 / 0.5 = 0.5.
  // The returns above keep k + 1 in range.
  auto it = std::upper_bound(times.begin(), times.end(), t);
  std::size_t k = static_cast<std::size_t>(it - times.begin()) - 1;
  float span = times[k + 1] - times[k];
  return {k, span > 0 ? (t - times[k]) / span : 0.0f};
}

// Depth first, and the root itself is not tested; when several objects share the name, the first
// one reached wins.
SceneObject* FindBelow(SceneObject& root, const std::string& name) {
  for (const auto& child : root.children()) {
    if (child->name() == name) return child.get();
    if (SceneObject* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void AnimatorPose::Bind(const AnimatorController& controller, std::shared_ptr<const model::ModelAsset> clips,
                        std::vector<std::string>& missing) {
  // Clearing first means that a null `clips` leaves the pose unbound, and that Apply looks the
  // bones up again after a new binding.
  Clear();
  if (!clips) return;
  clips_ = std::move(clips);
  stateClips_.resize(controller.layers.size());
  for (std::size_t l = 0; l < controller.layers.size(); ++l)
    for (const auto& state : controller.layers[l].states) {
      int clip = state.clip.empty() ? -1 : clips_->FindClip(state.clip);
      if (!state.clip.empty() && clip < 0) missing.push_back(state.clip);
      stateClips_[l].push_back(clip);
    }
  const std::size_t n = clips_->nodes.size();
  bones_.assign(n, Bone{});
  rot_.assign(n, glm::quat(1, 0, 0, 0));
  layerRot_ = nextRot_ = rot_;
  pos_.assign(n, glm::vec3(0.0f));
  layerPos_ = nextPos_ = pos_;
  moved_.assign(n, 0);
}

void AnimatorPose::Clear() {
  clips_.reset();
  stateClips_.clear();
  bones_.clear();
  bonesFound_ = 0;
  searched_ = false;
}

const model::AnimationClip* AnimatorPose::ClipOf(int layer, int state) const {
  if (!clips_ || layer < 0 || state < 0 || static_cast<std::size_t>(layer) >= stateClips_.size()) return nullptr;
  const auto& states = stateClips_[static_cast<std::size_t>(layer)];
  if (static_cast<std::size_t>(state) >= states.size() || states[static_cast<std::size_t>(state)] < 0) return nullptr;
  return &clips_->clips[static_cast<std::size_t>(states[static_cast<std::size_t>(state)])];
}

// Takes each bone's present local transform as its rest pose, so it has to run before a pose is
// written. Apply calls it only while no bone has been found; running it later would record an
// animated pose as the rest.
bool AnimatorPose::FindBones(SceneObject& root) {
  bonesFound_ = 0;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const model::ModelNode& node = clips_->nodes[i];
    SceneObject* bone = FindBelow(root, node.name);
    Bone& b = bones_[i];
    b.object = bone;
    if (!bone) continue;
    ++bonesFound_;
    b.restPosition = bone->transform().localPosition;
    b.restRotation = bone->transform().localRotation;
    b.clipRestInverse = glm::inverse(node.rotation);
    b.clipRestPosition = node.translation;
    // A bone resting at height 1.2 against a clip node at 1.0 gets scale 1.2, so a clip offset of
    // 0.1 moves it 0.12. A node height near 0 gives no usable ratio and keeps 1.
    b.scale = std::abs(node.translation.y) > 1e-3f ? b.restPosition.y / node.translation.y : 1.0f;
  }
  return bonesFound_ > 0;
}

void AnimatorPose::SampleClip(const model::AnimationClip& clip, double seconds, std::vector<glm::quat>& rot,
                              std::vector<glm::vec3>& pos) {
  const float t = static_cast<float>(seconds);
  for (const model::ClipChannel& c : clip.channels) {
    auto node = static_cast<std::size_t>(c.node);
    // A negative node index becomes a huge one in the cast and fails the same range test.
    if (node >= bones_.size() || !bones_[node].object) continue;
    auto [k, f] = Key(c.times, t);
    const glm::vec4& a = c.values[k];
    const glm::vec4& b = c.values[std::min(k + 1, c.values.size() - 1)];
    if (c.path == model::ClipChannel::Path::Rotation) {
      glm::quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
      rot[node] = glm::slerp(qa, qb, f);
    } else {
      pos[node] = glm::mix(glm::vec3(a), glm::vec3(b), f);
    }
    moved_[node] = 1;
  }
}

void AnimatorPose::SampleLayer(const AnimatorLayer& layer, std::size_t index) {
  const int l = static_cast<int>(index);
  // Seconds into a clip: the state's normalised time spread over the clip, wrapped when the state loops.
  auto clipSeconds = [&](const model::AnimationClip& clip, int state, double normalized) {
    const auto& def = layer.definition().states[static_cast<std::size_t>(state)];
    // With a 2 second clip, a normalised time of 2.25 gives 0.5 seconds when the state loops, and
    // 2 seconds, the clip's end, when it does not.
    double u = def.loop ? normalized - std::floor(normalized) : std::clamp(normalized, 0.0, 1.0);
    return u * clip.duration;
  };
  // Starting from the clip file's rest gives nodes without a channel, and states without a clip, a
  // defined pose to blend.
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    layerRot_[i] = clips_->nodes[i].rotation;
    layerPos_[i] = clips_->nodes[i].translation;
  }
  // Cleared once for both samples, so during a fade the flags cover nodes moved by either clip.
  std::fill(moved_.begin(), moved_.end(), 0);
  if (const model::AnimationClip* clip = ClipOf(l, layer.currentState()))
    SampleClip(*clip, clipSeconds(*clip, layer.currentState(), layer.currentTime()), layerRot_, layerPos_);
  if (layer.inTransition()) {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
      nextRot_[i] = clips_->nodes[i].rotation;
      nextPos_[i] = clips_->nodes[i].translation;
    }
    if (const model::AnimationClip* clip = ClipOf(l, layer.nextState()))
      SampleClip(*clip, clipSeconds(*clip, layer.nextState(), layer.nextTime()), nextRot_, nextPos_);
    const float w = layer.fadeWeight();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
      layerRot_[i] = glm::slerp(layerRot_[i], nextRot_[i], w);
      layerPos_[i] = glm::mix(layerPos_[i], nextPos_[i], w);
    }
  }
}

void AnimatorPose::Apply(SceneObject& root, const std::vector<AnimatorLayer>& layers) {
  if (!clips_ || layers.empty()) return;
  if (bonesFound_ == 0 && !FindBones(root)) return;
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    rot_[i] = clips_->nodes[i].rotation;
    pos_[i] = clips_->nodes[i].translation;
  }
  for (std::size_t l = 0; l < layers.size(); ++l) {
    // The first layer has nothing below it to blend with, so its own weight is ignored.
    const float weight = l == 0 ? 1.0f : layers[l].weight();
    if (weight <= 0) continue;
    SampleLayer(layers[l], l);
    for (std::size_t i = 0; i < bones_.size(); ++i) {
      if (l > 0 && !moved_[i]) continue;  // a later layer changes only what its clips move
      rot_[i] = weight >= 1 ? layerRot_[i] : glm::slerp(rot_[i], layerRot_[i], weight);
      pos_[i] = weight >= 1 ? layerPos_[i] : glm::mix(pos_[i], layerPos_[i], weight);
    }
  }
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    SceneObject* bone = bones_[i].object.Get();
    if (!bone) continue;
    const Bone& b = bones_[i];
    Transform& t = bone->transform();
    // The bracketed part is the turn away from the clip's rest; it is the identity when the sample
    // equals that rest, which leaves the bone at its own. Building from the stored rest each time
    // keeps frames from accumulating.
    t.localRotation = glm::normalize(b.restRotation * (b.clipRestInverse * rot_[i]));
    t.localPosition = b.restPosition + (pos_[i] - b.clipRestPosition) * b.scale;
  }
}

}  // namespace engine
