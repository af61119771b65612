/*
 * Turns the JSON of one animator controller into an AnimatorController and stops at the first
 * fault. Parse hands a local controller to a Reader, which descends from the document through
 * layers to states, transitions and conditions. Order matters: parameters are read before layers,
 * and a layer's states before its default state and transitions, because names become indices by
 * looking up what has already been read. Scope objects track the key or item being read, so a
 * failure carries the pointer of the value at fault. The caller's controller is replaced only once
 * the whole document has been accepted.
 */
#include "platform/animation/AnimatorControllerParser.h"

#include <initializer_list>
#include <string_view>

#include "platform/animation/HookRegistry.h"
#include "platform/core/FieldTraits.h"

namespace engine {

namespace {

using nlohmann::json;
using Scope = FieldContext::Scope;
using Controller = AnimatorController;

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Walks one document; every failure is recorded in the context with the pointer of the value at fault.
class Reader {
 public:
  Reader(const HookRegistry& hooks, FieldContext& ctx) : hooks_(hooks), ctx_(ctx) {}

  // Parameters come first because conditions and blend trees look their names up in `out`. The
  // "parameters" key may be absent, "layers" may not. A failure leaves `out` partly filled, so the
  // caller must discard it.
  bool Document(const json& j, Controller& out) {
    if (!j.is_object()) return ctx_.Fail("expected an animator controller object");
    if (!Keys(j, {"parameters", "layers"}, "controller")) return false;
    if (auto it = j.find("parameters"); it != j.end()) {
      Scope scope(ctx_, "parameters");
      if (!it->is_array()) return ctx_.Fail("expected a list of parameters");
      for (std::size_t i = 0; i < it->size(); ++i) {
        Scope item(ctx_, i);
        if (!Parameter((*it)[i], out)) return false;
      }
    }
    auto layers = j.find("layers");
    if (layers == j.end()) return ctx_.Fail("a controller needs \"layers\"");
    Scope scope(ctx_, "layers");
    if (!layers->is_array() || layers->empty()) return ctx_.Fail("expected a list of at least one layer");
    for (std::size_t i = 0; i < layers->size(); ++i) {
      Scope item(ctx_, i);
      Controller::Layer layer;
      if (!Layer((*layers)[i], out, layer)) return false;
      // The new layer is appended only after this search, so it cannot match itself. If the second
      // layer repeats the first one's name, the pointer ends in layers/1/name, at the repeat.
      if (out.FindLayer(layer.name) >= 0) {
        Scope name(ctx_, "name");
        return ctx_.Fail("layer " + Quoted(layer.name) + " is declared twice");
      }
      out.layers.push_back(std::move(layer));
    }
    return true;
  }

 private:
  // Called before an object's values are read, so a misspelt optional key is reported instead of
  // quietly leaving its default in place.
  bool Keys(const json& j, std::initializer_list<const char*> allowed, const char* what) {
    return ctx_.OnlyKeys(j, allowed, what);
  }

  // An absent key counts as success and leaves `out` alone, so the default already in the member
  // stands. Keys that must be present are tested with contains as well, because this method does
  // not report them missing.
  template <class T>
  bool Optional(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    Scope scope(ctx_, key);
    return FieldTraits<T>::Read(*it, out, ctx_);
  }

  // A missing name is reported at the object, since there is no value to point at; an empty one is
  // reported at the name itself.
  bool Name(const json& j, std::string& out, const char* what) {
    if (!j.contains("name")) return ctx_.Fail(std::string("a ") + what + " needs a \"name\"");
    if (!Optional(j, "name", out)) return false;
    if (out.empty()) {
      Scope scope(ctx_, "name");
      return ctx_.Fail("the name is empty");
    }
    return true;
  }

