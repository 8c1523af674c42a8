#include "sdk/WidgetPresenter.h"

#include <cmath>

#include "engine/ui/UI.h"
#include "sdk/AdsRuntime.h"

namespace sdk {
namespace {

/// A button in the accent colour with a white caption.
vesk::Button* Pill(const char* name, vesk::Transform* parent, const char* caption, vesk::Vector2 size, vesk::Vector2 at,
                   vesk::Color colour) {
  vesk::Button* b = vesk::ui::CreateButton(name, parent, size, at);
  if (auto* img = b->GetComponent<vesk::Image>()) img->color = colour;
  vesk::Text* t = vesk::ui::CreateText("Label", b->transform(), caption, size);
  t->color = vesk::Color(1, 1, 1, 1);
  t->fontSize = 44;
  return b;
}

const vesk::Color kShade(0.08f, 0.06f, 0.12f, 1);
const vesk::Color kCard(0.97f, 0.95f, 0.98f, 1);
const vesk::Color kInk(0.15f, 0.1f, 0.2f, 1);
const vesk::Color kAccent(0.9f, 0.35f, 0.55f, 1);
const vesk::Color kBanner(0.98f, 0.86f, 0.3f, 1);
const vesk::Color kMRec(0.55f, 0.8f, 0.95f, 1);

std::string NetworkTitle(const std::string& network) { return network == "admob" ? "First network" : "Second network"; }

std::string FormatTitle(const std::string& format) {
  if (format == "rewarded") return "Rewarded";
  if (format == "appOpen") return "App open";
  if (format == "interstitial") return "Interstitial";
  if (format == "mrec") return "MREC";
  return "Banner";
}

}  // namespace

void AdOverlay::Update() {
  if (remaining <= 0) return;
  remaining -= vesk::Time::unscaledDeltaTime;
  int secs = static_cast<int>(std::ceil(std::max(0.0, remaining)));
  if (countdown) countdown->text = remaining > 0 ? (rewarded ? "Reward in " : "Close in ") + std::to_string(secs) : "";
  if (remaining <= 0) {
    if (closeButton) closeButton->SetActive(true);
    if (skipButton) skipButton->SetActive(false);
  }
}

void AdOverlay::HoldGameTime() {
  if (hold_.up) return;
  if (vesk::Application* app = vesk::Application::Current()) {
    app->HoldGameTime();
    hold_.up = true;
  }
}

void AdOverlay::ReleaseGameTime() {
  if (!hold_.up) return;
  hold_.up = false;
  if (vesk::Application* app = vesk::Application::Current()) app->ReleaseGameTime();
}

void AdOverlay::Close(bool watched) {
  auto done = std::move(closed);
  closed = nullptr;
  // The game runs again before the close callbacks, as on a phone where the app is back when they arrive.
  ReleaseGameTime();
  vesk::Destroy(gameObject());
  if (done) done(watched);
}

WidgetPresenter& WidgetPresenter::Install(bool consentDialog) {
  WidgetPresenter& p = vesk::Application::Current()->Service<WidgetPresenter>();
  AdsRuntime& rt = AdsRuntime::Get();
  rt.SetPresenters(&p, &p);
  if (consentDialog) rt.SetConsentPresenter(&p);
  return p;
}

vesk::Canvas* WidgetPresenter::Canvas() {
  if (vesk::Canvas* c = canvas_.get()) return c;
  vesk::Canvas* c = vesk::ui::CreateCanvas("AdvertisementCanvas", 10000);
  vesk::DontDestroyOnLoad(c->gameObject());
  canvas_ = c;
  return c;
}

void WidgetPresenter::Present(const FullScreenAd& ad, std::function<void(bool)> closed) {
  if (AdOverlay* old = overlay_.get()) old->Close(false);
  using namespace vesk::ui;
  vesk::GameObject* root = CreateElement("AdOverlay", Canvas()->transform(), {1080, 1920});
  RectOf(root)->Stretch();
  vesk::Image* shade = root->AddComponent<vesk::Image>();
  shade->color = kShade;  // also takes the presses meant for the game below
  vesk::Image* card = CreateImage("Card", root->transform(), {900, 1100}, {0, 40}, kCard);
  vesk::Transform* c = card->transform();
  vesk::Text* marker = CreateText("Marker", c, "TEST ADVERTISEMENT", {860, 120}, {0, 420});
  marker->color = kAccent;
  marker->fontSize = 64;
  CreateText("Network", c, NetworkTitle(ad.network) + " (" + ad.network + ")", {860, 90}, {0, 250})->color = kInk;
  CreateText("Format", c, FormatTitle(ad.format) + " ad", {860, 80}, {0, 150})->color = kInk;
  CreateText("Unit", c, ad.unitId, {860, 60}, {0, 60})->color = kInk;
  if (ad.rewarded) CreateText("Hint", c, "Watch to the end for your reward", {860, 70}, {0, -60})->color = kInk;
  vesk::Text* count = CreateText("Countdown", c, "", {860, 120}, {0, -220});
  count->color = kAccent;
  count->fontSize = 64;
  auto* overlay = root->AddComponent<AdOverlay>();
  overlay->remaining = ad.watchSeconds;
  overlay->rewarded = ad.rewarded;
  overlay->countdown = count;
  overlay->closed = std::move(closed);
  overlay->HoldGameTime();
  vesk::Ref<AdOverlay> ref(overlay);
  vesk::Button* close = Pill("CloseButton", root->transform(), "CLOSE", {240, 110}, {380, 840}, kAccent);
  close->onClick.AddListener([ref] {
    if (ref) ref->Close(true);
  });
  overlay->closeButton = close->gameObject();
  close->gameObject()->SetActive(ad.watchSeconds <= 0);
  if (ad.rewarded && ad.watchSeconds > 0) {
    vesk::Button* skip = Pill("SkipButton", root->transform(), "SKIP", {240, 110}, {-380, 840}, vesk::Color(0.4f, 0.36f, 0.45f, 1));
    skip->onClick.AddListener([ref] {
      if (ref) ref->Close(false);
    });
    overlay->skipButton = skip->gameObject();
  }
  count->text = ad.watchSeconds > 0 ? (ad.rewarded ? "Reward in " : "Close in ") +
                                          std::to_string(static_cast<int>(std::ceil(ad.watchSeconds)))
                                    : "";
  overlay_ = overlay;
}

vesk::GameObject* WidgetPresenter::placement(const std::string& key) const {
  auto it = placements_.find(key);
  return it == placements_.end() ? nullptr : it->second.get();
}

void WidgetPresenter::Update(const Placement& p) {
  if (p.format == "native") return;  // the game's own native view shows those
  using namespace vesk::ui;
  const std::string key = HeadlessPresenter::Key(p.network, p.format, p.unitId);
  vesk::GameObject* go = placement(key);
  const bool banner = p.format == "banner";
  // An adaptive banner spans the full width.
  vesk::Vector2 size{p.width * kUnitsPerDp, p.height * kUnitsPerDp};
  if (banner && p.width >= 360) size.x = 1080;
  if (!go) {
    go = CreateImage(p.format == "banner" ? "Banner" : "MRec", Canvas()->transform(), size, {},
                     banner ? kBanner : kMRec)
             ->gameObject();
    CreateText("Label", go->transform(), "", {size.x, std::min(size.y, 120.0f)})->color = kInk;
    placements_[key] = go;
  }
  vesk::Vector2 at{0, 0};
  if (p.position == "custom")
    at = {(p.x - 0.5f) * 1080, (0.5f - p.y) * 1920};
  else if (p.position.rfind("top", 0) == 0)
    at = {0, 960 - size.y / 2};
  else if (banner)
    at = {0, -960 + size.y / 2};
  else if (p.position.rfind("bottom", 0) == 0)
    at = {0, -960 + size.y / 2 + 180};  // above a bottom banner
  RectOf(go)->SetSizeDelta(size);
  RectOf(go)->SetAnchoredPosition(at);
  if (auto* label = go->GetComponentInChildren<vesk::Text>(true))
    label->text = std::string("Test ") + (banner ? "banner" : "MREC") + " - " + NetworkTitle(p.network) +
                  (p.loaded ? "" : " (loading)");
  go->SetActive(p.visible);
}

void WidgetPresenter::Remove(const std::string& network, const std::string& format, const std::string& unitId) {
  const std::string key = HeadlessPresenter::Key(network, format, unitId);
  if (vesk::GameObject* go = placement(key)) vesk::Destroy(go);
  placements_.erase(key);
}

void WidgetPresenter::ShowConsentForm(bool privacyOptions, std::function<void(bool)> answered) {
  using namespace vesk::ui;
  if (vesk::GameObject* old = consent_.get()) vesk::Destroy(old);
  vesk::GameObject* root = CreateElement("ConsentDialog", Canvas()->transform(), {1080, 1920});
  RectOf(root)->Stretch();
  root->AddComponent<vesk::Image>()->color = vesk::Color(0, 0, 0, 0.6f);
  vesk::Image* card = CreateImage("Card", root->transform(), {900, 760}, {}, kCard);
  vesk::Transform* c = card->transform();
  CreateText("Title", c, privacyOptions ? "Privacy options" : "Your privacy", {840, 100}, {0, 280})->color = kAccent;
  vesk::Text* body = CreateText("Message", c,
                                "We and our partners use device data to show ads that suit you. You can change this "
                                "at any time in the settings.",
                                {820, 300}, {0, 60});
  body->color = kInk;
  body->wrap = true;
  auto shared = std::make_shared<std::function<void(bool)>>(std::move(answered));
  vesk::Ref<vesk::GameObject> self(root);
  auto answer = [shared, self](bool yes) {
    if (!*shared) return;
    auto fn = std::move(*shared);
    *shared = nullptr;
    if (self) vesk::Destroy(self.get());
    fn(yes);
  };
  vesk::Button* yes = Pill("ConsentButton", c, "CONSENT", {380, 120}, {-200, -260}, kAccent);
  yes->onClick.AddListener([answer] { answer(true); });
  vesk::Button* no = Pill("DoNotConsentButton", c, "DO NOT CONSENT", {380, 120}, {200, -260}, vesk::Color(0.4f, 0.36f, 0.45f, 1));
  no->onClick.AddListener([answer] { answer(false); });
  consent_ = root;
}

}  // namespace sdk
