#include "app/runner/ScriptLine.h"

#include "app/runner/ValueText.h"

namespace runner {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the line before its comment. Quotes are tracked so that "a # b" stays text.
std::size_t CodeLength(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && IsBlank(line[first])) ++first;
  if (first < line.size() && line[first] == '#') return 0;
  bool inQuote = false;
  for (std::size_t i = first; i < line.size(); ++i) {
    char c = line[i];
    if (inQuote) {
      if (c == '\\') ++i;
      else if (c == '"')
        inQuote = false;
    } else if (c == '"') {
      inQuote = true;
    } else if (c == '#' && IsBlank(line[i - 1]) && (i + 1 == line.size() || IsBlank(line[i + 1]))) {
      return i;
    }
  }
  return line.size();
}

// The index just past the closing quote of a quoted word starting at `start`, or npos when the
// quote is not closed or the closing quote is glued to more text.
std::size_t QuotedWordEnd(const std::string& text, std::size_t start) {
  std::size_t j = start + 1;
  while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
  if (j >= text.size()) return std::string::npos;
  if (j + 1 < text.size() && !IsBlank(text[j + 1])) return std::string::npos;
  return j + 1;
}

}  // namespace

ScriptLine ScriptLine::Split(std::string_view line) {
  ScriptLine out;
  std::size_t length = CodeLength(line);
  while (length > 0 && IsBlank(line[length - 1])) --length;
  out.text_ = std::string(line.substr(0, length));
  const std::string& text = out.text_;
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    Word word;
    word.offset = i;
    std::size_t end = text[i] == '"' ? QuotedWordEnd(text, i) : std::string::npos;
    if (end != std::string::npos) {
      word.text = ValueText::Unquote(std::string_view(text).substr(i, end - i));
      word.quoted = true;
    } else {
      end = i;
      while (end < text.size() && !IsBlank(text[end])) ++end;
      word.text = text.substr(i, end - i);
    }
    i = end;
    out.words_.push_back(std::move(word));
  }
  return out;
}

std::string_view ScriptLine::Rest(std::size_t index) const {
  if (index >= words_.size()) return {};
  return std::string_view(text_).substr(words_[index].offset);
}

}  // namespace runner
