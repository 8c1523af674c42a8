#include "desktop/game/UIRenderer.h"

// Sections: placement; images; texts; the curtain; the tree walk.

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/assets/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "desktop/game/IconAtlas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/Text.h"

namespace vesk::desktop {
namespace {

constexpr float kW = Renderer2D::kCanvasWidth;
constexpr float kH = Renderer2D::kCanvasHeight;
// Cloth colour used when the skeleton has no Image at or below it to take a colour from.
constexpr float kCurtainRed[3] = {0.62f, 0.07f, 0.16f};

Rgba ToRgba(const vesk::Color& c) { return {c.r, c.g, c.b, c.a}; }
// Weighted brightness, 0 for black and 1 for white; it decides greying, the label colour and which
// texts get a shadow.
float Luma(Rgba c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

// Pulls each channel 70% of the way to a slightly lifted grey and cuts alpha to three quarters.
// Pure red has a luma of 0.299, so the grey is about 0.374 and the result about (0.56, 0.26,
// 0.26). The added 0.12 keeps black from staying fully black.
Rgba Greyed(Rgba c) {
  const float l = Luma(c) * 0.85f + 0.12f;
  return {c.r + (l - c.r) * 0.7f, c.g + (l - c.g) * 0.7f, c.b + (l - c.b) * 0.7f, c.a * 0.75f};
}

Rgba Darker(Rgba c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Element rectangle from its corners. Scale is drawn, a turn in the canvas plane is not; `flat`
// measures the sides as seen on the canvas, so a panel turned about its vertical axis (a curtain
// swinging open) narrows as it would on screen.
bool Corners(const vesk::GameObject* go, vesk::Vector3* centre, float* w, float* h, float* unitW, bool flat) {
  // Objects without a RectTransform have no rectangle; the outputs are then left untouched, so
  // callers must test the result.
  auto* rt = dynamic_cast<vesk::RectTransform*>(go->transform());
  if (!rt) return false;
  vesk::Vector3 c[4];
  rt->GetWorldCorners(c);
  *centre = (c[0] + c[2]) * 0.5f;
  // With `flat`, depth is dropped before measuring: a 200-wide panel turned 60 degrees about its
  // vertical axis measures 100. Without it the true length in space is kept, which suits labels
  // that are redrawn facing the camera.
  auto length = [flat](vesk::Vector3 d) { return flat ? std::sqrt(d.x * d.x + d.y * d.y) : d.magnitude(); };
  *w = length(c[3] - c[0]);
  *h = length(c[1] - c[0]);
  // Drawn width over local width gives the scale that font sizes and corner radii need: 200 local
  // units drawn 300 wide give 1.5. A zero-width element falls back to 1 rather than dividing by
  // zero.
  const float localW = rt->rect().width;
  *unitW = localW > 1e-4f ? *w / localW : 1.0f;
  return true;
}

vesk::Vector2 Anchor(vesk::TextAnchor a, TextAlignH* h, TextAlignV* v) {
  // The anchor values are read as a 3 by 3 grid, row by row from the top left: the remainder gives
  // the column and the quotient the row, so 5 is right and middle.
  const int i = static_cast<int>(a);
  *h = i % 3 == 0 ? TextAlignH::Left : i % 3 == 1 ? TextAlignH::Center : TextAlignH::Right;
  *v = i / 3 == 0 ? TextAlignV::Top : i / 3 == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
  return {};
}

}  // namespace

// The pointer refers into `texts`, so it is valid only until the log is cleared or grows. An empty
// fragment matches the first text.
const UiDrawnItem* UiDrawLog::FindText(const std::string& fragment) const {
  for (const auto& t : texts)
    if (t.text.find(fragment) != std::string::npos) return &t;
  return nullptr;
}

// ---- placement ----

RectF UIRenderer::ScreenRectOf(const vesk::GameObject* element) {
  // World y runs up and canvas y runs down, hence the flip against kH. A null element or one
  // without a RectTransform yields an empty rectangle. Motion added by AnimateWidget is not
  // included.
  vesk::Vector3 centre;
  float w = 0, h = 0, unit = 1;
  if (!element || !Corners(element, &centre, &w, &h, &unit, true)) return {};
  return {centre.x - 0.5f * w, kH - centre.y - 0.5f * h, w, h};
}

// Gives the rectangle in canvas units and the factor from local units to drawn ones. Returns
// false, leaving both outputs alone, when the object has no RectTransform or, for world-space
// canvases, when there is no main camera or the centre is not beyond its near plane.
bool UIRenderer::Place(const vesk::GameObject* go, const Context& ctx, RectF* rect, float* unitScale) const {
  vesk::Vector3 centre;
  float w = 0, h = 0, unit = 1;
  if (!Corners(go, &centre, &w, &h, &unit, !ctx.worldSpace)) return false;
  if (!ctx.worldSpace) {
    // Motion inherited from animated parents applies to position, size and text scale alike, so a
    // pulsing panel carries its contents with it.
    const float k = ctx.moveScale;
    *rect = {(centre.x - 0.5f * w) * k + ctx.moveOffset.x, (kH - centre.y - 0.5f * h) * k + ctx.moveOffset.y, w * k, h * k};
    *unitScale = unit * k;
    return true;
  }
  // A label floating in the world: placed where the camera sees its centre, facing the camera.
  const vesk::Camera* cam = vesk::Camera::main();
  if (!cam) return false;
  const vesk::Vector3 vp = cam->WorldToViewportPoint(centre);
  if (vp.z <= cam->nearClipPlane) return false;
  // Canvas units covered by one world unit at this depth: the view is 2 * z * tan(fov / 2) world
  // units high and fills kH. With a 60 degree field of view at depth 10 that is about 11.5 world
  // units, and at twice the depth everything is half as large.
  const float perUnit = kH / (2.0f * vp.z * std::tan(cam->fieldOfView * 0.5f * 3.14159265f / 180.0f));
  const float k = ctx.shrink;
  const float sw = w * perUnit * k, sh = h * perUnit * k;
  // Shrinking pulls positions towards the canvas centre by the same factor as the sizes, so the
  // layout keeps its proportions. With a shrink of 1 the centre cancels out, which lets DrawCanvas
  // call this before it knows the centre.
  const float cx = ctx.worldCentre.x + (vp.x * kW - ctx.worldCentre.x) * k;
  const float cy = ctx.worldCentre.y + ((1.0f - vp.y) * kH - ctx.worldCentre.y) * k;
  *rect = {cx - 0.5f * sw, cy - 0.5f * sh, sw, sh};
  *unitScale = unit * perUnit * k;
  return true;
}

// ---- images ----

namespace {

// Shrinks `r` about its centre to `aspect` (width over height).
void FitAspect(RectF& r, float aspect) {
  if (r.w / r.h > aspect) {
    const float nw = r.h * aspect;
    r.x += 0.5f * (r.w - nw);
    r.w = nw;
  } else {
    const float nh = r.w / aspect;
    r.y += 0.5f * (r.h - nh);
    r.h = nh;
  }
}

// A Filled image's fill; false when nothing of it shows.
bool SetFill(const vesk::Image& img, ImageStyle& style) {
  if (img.type != vesk::Image::Type::Filled) return true;
  switch (img.fillMethod) {
    case vesk::Image::FillMethod::Horizontal: style.fill.method = FillMethod::Horizontal; break;
    case vesk::Image::FillMethod::Vertical: style.fill.method = FillMethod::Vertical; break;
    default: style.fill.method = FillMethod::Radial360; break;
  }
  style.fill.amount = img.fillAmount();
  style.fill.origin = img.fillOrigin;
  style.fill.clockwise = img.fillClockwise;
  return style.fill.amount > 0.0f;
}

}  // namespace

void UIRenderer::ApplySprite(const vesk::Image& img, Rgba colour, RectF& r, ImageStyle& style, std::string& label) {
  const vesk::Sprite* sprite = img.sprite.get();
  const vesk::Color sc = sprite->color;
  const vesk::Texture2D* tex = sprite->texture.get();
  bool picture = false;
  if (tex) {
    style.texture = textures_.Of(tex);
    if (style.texture && tex->width > 0 && tex->height > 0) {
      const vesk::Rect sr = sprite->rect;
      const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
      if (sr.width > 0 && sr.height > 0)
        style.uv = {sr.x / tw, 1.0f - (sr.y + sr.height) / th, sr.width / tw, sr.height / th};
    }
    style.cornerRadius = 0.0f;
  } else if (unsigned atlas = 0; !sprite->picture.empty() && icons_ && icons_->Find(sprite->picture, &atlas, &style.uv)) {
    // The item's own model, drawn into the icon atlas: no shape, no label.
    style.texture = atlas;
    style.cornerRadius = 0.0f;
    picture = true;
  } else {
    if (!sprite->picture.empty() && icons_) icons_->Request();
    style.tint = {colour.r * sc.r, colour.g * sc.g, colour.b * sc.b, colour.a * sc.a};
    label = sprite->label;
  }
  if (img.preserveAspect && sprite->rect.width > 0 && sprite->rect.height > 0)
    FitAspect(r, sprite->rect.width / sprite->rect.height);
  switch (picture ? vesk::SpriteShape::None : sprite->shape) {
    case vesk::SpriteShape::Rectangle: style.cornerRadius = 0.0f; break;
    case vesk::SpriteShape::RoundedRectangle: style.cornerRadius = std::min(r.w, r.h) * 0.25f; break;
    case vesk::SpriteShape::Circle: style.cornerRadius = 0.5f * std::min(r.w, r.h); break;
    case vesk::SpriteShape::Ring:
      style.cornerRadius = 0.5f * std::min(r.w, r.h);
      style.outline = std::max(2.0f, 0.13f * std::min(r.w, r.h));
      break;
    case vesk::SpriteShape::Star:
    case vesk::SpriteShape::Triangle:
    case vesk::SpriteShape::Arrow:
      if (!tex) {
        // Rectangles are drawn upright; a pointing shape shows its turn through the mask.
        const float turn = img.gameObject()->transform()->rotation().eulerAngles().z;
        style.texture = textures_.ShapeMask(sprite->shape, turn);
        style.cornerRadius = 0.0f;
      }
      break;
    default: break;
  }
}

void UIRenderer::DrawImage(const vesk::Image& img, const RectF& rect, float unitScale, const Context& ctx,
                           Renderer2D& r2d, bool round) {
  if (!img.IsVisible()) return;
  Rgba colour = ToRgba(img.color);
  colour.a = img.EffectiveAlpha();
  const vesk::GameObject* go = img.gameObject();
  const auto* sel = go->GetComponent<vesk::Selectable>();
  const bool isTarget = sel && sel->targetGraphic.get() == &img;
  if (isTarget) {
    const vesk::Color t = sel->IsInteractable() ? sel->CurrentTint() : vesk::Color::white();
    colour = {colour.r * t.r, colour.g * t.g, colour.b * t.b, colour.a * t.a};
  }
  const bool disabled = ctx.disabled || (isTarget && !sel->IsInteractable());
  if (disabled) colour = Greyed(colour);
  if (colour.a <= 0.003f) return;

  RectF r = rect;
  ImageStyle style;
  style.tint = colour;
  const float shortSide = std::min(r.w, r.h);
  bool fullScreen = r.w >= kW * 0.9f && r.h >= kH * 0.9f;
  style.cornerRadius = fullScreen ? 0.0f : std::min(shortSide * 0.18f, 26.0f * std::max(0.2f, unitScale));
  // A tappable full-screen shade (a tutorial's "tap to go on") still reaches the screen's corners.
  if (isTarget && !fullScreen)
    style.cornerRadius = std::min(shortSide * 0.5f, std::max(style.cornerRadius, shortSide * 0.3f));
  if (round) style.cornerRadius = 0.5f * shortSide;
  std::string label;
  if (img.sprite) ApplySprite(img, colour, r, style, label);
  if (!SetFill(img, style)) return;
  // Buttons sit on a soft shadow so they read as pressable.
  if (isTarget && !disabled && !sel->isPressed() && colour.a > 0.5f && style.fill.method == FillMethod::None) {
    ImageStyle shadow = style;
    shadow.tint = Rgba{0.25f, 0.08f, 0.2f, 0.28f * colour.a};
    shadow.outline = 0.0f;
    r2d.DrawImage({r.x, r.y + std::max(4.0f, r.h * 0.06f), r.w, r.h}, shadow);
  }
  r2d.DrawImage(r, style);
  if (!label.empty() && r.h > 8.0f) {
    TextStyle ts;
    ts.size = std::min(r.h * 0.3f, r.w * 0.22f);
    ts.bold = true;
    ts.colour = Luma(style.tint) > 0.6f ? Rgba::Hex(0x5b3a63, colour.a) : Rgba{1, 1, 1, colour.a};
    ts.shrinkToFit = true;
    r2d.DrawText(r, label, ts);
  }
}

// ---- texts ----

void UIRenderer::DrawText(const vesk::Text& text, const RectF& rect, float unitScale, const Context& ctx,
                          Renderer2D& r2d) {
  if (text.text.empty() || !text.IsVisible()) return;
  Rgba colour = ToRgba(text.color);
  colour.a = text.EffectiveAlpha();
  if (ctx.disabled) colour = Greyed(colour);
  if (colour.a <= 0.003f) return;
  TextStyle style;
  // The font size is in local units, so it takes the same scale as the rectangle. Text that would
  // end up under 3 units is skipped, and like other skipped text it never reaches the log.
  style.size = static_cast<float>(text.bestFit ? text.ResolvedFontSize() : text.fontSize) * unitScale;
  if (style.size < 3.0f) return;
  style.colour = colour;
  style.bold = text.bold();
  Anchor(text.alignment, &style.alignH, &style.alignV);
  style.wrap = text.wrap;
  style.shrinkToFit = true;
  // Light text gets a soft shadow so it stays readable over the scene.
  if (Luma(colour) > 0.72f) {
    style.shadow = Rgba{0.22f, 0.06f, 0.2f, 0.45f * colour.a};
    style.shadowOffset = {0.0f, std::max(1.5f, style.size * 0.06f)};
  }
  const Vec2f size = r2d.DrawText(rect, text.text, style);
  // DrawText returned the size of the laid-out text; the alignment tells where that block sits in
  // the rectangle. An 80-wide text centred in a rectangle at x = 100, 200 wide, starts at 160, and
  // right-aligned it starts at 220.
  if (log_) {
    UiDrawnItem item;
    item.path = path_;
    item.text = text.text;
    item.rect = rect;
    float x = rect.x, y = rect.y;
    if (style.alignH == TextAlignH::Center) x += 0.5f * (rect.w - size.x);
    if (style.alignH == TextAlignH::Right) x += rect.w - size.x;
    if (style.alignV == TextAlignV::Middle) y += 0.5f * (rect.h - size.y);
    if (style.alignV == TextAlignV::Bottom) y += rect.h - size.y;
    item.inked = {x, y, size.x, size.y};
    item.worldSpace = ctx.worldSpace;
    log_->texts.push_back(std::move(item));
  }
}

// ---- the curtain ----

namespace {

// How much of the stage the curtain hides: 0 open, 1 closed.
float CurtainCover(const vesk::SkeletonAnimation& skeleton) {
  // With no animation on track 0 the curtain counts as closed, as it does for names other than the
  // two below.
  const vesk::TrackEntry* e = skeleton.AnimationState.GetCurrent(0);
  if (!e) return 1.0f;
  // Clamping holds the end pose once the track time passes the duration. An entry without a
  // duration counts as finished, so "animation2" is fully closed and "animation3" fully open.
  const float p = e->duration > 0.0f ? std::clamp(e->trackTime / e->duration, 0.0f, 1.0f) : 1.0f;
  // Eases in and out: a quarter of the way through, the curtain has covered only about 16% of its
  // travel.
  const float eased = p * p * (3.0f - 2.0f * p);
  if (e->animationName == "animation2") return eased;
  if (e->animationName == "animation3") return 1.0f - eased;
  return 1.0f;
}

// Each drape covers half of `cover` times the width, measured from its own side: at 0.5 on a
// 1000-wide stage each is 250 wide, and at 1 they meet in the middle.
void DrawDrapes(const RectF& r, float cover, Rgba cloth, Renderer2D& r2d) {
  const float half = 0.5f * r.w * cover;
  const float foldW = 54.0f;
  for (int side = 0; side < 2 && half > 0.5f; ++side) {
    const RectF d{side == 0 ? r.x : r.x + r.w - half, r.y, half, r.h};
    r2d.FillRect(d, cloth);
    // Folds: darker and lighter bands across the cloth.
    r2d.PushClip(d);
    // Folds are counted from the moving inner edge outwards on both sides, so they travel with the
    // cloth instead of being uncovered in place. The loop runs one fold past the edge to leave no
    // gap, and the clip cuts off the excess.
    for (float x = 0.0f; x < half + foldW; x += foldW) {
      const float fx = side == 0 ? d.x + d.w - x - foldW : d.x + x;
      r2d.FillRect({fx + foldW * 0.55f, d.y, foldW * 0.3f, d.h}, Rgba{0.0f, 0.0f, 0.0f, 0.22f}, foldW * 0.15f);
      r2d.FillRect({fx + foldW * 0.12f, d.y, foldW * 0.16f, d.h}, Rgba{1.0f, 0.85f, 0.85f, 0.12f}, foldW * 0.08f);
    }
    r2d.PopClip();
    // The hem and the inner edge.
    r2d.FillRect({d.x, d.y + d.h - 26.0f, d.w, 26.0f}, Rgba{1.0f, 0.78f, 0.25f, 0.85f});
    const float edgeX = side == 0 ? d.x + d.w - 10.0f : d.x;
    r2d.FillRect({edgeX, d.y, 10.0f, d.h}, Rgba{0.0f, 0.0f, 0.0f, 0.25f});
  }
  // The valance across the top rises out of sight as the drapes part.
  const float top = r.y - 170.0f * (1.0f - std::min(1.0f, cover * 4.0f));
  // The valance hangs fully down while cover is at least 0.25. At 0.125 it is raised by 85, and at
  // 0 by 170, which clears its lowest point, 160 below `top`.
  r2d.FillRect({r.x, top, r.w, 120.0f}, Darker(cloth, 0.8f));
  // Squares with a radius of half their side are discs; their lower parts hang below the 120-high
  // band as scallops.
  for (float x = r.x; x < r.x + r.w; x += 90.0f) r2d.FillRect({x, top + 70.0f, 90.0f, 90.0f}, Darker(cloth, 0.8f), 45.0f);
  r2d.FillRect({r.x, top + 112.0f, r.w, 12.0f}, Rgba{1.0f, 0.78f, 0.25f, 1.0f});
}

}  // namespace

// ---- animated widgets ----

void UIRenderer::AnimateWidget(const vesk::GameObject* go, const RectF& rect, Context& ctx) {
  const vesk::Animator* anim = go->GetComponent<vesk::Animator>();
  if (!anim || !anim->isActiveAndEnabled() || ctx.worldSpace) return;
  const vesk::AnimatorStateInfo info = anim->GetCurrentAnimatorStateInfo();
  // Animator progress turned into elapsed time, which drives the motions below.
  const float t = info.normalizedTime * info.length;
  const std::string& s = info.name;
  float k = 1.0f;
  Vec2f off;
  constexpr float kTau = 6.2831853f;
  if (s.find("Hand") != std::string::npos) {
    // A finger tapping: back and forth along the way the hand points.
    const float a = go->transform()->rotation().eulerAngles().z * 3.14159265f / 180.0f;
    // Swings from 0 to 16 units and back, 1.4 times per unit of time. The sine is negated in the
    // next step because canvas y runs down: a hand at 90 degrees moves up.
    const float push = 16.0f * (0.5f - 0.5f * std::cos(t * kTau * 1.4f));
    off = {std::cos(a) * push, -std::sin(a) * push};
  } else if (s.find("Emphasize") != std::string::npos) {
    k = 1.0f + 0.07f * std::sin(t * kTau * 1.2f);
  } else if (s == "CountDown") {
    // Each number pops in large and settles.
    const float f = 1.0f - std::fmod(t, 1.0f);
    // The cube makes the pop die away fast: 1.45 at the start of each count, about 1.06 halfway
    // through.
    k = 1.0f + 0.45f * f * f * f;
  } else {
    return;
  }
  // Scale about the widget's centre, then move; composed with the motion of animated parents.
  const Vec2f pivot{rect.x + 0.5f * rect.w, rect.y + 0.5f * rect.h};
  // Scaling about the pivot written as scale plus offset: with a pivot x of 300 and k = 1.45 the
  // offset is -135, and 300 * 1.45 - 135 is 300 again.
  const Vec2f local{pivot.x * (1.0f - k) + off.x, pivot.y * (1.0f - k) + off.y};
  // The parents' motion is applied outside the local one, so the local offset must be multiplied
  // by the old moveScale. Updating moveScale first would count k twice in the offset.
  ctx.moveOffset = {local.x * ctx.moveScale + ctx.moveOffset.x, local.y * ctx.moveScale + ctx.moveOffset.y};
  ctx.moveScale *= k;
}

// ---- the tree walk ----

void UIRenderer::DrawNode(const vesk::GameObject* go, Context ctx, Renderer2D& r2d) {
  if (!go->IsAlive() || !go->activeSelf()) return;
  ++stats_.elements;
  const std::size_t pathLen = path_.size();
  if (log_) {
    if (!path_.empty()) path_ += '/';
    path_ += go->name;
  }

  const vesk::Image* image = nullptr;
  const vesk::Text* text = nullptr;
  const vesk::Mask* mask = nullptr;
  const vesk::ScrollRect* scroll = nullptr;
  const vesk::SkeletonAnimation* skeleton = nullptr;
  const vesk::Selectable* selectable = nullptr;
  const vesk::Button* button = nullptr;
  for (const auto& comp : go->components()) {
    const vesk::Component* c = comp.get();
    if (!c->IsAlive()) continue;
    if (auto* i = dynamic_cast<const vesk::Image*>(c)) image = image ? image : i;
    else if (auto* t = dynamic_cast<const vesk::Text*>(c)) text = text ? text : t;
    else if (auto* m = dynamic_cast<const vesk::Mask*>(c)) mask = m;
    else if (auto* s = dynamic_cast<const vesk::ScrollRect*>(c)) scroll = s;
    else if (auto* k = dynamic_cast<const vesk::SkeletonAnimation*>(c)) skeleton = k;
    else if (auto* b = dynamic_cast<const vesk::Button*>(c)) selectable = button = b;
    else if (auto* sel = dynamic_cast<const vesk::Selectable*>(c)) selectable = sel;
  }

  RectF rect;
  float unit = 1.0f;
  bool placed = Place(go, ctx, &rect, &unit);
  if (placed && !ctx.worldSpace) {
    // The widget's own motion moves it and everything under it; `rect` is re-placed with it.
    Context before = ctx;
    AnimateWidget(go, RectF{(rect.x - before.moveOffset.x) / before.moveScale, (rect.y - before.moveOffset.y) / before.moveScale,
                            rect.w / before.moveScale, rect.h / before.moveScale},
                  ctx);
    if (ctx.moveScale != before.moveScale || ctx.moveOffset.x != before.moveOffset.x || ctx.moveOffset.y != before.moveOffset.y)
      placed = Place(go, ctx, &rect, &unit);
  }
  if (placed) {
    if (skeleton && skeleton->enabled()) {
      vesk::Color cloth{kCurtainRed[0], kCurtainRed[1], kCurtainRed[2], 1.0f};
      if (auto* drape = go->GetComponentInChildren<vesk::Image>()) cloth = drape->color;
      Rgba c = ToRgba(cloth);
      c.a = vesk::CanvasGroup::EffectiveAlpha(go);
      DrawDrapes(rect, CurtainCover(*skeleton), c, r2d);
      ctx.curtain = true;
    }
    const bool showOwn = !mask || !mask->enabled() || mask->showMaskGraphic;
    if (image && image->enabled() && showOwn && !ctx.curtain) {
      // The joystick's ring and knob are round whatever sprite they lack.
      // (the knob may ride on the ring, one level further down).
      const vesk::Joystick* stick = nullptr;
      const vesk::GameObject* up = go->parentObject();
      for (int level = 0; up && !stick && level < 2; ++level, up = up->parentObject()) stick = up->GetComponent<vesk::Joystick>();
      const bool round = stick && (stick->background.get() == go->transform() || stick->handle.get() == go->transform());
      DrawImage(*image, rect, unit, ctx, r2d, round);
    }
    if (text && text->enabled()) DrawText(*text, rect, unit, ctx, r2d);
    if (button && log_) {
      UiDrawnItem item;
      item.path = path_;
      item.rect = rect;
      item.interactable = button->IsInteractable();
      item.worldSpace = ctx.worldSpace;
      log_->buttons.push_back(std::move(item));
    }
  }
  if (selectable && !selectable->IsInteractable()) ctx.disabled = true;

  bool clipped = false;
  if (placed && ((mask && mask->enabled()) || (scroll && !scroll->viewport))) {
    r2d.PushClip(rect);
    clipped = true;
  }
  for (const auto& child : go->children()) {
    const vesk::GameObject* c = child.get();
    // Nested canvases with their own order are drawn at that order.
    if (auto* nested = c->GetComponent<vesk::Canvas>(); nested && nested->overrideSorting) continue;
    DrawNode(c, ctx, r2d);
  }
  if (clipped) r2d.PopClip();
  path_.resize(pathLen);
}

void UIRenderer::DrawCanvas(const vesk::Canvas* canvas, Renderer2D& r2d) {
  ++stats_.canvases;
  Context ctx;
  ctx.worldSpace = !canvas->isScreenSpace();
  ctx.root = canvas->gameObject();
  if (ctx.worldSpace) {
    RectF r;
    float unit = 1.0f;
    if (Place(canvas->gameObject(), ctx, &r, &unit)) {
      ctx.worldCentre = {r.x + 0.5f * r.w, r.y + 0.5f * r.h};
      ctx.shrink = unit > kMaxWorldScale ? kMaxWorldScale / unit : 1.0f;
      const float top = ctx.worldCentre.y - 0.5f * r.h * ctx.shrink;
      if (top < worldLabelTop_) return;
    }
  }
  // Groups and interactability above a nested canvas still apply.
  for (const vesk::GameObject* p = canvas->gameObject()->parentObject(); p; p = p->parentObject())
    if (auto* s = p->GetComponent<vesk::Selectable>(); s && !s->IsInteractable()) ctx.disabled = true;
  path_.clear();
  DrawNode(canvas->gameObject(), ctx, r2d);
}

void UIRenderer::Draw(Renderer2D& r2d, UiDrawLog* log, float splitOrder, const std::function<void()>& between) {
  log_ = log;
  if (log_) log_->Clear();
  stats_ = {};
  struct Entry {
    const vesk::Canvas* canvas;
    float key;
    int order;
  };
  std::vector<Entry> world, screen;
  const vesk::Camera* cam = vesk::Camera::main();
  int order = 0;
  for (vesk::Canvas* c : vesk::Canvas::activeCanvases()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (!c->isRootCanvas() && !c->overrideSorting) continue;
    // A screen-space canvas inside a world-space one (or the reverse) draws with its root.
    if (!c->isScreenSpace()) {
      if (!cam) continue;
      const vesk::Vector3 vp = cam->WorldToViewportPoint(c->transform()->position());
      if (vp.z <= cam->nearClipPlane || vp.x < -0.3f || vp.x > 1.3f || vp.y < -0.3f || vp.y > 1.3f) continue;
      world.push_back({c, vp.z, order++});
    } else {
      screen.push_back({c, static_cast<float>(c->effectiveSortingOrder()), order++});
    }
  }
  std::stable_sort(world.begin(), world.end(), [](const Entry& a, const Entry& b) { return a.key > b.key; });
  std::stable_sort(screen.begin(), screen.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (const Entry& e : world) DrawCanvas(e.canvas, r2d);
  bool split = !between;
  for (const Entry& e : screen) {
    if (!split && e.key > splitOrder) {
      split = true;
      between();
    }
    DrawCanvas(e.canvas, r2d);
  }
  if (!split) between();
  log_ = nullptr;
}

}  // namespace vesk::desktop
