#include "desktop/ShaderProgram.h"

#include <epoxy/gl.h>

#include <string>
#include <vector>

namespace vesk::desktop {
namespace {

// A shader's or a program's info log, through the matching pair of GL getters.
std::string InfoLog(GLuint id, void (*getiv)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  GLint len = 0;
  getiv(id, GL_INFO_LOG_LENGTH, &len);
  std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
  getLog(id, len, nullptr, log.data());
  return log.data();
}

GLuint Compile(GLenum type, const char* source, std::string* error) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error)
      *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " +
               InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const char* vertexSource, const char* fragmentSource,
                                                     std::string* error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return nullptr;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = "shader link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return nullptr;
  }
  std::unique_ptr<ShaderProgram> p(new ShaderProgram());
  p->id_ = program;
  return p;
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(const std::vector<const char*>& vertexPieces,
                                                    const std::vector<const char*>& fragmentDefines,
                                                    const std::vector<const char*>& fragmentPieces,
                                                    std::string* error) {
  constexpr const char* kVersion = "#version 330 core\n";
  std::string vertex = kVersion, fragment = kVersion;
  for (const char* piece : vertexPieces) vertex += piece;
  for (const char* name : fragmentDefines) fragment += std::string("#define ") + name + " 1\n";
  for (const char* piece : fragmentPieces) fragment += piece;
  return Create(vertex.c_str(), fragment.c_str(), error);
}

ShaderProgram::~ShaderProgram() {
  if (id_) glDeleteProgram(id_);
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Uniform(const char* name) {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int loc = glGetUniformLocation(id_, name);
  // A result of -1 is cached as well, so an absent name costs one GL query.
  uniforms_.emplace(name, loc);
  return loc;
}

}  // namespace vesk::desktop
