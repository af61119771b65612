#include "platform/content/JsonFile.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/content/JsonPointer.h"

namespace engine {

namespace {

using nlohmann::json;

// Builds the document as the parser reads it (the parser itself keeps no recursion), refusing a key
// written twice in one object, which JSON parsers otherwise resolve silently by keeping one of the
// values, and nesting past kMaxJsonDepth. Each event costs a constant or a logarithm of its
// object's size, so a file of many small objects reads in linear time.
class BoundedDocumentBuilder final : public nlohmann::json_sax<json> {
 public:
  explicit BoundedDocumentBuilder(json& root) : root_(root) {}

  bool null() override { return Add(json(nullptr)); }
  bool boolean(bool value) override { return Add(json(value)); }
  bool number_integer(number_integer_t value) override { return Add(json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return Add(json(value)); }
  bool string(string_t& value) override { return Add(json(std::move(value))); }
  bool binary(binary_t& value) override { return Add(json::binary(std::move(value))); }

  bool start_object(std::size_t) override { return Open(json::object()); }
  bool start_array(std::size_t) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& key) override {
    Frame& top = stack_.back();
    const bool twice = top.value->contains(key);
    top.key = std::move(key);
    if (twice) return Refuse("the key '" + top.key + "' appears twice in this object", Pointer());
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // what() reads "[json.exception.parse_error.101] parse error at line L, column C: ..."
    std::string what = e.what();
    auto start = what.find("] ");
    return Refuse("invalid JSON: " + (start == std::string::npos ? what : what.substr(start + 2)), "");
  }

  const ContentError& error() const { return error_; }

 private:
  struct Frame {
    json* value;
    std::string key;  // objects: the member being read
  };

  // The place of the value being read next: each open list's element (the last one placed, or
  // for the innermost list the next one) and each open object's member.
  std::string Pointer() const {
    std::string out;
    for (std::size_t i = 0; i < stack_.size(); ++i) {
      const Frame& f = stack_[i];
      const bool innermost = i + 1 == stack_.size();
      out = f.value->is_array() ? JsonPointerJoin(out, f.value->size() - (innermost ? 0 : 1))
                                : JsonPointerJoin(out, f.key);
    }
    return out;
  }

  // Places `value` where the parser is and returns it.
  json* Place(json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& parent = *stack_.back().value;
    if (parent.is_array()) {
      parent.push_back(std::move(value));
      return &parent.back();
    }
    return &(parent[stack_.back().key] = std::move(value));
  }

  bool Add(json&& value) {
    Place(std::move(value));
    return true;
  }

  bool Open(json&& container) {
    if (stack_.size() >= kMaxJsonDepth)
      return Refuse("nested deeper than " + std::to_string(kMaxJsonDepth) + " lists and objects", Pointer());
    json* placed = Place(std::move(container));
    stack_.push_back({placed, {}});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  bool Refuse(std::string message, std::string pointer) {
    if (error_.empty()) error_ = ContentError{"", std::move(pointer), std::move(message)};
    return false;
  }

  json& root_;
  std::vector<Frame> stack_;
  ContentError error_;
};

}  // namespace

bool ParseJson(std::string_view text, json& out, ContentError& error) {
  json document;
  BoundedDocumentBuilder builder(document);
  bool ok = false;
  try {
    ok = json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const json::exception& e) {
    error = ContentError{"", "", std::string("invalid JSON: ") + e.what()};
    return false;
  }
  if (!ok) {
    error = builder.error();
    if (error.empty()) error.message = "invalid JSON";
    return false;
  }
  out = std::move(document);
  error = {};
  return true;
}

bool ReadJsonFile(const std::filesystem::path& folder, const std::string& relative, json& out, ContentError& error) {
  error = ContentError{relative, "", ""};
  std::filesystem::path path = folder / relative;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error.message = "no such file in " + folder.string();
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>{});
  if (in.bad()) {
    error.message = "the file cannot be read";
    return false;
  }
  if (!ParseJson(text, out, error)) {
    error.file = relative;
    return false;
  }
  return true;
}

}  // namespace engine
