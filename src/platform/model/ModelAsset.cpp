/*
 * Finds nodes and clips by a linear scan that gives the first match or -1, and builds a node's
 * matrix by climbing its parent links.
 */
#include "platform/model/ModelAsset.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::model {

int ModelAsset::FindNode(std::string_view name) const {
  for (std::size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

int ModelAsset::FindClip(std::string_view name) const {
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) return static_cast<int>(i);
  return -1;
}

glm::mat4 ModelAsset::NodeMatrix(int node) const {
  glm::mat4 m(1.0f);
  for (int n = node; n >= 0; n = nodes[static_cast<std::size_t>(n)].parent) {
    const ModelNode& d = nodes[static_cast<std::size_t>(n)];
    glm::mat4 local = glm::translate(glm::mat4(1.0f), d.translation) * glm::mat4_cast(d.rotation) *
                      glm::scale(glm::mat4(1.0f), d.scale);
    // Parents multiply on the left, so a point takes the child's transform first; a negative index
    // skips the loop and gives the identity.
    m = local * m;
  }
  return m;
}

}  // namespace engine::model
