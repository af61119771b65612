#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace engine {

struct HookClass;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// "float", "int", "bool" or "trigger", as content writes the type.
const char* AnimatorParameterTypeName(AnimatorParameterType type);

// True / False test a bool; the others compare an int or float with the threshold.
// A trigger condition holds while the trigger is set; it uses True.
enum class ConditionMode { True, False, Greater, Less, Equals, NotEqual };

// A state machine asset: parameters, and layers of states with transitions between them.
// Immutable once loaded and shared by every Animator that plays it; each Animator keeps its own
// parameter values, playback and state hook instances.
struct AnimatorController {
  // The source name of transitions that may leave any state.
  static constexpr std::string_view kAnyState = "Any State";
  static constexpr int kFromAnyState = -1;

  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
  };

  struct Condition {
    int parameter = 0;  // index into parameters
    ConditionMode mode = ConditionMode::True;
    float threshold = 0;   // float parameters
    int intThreshold = 0;  // int parameters
  };

  struct Transition {
    int from = kFromAnyState;  // state index in the layer, or kFromAnyState
    int to = 0;
    std::vector<Condition> conditions;  // all must hold
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state; below 1 on a looping state: in every loop
    float duration = 0;  // cross-fade length as a fraction of the source state's length
    float offset = 0;    // normalised time the destination starts at
  };

  // One state hook as content states it; its fields are read into a fresh instance per Animator.
  struct HookDef {
    const HookClass* cls = nullptr;  // owned by the hook registry, which outlives the asset
    nlohmann::json fields = nlohmann::json::object();
    std::string pointer;  // of the hook in its file
  };

  // One motion of a blend tree: where it sits among the blend parameters, its root motion and the
  // length of one loop.
  struct BlendMotion {
    glm::vec2 position{0.0f};      // x only with one parameter
    glm::vec3 rootVelocity{0.0f};  // local space, metres per second at speed 1
    float length = 1;              // seconds of one loop at speed 1
  };

  // A state's motion blended from child motions by one float parameter (along a line of increasing
  // thresholds) or two (freeform: gradient-band weights, continuous everywhere), e.g. "Forward"
  // and "Turn". Root velocity and loop length are the weighted sums of the motions', so a change of
  // the parameters changes the root motion smoothly.
  struct BlendTree {
    static constexpr std::size_t kMaxMotions = 16;
    std::vector<int> parameters;       // one or two indices of float parameters
    std::vector<BlendMotion> motions;  // 1..kMaxMotions

    // Weights of the motions at `point` (x only with one parameter); they sum to 1.
    void Weights(glm::vec2 point, std::array<float, kMaxMotions>& out) const;
  };

  struct State {
    std::string name;
    float speed = 1;
    float length = 1;  // seconds of one loop at speed 1
    bool loop = false;
    std::optional<glm::vec3> rootVelocity;  // local space, metres per second at speed 1
    std::optional<BlendTree> blendTree;     // in place of rootVelocity
    std::string clip;  // animation clip played on the bones (from the Animator's clip file); empty: none
    std::vector<HookDef> hooks;
  };

  struct Layer {
    std::string name;
    float weight = 1;  // 0..1
    int defaultState = 0;
    std::vector<State> states;
    std::vector<Transition> transitions;  // in file order
  };

  std::string file;  // relative to the content folder; empty for assets built in code
  std::vector<Parameter> parameters;
  std::vector<Layer> layers;

  // -1 when there is none of that name.
  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  int FindState(int layer, std::string_view name) const;
};

}  // namespace engine
