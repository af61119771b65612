#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Component;
class SceneObject;
struct FieldContext;
}  // namespace engine

namespace engine::timeline {

// The data of one clip of a custom track, read from the clip's "fields" when the asset loads.
// Shared by every player that binds the asset; never changed after loading.
class ClipAsset {
 public:
  virtual ~ClipAsset() = default;
};

// Per-clip run-time data, made from a clip when an asset is bound for playing.
class ClipBehaviour {
 public:
  virtual ~ClipBehaviour() = default;
};

// What a mixer is handed every evaluation: one input per clip, in the track's clip order, each
// with the clip's weight at the evaluated time (0 outside the clip, rising over its ease-in and
// falling over its ease-out, 1 in between).
class MixerFrame {
 public:
  struct Input {
    float weight = 0;
    ClipBehaviour* behaviour = nullptr;
  };

  MixerFrame(const std::vector<Input>& inputs, double time) : inputs_(inputs), time_(time) {}
  int GetInputCount() const { return static_cast<int>(inputs_.size()); }
  float GetInputWeight(int input) const { return inputs_[static_cast<std::size_t>(input)].weight; }
  ClipBehaviour* GetInput(int input) const { return inputs_[static_cast<std::size_t>(input)].behaviour; }
  double time() const { return time_; }  // timeline seconds

 private:
  const std::vector<Input>& inputs_;
  double time_;
};

// Blends the clips of one custom track into its bound component, once per evaluation.
class TrackMixer {
 public:
  virtual ~TrackMixer() = default;
  // `bound` is the track's bound component, or nullptr when it has none or it is gone.
  virtual void ProcessFrame(Component* bound, const MixerFrame& frame) = 0;
};

// A kind of track that the game adds to the sequencer, registered by name in a TrackRegistry
// (the name is the track's "type" in timeline files). One instance serves every asset.
class CustomTrack {
 public:
  virtual ~CustomTrack() = default;

  // The component on `object` that the track drives, or nullptr when the object cannot be bound
  // (the load then fails naming `bindingDescription()`).
  virtual Component* FindBinding(SceneObject& object) const = 0;
  virtual std::string bindingDescription() const = 0;  // "a Text label"
  // Reads a clip's "fields" object; nullptr after ctx.Fail.
  virtual std::shared_ptr<const ClipAsset> ReadClip(const nlohmann::json& fields, FieldContext& ctx) const = 0;
  virtual std::unique_ptr<ClipBehaviour> CreateBehaviour(const ClipAsset& clip) const = 0;
  virtual std::unique_ptr<TrackMixer> CreateTrackMixer(int inputCount) const = 0;
  // Whether clips may overlap on the track (the mixer then sees several weights above 0).
  virtual bool mixes() const { return true; }
};

}  // namespace engine::timeline
