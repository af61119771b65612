#pragma once

#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {

class SceneObject;

// One end of a limb that a solver pulls towards a target: the position weight blends the
// animated position with the target's (0 animated, 1 on the target), the rotation weight does the
// same for the rotation. Weights outside 0..1 are clamped when the solver reads them.
struct IkEffector {
  Handle<SceneObject> target;
  float positionWeight = 0;
  float rotationWeight = 0;
};

// Content writes an effector as {"target": REFERENCE, "positionWeight": W, "rotationWeight": W}.
template <>
struct FieldTraits<IkEffector> {
  static const char* TypeName() { return "effector"; }
  static bool Read(const nlohmann::json& j, IkEffector& out, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an effector object");
    if (!ctx.OnlyKeys(j, {"target", "positionWeight", "rotationWeight"}, "an effector")) return false;
    IkEffector read = out;
    if (auto it = j.find("target"); it != j.end()) {
      FieldContext::Scope scope(ctx, "target");
      if (!FieldTraits<Handle<SceneObject>>::Read(*it, read.target, ctx)) return false;
    }
    if (auto it = j.find("positionWeight"); it != j.end()) {
      FieldContext::Scope scope(ctx, "positionWeight");
      if (!FieldTraits<float>::Read(*it, read.positionWeight, ctx)) return false;
    }
    if (auto it = j.find("rotationWeight"); it != j.end()) {
      FieldContext::Scope scope(ctx, "rotationWeight");
      if (!FieldTraits<float>::Read(*it, read.rotationWeight, ctx)) return false;
    }
    out = read;
    return true;
  }
  static nlohmann::json Write(const IkEffector& e) {
    return {{"target", FieldTraits<Handle<SceneObject>>::Write(e.target)},
            {"positionWeight", e.positionWeight},
            {"rotationWeight", e.rotationWeight}};
  }
  static void Remap(IkEffector& e, const CloneMap& map) { FieldTraits<Handle<SceneObject>>::Remap(e.target, map); }
  static nlohmann::json Schema() {
    return {{"type", "object"},
            {"additionalProperties", false},
            {"properties",
             {{"target", FieldTraits<Handle<SceneObject>>::Schema()},
              {"positionWeight", FieldTraits<float>::Schema()},
              {"rotationWeight", FieldTraits<float>::Schema()}}}};
  }
};

}  // namespace engine
