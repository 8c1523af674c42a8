#pragma once
// A linked GLSL program with cached uniform locations.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace vesk::desktop {

/// A vertex + fragment program in the current GL context; move-only through unique_ptr.
class ShaderProgram {
 public:
  /// Compiles and links; null and the compiler's log in `error` on failure.
  static std::unique_ptr<ShaderProgram> Create(const char* vertexSource, const char* fragmentSource,
                                               std::string* error);
  /// The way the renderers build their programs: GLSL 3.30 sources in pieces. Each stage starts with the
  /// version line; the fragment stage then gets `#define NAME 1` for each of `fragmentDefines` (the variants
  /// of one source); then the pieces follow in order. Fails as Create does.
  static std::unique_ptr<ShaderProgram> Build(const std::vector<const char*>& vertexPieces,
                                              const std::vector<const char*>& fragmentDefines,
                                              const std::vector<const char*>& fragmentPieces, std::string* error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// Makes the program current.
  void Use() const;
  /// Location of a uniform (-1 when the compiler removed it); looked up once.
  int Uniform(const char* name);
  /// GL program name.
  unsigned Id() const { return id_; }

 private:
  ShaderProgram() = default;
  unsigned id_ = 0;
  std::unordered_map<std::string, int> uniforms_;
};

}  // namespace vesk::desktop