  bool Parameter(const json& j, Controller& out) {
    if (!j.is_object()) return ctx_.Fail("expected a parameter object");
    if (!Keys(j, {"name", "type", "default"}, "parameter")) return false;
    Controller::Parameter p;
    if (!Name(j, p.name, "parameter")) return false;
    if (out.FindParameter(p.name) >= 0) {
      Scope scope(ctx_, "name");
      return ctx_.Fail("parameter " + Quoted(p.name) + " is declared twice");
    }
    if (!j.contains("type")) return ctx_.Fail("a parameter needs a \"type\"");
    {
      Scope scope(ctx_, "type");
      const json& type = j["type"];
      // A type that is not a string ends in the same message as an unknown type name, instead of
      // making the JSON library throw.
      std::string name = type.is_string() ? type.get<std::string>() : "";
      if (name == "float") p.type = AnimatorParameterType::Float;
      else if (name == "int")
        p.type = AnimatorParameterType::Int;
      else if (name == "bool")
        p.type = AnimatorParameterType::Bool;
      else if (name == "trigger")
        p.type = AnimatorParameterType::Trigger;
      else
        return ctx_.Fail("expected one of float, int, bool, trigger");
    }
    // The default is read as the declared type and fills only the matching field. An int with
    // default 3 gets defaultInt 3, while defaultFloat stays 0 and defaultBool false.
    bool ok = true;
    switch (p.type) {
      case AnimatorParameterType::Float: ok = Optional(j, "default", p.defaultFloat); break;
      case AnimatorParameterType::Int: ok = Optional(j, "default", p.defaultInt); break;
      case AnimatorParameterType::Bool: ok = Optional(j, "default", p.defaultBool); break;
      case AnimatorParameterType::Trigger:
        if (j.contains("default")) {
          Scope scope(ctx_, "default");
          return ctx_.Fail("a trigger has no default: it starts unset");
        }
        break;
    }
    if (!ok) return false;
    out.parameters.push_back(std::move(p));
    return true;
  }

  // `controller` supplies the parameters and does not contain this layer yet, so Transition is
  // given `out` separately to resolve state names. The states must therefore be complete before
  // "defaultState" and "transitions" are read.
  bool Layer(const json& j, const Controller& controller, Controller::Layer& out) {
    if (!j.is_object()) return ctx_.Fail("expected a layer object");
    if (!Keys(j, {"name", "weight", "defaultState", "states", "transitions"}, "layer")) return false;
    if (!Name(j, out.name, "layer")) return false;
    if (!Optional(j, "weight", out.weight)) return false;
    // Both ends are allowed. Content outside the range is refused here, whereas
    // AnimatorLayer::SetWeight clamps values set at run time.
    if (out.weight < 0 || out.weight > 1) {
      Scope scope(ctx_, "weight");
      return ctx_.Fail("the weight must be between 0 and 1");
    }
    auto states = j.find("states");
    if (states == j.end()) return ctx_.Fail("a layer needs \"states\"");
    {
      Scope scope(ctx_, "states");
      if (!states->is_array() || states->empty()) return ctx_.Fail("expected a list of at least one state");
      for (std::size_t i = 0; i < states->size(); ++i) {
        Scope item(ctx_, i);
        Controller::State state;
        if (!State((*states)[i], controller, state)) return false;
        // Names must be unique within a layer because StateIndex returns the first match, so a
        // second state of the same name could not be reached by a transition.
        for (const auto& other : out.states)
          if (other.name == state.name) {
            Scope name(ctx_, "name");
            return ctx_.Fail("state " + Quoted(state.name) + " is declared twice in layer " + Quoted(out.name));
          }
        out.states.push_back(std::move(state));
      }
    }
    // Without the key, defaultState stays 0, the first state, which exists because an empty list
    // was refused above.
    if (j.contains("defaultState")) {
      std::string name;
      if (!Optional(j, "defaultState", name)) return false;
      out.defaultState = StateIndex(out, name);
      if (out.defaultState < 0) {
        Scope scope(ctx_, "defaultState");
        return ctx_.Fail("no state " + Quoted(name) + " in layer " + Quoted(out.name));
      }
    }
    if (auto transitions = j.find("transitions"); transitions != j.end()) {
      Scope scope(ctx_, "transitions");
      if (!transitions->is_array()) return ctx_.Fail("expected a list of transitions");
      for (std::size_t i = 0; i < transitions->size(); ++i) {
        Scope item(ctx_, i);
        Controller::Transition t;
        if (!Transition((*transitions)[i], controller, out, t)) return false;
        out.transitions.push_back(std::move(t));
      }
    }
    return true;
  }

  // The -1 for an unknown name has the same value as kFromAnyState, so a caller that accepts both
  // must compare the name too.
  static int StateIndex(const Controller::Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
      if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
  }

