#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/timeline/CustomTrack.h"

namespace engine::timeline {

// The custom track kinds that timeline files may use, by the name they write as a track's "type".
// The built-in types (Activation, Animation, Transform, Camera, Signal) cannot be taken.
class TrackRegistry {
 public:
  // False (and nothing added) when the name is taken or built in.
  bool Add(std::string name, std::unique_ptr<CustomTrack> track);
  const CustomTrack* Find(std::string_view name) const;
  static bool IsBuiltIn(std::string_view name);

 private:
  std::map<std::string, std::unique_ptr<CustomTrack>, std::less<>> tracks_;
};

}  // namespace engine::timeline
