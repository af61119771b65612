#pragma once

#include <tuple>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"

namespace engine {

// A plain struct held inside a component field (a line of a conversation, a step of a list), read
// from content as a JSON object whose keys are the struct's members. A struct takes part by
// specialising RecordLayout with its members in declaration order:
//
//   template <> struct RecordLayout<Line> {
//     static constexpr auto members = std::tuple{RecordMember{"text", &Line::text},
//                                                RecordMember{"onShown", &Line::onShown}};
//   };
//
// Keys left out keep the struct's defaults; an unknown key is an error at its pointer. Lists of
// records (std::vector<Line>) work like any other list.
template <class T>
struct RecordLayout;

template <class T, class M>
struct RecordMember {
  const char* name;
  M T::*member;
};
// Spelled out for compilers without deduction from aggregate initialisers (clang before 17).
template <class T, class M>
RecordMember(const char*, M T::*) -> RecordMember<T, M>;

template <class T, class = void>
struct HasRecordLayout : std::false_type {};
template <class T>
struct HasRecordLayout<T, std::void_t<decltype(RecordLayout<T>::members)>> : std::true_type {};

template <class T>
struct FieldTraits<T, std::enable_if_t<HasRecordLayout<T>::value>> {
  static const char* TypeName() { return "record"; }

  static bool Read(const nlohmann::json& j, T& out, FieldContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool known =
          std::apply([&](const auto&... m) { return ((it.key() == m.name) || ...); }, RecordLayout<T>::members);
      if (!known) {
        FieldContext::Scope scope(ctx, it.key());
        std::string allowed;
        std::apply([&](const auto&... m) { ((allowed += (allowed.empty() ? "" : ", ") + std::string(m.name)), ...); },
                   RecordLayout<T>::members);
        return ctx.Fail("unknown key '" + it.key() + "' (keys: " + allowed + ")");
      }
    }
    T value = out;
    bool ok = std::apply(
        [&](const auto&... m) {
          auto readOne = [&](const auto& member) {
            auto found = j.find(member.name);
            if (found == j.end()) return true;
            FieldContext::Scope scope(ctx, member.name);
            using M = std::remove_cvref_t<decltype(value.*(member.member))>;
            return FieldTraits<M>::Read(*found, value.*(member.member), ctx);
          };
          return (readOne(m) && ...);
        },
        RecordLayout<T>::members);
    if (!ok) return false;
    out = std::move(value);
    return true;
  }

  static nlohmann::json Write(const T& v) {
    nlohmann::json o = nlohmann::json::object();
    std::apply(
        [&](const auto&... m) {
          ((o[m.name] = FieldTraits<std::remove_cvref_t<decltype(v.*(m.member))>>::Write(v.*(m.member))), ...);
        },
        RecordLayout<T>::members);
    return o;
  }

  static void Remap(T& v, const CloneMap& map) {
    std::apply(
        [&](const auto&... m) {
          (FieldTraits<std::remove_cvref_t<decltype(v.*(m.member))>>::Remap(v.*(m.member), map), ...);
        },
        RecordLayout<T>::members);
  }

  static nlohmann::json Schema() {
    nlohmann::json properties = nlohmann::json::object();
    std::apply(
        [&](const auto&... m) {
          ((properties[m.name] = FieldTraits<std::remove_cvref_t<decltype(std::declval<T&>().*(m.member))>>::Schema()),
           ...);
        },
        RecordLayout<T>::members);
    return {{"type", "object"}, {"properties", properties}, {"additionalProperties", false}};
  }
};

}  // namespace engine
