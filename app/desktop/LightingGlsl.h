#pragma once
// The per-vertex lighting shared by the 3D renderer and the world-space batcher: wrapped diffuse,
// hemisphere ambient, a faint highlight and rim, and distance fog.

namespace vesk::desktop {

/// GLSL declarations of the lighting uniforms and outputs, and `void LightVertex(vec3 world, vec3 n)`.
inline constexpr const char* kLightingGlsl = R"(
uniform int u_unlit;
uniform vec3 u_lightDir;
uniform vec3 u_lightColour;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform vec3 u_cameraPos;
uniform vec2 u_fogRange;
out vec3 v_light;
out vec3 v_add;
out float v_fog;
// Fog and lighting of one vertex at world position `world` with unit normal `n`.
void LightVertex(vec3 world, vec3 n) {
  float dist = length(world - u_cameraPos);
  v_fog = u_fogRange.y > u_fogRange.x ? clamp((dist - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0) : 0.0;
  if (u_unlit == 1) {
    v_light = vec3(1.0);
    v_add = vec3(0.0);
    return;
  }
  vec3 toEye = (u_cameraPos - world) / max(dist, 1e-4);
  float ndl = dot(n, u_lightDir);
  float diffuse = clamp((ndl + 0.35) / 1.35, 0.0, 1.0);
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 halfway = normalize(u_lightDir + toEye);
  float specular = pow(max(dot(n, halfway), 0.0), 40.0) * 0.18 * step(0.0, ndl);
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.12;
  v_light = ambient + u_lightColour * diffuse;
  v_add = u_lightColour * specular + vec3(rim);
}
)";

/// The fragment stage's side of LightVertex: its three outputs as inputs. The fragment colour is then
/// `mix(base.rgb * v_light + v_add, u_fogColour, v_fog)`.
inline constexpr const char* kLitFragmentInputs = R"(
in vec3 v_light;
in vec3 v_add;
in float v_fog;
)";

}  // namespace vesk::desktop
