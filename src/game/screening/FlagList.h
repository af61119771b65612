#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/FieldTraits.h"

namespace game {

// A list of per-passenger flags that two components can hold as one list. A copy (of a
// component, or by assignment) copies the values into its own storage; Share makes this list the
// very list of another, so that a change through either is seen by both from then on (the queue
// holds the tallies' own lists this way).
class FlagList {
 public:
  FlagList() : flags_(std::make_shared<std::vector<bool>>()) {}
  FlagList(std::vector<bool> flags) : flags_(std::make_shared<std::vector<bool>>(std::move(flags))) {}
  FlagList(const FlagList& other) : flags_(std::make_shared<std::vector<bool>>(*other.flags_)) {}
  FlagList& operator=(const FlagList& other) {
    if (flags_ != other.flags_) *flags_ = *other.flags_;
    return *this;
  }
  FlagList& operator=(std::vector<bool> flags) {
    *flags_ = std::move(flags);
    return *this;
  }

  void Share(const FlagList& source) { flags_ = source.flags_; }
  bool SharedWith(const FlagList& other) const { return flags_ == other.flags_; }

  std::size_t size() const { return flags_->size(); }
  bool operator[](std::size_t i) const { return (*flags_)[i]; }
  void Set(std::size_t i, bool value) { (*flags_)[i] = value; }
  const std::vector<bool>& values() const { return *flags_; }

  friend bool operator==(const FlagList& a, const FlagList& b) { return a.values() == b.values(); }
  friend bool operator==(const FlagList& a, const std::vector<bool>& b) { return a.values() == b; }

 private:
  std::shared_ptr<std::vector<bool>> flags_;  // never null
};

}  // namespace game

namespace engine {

template <>
struct FieldTraits<game::FlagList> {
  static const char* TypeName() { return FieldTraits<std::vector<bool>>::TypeName(); }
  static bool Read(const nlohmann::json& j, game::FlagList& out, FieldContext& ctx) {
    std::vector<bool> flags;
    if (!FieldTraits<std::vector<bool>>::Read(j, flags, ctx)) return false;
    out = std::move(flags);
    return true;
  }
  static nlohmann::json Write(const game::FlagList& v) { return FieldTraits<std::vector<bool>>::Write(v.values()); }
  static void Remap(game::FlagList&, const CloneMap&) {}
  static nlohmann::json Schema() { return FieldTraits<std::vector<bool>>::Schema(); }
};

}  // namespace engine
