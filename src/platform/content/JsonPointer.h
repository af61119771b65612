#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Builds JSON pointers (RFC 6901) one reference token at a time.
inline std::string JsonPointerJoin(const std::string& base, std::string_view token) {
  std::string out = base;
  out += '/';
  for (char c : token) {
    if (c == '~') out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

inline std::string JsonPointerJoin(const std::string& base, std::size_t index) {
  return base + '/' + std::to_string(index);
}

// A JSON pointer kept as its last token and a link to its parent's, which it shares: the
// definitions of a deep tree each hold one token, not their whole path, so they take memory linear
// in the file. The text is put together only when an error shows it.
class SharedJsonPointer {
 public:
  SharedJsonPointer() = default;  // the whole document, ""

  SharedJsonPointer Child(std::string_view token) const {
    return SharedJsonPointer(std::make_shared<const Node>(Node{node_, JsonPointerJoin("", token)}));
  }
  SharedJsonPointer Child(std::size_t index) const {
    return SharedJsonPointer(std::make_shared<const Node>(Node{node_, JsonPointerJoin("", index)}));
  }

  std::string Text() const {
    std::vector<const std::string*> tokens;
    for (const Node* n = node_.get(); n; n = n->parent.get()) tokens.push_back(&n->token);
    std::string out;
    for (auto it = tokens.rbegin(); it != tokens.rend(); ++it) out += **it;
    return out;
  }

 private:
  struct Node {
    std::shared_ptr<const Node> parent;
    std::string token;  // "/name", escaped
  };
  explicit SharedJsonPointer(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

  std::shared_ptr<const Node> node_;
};

}  // namespace engine
