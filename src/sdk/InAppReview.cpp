#include "sdk/InAppReview.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/UI.h"

namespace sdk {

namespace {

// Before the game's own work of the frame: an answer is seen by the game in the same frame.
constexpr int kTickOrder = -50;
// Over every screen of the game.
constexpr int kDialogSortingOrder = 1000;

vesk::Text* DialogText(const std::string& name, vesk::Transform* parent, const std::string& text, vesk::Vector2 size,
                       vesk::Vector2 pos, int fontSize, vesk::Color color, bool bold) {
  vesk::Text* t = vesk::ui::CreateText(name, parent, text, size, pos);
  t->fontSize = fontSize;
  t->color = color;
  t->SetBold(bold);
  t->alignment = vesk::TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

}  // namespace

InAppReview::InAppReview(vesk::Application& app) : app_(app) {
  app.AddHook(vesk::Phase::PreUpdate, kTickOrder, [this](float) { Tick(); });
}

InAppReview& InAppReview::Get() {
  vesk::Application* app = vesk::Application::Current();
  if (!app) throw std::logic_error("InAppReview::Get needs a running Application");
  return app->Service<InAppReview>();
}

void InAppReview::RequestReviewFlow(TicketCallback done) {
  history_.push_back("request");
  const std::string error = requestError;
  int ticket = 0;
  if (error.empty()) {
    ticket = nextTicket_++;
    openTickets_.push_back(ticket);
  }
  pending_.At(vesk::Time::realtimeSinceStartup + latency, [done, error, ticket] {
    if (!done) return;
    if (error.empty())
      done(ReviewInfo{ticket}, "");
    else
      done(std::nullopt, error);
  });
}

void InAppReview::LaunchReviewFlow(const ReviewInfo& info, LaunchCallback done) {
  history_.push_back("launch");
  std::string error = launchError;
  auto it = std::find(openTickets_.begin(), openTickets_.end(), info.ticket);
  if (error.empty() && it == openTickets_.end()) error = "the review ticket is unknown or already used";
  if (it != openTickets_.end()) openTickets_.erase(it);
  if (!error.empty()) {
    pending_.At(vesk::Time::realtimeSinceStartup + latency, [done, error] {
      if (done) done(false, error);
    });
    return;
  }
  if (showDialog) {
    OpenDialog(std::move(done));
    return;
  }
  // No one to ask: the flow is dismissed as soon as it is shown.
  history_.push_back("dialog:dismissed");
  pending_.At(vesk::Time::realtimeSinceStartup + latency, [done] {
    if (done) done(true, "");
  });
}

void InAppReview::Tick() { pending_.RunDue(vesk::Time::realtimeSinceStartup); }

vesk::GameObject* InAppReview::dialog() const { return dialog_.get(); }

vesk::Button* InAppReview::dialogButton(const std::string& name) const {
  if (!dialog_) return nullptr;
  for (vesk::Button* b : dialog_->GetComponentsInChildren<vesk::Button>(false))
    if (b->gameObject()->name == name) return b;
  return nullptr;
}

void InAppReview::OpenDialog(LaunchCallback done) {
  CloseDialog(nullptr);
  dialogDone_ = std::move(done);
  vesk::Canvas* canvas = vesk::ui::CreateCanvas("ReviewDialog", kDialogSortingOrder);
  dialog_ = canvas->gameObject();
  vesk::Transform* root = canvas->transform();
  vesk::Image* shade = vesk::ui::CreateImage("Shade", root, {1080, 1920}, {}, {0.05f, 0.05f, 0.08f, 0.7f});
  vesk::ui::RectOf(shade->gameObject())->Stretch();
  vesk::Image* card = vesk::ui::CreateImage("Card", root, {860, 700}, {0, 0}, {0.97f, 0.97f, 0.99f, 1});
  vesk::Transform* c = card->transform();
  DialogText("Title", c, "Rate Vesk Runway", {780, 100}, {0, 250}, 58, {0.13f, 0.13f, 0.2f, 1}, true);
  DialogText("Body", c, "Tell other players what you think of the show.", {760, 140}, {0, 120}, 38,
             {0.3f, 0.3f, 0.36f, 1}, false);
  for (int i = 0; i < 5; ++i)
    vesk::ui::CreateImage("Star" + std::to_string(i + 1), c, {110, 110}, {-260.0f + 130.0f * i, -20},
                          {1.0f, 0.76f, 0.18f, 1});
  const std::pair<const char*, const char*> buttons[] = {{"NotNowButton", "NOT NOW"}, {"SubmitButton", "SUBMIT"}};
  for (int i = 0; i < 2; ++i) {
    vesk::Button* b = vesk::ui::CreateButton(buttons[i].first, c, {340, 120}, {i == 0 ? -190.0f : 190.0f, -230});
    if (auto* img = b->GetComponent<vesk::Image>())
      img->color = i == 0 ? vesk::Color{0.75f, 0.75f, 0.8f, 1} : vesk::Color{0.16f, 0.55f, 0.33f, 1};
    DialogText("Caption", b->transform(), buttons[i].second, {320, 100}, {}, 46, {1, 1, 1, 1}, true);
    const char* answer = i == 0 ? "not-now" : "submit";
    b->onClick.AddListener([this, answer] { CloseDialog(answer); });
  }
}

void InAppReview::CloseDialog(const char* answer) {
  if (dialog_) vesk::Destroy(dialog_.get());
  dialog_.reset();
  if (!answer) return;
  history_.push_back(std::string("dialog:") + answer);
  LaunchCallback done = std::move(dialogDone_);
  dialogDone_ = nullptr;
  // The service never tells the game whether a review was written: the flow has simply ended.
  if (done) pending_.At(vesk::Time::realtimeSinceStartup, [done] { done(true, ""); });
}

}  // namespace sdk
