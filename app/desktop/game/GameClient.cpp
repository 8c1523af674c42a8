#include "desktop/game/GameClient.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <thread>
#include <nlohmann/json.hpp>

#include "desktop/game/MixerAudioBackend.h"
#include "desktop/game/PlayScript.h"
#include "desktop/game/WidgetFinder.h"
#include "engine/assets/Camera.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIInput.h"
#include "gameplay/Character.h"
#include "engine/assets/MeshFilter.h"
#include "engine/assets/MeshRenderer.h"
#include "engine/assets/SkinnedMeshRenderer.h"
#include "gameplay/Shelf.h"
#include "screens/CanvasCabin.h"
#include "screens/CanvasGameplay.h"
#include "screens/UIManager.h"

namespace vesk::desktop {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The topmost shown, pressable button whose name says it closes or goes back (or, with
// `settings`, opens the settings).
vesk::Button* EscapeTarget(bool settings) {
  vesk::Button* best = nullptr;
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        auto* b = g->GetComponent<vesk::Button>();
        if (!b || !b->IsInteractable()) return;
        const std::string key = WidgetFinder::NameKey(g->name);
        const bool named = settings ? key.find("setting") != std::string::npos
                                    : key.find("close") != std::string::npos || key.find("back") != std::string::npos;
        if (!named) return;
        // Hit-testing the button's own centre drops buttons that a popup covers. The hit may be a
        // child, such as a label inside the button, so descendants count as well.
        const vesk::GameObject* hit = vesk::UIInput::Get().TopmostAt(vesk::ui::CentreOf(g));
        if (hit && (hit == g || hit->transform()->IsChildOf(g->transform()))) best = b;  // later = drawn on top
      },
      false);
  return best;
}

nlohmann::ordered_json RectJson(const RectF& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

std::unique_ptr<GameClient> GameClient::Open(const GameClientOptions& options, std::string* error) {
  std::unique_ptr<GameClient> c(new GameClient());
  std::string why;
  // Mesa's software rasteriser starts a thread per core, each with its own tile memory; beyond six
  // they add memory, not frames (a person's own setting wins).
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  setenv("LP_NUM_THREADS", std::to_string(std::min(cores, 6u)).c_str(), 0);
  c->window_ = Window::Open(options.window, &why);
  if (!c->window_) {
    if (error) *error = "cannot open the game window: " + why;
    return nullptr;
  }
  c->scene3d_ = Renderer3D::Create(&why);
  if (c->scene3d_) c->batcher_ = MeshBatcher::Create(&why);
  if (c->batcher_) c->ui_ = Renderer2D::Create(FontFiles{}, &why);
  if (!c->scene3d_ || !c->batcher_ || !c->ui_) {
    if (error) *error = "cannot set up the renderer: " + why;
    return nullptr;
  }
  if (options.audio) {
    std::string note;
    c->audio_ = AudioOut::Open(AudioOptions{}, &note);
    if (!note.empty()) vesk::Debug::Log("audio: " + note);
  }
  c->app_ = std::make_unique<vesk::Application>(options.app);
  if (c->audio_ && !c->audio_->Silent())
    c->app_->Service<vesk::AudioSystem>().SetBackend(std::make_unique<MixerAudioBackend>(*c->audio_, Synth{44100, 7}));
  // Item pictures are drawn once and kept beside the player's data, keyed by their descriptions' hashes.
  if (!c->app_->DataDir().empty()) c->icons_.SetCacheDir(c->app_->DataDir() / "cache" / "icons");
  c->uiRenderer_.SetIconAtlas(&c->icons_);
  c->window_->PollEvents();
  return c;
}

GameClient::~GameClient() {
  // The Application first: its teardown may still play or stop sounds and drop engine textures.
  app_.reset();
}

CanvasFit GameClient::Fit() const {
  const InputFrame& in = window_->Input();
  return CanvasFit::For(in.drawableWidth, in.drawableHeight, in.windowWidth, in.windowHeight);
}

// Where each shelf's displayed item lands on screen: the box round its meshes' projected vertices, in canvas units.
nlohmann::ordered_json GameClient::ShelfItemsJson(const std::function<nlohmann::ordered_json(const RectF&)>& pixels) const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  const vesk::Camera* cam = vesk::Camera::main();
  if (!cam) return out;
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        const Shelf* shelf = g->GetComponent<Shelf>();
        if (!shelf || !shelf->itemHold || !shelf->itemHold->gameObject()->activeInHierarchy()) return;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        bool any = false, behind = false;
        std::function<void(const vesk::GameObject*)> visit = [&](const vesk::GameObject* o) {
          if (!o->IsAlive() || !o->activeSelf()) return;
          const vesk::MeshDesc* mesh = nullptr;
          if (const auto* f = o->GetComponent<vesk::MeshFilter>()) mesh = &f->mesh;
          if (const auto* r = o->GetComponent<vesk::SkinnedMeshRenderer>()) mesh = &r->sharedMesh;
          if (mesh) {
            const vesk::Matrix4x4 m = o->transform()->localToWorldMatrix();
            for (const auto& p : vesk::Generate(*mesh).positions) {
              const vesk::Vector3 vp = cam->WorldToViewportPoint(m.MultiplyPoint({p.x, p.y, p.z}));
              if (vp.z <= cam->nearClipPlane) behind = true;
              const float x = vp.x * CanvasFit::kCanvasWidth, y = (1.0f - vp.y) * CanvasFit::kCanvasHeight;
              x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
            any = true;
          }
          for (const auto& child : o->children()) visit(child.get());
        };
        for (const auto& child : shelf->itemHold->gameObject()->children()) visit(child.get());
        if (!any || behind) return;
        const RectF r{x0, y0, x1 - x0, y1 - y0};
        out.push_back({{"shelf", g->name}, {"rect", RectJson(r)}, {"pixels", pixels(r)}});
      },
      false);
  return out;
}

