/*
 * Holds int, float and string values in memory and writes them out only after a change. The
 * setters meet in Set, which compares old and new values and raises dirty_. Save hands the whole
 * map to the derived class's Write and lowers the flag only on success.
 */
#include "platform/core/PreferenceStore.h"

#include <bit>
#include <cstdint>
#include <utility>

#include <fmt/format.h>

namespace engine {

static_assert(sizeof(int) == 4, "preference ints are stored as 32-bit values");

namespace {

// Same type and same bits. Plain == would call 0.0f and -0.0f equal and skip saving the change,
// and would call every NaN a change.
bool SameValue(const PreferenceStore::Value& a, const PreferenceStore::Value& b) {
  // Int 1 and float 1.0f count as different, so setting a key with another type replaces its
  // value.
  if (a.index() != b.index()) return false;
  if (const float* fa = std::get_if<float>(&a)) {
    return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
  }
  return a == b;
}

}  // namespace

int PreferenceStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  // A value of another type reads as 0, like an absent key: after SetFloat with 2.5f, GetInt gives
  // 0. HasKey tells the cases apart.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : 0;
}

float PreferenceStore::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : 0.0f;
}

std::string PreferenceStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string();
}

bool PreferenceStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::SetInt(std::string_view key, int value) { Set(key, value); }

void PreferenceStore::SetFloat(std::string_view key, float value) { Set(key, value); }

void PreferenceStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void PreferenceStore::Set(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else if (!SameValue(it->second, value)) {
    it->second = std::move(value);
  } else {
    return;  // Games set the same volume every frame; that must not cost a write.
  }
  dirty_ = true;
}

void PreferenceStore::DeleteAll() {
  // Nothing to clear means no new change, but a dirty_ already set stays set.
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& entry : values_) keys.push_back(entry.first);
  return keys;
}

std::optional<std::string> PreferenceStore::Describe(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  const Value& value = it->second;
  if (const int* i = std::get_if<int>(&value)) return fmt::format("int {}", *i);
  if (const float* f = std::get_if<float>(&value)) return fmt::format("float {}", *f);
  return fmt::format("string {}", std::get<std::string>(value));
}

bool PreferenceStore::Save() {
  if (!dirty_) return true;
  // After a failed write dirty_ stays set, so the next Save tries again.
  if (!Write(values_)) return false;
  dirty_ = false;
  return true;
}

// Treats the given values as already stored: unsaved changes are dropped, and Save writes nothing
// until a later change.
void PreferenceStore::ResetWorkingCopy(Values values) {
  values_ = std::move(values);
  dirty_ = false;
}

}  // namespace engine