  bool State(const json& j, const Controller& controller, Controller::State& out) {
    if (!j.is_object()) return ctx_.Fail("expected a state object");
    if (!Keys(j, {"name", "speed", "length", "loop", "rootVelocity", "blendTree", "clip", "hooks"}, "state"))
      return false;
    if (!Name(j, out.name, "state")) return false;
    // Transition maps this name to kFromAnyState before it looks at the states, so a real state
    // called that could not be named as a source.
    if (out.name == Controller::kAnyState) {
      Scope scope(ctx_, "name");
      return ctx_.Fail("\"Any State\" is reserved for transitions that leave any state");
    }
    // Speed has no range check: zero holds the state still and a negative speed runs its time
    // backwards, which AnimatorLayer::StepMoving allows for.
    if (!Optional(j, "speed", out.speed) || !Optional(j, "length", out.length) || !Optional(j, "loop", out.loop) ||
        !Optional(j, "clip", out.clip))
      return false;
    // The layer divides by this length to get normalised time, so zero must not get through.
    if (out.length <= 0) {
      Scope scope(ctx_, "length");
      return ctx_.Fail("the length must be more than 0 seconds");
    }
    // Absent and zero differ. With no value the layer falls back to the velocity set for the clip,
    // while an explicit zero keeps the state in place.
    if (j.contains("rootVelocity")) {
      glm::vec3 v(0.0f);
      if (!Optional(j, "rootVelocity", v)) return false;
      out.rootVelocity = v;
    }
    if (auto tree = j.find("blendTree"); tree != j.end()) {
      Scope scope(ctx_, "blendTree");
      // StepMoving lets a blend tree override a root velocity, so accepting both would silently
      // ignore one of them. The check relies on "rootVelocity" having been read above.
      if (out.rootVelocity) return ctx_.Fail("a state has a \"rootVelocity\" or a \"blendTree\", not both");
      Controller::BlendTree blend;
      if (!BlendTree(*tree, controller, blend)) return false;
      out.blendTree = std::move(blend);
    }
    if (auto hooks = j.find("hooks"); hooks != j.end()) {
      Scope scope(ctx_, "hooks");
      if (!hooks->is_array()) return ctx_.Fail("expected a list of state hooks");
      for (std::size_t i = 0; i < hooks->size(); ++i) {
        Scope item(ctx_, i);
        Controller::HookDef hook;
        if (!Hook((*hooks)[i], hook)) return false;
        out.hooks.push_back(std::move(hook));
      }
    }
    return true;
  }

  // The parameters are read before the motions because their count decides the shape of a
  // position: one number for one parameter, a pair for two. The first parameter drives x and the
  // second y.
  bool BlendTree(const json& j, const Controller& controller, Controller::BlendTree& out) {
    if (!j.is_object()) return ctx_.Fail("expected a blend tree object {\"parameters\", \"motions\"}");
    if (!Keys(j, {"parameters", "motions"}, "blend tree")) return false;
    {
      Scope scope(ctx_, "parameters");
      auto names = j.find("parameters");
      if (names == j.end() || !names->is_array() || names->empty() || names->size() > 2)
        return ctx_.Fail("a blend tree needs \"parameters\": one or two float parameter names");
      for (std::size_t i = 0; i < names->size(); ++i) {
        Scope item(ctx_, i);
        if (!(*names)[i].is_string()) return ctx_.Fail("expected a parameter name");
        std::string name = (*names)[i].get<std::string>();
        int index = controller.FindParameter(name);
        if (index < 0) return ctx_.Fail("no parameter " + Quoted(name));
        // The layer reads blend parameters with GetFloat, so a parameter of another type is
        // refused here.
        if (controller.parameters[static_cast<std::size_t>(index)].type != AnimatorParameterType::Float)
          return ctx_.Fail("parameter " + Quoted(name) + " is not a float");
        out.parameters.push_back(index);
      }
    }
    Scope scope(ctx_, "motions");
    auto motions = j.find("motions");
    // The upper limit matters because the weights are computed into an array of fixed size
    // kMaxMotions.
    if (motions == j.end() || !motions->is_array() || motions->empty() ||
        motions->size() > Controller::BlendTree::kMaxMotions)
      return ctx_.Fail("a blend tree needs \"motions\": a list of 1 to " +
                       std::to_string(Controller::BlendTree::kMaxMotions) + " motions");
    const bool twoD = out.parameters.size() == 2;
    for (std::size_t i = 0; i < motions->size(); ++i) {
      Scope item(ctx_, i);
      const json& m = (*motions)[i];
      if (!m.is_object()) return ctx_.Fail("expected a motion object {\"position\", \"rootVelocity\", \"length\"}");
      if (!Keys(m, {"position", "rootVelocity", "length"}, "motion")) return false;
      Controller::BlendMotion motion;
      if (!m.contains("position")) return ctx_.Fail("a motion needs a \"position\"");
      if (twoD) {
        if (!Optional(m, "position", motion.position)) return false;
      } else if (!Optional(m, "position", motion.position.x)) {
        return false;
      }
      if (!Optional(m, "rootVelocity", motion.rootVelocity) || !Optional(m, "length", motion.length)) return false;
      // The negated comparison also refuses a NaN, which `length <= 0` would let through.
      if (!(motion.length > 0)) {
        Scope at(ctx_, "length");
        return ctx_.Fail("the length must be more than 0 seconds");
      }
      // With one parameter the positions must rise strictly: 0, 2, 1 fails at the third motion,
      // since 1 is not above 2, and 0, 1, 1 fails as well. With two parameters the order is free
      // and only an exact repeat of a point is refused.
      for (const auto& earlier : out.motions) {
        bool clash = twoD ? earlier.position == motion.position : !(motion.position.x > earlier.position.x);
        if (clash) {
          Scope at(ctx_, "position");
          return ctx_.Fail(twoD ? "two motions sit at the same position" : "positions must increase along the list");
        }
      }
      out.motions.push_back(motion);
    }
    return true;
  }

