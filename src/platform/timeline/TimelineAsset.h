#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/timeline/CustomTrack.h"

namespace engine::timeline {

enum class TrackType { Activation, Animation, Transform, Camera, Signal, Custom };

// What an activation track leaves its object as when the timeline stops.
enum class PostPlayback { Revert, Active, Inactive, LeaveAsIs };

// How a camera track moves between overlapping clips, and into and out of a clip's ease.
enum class CameraBlend { Cut, EaseInOut, Linear };

// One key of a transform clip, in the clip's own seconds; local pose of the bound object.
struct TransformKey {
  double time = 0;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A clip on a track: [start, start + duration) in timeline seconds, with its ease-in and
// ease-out (seconds over which its weight rises from 0 and falls back to 0).
struct TimelineClip {
  double start = 0;
  double duration = 0;
  double easeIn = 0;
  double easeOut = 0;
  std::string pointer;  // JSON pointer of the clip in its file

  // Animation: the state to play on `layer`.
  std::string state;
  int layer = 0;
  // Camera: the path of the virtual camera object the clip shows.
  std::string camera;
  // Transform: keys in time order; "Smooth" interpolation eases between keys.
  std::vector<TransformKey> keys;
  bool smooth = false;
  bool hasPosition = false;
  bool hasRotation = false;
  // Custom: the data read by the track's kind.
  std::shared_ptr<const ClipAsset> data;

  double end() const { return start + duration; }
  // 0 outside the clip; linear ramps over the ease-in and ease-out, 1 between them.
  float WeightAt(double time) const;
};

// A moment of a signal track: its calls run when the play head passes `time`.
struct TimelineSignal {
  double time = 0;
  bool retroactive = false;  // also runs when a jump (SetTime) goes past it
  nlohmann::json events;     // event-list calls, resolved when the asset is bound
  std::string pointer;       // of the signal
};

struct TimelineTrack {
  TrackType type = TrackType::Activation;
  std::string typeName;                              // as written: "Activation", "SubtitleTrack", ...
  std::string name;                                  // optional, for messages
  std::string binding;                               // path of the bound object from a top-level object; "" for none
  std::string pointer;                               // of the track
  std::vector<TimelineClip> clips;                   // by start time
  std::vector<TimelineSignal> signals;               // by time
  PostPlayback postPlayback = PostPlayback::Revert;  // Activation
  std::string controller;                            // Animation: controller put on an animator without one
  bool restore = false;                              // Transform: put the pose back when the timeline stops
  CameraBlend blend = CameraBlend::EaseInOut;        // Camera
  const CustomTrack* custom = nullptr;               // Custom
};

// A sequence of tracks over `duration` seconds, as loaded from one file. Immutable once loaded.
struct TimelineAsset {
  std::string file;  // relative to the content folder
  double duration = 0;
  std::vector<TimelineTrack> tracks;
};

}  // namespace engine::timeline
