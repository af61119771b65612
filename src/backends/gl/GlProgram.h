#pragma once

#include <string>

namespace backends {

// A linked GLSL program. Needs a current GL context for its whole life.
class GlProgram {
 public:
  // On failure id() is 0 and `error` holds the compiler's or linker's message.
  GlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace backends