float GameClient::HudBandBottom() const {
  // The shopping HUD and the cabin put the theme badge lowest of their top row.
  const UIManager* ui = UIManager::ins.get();
  if (!ui) return 0.0f;
  auto badgeBottom = [](const vesk::Image* icon) {
    if (!icon || !icon->gameObject()->activeInHierarchy()) return 0.0f;
    const vesk::Transform* badge = icon->transform()->parent();
    const RectF r = UIRenderer::ScreenRectOf(badge ? badge->gameObject() : icon->gameObject());
    return r.y + r.h + 12.0f;
  };
  // In the cabin the camera looks at the player through the shop: the shelves' price tags behind her would
  // be drawn over her face, so no world label shows there.
  if (ui->canvasCabin && ui->canvasCabin->gameObject()->activeInHierarchy()) return std::numeric_limits<float>::max();
  float bottom = 0.0f;
  if (ui->canvasGameplay) bottom = std::max(bottom, badgeBottom(ui->canvasGameplay->iconTheme.get()));
  return bottom;
}

void GameClient::Render(float animDt) {
  // Asked for by the last frame's screens; drawn into its own framebuffer before this frame starts.
  if (icons_.Wanted()) icons_.Prepare(app_->ResourcePath(""), scene_, *scene3d_);
  const InputFrame& in = window_->Input();
  ui_->BeginFrame(in.drawableWidth, in.drawableHeight, in.windowWidth, in.windowHeight);
  scene_.Build(list_, animDt);
  // Opaque pieces in a few merged draws, then shadows and see-through pieces on top.
  blendedList_.meshes.clear();
  batcher_->RenderOpaque(list_, ui_->CanvasViewport(), &blendedList_.meshes);
  blendedList_.camera = list_.camera;
  blendedList_.lighting = list_.lighting;
  blendedList_.clear = ClearMode::Nothing;
  blendedList_.shadows.swap(list_.shadows);
  scene3d_->Render(blendedList_, ui_->CanvasViewport());
  blendedList_.shadows.swap(list_.shadows);
  // Preview cameras go over the screens they belong to (sorted at or below their depth) and under the
  // ones above (a full-screen ad, a dialog).
  uiRenderer_.SetWorldLabelTop(HudBandBottom());
  const std::vector<const vesk::Camera*> previews = OverlayCameras();
  if (previews.empty()) {
    uiRenderer_.Draw(*ui_, &log_);
  } else {
    float depth = previews.front()->depth;
    for (const vesk::Camera* cam : previews) depth = std::min(depth, cam->depth);
    uiRenderer_.Draw(*ui_, &log_, depth, [&] {
      ui_->Flush();
      DrawOverlayCameras(previews);
    });
  }
  ui_->EndFrame();
  textures_.EndFrame();
  if (++frame_ % 240 == 0) {
    scene3d_->EvictUnused(240);
    batcher_->EvictUnused(240);
  }
}

