#pragma once
// A linked shader program with its uniforms looked up by name (cached). Shader bodies
// are written once for both GLSL 3.30 and GLSL ES 3.00; the version line is added here.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/render/GLHeaders.h"

namespace platform {

// The shading language a program is compiled as: desktop GLSL 3.30, or GLSL ES 3.00 as
// phones run it (a desktop context with ES 3 compatibility also takes it, so tests can
// check the shaders stay within it).
enum class ShaderDialect { Desktop, Es };
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
inline constexpr ShaderDialect kNativeDialect = ShaderDialect::Es;
#else
inline constexpr ShaderDialect kNativeDialect = ShaderDialect::Desktop;
#endif

class GLProgram {
 public:
  GLProgram() = default;
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  // False with `error` naming the stage and the compiler's message.
  bool Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error,
             ShaderDialect dialect = kNativeDialect);
  void Use() const { glUseProgram(id_); }
  GLint Location(const char* uniform);
  // Reads the uniform block `block` from buffer binding point `binding` (ES 3.00 has no
  // binding layout in the shader text). A block the program lacks is left alone.
  void BindBlock(const char* block, GLuint binding);

  void Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
  void Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
  void Set(const char* uniform, const Vector2& v) { glUniform2f(Location(uniform), v.x, v.y); }
  void Set(const char* uniform, const Vector3& v) { glUniform3f(Location(uniform), v.x, v.y, v.z); }
  void Set(const char* uniform, const Color& c) { glUniform4f(Location(uniform), c.r, c.g, c.b, c.a); }
  void Set(const char* uniform, const Matrix4& m);
  void Set(const char* uniform, const glm::mat3& m);

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace platform
