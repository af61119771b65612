/*
 * Turns a timeline's JSON into a checked TimelineAsset, or stops at the first fault with its JSON
 * pointer and a message. Parse reads the duration first, since clips, keys and signals are checked
 * against it, then goes down through ReadTrack to ReadClip or ReadSignals. One FieldContext
 * travels with the calls: each Scope adds a key or index to its pointer, and Fail records the
 * error that Parse hands out. The evaluation in TimelineInstance relies on the order and overlap
 * rules kept here. TimelineClip::WeightAt, used while playing, gives a clip's strength at a time.
 */
#include "platform/timeline/TimelineParser.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/FieldTraits.h"
#include "platform/timeline/TrackRegistry.h"

namespace engine::timeline {

namespace {

using nlohmann::json;

// Reads an optional number: a missing key leaves `out` at its default and counts as success, so
// callers check required keys first. The finite check matters because NaN compares false with
// everything and would slip through the range tests that follow.
bool ReadNumber(const json& parent, const char* key, double& out, FieldContext& ctx) {
  if (!parent.contains(key)) return true;
  FieldContext::Scope scope(ctx, key);
  const json& j = parent[key];
  if (!j.is_number() || !std::isfinite(j.get<double>())) return ctx.Fail("expected a number of seconds");
  out = j.get<double>();
  return true;
}

bool ReadBool(const json& parent, const char* key, bool& out, FieldContext& ctx) {
  if (!parent.contains(key)) return true;
  FieldContext::Scope scope(ctx, key);
  return FieldTraits<bool>::Read(parent[key], out, ctx);
}

// An empty string is refused, so an empty member later means that the key was absent, as Bind
// assumes for `binding` and `controller`.
bool ReadString(const json& parent, const char* key, std::string& out, FieldContext& ctx) {
  if (!parent.contains(key)) return true;
  FieldContext::Scope scope(ctx, key);
  if (!parent[key].is_string() || parent[key].get<std::string>().empty())
    return ctx.Fail("expected a non-empty string");
  out = parent[key].get<std::string>();
  return true;
}

// Gives the index of the matching name. Callers cast it to an enum or compare it, so the order of
// each list matters. Without a match the message lists the names, such as "expected one of Linear,
// Smooth"; without the key `out` keeps the caller's default.
template <std::size_t N>
bool ReadChoice(const json& parent, const char* key, const std::array<const char*, N>& names, int& out,
                FieldContext& ctx) {
  if (!parent.contains(key)) return true;
  FieldContext::Scope scope(ctx, key);
  const json& j = parent[key];
  if (j.is_string())
    for (std::size_t i = 0; i < N; ++i)
      if (j.get<std::string>() == names[i]) {
        out = static_cast<int>(i);
        return true;
      }
  std::string list;
  for (const char* n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  return ctx.Fail("expected one of " + list);
}

const char* TypeLabel(TrackType type) {
  switch (type) {
    case TrackType::Activation: return "an Activation clip";
    case TrackType::Animation: return "an Animation clip";
    case TrackType::Transform: return "a Transform clip";
    case TrackType::Camera: return "a Camera clip";
    case TrackType::Signal: return "a signal";
    case TrackType::Custom: return "a custom clip";
  }
  return "a clip";
}

// Needs out.duration already read, since key times are checked against it. Keys at 0, 1 and 3 s
// fit a 3 s clip; a repeated or falling time is refused, because EvaluateTransform divides by the
// gap between neighbouring keys.
bool ReadKeys(const json& clip, TimelineClip& out, FieldContext& ctx) {
  FieldContext::Scope keysScope(ctx, "keys");
  if (!clip.contains("keys")) return ctx.Fail("a Transform clip needs \"keys\"");
  const json& keys = clip["keys"];
  if (!keys.is_array() || keys.empty()) return ctx.Fail("expected a list of at least one key");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    FieldContext::Scope scope(ctx, i);
    const json& k = keys[i];
    if (!k.is_object()) return ctx.Fail("expected a key {\"time\", \"position\", \"rotation\"}");
    if (!ctx.OnlyKeys(k, {"time", "position", "rotation"}, "key")) return false;
    TransformKey key;
    if (!ReadNumber(k, "time", key.time, ctx)) return false;
    if (key.time < 0 || key.time > out.duration + 1e-9) {
      FieldContext::Scope t(ctx, "time");
      return ctx.Fail(fmt::format("a key's time is in the clip's own seconds, 0 to {}", out.duration));
    }
    if (i > 0 && key.time <= out.keys.back().time) {
      FieldContext::Scope t(ctx, "time");
      return ctx.Fail("keys must come in increasing time");
    }
    bool hasPosition = k.contains("position");
    bool hasRotation = k.contains("rotation");
    // The first key decides what the clip drives. EvaluateTransform writes position and rotation
    // by these two flags alone, so a key lacking one of them would blend with a value nobody gave.
    if (i == 0) {
      out.hasPosition = hasPosition;
      out.hasRotation = hasRotation;
      if (!hasPosition && !hasRotation) return ctx.Fail("a key needs \"position\", \"rotation\" or both");
    } else if (hasPosition != out.hasPosition || hasRotation != out.hasRotation) {
      return ctx.Fail("every key of a clip sets the same values as its first key");
    }
    if (hasPosition) {
      FieldContext::Scope p(ctx, "position");
      if (!FieldTraits<glm::vec3>::Read(k["position"], key.position, ctx)) return false;
    }
    if (hasRotation) {
      FieldContext::Scope r(ctx, "rotation");
      if (!FieldTraits<glm::quat>::Read(k["rotation"], key.rotation, ctx)) return false;
    }
    out.keys.push_back(key);
  }
  return true;
}

// Works in three passes: the keys allowed for the track's type, the times shared by all types,
// then the type's own values. The order counts, because ReadKeys needs the duration.
bool ReadClip(const json& clip, TimelineTrack& track, TimelineClip& out, const TimelineAsset& asset,
              FieldContext& ctx) {
  if (!clip.is_object()) return ctx.Fail("expected a clip {\"start\", \"duration\", ...}");
  // Kept because the clips are sorted later and lose their file index; Bind and the overlap checks
  // report errors with it.
  out.pointer = ctx.pointer;
  switch (track.type) {
    case TrackType::Activation:
      if (!ctx.OnlyKeys(clip, {"start", "duration"}, "Activation clip")) return false;
      break;
    case TrackType::Animation:
      if (!ctx.OnlyKeys(clip, {"start", "duration", "easeIn", "state", "layer"}, "Animation clip")) return false;
      break;
    case TrackType::Transform:
      if (!ctx.OnlyKeys(clip, {"start", "duration", "interpolation", "keys"}, "Transform clip")) return false;
      break;
    case TrackType::Camera:
      if (!ctx.OnlyKeys(clip, {"start", "duration", "easeIn", "easeOut", "camera"}, "Camera clip")) return false;
      break;
    case TrackType::Custom:
      if (!ctx.OnlyKeys(clip, {"start", "duration", "easeIn", "easeOut", "fields"}, "clip")) return false;
      break;
    case TrackType::Signal: break;
  }
  if (!clip.contains("start")) return ctx.Fail(std::string(TypeLabel(track.type)) + " needs a \"start\"");
  if (!clip.contains("duration")) return ctx.Fail(std::string(TypeLabel(track.type)) + " needs a \"duration\"");
  // Both eases are read whatever the type, as a clip whose type does not allow them has already
  // failed on the key.
  if (!ReadNumber(clip, "start", out.start, ctx) || !ReadNumber(clip, "duration", out.duration, ctx) ||
      !ReadNumber(clip, "easeIn", out.easeIn, ctx) || !ReadNumber(clip, "easeOut", out.easeOut, ctx))
    return false;
  if (out.start < 0) {
    FieldContext::Scope s(ctx, "start");
    return ctx.Fail("a clip cannot start before 0");
  }
  if (out.duration <= 0) {
    FieldContext::Scope s(ctx, "duration");
    return ctx.Fail(out.duration < 0 ? "a clip's duration cannot be negative" : "a clip's duration must be above 0");
  }
  // The small tolerance lets through an end that rounding has pushed just past the limit, as when
  // 0.1 + 0.2 gives slightly more than 0.3.
  if (out.end() > asset.duration + 1e-9) {
    FieldContext::Scope s(ctx, "duration");
    return ctx.Fail(
        fmt::format("the clip ends at {} s, after the timeline's duration of {} s", out.end(), asset.duration));
  }
  if (out.easeIn < 0 || out.easeOut < 0) {
    FieldContext::Scope s(ctx, out.easeIn < 0 ? "easeIn" : "easeOut");
    return ctx.Fail("an ease cannot be negative");
  }
  // Keeps the two ramps from crossing, so that the weight reaches 1: a 4 s clip with easeIn 1 and
  // easeOut 2 is at full weight from 1 to 2 s.
  if (out.easeIn + out.easeOut > out.duration + 1e-9) {
    FieldContext::Scope s(ctx, "easeIn");
    return ctx.Fail("the clip's ease-in and ease-out together are longer than the clip");
  }
  switch (track.type) {
    case TrackType::Animation: {
      if (!clip.contains("state")) return ctx.Fail("an Animation clip needs a \"state\"");
      if (!ReadString(clip, "state", out.state, ctx)) return false;
      if (clip.contains("layer")) {
        FieldContext::Scope s(ctx, "layer");
        if (!FieldTraits<int>::Read(clip["layer"], out.layer, ctx)) return false;
        if (out.layer < 0) return ctx.Fail("a layer index cannot be negative");
      }
      break;
    }
    case TrackType::Camera:
      if (!clip.contains("camera")) return ctx.Fail("a Camera clip needs a \"camera\"");
      if (!ReadString(clip, "camera", out.camera, ctx)) return false;
      break;
    case TrackType::Transform: {
      int interpolation = 0;
      if (!ReadChoice(clip, "interpolation", std::array{"Linear", "Smooth"}, interpolation, ctx)) return false;
      out.smooth = interpolation == 1;
      if (!ReadKeys(clip, out, ctx)) return false;
      break;
    }
    case TrackType::Custom: {
      FieldContext::Scope s(ctx, "fields");
      json fields = clip.contains("fields") ? clip["fields"] : json::object();
      if (!fields.is_object()) return ctx.Fail("expected an object of clip fields");
      out.data = track.custom->ReadClip(fields, ctx);
      if (!out.data) return ctx.Fail("the clip's fields do not read");
      break;
    }
    default: break;
  }
  return true;
}

// The calls stay raw JSON here, because the objects they name are found only when Bind meets the
// loaded scenes; this checks just their shape and the signal's time.
bool ReadSignals(const json& track, TimelineTrack& out, const TimelineAsset& asset, FieldContext& ctx) {
  FieldContext::Scope scope(ctx, "signals");
  if (!track.contains("signals")) return ctx.Fail("a Signal track needs \"signals\"");
  const json& signals = track["signals"];
  if (!signals.is_array()) return ctx.Fail("expected a list of signals");
  for (std::size_t i = 0; i < signals.size(); ++i) {
    FieldContext::Scope s(ctx, i);
    const json& j = signals[i];
    if (!j.is_object()) return ctx.Fail("expected a signal {\"time\", \"events\"}");
    if (!ctx.OnlyKeys(j, {"time", "events", "retroactive"}, "signal")) return false;
    TimelineSignal signal;
    signal.pointer = ctx.pointer;
    if (!j.contains("time")) return ctx.Fail("a signal needs a \"time\"");
    if (!ReadNumber(j, "time", signal.time, ctx) || !ReadBool(j, "retroactive", signal.retroactive, ctx)) return false;
    if (signal.time < 0 || signal.time > asset.duration + 1e-9) {
      FieldContext::Scope t(ctx, "time");
      return ctx.Fail(fmt::format("a signal's time must be within the timeline, 0 to {} s", asset.duration));
    }
    if (!j.contains("events") || !j["events"].is_array()) {
      FieldContext::Scope e(ctx, "events");
      return ctx.Fail("a signal needs \"events\", a list of calls");
    }
    signal.events = j["events"];
    out.signals.push_back(std::move(signal));
  }
  // EvaluateSignals runs signals in list order, so this makes a long step run them in time order,
  // with file order for equal times.
  std::stable_sort(out.signals.begin(), out.signals.end(),
                   [](const TimelineSignal& a, const TimelineSignal& b) { return a.time < b.time; });
  return true;
}

// Tells whether clips of a track may overlap. Activation and Transform tracks apply one state or
// pose at a time, so an overlap there is an error.
bool Mixes(const TimelineTrack& track) {
  switch (track.type) {
    case TrackType::Animation:
    case TrackType::Camera: return true;  // an overlap is the cross-fade or blend between the two clips
    case TrackType::Custom: return track.custom->mixes();
    default: return false;
  }
}

// Settles the type first, since it decides which keys are allowed. A name outside the built-in
// five is looked up in the registry, and without a registry it is unknown. The overlap checks wait
// until the clips are all read and sorted.
bool ReadTrack(const json& j, TimelineTrack& out, const TimelineAsset& asset, const TrackRegistry* registry,
               FieldContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a track {\"type\", \"binding\", \"clips\"}");
  out.pointer = ctx.pointer;
  if (!j.contains("type") || !j["type"].is_string()) {
    FieldContext::Scope s(ctx, "type");
    return ctx.Fail("a track needs a \"type\" (Activation, Animation, Transform, Camera, Signal or a custom track)");
  }
  out.typeName = j["type"].get<std::string>();
  // The position in this list is cast to TrackType, so the names must stand in the enum's order.
  static constexpr std::array kTypes{"Activation", "Animation", "Transform", "Camera", "Signal"};
  auto builtIn = std::find(kTypes.begin(), kTypes.end(), out.typeName);
  if (builtIn != kTypes.end()) {
    out.type = static_cast<TrackType>(builtIn - kTypes.begin());
  } else {
    out.type = TrackType::Custom;
    out.custom = registry ? registry->Find(out.typeName) : nullptr;
    if (!out.custom) {
      FieldContext::Scope s(ctx, "type");
      return ctx.Fail("unknown track type '" + out.typeName + "'");
    }
  }
  switch (out.type) {
    case TrackType::Activation:
      if (!ctx.OnlyKeys(j, {"type", "name", "binding", "postPlayback", "clips"}, "Activation track")) return false;
      break;
    case TrackType::Animation:
      if (!ctx.OnlyKeys(j, {"type", "name", "binding", "controller", "clips"}, "Animation track")) return false;
      break;
    case TrackType::Transform:
      if (!ctx.OnlyKeys(j, {"type", "name", "binding", "restore", "clips"}, "Transform track")) return false;
      break;
    case TrackType::Camera:
      if (!ctx.OnlyKeys(j, {"type", "name", "binding", "blend", "clips"}, "Camera track")) return false;
      break;
    case TrackType::Signal:
      if (!ctx.OnlyKeys(j, {"type", "name", "signals"}, "Signal track")) return false;
      break;
    case TrackType::Custom:
      if (!ctx.OnlyKeys(j, {"type", "name", "binding", "clips"}, "custom track")) return false;
      break;
  }
  if (!ReadString(j, "name", out.name, ctx)) return false;
  if (out.type == TrackType::Signal) return ReadSignals(j, out, asset, ctx);

  if (out.type != TrackType::Custom && !j.contains("binding")) return ctx.Fail("the track needs a \"binding\"");
  if (!ReadString(j, "binding", out.binding, ctx)) return false;
  int choice = 0;
  if (!ReadChoice(j, "postPlayback", std::array{"Revert", "Active", "Inactive", "LeaveAsIs"}, choice, ctx))
    return false;
  out.postPlayback = static_cast<PostPlayback>(choice);
  // Index 1 makes EaseInOut the default. Keys that belong to another track type were refused
  // above, so reading them here just leaves the defaults.
  choice = 1;
  if (!ReadChoice(j, "blend", std::array{"Cut", "EaseInOut", "Linear"}, choice, ctx)) return false;
  out.blend = static_cast<CameraBlend>(choice);
  if (!ReadString(j, "controller", out.controller, ctx) || !ReadBool(j, "restore", out.restore, ctx)) return false;

  FieldContext::Scope clipsScope(ctx, "clips");
  if (!j.contains("clips") || !j["clips"].is_array()) return ctx.Fail("a track needs \"clips\", a list");
  const json& clips = j["clips"];
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < clips.size(); ++i) {
    FieldContext::Scope s(ctx, i);
    TimelineClip clip;
    if (!ReadClip(clips[i], out, clip, asset, ctx)) return false;
    out.clips.push_back(std::move(clip));
  }
  // Clips play in start order; the file order breaks ties (and is the mixer's input order).
  std::stable_sort(out.clips.begin(), out.clips.end(),
                   [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
  for (std::size_t i = 1; i < out.clips.size(); ++i) {
    const TimelineClip& before = out.clips[i - 1];
    const TimelineClip& clip = out.clips[i];
    if (clip.start >= before.end() - 1e-9) continue;
    if (!Mixes(out)) {
      ctx.pointer = clip.pointer;
      return ctx.Fail(fmt::format("the clip overlaps the clip at {} s on a {} track, whose clips cannot overlap",
                                  before.start, out.typeName));
    }
    // With clips at 0-5 s and 1-3 s the blend would run into the second clip and then fall back to
    // the first. A custom mixer gets a weight per clip and may combine them its own way, so it is
    // exempt.
    if (clip.end() <= before.end() + 1e-9 && out.type != TrackType::Custom) {
      ctx.pointer = clip.pointer;
      return ctx.Fail("the clip lies inside the clip before it; a blend needs the later clip to end later");
    }
    // Clips at 0-3, 2-5 and 2.5-6 s fail, since the third starts before 3. Looking two back is
    // enough: nested clips are refused, so ends rise with starts, and a clip that reaches further
    // back also overlaps this one.
    if (i >= 2 && clip.start < out.clips[i - 2].end() - 1e-9 && out.type != TrackType::Custom) {
      ctx.pointer = clip.pointer;
      return ctx.Fail("three clips overlap here; a blend is between two clips");
    }
  }
  return true;
}

}  // namespace

float TimelineClip::WeightAt(double time) const {
  if (time < start || time >= end()) return 0.0f;
  double w = 1.0;
  if (easeIn > 0) w = std::min(w, (time - start) / easeIn);
  if (easeOut > 0) w = std::min(w, (end() - time) / easeOut);
  return static_cast<float>(std::clamp(w, 0.0, 1.0));
}

// Fills a local asset and moves it to `out` only when everything has been read, so a failed parse
// leaves `out` as it was. A success clears `error`, so a caller may reuse one from an earlier
// failure.
bool TimelineParser::Parse(const json& document, TimelineAsset& out, ContentError& error) const {
  FieldContext ctx;
  TimelineAsset asset;
  asset.file = file_;
  auto fail = [&] {
    error = ContentError{file_, ctx.errorPointer, ctx.error};
    return false;
  };
  if (!document.is_object()) {
    ctx.Fail("a timeline is an object {\"duration\", \"tracks\"}");
    return fail();
  }
  if (!ctx.OnlyKeys(document, {"duration", "tracks"}, "timeline")) return fail();
  if (!document.contains("duration")) {
    ctx.Fail("a timeline needs a \"duration\" in seconds");
    return fail();
  }
  if (!ReadNumber(document, "duration", asset.duration, ctx)) return fail();
  if (asset.duration <= 0) {
    FieldContext::Scope s(ctx, "duration");
    ctx.Fail(asset.duration < 0 ? "a timeline's duration cannot be negative" : "a timeline's duration must be above 0");
    return fail();
  }
  FieldContext::Scope tracksScope(ctx, "tracks");
  if (!document.contains("tracks") || !document["tracks"].is_array()) {
    ctx.Fail("a timeline needs \"tracks\", a list");
    return fail();
  }
  const json& tracks = document["tracks"];
  asset.tracks.resize(tracks.size());
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    FieldContext::Scope s(ctx, i);
    if (!ReadTrack(tracks[i], asset.tracks[i], asset, tracks_, ctx)) return fail();
  }
  out = std::move(asset);
  error = {};
  return true;
}

}  // namespace engine::timeline