std::vector<const vesk::Camera*> GameClient::OverlayCameras() {
  std::vector<const vesk::Camera*> out;
  const vesk::Camera* main = vesk::Camera::main();
  for (const vesk::Camera* cam : vesk::Camera::allCameras())
    if (cam != main && cam->isActiveAndEnabled() && cam->clearFlags == vesk::CameraClearFlags::Depth) out.push_back(cam);
  return out;
}

void GameClient::DrawOverlayCameras(const std::vector<const vesk::Camera*>& cameras) {
  const ViewportPx& canvas = ui_->CanvasViewport();
  for (const vesk::Camera* cam : cameras) {
    const vesk::Rect& r = cam->rect;
    const int x0 = canvas.x + static_cast<int>(std::lround(r.x * static_cast<float>(canvas.width)));
    const int y0 = canvas.y + static_cast<int>(std::lround(r.y * static_cast<float>(canvas.height)));
    const int x1 = canvas.x + static_cast<int>(std::lround((r.x + r.width) * static_cast<float>(canvas.width)));
    const int y1 = canvas.y + static_cast<int>(std::lround((r.y + r.height) * static_cast<float>(canvas.height)));
    // The gait clocks went on in the main build; the same frame seen again does not move them.
    scene_.Build(overlayList_, 0.0f, cam);
    overlayList_.clear = ClearMode::DepthOnly;
    const ViewportPx viewport{x0, y0, x1 - x0, y1 - y0};
    // As the main view: opaque pieces merged (a figure is dozens of them), then shadows and the rest.
    overlayBlended_.meshes.clear();
    batcher_->RenderOpaque(overlayList_, viewport, &overlayBlended_.meshes);
    overlayBlended_.camera = overlayList_.camera;
    overlayBlended_.lighting = overlayList_.lighting;
    overlayBlended_.clear = ClearMode::Nothing;
    overlayBlended_.shadows.swap(overlayList_.shadows);
    scene3d_->Render(overlayBlended_, viewport);
  }
}

Screenshot GameClient::Capture() const {
  return Screenshot::Capture(window_->DrawableWidth(), window_->DrawableHeight());
}

namespace {
// A standing character's height in world units, feet to the top of the head.
constexpr float kFigureHeight = 1.75f;
}  // namespace