  bool Hook(const json& j, Controller::HookDef& out) {
    if (!j.is_object()) return ctx_.Fail("expected a state hook object {\"class\": NAME}");
    if (!Keys(j, {"class", "fields"}, "state hook")) return false;
    if (!j.contains("class")) return ctx_.Fail("a state hook needs a \"class\"");
    std::string name;
    if (!Optional(j, "class", name)) return false;
    out.cls = hooks_.Find(name);
    if (!out.cls) {
      Scope scope(ctx_, "class");
      return ctx_.Fail("unknown state hook class " + Quoted(name));
    }
    // Taken before the "fields" scope opens, so it names the hook itself. AnimatorLayer::Bind
    // appends "/fields" to it to report errors at the same place.
    out.pointer = ctx_.pointer;
    if (auto fields = j.find("fields"); fields != j.end()) {
      Scope scope(ctx_, "fields");
      // A trial instance proves every name and value now, so binding an Animator later cannot fail.
      if (!out.cls->Instantiate(*fields, ctx_)) return false;
      // Only the JSON is kept and the trial instance is dropped, because Bind builds a separate
      // instance for its own layer. Without the key the empty object stays.
      out.fields = *fields;
    }
    return true;
  }

  bool Transition(const json& j, const Controller& controller, const Controller::Layer& layer,
                  Controller::Transition& out) {
    if (!j.is_object()) return ctx_.Fail("expected a transition object");
    if (!Keys(j, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset"}, "transition"))
      return false;
    for (const char* key : {"from", "to"})
      if (!j.contains(key)) return ctx_.Fail(std::string("a transition needs \"") + key + "\"");
    std::string from, to;
    if (!Optional(j, "from", from) || !Optional(j, "to", to)) return false;
    // "Any State" and an unknown name both give -1, so the test below also looks at the text: "Any
    // State" passes, and a misspelt state is reported.
    out.from = from == Controller::kAnyState ? Controller::kFromAnyState : StateIndex(layer, from);
    if (out.from == -1 && from != Controller::kAnyState) {
      Scope scope(ctx_, "from");
      return ctx_.Fail("no state " + Quoted(from) + " in layer " + Quoted(layer.name));
    }
    // "Any State" is refused as a destination without a special case, because State never lets a
    // state have that name.
    out.to = StateIndex(layer, to);
    if (out.to < 0) {
      Scope scope(ctx_, "to");
      return ctx_.Fail("no state " + Quoted(to) + " in layer " + Quoted(layer.name));
    }
    // This cannot match a transition from any state, whose source is -1 while `to` is at least 0.
    // The layer skips such a transition at run time when its destination is already playing.
    if (out.to == out.from) {
      Scope scope(ctx_, "to");
      return ctx_.Fail("a transition cannot lead back to the state it leaves");
    }
    if (!Optional(j, "hasExitTime", out.hasExitTime) || !Optional(j, "exitTime", out.exitTime) ||
        !Optional(j, "duration", out.duration) || !Optional(j, "offset", out.offset))
      return false;
    // The layer looks at exitTime only when hasExitTime is set, so a lone exit time would have no
    // effect. The reverse is fine: hasExitTime alone keeps the default of 1, the end of the first
    // loop.
    if (j.contains("exitTime") && !out.hasExitTime) {
      Scope scope(ctx_, "exitTime");
      return ctx_.Fail("an exit time needs \"hasExitTime\": true");
    }
    // There is no upper limit. On a looping state 0.5 is met halfway through each loop, while 2.5
    // is met once, halfway through the third.
    if (out.exitTime < 0) {
      Scope scope(ctx_, "exitTime");
      return ctx_.Fail("the exit time must not be negative");
    }
    // Zero is allowed and makes the fade reach full weight in its first step; above 1 the fade
    // lasts longer than one loop of the source state.
    if (out.duration < 0) {
      Scope scope(ctx_, "duration");
      return ctx_.Fail("the duration must not be negative");
    }
    if (out.offset < 0 || out.offset > 1) {
      Scope scope(ctx_, "offset");
      return ctx_.Fail("the offset must be between 0 and 1");
    }
    if (auto conditions = j.find("conditions"); conditions != j.end()) {
      Scope scope(ctx_, "conditions");
      if (!conditions->is_array()) return ctx_.Fail("expected a list of conditions");
      for (std::size_t i = 0; i < conditions->size(); ++i) {
        Scope item(ctx_, i);
        Controller::Condition c;
        if (!Condition((*conditions)[i], controller, c)) return false;
        out.conditions.push_back(c);
      }
    }
    if (out.conditions.empty() && !out.hasExitTime)
      return ctx_.Fail("a transition needs a condition or an exit time, or it would fire at once every time");
    return true;
  }

  // The declared type of the parameter decides what is accepted: numbers need a mode and a
  // threshold, bools take True or False, and triggers take only True. The parameter must therefore
  // be resolved before the mode is judged.
  bool Condition(const json& j, const Controller& controller, Controller::Condition& out) {
    if (!j.is_object()) return ctx_.Fail("expected a condition object");
    if (!Keys(j, {"parameter", "mode", "threshold"}, "condition")) return false;
    if (!j.contains("parameter")) return ctx_.Fail("a condition needs a \"parameter\"");
    std::string name;
    if (!Optional(j, "parameter", name)) return false;
    out.parameter = controller.FindParameter(name);
    if (out.parameter < 0) {
      Scope scope(ctx_, "parameter");
      return ctx_.Fail("no parameter " + Quoted(name) + " is declared");
    }
    const auto type = controller.parameters[static_cast<std::size_t>(out.parameter)].type;
    const bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    std::string mode;
    if (!Optional(j, "mode", mode)) return false;
    if (numeric && !j.contains("mode")) return ctx_.Fail("a condition on a number needs a \"mode\"");
    {
      Scope scope(ctx_, "mode");
      if (numeric) {
        if (mode == "Greater") out.mode = ConditionMode::Greater;
        else if (mode == "Less")
          out.mode = ConditionMode::Less;
        else if (mode == "Equals")
          out.mode = ConditionMode::Equals;
        else if (mode == "NotEqual")
          out.mode = ConditionMode::NotEqual;
        else
          return ctx_.Fail(std::string("a condition on an ") + AnimatorParameterTypeName(type) +
                           " takes one of Greater, Less, Equals, NotEqual");
      } else if (type == AnimatorParameterType::Bool) {
        // A bool condition without a mode means True, so naming the parameter is enough to test
        // that it is set.
        if (mode == "True" || !j.contains("mode")) out.mode = ConditionMode::True;
        else if (mode == "False")
          out.mode = ConditionMode::False;
        else
          return ctx_.Fail("a condition on a bool takes True or False");
      } else {
        if (j.contains("mode") && mode != "True") return ctx_.Fail("a condition on a trigger takes no mode but True");
        out.mode = ConditionMode::True;
      }
    }
    if (!numeric) {
      if (j.contains("threshold")) {
        Scope scope(ctx_, "threshold");
        return ctx_.Fail(std::string("a condition on a ") + AnimatorParameterTypeName(type) + " has no threshold");
      }
      return true;
    }
    if (!j.contains("threshold")) return ctx_.Fail("a condition on a number needs a \"threshold\"");
    // The threshold is read as the parameter's own type into the field for that type; for an int
    // parameter, 3 goes to intThreshold and the float threshold stays 0.
    return type == AnimatorParameterType::Int ? Optional(j, "threshold", out.intThreshold)
                                              : Optional(j, "threshold", out.threshold);
  }

  // Both are held by reference, so the registry and the context must outlive the reader.
  const HookRegistry& hooks_;
  FieldContext& ctx_;
};

}  // namespace

bool AnimatorControllerParser::Parse(const json& document, AnimatorController& out, ContentError& error) const {
  FieldContext ctx;
  Controller parsed;
  parsed.file = file_;
  Reader reader(hooks_, ctx);
  bool ok = reader.Document(document, parsed);
  // Either sign is enough to reject the document: a false result or a recorded message. A failure
  // without a message gets a general one, so the reported text is not empty.
  if (!ok || !ctx.error.empty()) {
    error = ContentError{file_, ctx.errorPointer, ctx.error.empty() ? "the controller does not read" : ctx.error};
    return false;
  }
  error = {};
  // Last step on purpose: until here `out` has not been touched, so a failed reload keeps the
  // controller the caller had.
  out = std::move(parsed);
  return true;
}

}  // namespace engine
