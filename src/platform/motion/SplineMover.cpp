/*
 * Moves an object along a Catmull-Rom curve at an even pace by turning elapsed time into distance
 * and distance into a curve point. StartMove copies the point positions and samples the curve into
 * a table of cumulative lengths. Each Update then advances the scaled time, and Place looks the
 * distance up in that table through PointAt. ChangeSpeed alters how fast time runs and leaves the
 * table alone.
 */
#include "platform/motion/SplineMover.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine {

SplineMover::SplineMover() { ReceiveCallbacks(kUpdate); }

void SplineMover::WarnOnce(const char* why) {
  if (warned_) return;
  warned_ = true;
  Log::Warning("SplineMover on '" + sceneObject().Path() + "': " + why);
}

void SplineMover::Start() {
  if (playOnStart) StartMove();
}

void SplineMover::StartMove() {
  knots_.clear();
  // Handles that resolve to no object are skipped, so the curve joins the remaining points
  // directly.
  for (const auto& p : points)
    if (SceneObject* o = p.Get()) knots_.push_back(o->transform().position());
  if (knots_.empty()) {
    moving_ = false;
    WarnOnce("the path has no points: nothing moves");
    return;
  }
  // Sample the curve for its arc length.
  arcLengths_.assign(1, 0.0f);
  glm::vec3 previous = knots_.front();
  const std::size_t segments = knots_.size() - 1;
  for (std::size_t s = 0; s < segments; ++s)
    for (int i = 1; i <= kSamplesPerSegment; ++i) {
      glm::vec3 p = CurvePoint(s, static_cast<float>(i) / kSamplesPerSegment);
      // Straight chords stand in for the arc. Three knots make two segments, so the table gets 33
      // entries: the leading 0 and 16 per segment.
      arcLengths_.push_back(arcLengths_.back() + glm::length(p - previous));
      previous = p;
    }
  length_ = arcLengths_.back();
  startValue_ = speed;
  timeScale_ = 1;
  elapsed_ = 0;
  if (timing == SplineTiming::Speed) total_ = speed > 0 ? length_ / speed : 0;
  else
    total_ = std::max(0.0f, speed);
  moving_ = true;
  // Puts the object on the first knot at once, without waiting for an Update.
  Place(0);
}

void SplineMover::Stop() { moving_ = false; }

void SplineMover::ChangeSpeed(float value) {
  speed = value;
  if (!moving_) return;
  if (startValue_ <= 0) {
    // Started without a pace: the movement is timed again from the new value.
    if (value > 0) {
      const float done = progress();
      startValue_ = value;
      total_ = timing == SplineTiming::Speed ? length_ / value : value;
      elapsed_ = done * total_;
      timeScale_ = 1;
    }
    return;
  }
  if (value <= 0 || !std::isfinite(value)) {
    timeScale_ = 0;
    return;
  }
  // `total_` and `elapsed_` stay as they are, so the object does not jump. Speed 2 changed to 4
  // gives 2, and a duration of 10 changed to 5 also gives 2: time runs twice as fast.
  timeScale_ = timing == SplineTiming::Speed ? value / startValue_ : startValue_ / value;
}

float SplineMover::progress() const {
  if (total_ <= 0) return moving_ || length_ > 0 ? 1.0f : 0.0f;
  return std::clamp(elapsed_ / total_, 0.0f, 1.0f);
}

void SplineMover::Update() {
  if (!moving_) return;
  if (timing == SplineTiming::Speed && startValue_ <= 0) return;  // no pace yet
  elapsed_ += engine().time().deltaTime * timeScale_;
  const bool done = elapsed_ >= total_;
  // Progress is clamped to 1, so a long frame that overshoots still lands on the last point.
  Place(progress() * length_);
  if (done) {
    // Cleared before the event runs, so a handler that calls StartMove keeps its new movement.
    moving_ = false;
    onComplete.Invoke();
  }
}

glm::vec3 SplineMover::CurvePoint(std::size_t segment, float t) const {
  const std::size_t last = knots_.size() - 1;
  const glm::vec3& p1 = knots_[segment];
  const glm::vec3& p2 = knots_[std::min(segment + 1, last)];
  // The ends are extended by mirroring, so the curve leaves and meets them along the path.
  const glm::vec3 p0 = segment > 0 ? knots_[segment - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = segment + 2 <= last ? knots_[segment + 2] : 2.0f * p2 - p1;
  const float t2 = t * t;
  const float t3 = t2 * t;
  // At t = 0 this reduces to p1 and at t = 1 to p2, so neighbouring segments meet exactly at their
  // shared knot.
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 SplineMover::PointAt(float distance) const {
  if (knots_.empty()) return transform().position();
  if (knots_.size() == 1 || arcLengths_.size() < 2) return knots_.front();
  const float d = std::clamp(std::isnan(distance) ? 0.0f : distance, 0.0f, length_);
  auto it = std::lower_bound(arcLengths_.begin(), arcLengths_.end(), d);
  // Distance 0 finds entry 0; raising it to 1 keeps `i - 1` inside the table.
  std::size_t i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - arcLengths_.begin()));
  i = std::min(i, arcLengths_.size() - 1);
  const float a = arcLengths_[i - 1];
  const float b = arcLengths_[i];
  // Repeated knots give equal neighbouring lengths, and the test avoids dividing by zero there.
  const float f = b > a ? (d - a) / (b - a) : 0.0f;
  const float sample = static_cast<float>(i - 1) + f;  // in samples from the start
  // Sample 20.5 falls in segment 1 at t = 0.28125. With three knots the last sample, 32, would
  // give segment 2, so the cap keeps it in segment 1 at t = 1.
  const std::size_t segment = std::min(static_cast<std::size_t>(sample / kSamplesPerSegment), knots_.size() - 2);
  const float t = sample / kSamplesPerSegment - static_cast<float>(segment);
  return CurvePoint(segment, std::clamp(t, 0.0f, 1.0f));
}

void SplineMover::Place(float distance) {
  const glm::vec3 at = PointAt(distance);
  if (orientToPath && length_ > 0) {
    const glm::vec3 ahead = PointAt(std::min(length_, distance + 0.05f));
    const glm::vec3 behind = PointAt(std::max(0.0f, distance - 0.05f));
    // Clamping both probes to the path leaves a one-sided difference at its ends, so a heading
    // exists there too.
    glm::vec3 heading = ahead - behind;
    heading.y = 0;
    // On a vertical stretch the flattened heading is almost zero and gives no angle, so the object
    // keeps its rotation.
    if (glm::length(heading) > 1e-4f)
      transform().SetRotation(glm::angleAxis(std::atan2(heading.x, heading.z), glm::vec3(0, 1, 0)));
  }
  transform().SetPosition(at);
}

void SplineMover::Register(ComponentRegistry& registry) {
  registry.Add<SplineMover>("SplineMover")
      .Field("points", &SplineMover::points)
      .Field("timing", &SplineMover::timing)
      .Field("speed", &SplineMover::speed)
      .Field("playOnStart", &SplineMover::playOnStart)
      .Field("orientToPath", &SplineMover::orientToPath)
      .Field("onComplete", &SplineMover::onComplete)
      .State<bool>("moving", [](const SplineMover& m) { return m.moving(); })
      .State<float>("progress", [](const SplineMover& m) { return m.progress(); })
      .Operation("StartMove", &SplineMover::StartMove)
      .Operation("Stop", &SplineMover::Stop)
      .Operation("ChangeSpeed", &SplineMover::ChangeSpeed);
}

}  // namespace engine
