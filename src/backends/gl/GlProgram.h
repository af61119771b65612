#pragma once

#include <string>

namespace backends {

// A linked GLSL program. Needs a current GL context for its whole life.
class GlProgram {
 public:
  // The sources start without a #version line: the current context's version and default
  // precisions (ContextHeader) go in front. On failure id() is 0 and `error` holds the compiler's
  // or linker's message.
  GlProgram(const char* vertexSource, const char* fragmentSource, std::string& error);
  // "#version 330 core" on desktop GL; on OpenGL ES "#version 300 es" with high precision for
  // floats, ints and shadow samplers (which have no default precision).
  static const char* ContextHeader();
  static bool ContextIsGles();
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  unsigned id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};

}  // namespace backends
