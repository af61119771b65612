#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

// How a SplineMover's `speed` is read: metres per second, or the seconds the whole path takes.
enum class SplineTiming { Speed, Duration };
template <>
struct EnumNames<SplineTiming> {
  static constexpr std::array names{"Speed", "Duration"};
};

// Moves its object along a smooth curve (Catmull-Rom, through every point, at an even pace along
// its length) over the positions of `points`, in scaled game time, turning it about the vertical
// axis to face along the path when `orientToPath`. The movement starts at the first point when the
// component starts (with `playOnStart`) or on StartMove, and ends at the last point, where
// `onComplete` runs.
//
// Stop ends the movement at once, where the object is. A disabled mover holds its movement and goes
// on when enabled again. ChangeSpeed while moving rescales the running movement from the value it
// started with: by new ÷ start speed when speed-based, by start ÷ new when duration-based (a longer
// duration is slower); a value of 0 or less holds the object where it is until the next change.
// Point positions are read when a movement starts.
class SplineMover : public Component {
 public:
  std::vector<Handle<SceneObject>> points;
  SplineTiming timing = SplineTiming::Speed;
  float speed = 2;  // metres per second, or seconds for the whole path (timing Duration)
  bool playOnStart = true;
  bool orientToPath = true;
  EventList onComplete;

  SplineMover();
  void Start() override;
  void Update() override;

  void StartMove();
  void Stop();
  void ChangeSpeed(float value);

  bool moving() const { return moving_; }
  float length() const { return length_; }
  // 0 at the first point to 1 at the last, along the length.
  float progress() const;
  // The point of the curve at `distance` metres along it (clamped to the path).
  glm::vec3 PointAt(float distance) const;

  static void Register(ComponentRegistry& registry);

 private:
  glm::vec3 CurvePoint(std::size_t segment, float t) const;
  void Place(float distance);
  void WarnOnce(const char* why);

  std::vector<glm::vec3> knots_;   // the points' positions when the movement started
  std::vector<float> arcLengths_;  // cumulative length at each sample
  static constexpr int kSamplesPerSegment = 16;
  float length_ = 0;
  float elapsed_ = 0;     // seconds of movement time
  float total_ = 0;       // seconds the whole path takes at the start value
  float startValue_ = 0;  // `speed` when the movement started
  float timeScale_ = 1;
  bool moving_ = false;
  bool warned_ = false;
};

}  // namespace engine
