/*
 * Reads a JSON file and reports a missing file, a read failure, bad syntax or a repeated key as a
 * ContentError. DuplicateKeyFinder runs as the parser's callback and keeps a stack of open objects
 * and arrays, from which it forms the pointer to a repeated key.
 */
#include "platform/content/JsonFile.h"

#include <fstream>
#include <iterator>
#include <set>
#include <system_error>
#include <vector>

#include "platform/content/JsonPointer.h"

namespace engine {

namespace {

// Follows the parser through the document to find a key written twice in one object, which JSON
// parsers otherwise resolve silently by keeping one of the values.
class DuplicateKeyFinder {
 public:
  // Returning true keeps every value, so the document is parsed as if there were no callback.
  bool operator()(int /*depth*/, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: frames_.push_back({false, {}, {}, 0}); break;
      case Event::array_start: frames_.push_back({true, {}, {}, 0}); break;
      case Event::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        // Only the first repeat is recorded. In {"objects": [{"a": 1}, {"b": 1, "b": 2}]} the end
        // of the first element moves the index to 1, so the second "b" gives /objects/1/b.
        if (!top.keys.insert(top.key).second && duplicate_.empty()) {
          duplicate_ = Pointer();
          duplicateKey_ = top.key;
        }
        break;
      }
      case Event::object_end:
      case Event::array_end:
        // Pop first: the finished container is an element of its parent, and the parent's index is
        // the one to advance.
        frames_.pop_back();
        CountElement();
        break;
      case Event::value: CountElement(); break;
    }
    return true;
  }
  bool found() const { return !duplicateKey_.empty(); }
  const std::string& pointer() const { return duplicate_; }
  const std::string& key() const { return duplicateKey_; }

 private:
  struct Frame {
    bool array;
    std::set<std::string> keys;
    std::string key;    // objects: the member being read
    std::size_t index;  // arrays: the element being read
  };
  void CountElement() {
    if (!frames_.empty() && frames_.back().array) frames_.back().index += 1;
  }
  std::string Pointer() const {
    std::string out;
    for (const Frame& f : frames_) out = f.array ? JsonPointerJoin(out, f.index) : JsonPointerJoin(out, f.key);
    return out;
  }
  std::vector<Frame> frames_;
  std::string duplicate_;
  std::string duplicateKey_;
};

}  // namespace

bool ReadJsonFile(const std::filesystem::path& folder, const std::string& relative, nlohmann::json& out,
                  ContentError& error) {
  error = ContentError{relative, "", ""};
  std::filesystem::path path = folder / relative;
  std::error_code ec;
  // The error_code overload reports a failed lookup as false instead of throwing.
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
  DuplicateKeyFinder duplicates;
  nlohmann::json document;
  try {
    // The parser takes its callback by value; std::ref makes it use this object, so the findings
    // are still here afterwards.
    document = nlohmann::json::parse(text, std::ref(duplicates));
  } catch (const nlohmann::json::exception& e) {
    // what() reads "[json.exception.parse_error.101] parse error at line L, column C: ..."
    std::string what = e.what();
    auto start = what.find("] ");
    error.message = "invalid JSON: " + (start == std::string::npos ? what : what.substr(start + 2));
    return false;
  }
  if (duplicates.found()) {
    error.pointer = duplicates.pointer();
    error.message = "the key '" + duplicates.key() + "' appears twice in this object";
    return false;
  }
  // out is written only on success, and the file name set at the start is cleared from error.
  out = std::move(document);
  error = {};
  return true;
}

}  // namespace engine
