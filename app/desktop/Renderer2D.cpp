#include "desktop/Renderer2D.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "desktop/GpuTexture.h"
#include "desktop/ShaderProgram.h"

namespace vesk::desktop {
namespace {

constexpr const char* kVertexShader = R"(layout(location = 0) in vec4 a_posUv;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_local;
layout(location = 3) in vec4 a_shape;
layout(location = 4) in vec4 a_fill;
uniform mat4 u_proj;
out vec2 v_uv;
out vec4 v_colour;
out vec2 v_local;
out vec4 v_shape;
out vec4 v_fill;
void main() {
  v_uv = a_posUv.zw;
  v_colour = a_colour;
  v_local = a_local;
  v_shape = a_shape;
  v_fill = a_fill;
  gl_Position = u_proj * vec4(a_posUv.xy, 0.0, 1.0);
}
)";

// Rounded corners and outlines from a rounded-box distance field; radial fill by the angle
// around the rectangle's centre. Both anti-aliased over one pixel.
constexpr const char* kFragmentShader = R"(in vec2 v_uv;
in vec4 v_colour;
in vec2 v_local;
in vec4 v_shape;
in vec4 v_fill;
uniform sampler2D u_texture;
out vec4 o_colour;
const float TAU = 6.28318530718;
float RoundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + vec2(r);
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  vec4 c = texture(u_texture, v_uv) * v_colour;
  float radius = min(v_shape.z, min(v_shape.x, v_shape.y));
  if (radius > 0.0 || v_shape.w > 0.0) {
    float d = RoundBox(v_local, v_shape.xy, radius);
    float aa = max(fwidth(d), 1e-4);
    c.a *= clamp(0.5 - d / aa, 0.0, 1.0);
    if (v_shape.w > 0.0) c.a *= clamp(0.5 + (d + v_shape.w) / aa, 0.0, 1.0);
  }
  if (v_fill.x > 0.5 && v_fill.y < 1.0) {
    if (v_fill.y <= 0.0) discard;
    float side = v_fill.x < 1.5 ? 1.0 : -1.0;
    float angle = mod(atan(side * v_local.x, -v_local.y) - v_fill.z + 2.0 * TAU, TAU);
    float limit = v_fill.y * TAU;
    float w = clamp(fwidth(angle), 1e-4, 0.05);
    c.a *= 1.0 - smoothstep(limit - w, limit + w, angle);
  }
  if (c.a <= 0.002) discard;
  o_colour = c;
}
)";

constexpr float kPi = std::numbers::pi_v<float>;

// Where a radial fill starts, as an angle from the top in the fill's own direction.
float RadialStart(int origin, bool clockwise) {
  // The shader measures angles from the top in the direction of the fill, so left and right swap
  // with that direction: the right edge is a quarter turn away clockwise (pi/2) but three quarters
  // counter-clockwise (3pi/2). Top and bottom are the same either way.
  switch (origin) {
    case 0: return kPi;                                  // bottom
    case 1: return clockwise ? 0.5f * kPi : 1.5f * kPi;  // right
    case 2: return 0.0f;                                 // top
    case 3: return clockwise ? 1.5f * kPi : 0.5f * kPi;  // left
    default: return 0.0f;
  }
}

}  // namespace

std::unique_ptr<Renderer2D> Renderer2D::Create(const FontFiles& fonts, std::string* error) {
  std::unique_ptr<Renderer2D> r(new Renderer2D());
  r->text_ = TextCache::Create(fonts, error);
  if (!r->text_) return nullptr;
  r->program_ = ShaderProgram::Build({kVertexShader}, {}, {kFragmentShader}, error);
  if (!r->program_) return nullptr;
  r->projLoc_ = r->program_->Uniform("u_proj");
  r->texLoc_ = r->program_->Uniform("u_texture");

  glGenVertexArrays(1, &r->vao_);
  glGenBuffers(1, &r->vbo_);
  glBindVertexArray(r->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, r->vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, localX)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, halfW)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, fillMode)));
  glBindVertexArray(0);

  r->white_ = CreateWhitePixelTexture();
  return r;
}

