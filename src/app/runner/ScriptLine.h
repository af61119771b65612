#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace runner {

// One line of a script, split into words.
//
// Words are separated by spaces or tabs. A word that starts with a double quote and whose closing
// quote is followed by a blank or the end of the line is one word (JSON escapes inside), so a path
// may hold spaces: "HUD/Pause Button". Any other quote is plain text, so JSON values such as
// ["a b", 2] keep their text for commands that take the rest of the line. A comment is a line whose first non-blank
// character is '#', or a '#' outside quotes that follows a blank and is followed by a blank or the end of the line
// ("step 5  # settle"). A '#' inside a word ("#FF0000", "Gate#3") is text.
class ScriptLine {
 public:
  static ScriptLine Split(std::string_view line);

  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  // The word with its quotes removed.
  const std::string& word(std::size_t index) const { return words_[index].text; }
  bool quoted(std::size_t index) const { return words_[index].quoted; }
  // The line as written from word `index` to its end, comment and trailing blanks removed.
  std::string_view Rest(std::size_t index) const;

 private:
  struct Word {
    std::string text;
    std::size_t offset = 0;  // into text_
    bool quoted = false;
  };
  std::string text_;  // the line without its comment
  std::vector<Word> words_;
};

}  // namespace runner
