#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/FieldTraits.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::timeline {

class TimelineInstance;

// What a player does when its play head reaches the end: stop (the tracks' end states apply and
// `stopped` runs), hold the last frame, or start again.
enum class WrapMode { None, Hold, Loop };

// Plays timeline assets (docs/timeline.md) on the objects of the loaded scenes. The
// TimelineSystem evaluates every playing player once per frame in the animation phase, before
// the animators, on the frame's scaled time; Play and SetTime evaluate at once as well.
// Bound assets are kept per path, so that playing one again allocates nothing.
class TimelinePlayer : public Component {
 public:
  std::string asset;         // asset path that Play() plays, e.g. "timelines/Landing.json"
  bool playOnAwake = false;  // plays `asset` when the player starts
  WrapMode wrapMode = WrapMode::None;
  EventList stopped;  // runs after the tracks' end states, when a play stops (at its end or by Stop)

  TimelinePlayer();
  ~TimelinePlayer() override;

  // Plays `asset` from its start, or goes on after Pause.
  void Play();
  // Stops what plays (its end runs) and plays the asset at `path` from its start. False, with the
  // error logged ("FILE:POINTER: MESSAGE"), when the asset does not load or bind.
  bool Play(std::string_view path);
  void Pause();
  void Resume();
  void Stop();
  // Moves the play head to `seconds` (0..duration) and evaluates there. Signals jumped over do not
  // run, unless they are retroactive.
  void SetTime(double seconds);
  // Loads and binds `path` without playing it, so that content errors show early.
  bool Prepare(std::string_view path, ContentError& error);

  double time() const { return time_; }
  double duration() const;  // of the asset playing or last played; 0 before any
  bool isPlaying() const { return playing_ && !paused_; }
  bool paused() const { return playing_ && paused_; }
  const std::string& playingAsset() const { return playingPath_; }

  // One frame of `deltaTime` scaled seconds; the TimelineSystem calls it.
  void Advance(float deltaTime);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(ComponentRegistry& registry);

 private:
  TimelineInstance* Bound(std::string_view path, ContentError& error);
  void EvaluateAt(double time, bool jumped);
  void Finish();

  std::vector<std::pair<std::string, std::unique_ptr<TimelineInstance>>> bound_;
  TimelineInstance* current_ = nullptr;
  std::string playingPath_;
  double time_ = 0;
  double evaluated_ = -1;        // the time of the last evaluation of this play; signals after it run
  std::int64_t heldFrame_ = -1;  // frame in which Play or SetTime evaluated: no advance in it
  bool playing_ = false;
  bool paused_ = false;
};

}  // namespace engine::timeline

namespace engine {
template <>
struct EnumNames<timeline::WrapMode> {
  static constexpr std::array names{"None", "Hold", "Loop"};
};
}  // namespace engine