Renderer2D::~Renderer2D() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (white_) glDeleteTextures(1, &white_);
}

void Renderer2D::BeginFrame(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight, Rgba bars) {
  fit_ = CanvasFit::For(drawableWidth, drawableHeight, windowWidth, windowHeight);
  // Clearing here as well as in EndFrame drops anything queued outside a frame and any clip left
  // without its PopClip.
  vertices_.clear();
  batches_.clear();
  clips_.clear();

  glViewport(0, 0, fit_.drawableWidth, fit_.drawableHeight);
  // glClear obeys the scissor box and the depth mask but not the viewport, so both are reset
  // before it; otherwise leftover state could leave part of the framebuffer or the depth buffer
  // uncleared.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(bars.r, bars.g, bars.b, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Renderer2D::Scissor Renderer2D::CurrentScissor() const {
  Scissor s;
  if (clips_.empty()) return s;
  const RectF& c = clips_.back();
  // Edges round outwards so a clip never cuts a partly covered pixel. At scale 0.5, a clip with x
  // = 3 and w = 5 spans 1.5 to 4 pixels and becomes x0 = 1, x1 = 4.
  const int x0 = static_cast<int>(std::floor(c.x * fit_.scale));
  const int x1 = static_cast<int>(std::ceil((c.x + c.w) * fit_.scale));
  const int top = static_cast<int>(std::floor(c.y * fit_.scale));
  const int bottom = static_cast<int>(std::ceil((c.y + c.h) * fit_.scale));
  s.enabled = true;
  s.x = fit_.viewport.x + x0;
  // The canvas counts down from the top, but glScissor counts up from the bottom. In a viewport
  // 960 pixels high at y = 0, a clip from row 50 to row 75 starts at 960 - 75 = 885 with height
  // 25.
  s.y = fit_.viewport.y + fit_.viewport.height - bottom;
  s.w = std::max(0, x1 - x0);
  s.h = std::max(0, bottom - top);
  return s;
}

