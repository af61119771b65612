/*
 * Moves a play head over a timeline bound to scene objects. A path is loaded and bound on first
 * use, then found again in bound_, and each evaluation gives the instance the new time together
 * with the previous one. Play and SetTime evaluate at once and mark the frame, and Advance skips a
 * marked frame. An evaluation may call back into this player, so playing_ and current_ are read
 * again afterwards.
 */
#include "platform/timeline/TimelinePlayer.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/timeline/TimelineAssets.h"
#include "platform/timeline/TimelineInstance.h"
#include "platform/timeline/TimelineSystem.h"

namespace engine::timeline {

namespace {
// Float frame steps summed in doubles land a hair short of a round end (19.9 + 6 x 1/60).
constexpr double kEndSlack = 1e-6;
}  // namespace

// Defined here, where TimelineInstance is a complete type, as the unique_ptrs in bound_ need it to
// destroy their instances.
TimelinePlayer::TimelinePlayer() = default;
TimelinePlayer::~TimelinePlayer() = default;

// A play begun by code before Start is left running instead of being started over.
void TimelinePlayer::Start() {
  if (playOnAwake && !asset.empty() && !playing_) Play(asset);
}

void TimelinePlayer::OnEnable() {
  if (TimelineSystem* system = TimelineSystem::Of(engine())) system->Track(*this);
}

// A paused play is stopped too, since playing_ stays true during a pause.
void TimelinePlayer::OnDisable() {
  if (TimelineSystem* system = TimelineSystem::Of(engine())) system->Untrack(*this);
  if (!playing_) return;
  const SceneObject* root = &sceneObject();
  while (root->parent()) root = root->parent();
  if (root->scene() && root->scene()->unloading()) {
    // The scene is going: its objects are torn down, nothing is put back.
    playing_ = false;
    return;
  }
  Stop();
}

// Paths are compared as plain text, so two spellings of one file get two instances. A failure is
// not kept: the next call tries to load again.
TimelineInstance* TimelinePlayer::Bound(std::string_view path, ContentError& error) {
  for (auto& [p, instance] : bound_)
    if (p == path) return instance.get();
  TimelineSystem* system = TimelineSystem::Of(engine());
  if (!system || !system->assets()) {
    error = ContentError{std::string(path), "", "no timeline assets to load from"};
    return nullptr;
  }
  std::shared_ptr<const TimelineAsset> loaded = system->assets()->Load(path, error);
  if (!loaded) return nullptr;
  std::unique_ptr<TimelineInstance> instance =
      TimelineInstance::Bind(std::move(loaded), engine(), engine().registry(), system->animators(), error);
  if (!instance) return nullptr;
  // current_ may point at an instance in this list; the unique_ptr keeps its address fixed when
  // the vector grows.
  bound_.emplace_back(std::string(path), std::move(instance));
  return bound_.back().second.get();
}

bool TimelinePlayer::Prepare(std::string_view path, ContentError& error) { return Bound(path, error) != nullptr; }

void TimelinePlayer::Play() {
  if (playing_ && paused_) {
    Resume();
    return;
  }
  if (asset.empty()) {
    Log::Warning("TimelinePlayer on '" + sceneObject().Path() + "': no asset to play");
    return;
  }
  Play(asset);
}

// Binding comes before Stop, so a path that fails leaves the current play running.
bool TimelinePlayer::Play(std::string_view path) {
  ContentError error;
  TimelineInstance* instance = Bound(path, error);
  if (!instance) {
    Log::Error("TimelinePlayer on '" + sceneObject().Path() + "': " + error.Text());
    return false;
  }
  if (playing_) Stop();
  current_ = instance;
  playingPath_.assign(path);
  playing_ = true;
  paused_ = false;
  time_ = 0;
  // -1 lies before the start, so a signal at 0 s still counts as after the last evaluation and
  // runs.
  evaluated_ = -1;
  current_->Begin();
  EvaluateAt(0, false);
  return true;
}

void TimelinePlayer::Pause() {
  if (playing_) paused_ = true;
}

void TimelinePlayer::Resume() { paused_ = false; }

// The flags are cleared first, so a Stop called from the end states or from `stopped` returns at
// once. Nothing is written after Invoke, so a listener may start the next play. current_ and time_
// stay for time() and duration().
void TimelinePlayer::Stop() {
  if (!playing_) return;
  playing_ = false;
  paused_ = false;
  current_->End();
  stopped.Invoke();
}

// On a 20 s timeline 25 becomes 20; with None that also finishes the play, even a paused one,
// while Hold and Loop stay playing. After a stop only the head moves, and the next Play resets it
// to 0.
void TimelinePlayer::SetTime(double seconds) {
  if (!current_) return;
  time_ = std::clamp(seconds, 0.0, current_->duration());
  if (!playing_) return;
  EvaluateAt(time_, true);
  if (playing_ && time_ >= current_->duration() - kEndSlack && wrapMode == WrapMode::None) Finish();
}

double TimelinePlayer::duration() const { return current_ ? current_->duration() : 0.0; }

// State is written before the call, so that a Play or SetTime made from inside Evaluate keeps its
// own values.
void TimelinePlayer::EvaluateAt(double time, bool jumped) {
  heldFrame_ = engine().time().frameCount;
  double previous = evaluated_;
  evaluated_ = time;
  current_->Evaluate(time, previous, jumped);
}

void TimelinePlayer::Finish() { Stop(); }

void TimelinePlayer::Advance(float deltaTime) {
  if (!playing_ || paused_) return;
  if (heldFrame_ == engine().time().frameCount) return;  // Play or SetTime has evaluated this frame
  TimelineInstance* playing = current_;
  double end = playing->duration();
  time_ += deltaTime;
  if (time_ < end - kEndSlack) {
    EvaluateAt(time_, false);
    return;
  }
  switch (wrapMode) {
    case WrapMode::None:
      // The exact end replaces an overshoot such as 20.01, which lets evaluated_ be compared with
      // == below; a new play would have left 0 there.
      time_ = end;
      EvaluateAt(end, false);
      // A track's call may have started another play meanwhile: that one goes on.
      if (playing_ && current_ == playing && evaluated_ == end) Finish();
      break;
    case WrapMode::Hold:
      time_ = end;
      // Evaluated at the end once; later frames do nothing, yet the player still counts as playing
      // until Stop.
      if (evaluated_ != end) EvaluateAt(end, false);
      break;
    case WrapMode::Loop:
      // Round again without an evaluation at the end itself, where every clip is over: content
      // would switch off and on again. The signals up to the end still run.
      playing->RunSignals(evaluated_, end);
      if (!playing_ || current_ != playing) break;
      // The overshoot carries over: 20.25 on a 20 s timeline goes on at 0.25, so the loop keeps
      // its pace.
      time_ = std::fmod(time_, end);
      evaluated_ = -1;
      EvaluateAt(time_, false);
      break;
  }
}

// Lambdas pick between the two Play overloads and give them separate names. PlayAsset drops the
// bool, so a failure shows only in the log.
void TimelinePlayer::Register(ComponentRegistry& registry) {
  registry.Add<TimelinePlayer>("TimelinePlayer")
      .Field("asset", &TimelinePlayer::asset)
      .Field("playOnAwake", &TimelinePlayer::playOnAwake)
      .Field("wrapMode", &TimelinePlayer::wrapMode)
      .Field("stopped", &TimelinePlayer::stopped)
      .State<float>("time", [](const TimelinePlayer& p) { return static_cast<float>(p.time()); })
      .State<float>("duration", [](const TimelinePlayer& p) { return static_cast<float>(p.duration()); })
      .State<bool>("isPlaying", [](const TimelinePlayer& p) { return p.isPlaying(); })
      .State<std::string>("playingAsset", [](const TimelinePlayer& p) { return p.playingAsset(); })
      .Call("Play", [](TimelinePlayer& p) { p.Play(); })
      .Call<std::string>("PlayAsset", [](TimelinePlayer& p, const std::string& path) { p.Play(path); })
      .Operation("Pause", &TimelinePlayer::Pause)
      .Operation("Resume", &TimelinePlayer::Resume)
      .Operation("Stop", &TimelinePlayer::Stop)
      .Call<float>("SetTime", [](TimelinePlayer& p, float seconds) { p.SetTime(seconds); });
}

}  // namespace engine::timeline