bool GameClient::SaveScreenshot(const std::filesystem::path& dir, const std::string& name, std::string* error) const {
  const Screenshot shot = Capture();
  std::string why;
  if (!shot.SavePng((dir / (name + ".png")).string(), &why)) {
    if (error) *error = why;
    return false;
  }
  const CanvasFit fit = Fit();
  auto pixels = [&](const RectF& r) {
    const Vec2f a = fit.CanvasToPixel({r.x, r.y}), b = fit.CanvasToPixel({r.x + r.w, r.y + r.h});
    return nlohmann::ordered_json{a.x, a.y, b.x - a.x, b.y - a.y};
  };
  nlohmann::ordered_json j;
  j["name"] = name;
  j["frame"] = frame_;
  j["simulatedSeconds"] = simSeconds_;
  j["image"] = {shot.Width(), shot.Height()};
  j["canvasPixels"] = pixels({0, 0, CanvasFit::kCanvasWidth, CanvasFit::kCanvasHeight});
  j["scene"] = app_->activeScene().name();
  auto vec = [](const vesk::Vector3& v) { return nlohmann::ordered_json{v.x, v.y, v.z}; };
  if (const vesk::Camera* cam = vesk::Camera::main())
    j["camera"] = {{"position", vec(cam->transform()->position())}, {"euler", vec(cam->transform()->eulerAngles())},
                   {"fieldOfView", cam->fieldOfView}};
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        if (!j.contains("player") && g->CompareTag("Player")) j["player"] = {{"position", vec(g->transform()->position())}};
      },
      false);
  // Every character's place and, in front of the camera, where its feet and the top of its head land in the
  // picture, so a test can judge how large the camera shows a figure without finding it among the pixels.
  nlohmann::ordered_json figures = nlohmann::ordered_json::array();
  if (const vesk::Camera* cam = vesk::Camera::main()) {
    const RectF canvas = {0, 0, CanvasFit::kCanvasWidth, CanvasFit::kCanvasHeight};
    const Vec2f c0 = fit.CanvasToPixel({canvas.x, canvas.y}), c1 = fit.CanvasToPixel({canvas.w, canvas.h});
    vesk::ForEachGameObject(
        [&](vesk::GameObject* g) {
          if (!g->GetComponent<Character>()) return;
          const vesk::Vector3 feet = g->transform()->position();
          const vesk::Vector3 f = cam->WorldToViewportPoint(feet);
          const vesk::Vector3 t = cam->WorldToViewportPoint(feet + vesk::Vector3{0, kFigureHeight, 0});
          if (f.z <= cam->nearClipPlane) {
            figures.push_back({{"name", g->name}, {"position", vec(feet)}, {"inView", false}});
            return;
          }
          const float top = c0.y + (1 - t.y) * (c1.y - c0.y), bottom = c0.y + (1 - f.y) * (c1.y - c0.y);
          const float halfW = (bottom - top) * 0.17f, x = c0.x + f.x * (c1.x - c0.x);
          const bool inView = !(x + halfW < c0.x || x - halfW > c1.x || bottom < c0.y || top > c1.y);
          figures.push_back({{"name", g->name}, {"position", vec(feet)}, {"inView", inView},
                             {"pixels", {x - halfW, top, 2 * halfW, bottom - top}}});
        },
        false);
  }
  j["figures"] = figures;
  nlohmann::ordered_json screens = nlohmann::ordered_json::array();
  vesk::ForEachGameObject(
      [&](vesk::GameObject* g) {
        for (const auto& comp : g->components()) {
          const std::string_view t = comp->typeName();
          if (comp->IsAlive() && comp->isActiveAndEnabled() && t.size() > 6 && t.rfind("Canvas", 0) == 0 &&
              t != "CanvasGroup")
            screens.push_back(std::string(t));
        }
      },
      false);
  j["screens"] = screens;
  j["shelfItems"] = ShelfItemsJson(pixels);
  nlohmann::ordered_json canvases = nlohmann::ordered_json::array();
  for (const vesk::Canvas* cv : vesk::Canvas::activeCanvases())
    if (cv->isRootCanvas() && cv->isScreenSpace())
      canvases.push_back({{"name", cv->gameObject()->name}, {"sortingOrder", cv->sortingOrder}});
  j["canvases"] = canvases;
  // The preview cameras drawn over the screens, where they draw (canvas rectangles, origin top-left).
  nlohmann::ordered_json previews = nlohmann::ordered_json::array();
  for (const vesk::Camera* cam : OverlayCameras()) {
    const vesk::Rect& r = cam->rect;
    const RectF rect{r.x * CanvasFit::kCanvasWidth, (1.0f - r.y - r.height) * CanvasFit::kCanvasHeight,
                     r.width * CanvasFit::kCanvasWidth, r.height * CanvasFit::kCanvasHeight};
    previews.push_back({{"name", cam->gameObject()->name}, {"rect", RectJson(rect)}, {"pixels", pixels(rect)}});
  }
  j["previews"] = previews;
  for (const auto& [key, items] : {std::pair{"texts", &log_.texts}, std::pair{"buttons", &log_.buttons}}) {
    nlohmann::ordered_json arr = nlohmann::ordered_json::array();
    for (const UiDrawnItem& it : *items) {
      nlohmann::ordered_json e;
      e["path"] = it.path;
      if (!it.text.empty()) e["text"] = it.text;
      e["rect"] = RectJson(it.rect);
      e["pixels"] = pixels(it.rect);
      if (!it.text.empty()) e["inkedPixels"] = pixels(it.inked);
      if (key == std::string("buttons")) {
        e["interactable"] = it.interactable;
        // Whether a press at its centre would reach it (not covered by a popup or another button).
        if (!it.worldSpace) {
          const vesk::Vector2 centre{it.rect.x + 0.5f * it.rect.w, CanvasFit::kCanvasHeight - (it.rect.y + 0.5f * it.rect.h)};
          const vesk::GameObject* hit = vesk::UIInput::Get().TopmostAt(centre);
          e["onTop"] = hit && WidgetFinder::PathOf(hit).find(it.path) != std::string::npos;
        }
      }
      if (it.worldSpace) e["worldSpace"] = true;
      arr.push_back(std::move(e));
    }
    j[key] = std::move(arr);
  }
  std::ofstream out(dir / (name + ".json"));
  out << j.dump(1) << "\n";
  if (!out) {
    if (error) *error = "cannot write " + (dir / (name + ".json")).string();
    return false;
  }
  return true;
}

// Closing something takes precedence over leaving, so Escape on the boot scene (build index 0)
// first closes an open popup and ends the game only when no close or back button can be reached.
bool GameClient::Back() {
  if (vesk::Button* b = EscapeTarget(false)) {
    vesk::ui::Click(b);
    return false;
  }
  if (app_->activeScene().buildIndex() == 0) return true;
  if (vesk::Button* b = EscapeTarget(true)) vesk::ui::Click(b);
  return false;
}