void Renderer2D::PushClip(const RectF& rect) {
  RectF r = rect;
  if (!clips_.empty()) {
    const RectF& p = clips_.back();
    const float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
    const float x1 = std::min(r.x + r.w, p.x + p.w), y1 = std::min(r.y + r.h, p.y + p.h);
    // Rectangles that don't overlap give a zero size rather than a negative one. The stored clip
    // is already the intersection with its parents, so CurrentScissor needs only the top of the
    // stack.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
}

void Renderer2D::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void Renderer2D::FillRect(const RectF& rect, Rgba colour, float cornerRadius, const Fill& fill) {
  ImageStyle style;
  style.tint = colour;
  style.cornerRadius = cornerRadius;
  style.fill = fill;
  Quad(rect, style);
}

void Renderer2D::DrawImage(const RectF& rect, const ImageStyle& style) { Quad(rect, style); }

void Renderer2D::Quad(const RectF& rect, const ImageStyle& style) {
  // Quads that could show nothing are dropped before they cost vertices or split a batch.
  if (rect.w <= 0.0f || rect.h <= 0.0f || style.tint.a <= 0.0f) return;
  const Scissor scissor = CurrentScissor();
  if (scissor.enabled && (scissor.w == 0 || scissor.h == 0)) return;

  // Linear fills cut the geometry; the corner shape stays that of the whole rectangle.
  RectF g = rect;
  RectF uv = style.uv;
  // Clamped so that an overfull bar never outgrows its rectangle or samples beyond its uv range.
  const float amount = std::clamp(style.fill.amount, 0.0f, 1.0f);
  if (style.fill.method == FillMethod::Horizontal) {
    if (amount <= 0.0f) return;
    g.w = rect.w * amount;
    uv.w = style.uv.w * amount;
    // Filling from the right moves the start of both geometry and uv, so the image is uncovered
    // rather than squeezed. For x = 100, w = 200 and amount 0.25, the quad is 50 wide at x = 250
    // and samples u from 0.75 to 1.
    if (style.fill.origin == 1) {
      g.x = rect.x + rect.w - g.w;
      uv.x = style.uv.x + style.uv.w - uv.w;
    }
  } else if (style.fill.method == FillMethod::Vertical) {
    if (amount <= 0.0f) return;
    g.h = rect.h * amount;
    uv.h = style.uv.h * amount;
    if (style.fill.origin == 0) {  // from the bottom up
      g.y = rect.y + rect.h - g.h;
      uv.y = style.uv.y + style.uv.h - uv.h;
    }
  } else if (style.fill.method == FillMethod::Radial360 && amount <= 0.0f) {
    return;
  }

  // Centre and half size come from the whole rectangle, not from the cut geometry g, so rounded
  // corners and outlines stay put while a bar fills.
  const float cx = rect.x + 0.5f * rect.w, cy = rect.y + 0.5f * rect.h;
  // The shader tells the modes apart by thresholds: 0 is no radial fill, 1 clockwise, 2
  // counter-clockwise. The start angle is ignored when the mode is 0.
  const float fillMode = style.fill.method == FillMethod::Radial360 ? (style.fill.clockwise ? 1.0f : 2.0f) : 0.0f;
  const float fillStart = RadialStart(style.fill.origin, style.fill.clockwise);
  const Rgba& t = style.tint;
  auto vertex = [&](float x, float y, float u, float v) {
    return Vertex{x, y, u, v, t.r, t.g, t.b, t.a, x - cx, y - cy, 0.5f * rect.w, 0.5f * rect.h,
                  std::max(style.cornerRadius, 0.0f), std::max(style.outline, 0.0f), fillMode, amount, fillStart, 0.0f};
  };
  const Vertex tl = vertex(g.x, g.y, uv.x, uv.y);
  const Vertex tr = vertex(g.x + g.w, g.y, uv.x + uv.w, uv.y);
  const Vertex bl = vertex(g.x, g.y + g.h, uv.x, uv.y + uv.h);
  const Vertex br = vertex(g.x + g.w, g.y + g.h, uv.x + uv.w, uv.y + uv.h);

  const unsigned texture = style.texture ? style.texture : white_;
  // Only the last batch can be extended. Joining an earlier one with the same texture would save a
  // draw call but break the call order that overlapping quads rely on.
  if (batches_.empty() || batches_.back().texture != texture || !(batches_.back().scissor == scissor)) {
    batches_.push_back({texture, scissor, static_cast<int>(vertices_.size()), 0});
  }
  vertices_.insert(vertices_.end(), {tl, bl, tr, tr, bl, br});
  batches_.back().count += 6;
}

Renderer2D::Laid Renderer2D::Layout(const RectF& box, std::string_view utf8, const TextStyle& style) {
  Laid laid;
  if (utf8.empty() || style.size <= 0.0f) return laid;
  float size = style.size;
  // Zero stands for no wrapping, so a very narrow box still asks for at least one pixel. The box
  // doesn't change while the text shrinks, so one value serves all attempts.
  const int wrapPx = style.wrap ? std::max(1, static_cast<int>(std::floor(box.w * fit_.scale))) : 0;
  for (int attempt = 0;; ++attempt) {
    // Text is requested at its final pixel size, so the texture is drawn one texel per pixel
    // instead of being scaled.
    const int px = std::max(4, static_cast<int>(std::lround(size * fit_.scale)));
    laid.tex = text_->Get(utf8, style.bold, px, wrapPx, style.alignH);
    if (!laid.tex) return laid;
    laid.rect.w = static_cast<float>(laid.tex->width) / fit_.scale;
    laid.rect.h = static_cast<float>(laid.tex->height) / fit_.scale;
    // Half a canvas unit of slack keeps the rounding of the texture to whole pixels from
    // triggering a needless shrink.
    const bool fits = laid.rect.w <= box.w + 0.5f && laid.rect.h <= box.h + 0.5f;
    if (!style.shrinkToFit || fits || attempt >= 8 || size <= 0.5f * style.size) break;
    // Each retry is ten percent smaller but never under half the requested size: 48 goes 43.2,
    // 38.9, 35.0, 31.5, 28.3, 25.5 and then stops at 24, whether or not it fits. The attempt limit
    // is only a backstop.
    size = std::max(0.5f * style.size, size * 0.9f);
  }
  switch (style.alignH) {
    case TextAlignH::Left: laid.rect.x = box.x; break;
    case TextAlignH::Center: laid.rect.x = box.x + 0.5f * (box.w - laid.rect.w); break;
    case TextAlignH::Right: laid.rect.x = box.x + box.w - laid.rect.w; break;
  }
  switch (style.alignV) {
    case TextAlignV::Top: laid.rect.y = box.y; break;
    case TextAlignV::Middle: laid.rect.y = box.y + 0.5f * (box.h - laid.rect.h); break;
    case TextAlignV::Bottom: laid.rect.y = box.y + box.h - laid.rect.h; break;
  }
  // Whole pixels keep glyph edges crisp.
  laid.rect.x = std::round(laid.rect.x * fit_.scale) / fit_.scale;
  laid.rect.y = std::round(laid.rect.y * fit_.scale) / fit_.scale;
  return laid;
}

Vec2f Renderer2D::DrawText(const RectF& box, std::string_view utf8, const TextStyle& style) {
  const Laid laid = Layout(box, utf8, style);
  if (!laid.tex) return {};
  ImageStyle img;
  img.texture = laid.tex->texture.Id();
  // The shadow is queued before the text, because later quads cover earlier ones.
  if (style.shadow.a > 0.0f) {
    img.tint = style.shadow;
    Quad({laid.rect.x + style.shadowOffset.x, laid.rect.y + style.shadowOffset.y, laid.rect.w, laid.rect.h}, img);
  }
  img.tint = style.colour;
  Quad(laid.rect, img);
  return {laid.rect.w, laid.rect.h};
}

Vec2f Renderer2D::MeasureText(const RectF& box, std::string_view utf8, const TextStyle& style) {
  // Shares Layout with DrawText, so both agree on size as long as the frame's scale is the same.
  const Laid laid = Layout(box, utf8, style);
  return laid.tex ? Vec2f{laid.rect.w, laid.rect.h} : Vec2f{};
}

void Renderer2D::EndFrame() {
  Flush();
  lastDrawCalls_ = flushedDrawCalls_;
  flushedDrawCalls_ = 0;
  clips_.clear();
  text_->EndFrame();
}

void Renderer2D::Flush() {
  lastDrawCalls_ = 0;
  if (!vertices_.empty()) {
    glViewport(fit_.viewport.x, fit_.viewport.y, fit_.viewport.width, fit_.viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Straight alpha for colour; destination alpha accumulates coverage so screenshots keep it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_->Use();
    const Mat4f proj = Mat4f::Ortho(0.0f, kCanvasWidth, kCanvasHeight, 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(projLoc_, 1, GL_FALSE, proj.m);
    glUniform1i(texLoc_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    for (const Batch& b : batches_) {
      if (b.scissor.enabled) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(b.scissor.x, b.scissor.y, b.scissor.w, b.scissor.h);
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindTexture(GL_TEXTURE_2D, b.texture);
      glDrawArrays(GL_TRIANGLES, b.first, b.count);
      ++lastDrawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
  }
  flushedDrawCalls_ += lastDrawCalls_;
  vertices_.clear();
  batches_.clear();
}

}  // namespace vesk::desktop
