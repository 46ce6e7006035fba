/*
 * Compiles a vertex and a fragment body, links them into one program and passes uniform values to
 * it by name. Build has to succeed before the other methods are of use. Set writes to whichever
 * program is in use, so Use comes first; BindBlock names its program and does not need that.
 */
#include "platform/render/GLProgram.h"

#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {

const char* VersionLine(ShaderDialect dialect) {
  // ES fragment shaders have no default float precision, so it is declared here for every body.
  return dialect == ShaderDialect::Es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GLuint Compile(GLenum stage, const char* body, ShaderDialect dialect, std::string& log) {
  const GLuint shader = glCreateShader(stage);
  // The version must precede all other shader code, so it goes in as the first of two strings that
  // GL joins.
  const char* sources[] = {VersionLine(dialect), body};
  glShaderSource(shader, 2, sources, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char buffer[2048] = {};
  glGetShaderInfoLog(shader, sizeof buffer, nullptr, buffer);
  log = buffer;
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLProgram::~GLProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GLProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, std::string& error,
                      ShaderDialect dialect) {
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, dialect, log);
  if (!vertex) {
    error = std::string("shader '") + name + "' (vertex): " + log;
    return false;
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, dialect, log);
  if (!fragment) {
    glDeleteShader(vertex);
    error = std::string("shader '") + name + "' (fragment): " + log;
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // A deleted shader lives on while attached; detaching first lets the deletes below free both.
  glDetachShader(id_, vertex);
  glDetachShader(id_, fragment);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char buffer[2048] = {};
  glGetProgramInfoLog(id_, sizeof buffer, nullptr, buffer);
  error = std::string("shader '") + name + "' (link): " + buffer;
  // The unlinked program stays in id_ for the destructor to delete.
  return false;
}

GLint GLProgram::Location(const char* uniform) {
  const auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(id_, uniform);
  // A name the program lacks is cached as -1, which glUniform calls silently ignore.
  locations_.emplace(uniform, location);
  return location;
}

void GLProgram::BindBlock(const char* block, GLuint binding) {
  const GLuint index = glGetUniformBlockIndex(id_, block);
  if (index != GL_INVALID_INDEX) glUniformBlockBinding(id_, index, binding);
}

void GLProgram::Set(const char* uniform, const Matrix4& m) {
  // No transpose: glm stores columns first, as GL expects.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

void GLProgram::Set(const char* uniform, const glm::mat3& m) {
  glUniformMatrix3fv(Location(uniform), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace platform