RunResult GameClient::Run(const RunSettings& s) {
  RunResult result;
  // Lives outside the loop because a script's speed replaces it and stays in force for later
  // frames until the script gives another one.
  int steps = std::max(1, s.speed);
  const float fixedDt = 1.0f / static_cast<float>(std::max(1, vesk::Application::targetFrameRate));
  auto last = Clock::now();
  bool paused = false;
  for (;;) {
    const auto frameStart = Clock::now();
    // After a stall of 2 s a step still simulates at most 0.1 s, so movement and timers do not
    // leap ahead.
    const float realDt = std::min(0.1f, std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;

    InputFrame in = window_->PollEvents();
    if (in.quitRequested) break;
    if (in.becameMinimised && !paused) {
      app_->SetPaused(true);
      paused = true;
    }
    if (in.becameRestored && paused) {
      app_->SetPaused(false);
      paused = false;
    }
    // An interactive game that is minimised neither steps nor draws. `last` is already updated, so
    // the first frame after restoring sees about 50 ms and not the whole time away. Scripted runs
    // carry on, since they must reach their end.
    if (in.minimised && !s.script) {
      SDL_Delay(50);
      continue;
    }
    const CanvasFit fit = CanvasFit::For(in.drawableWidth, in.drawableHeight, in.windowWidth, in.windowHeight);
    if (s.script) {
      // The script edits `in` before it is routed, and finds its targets in the log of the
      // previous Render.
      s.script->Tick(in, fit, simSeconds_, log_);
      if (s.script->Failed()) {
        result.exitCode = 2;
        result.error = s.script->Error();
        break;
      }
    }
    input_.Process(in, fit);
    if (s.script && s.script->Speed() > 0) steps = s.script->Speed();
    if (input_.EscapePressed() && Back()) break;

    const auto simStart = Clock::now();
    const float dt = (s.fixedStep || s.script) ? fixedDt : realDt;
    // Each step advances the full dt: at speed 4 and a target of 60 frames per second, one drawn
    // frame covers 4/60 s. A quit requested during a step skips the remaining ones, and the frame
    // is not drawn.
    for (int i = 0; i < steps && !app_->quitRequested(); ++i) {
      app_->Step(dt);
      simSeconds_ += dt;
    }
    const auto simEnd = Clock::now();
    if (app_->quitRequested()) break;

    Render(dt * static_cast<float>(steps));
    // GL calls only queue work. Waiting here charges the drawing to the rendering time; without it
    // the cost would show up later, in the swap.
    if (s.stats) glFinish();
    const auto renderEnd = Clock::now();

    if (s.script) {
      // Taken before the swap, because the back buffer's contents are undefined afterwards.
      const std::string shot = s.script->TakeScreenshotRequest();
      if (!shot.empty()) {
        std::string why;
        if (s.screenshotDir.empty()) {
          vesk::Debug::LogWarning("screenshot " + shot + " skipped: no --screenshot-dir given");
        } else if (!SaveScreenshot(s.screenshotDir, shot, &why)) {
          result.exitCode = 1;
          result.error = "screenshot " + shot + ": " + why;
          break;
        }
      }
    }
    window_->SwapBuffers();
    ++result.frames;
    if (s.stats) {
      glFinish();
      // The reset comes before the Add, so the frame that asked for it becomes the first of the
      // new series.
      if (s.script && s.script->TakeResetStatsRequest()) s.stats->Reset();
      s.stats->Add({Ms(simEnd - simStart), Ms(renderEnd - simEnd), Ms(Clock::now() - frameStart)});
    }
    if (s.frames > 0 && result.frames >= s.frames) break;
    if (s.script && s.script->Finished()) break;
    // Interactive play keeps to the target frame rate instead of spinning.
    if (!s.fixedStep && !s.script) {
      const double spent = std::chrono::duration<double>(Clock::now() - frameStart).count();
      const double budget = 1.0 / std::max(1, vesk::Application::targetFrameRate);
      // The cast drops fractions of a millisecond: with a budget of 16.67 ms and 5 ms spent, it
      // sleeps for 11 ms. A swap that waited for the display already counts as time spent.
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
  }
  // A window closed while minimised leaves the Application paused; it is resumed before the quit
  // calls go out.
  if (paused) app_->SetPaused(false);
  if (s.quitAtEnd) app_->Quit();
  return result;
}

}  // namespace vesk::desktop
