#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/model/ModelAsset.h"

namespace engine::model {

// Reads a glTF 2.0 model (`.gltf` with its buffers, or `.glb`) at `path` inside `contentFolder`
// (tinygltf parses it). Converts glTF's right-handed axes (+x left of a model facing +z) to the
// engine's (+x right) by mirroring x. Buffers must be files inside the content folder or data URIs;
// images are not read. nullptr with `error` set ("models/X.gltf:/accessors/3: ...") when the file is
// missing or malformed: a missing buffer, an accessor outside its buffer or of the wrong type, a
// skin with more than kMaxJoints joints, a node with two parents.
std::shared_ptr<const ModelAsset> LoadGltf(const std::filesystem::path& contentFolder, std::string_view path,
                                           ContentError& error);

}  // namespace engine::model
