#include "engagement/RateManager.h"

#include <memory>

#include "engagement/StoreSettings.h"
#include "engine/net/Launcher.h"
#include "engine/tween/Sequence.h"
#include "engagement/Record.h"
#include "services/GameSettings.h"

namespace Orri::Rate {

namespace {

void SetActive(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void RateManager::Awake() {
  if (container) restPos_ = container->anchoredPosition();
  if (starRow) starRowRest_ = starRow->anchoredPosition();
}

void RateManager::Start() { ticketRequest = StartCoroutine(ie_RequestTicket(false)); }

void RateManager::OnDestroy() {
  sequence1.Kill();
  sequence2.Kill();
}

void RateManager::ShowPopup() {
  SetActive(objSubmitGray, true);
  SetActive(objSubmitGreen, false);
  for (auto& s : starsOn) SetActive(s, false);
  showFB = false;
  // A panel shown again starts from its first look (title, stars in place, no feedback area).
  if (feedbackObj) feedbackObj->transform()->SetLocalScale(vesk::Vector3::zero());
  SetActive(titleObject, true);
  if (starRow) starRow->SetAnchoredPosition(starRowRest_);
  SetActive(canvas, true);
  if (container) container->SetAnchoredPosition({restPos_.x, restPos_.y - panelHeight});
  if (canvasGroup) canvasGroup->alpha = 0;
  sequence1.Kill();
  vesk::Sequence seq = vesk::DOTween::Sequence();
  if (canvasGroup) seq.Join(vesk::DOFade(canvasGroup.get(), 1, effectTime).SetEase(vesk::Ease::Linear));
  if (container) seq.Join(vesk::DOAnchorPos(container.get(), restPos_, effectTime).SetEase(vesk::Ease::Linear));
  vesk::Ref<RateManager> self(this);
  seq.SetUpdate(true).OnComplete([self] {
    RateManager* r = self.get();
    if (!r || !r->btnBackdrop) return;
    r->btnBackdrop->onClick.AddListener([self] {
      if (RateManager* m = self.get()) m->HidePopup();
    });
  });
  sequence1 = seq;
}

void RateManager::HidePopup() {
  if (btnBackdrop) btnBackdrop->onClick.RemoveAllListeners();
  sequence1.Kill();
  vesk::Sequence seq = vesk::DOTween::Sequence();
  if (container)
    seq.Join(vesk::DOAnchorPos(container.get(), {restPos_.x, restPos_.y - panelHeight}, effectTime)
                 .SetEase(vesk::Ease::Linear));
  if (canvasGroup) seq.Join(vesk::DOFade(canvasGroup.get(), 0, effectTime).SetEase(vesk::Ease::Linear));
  vesk::Ref<RateManager> self(this);
  seq.SetUpdate(true).OnComplete([self] {
    if (RateManager* r = self.get()) SetActive(r->canvas, false);
  });
  sequence1 = seq;
}

void RateManager::OnStarClick(int index) {
  if (index < 0 || index > 4) return;
  if (DataManager* d = engagement::Record(data)) d->playerData.ratePopupTime += 9999;
  // Saved at once: a rating must end the prompt even if the game stops before the next save.
  SaveRecord();
  SetActive(objSubmitGray, false);
  SetActive(objSubmitGreen, true);
  for (int i = 0; i < 5; ++i) SetActive(starsOn[i], i <= index);
  if (index == 4)
    RateAndReview();
  else
    ShowFeedback();
}

void RateManager::ShowFeedback() {
  if (showFB) return;
  showFB = true;
  if (feedbackObj) {
    feedbackObj->SetActive(true);
    feedbackObj->transform()->SetLocalScale(vesk::Vector3::zero());
  }
  SetActive(titleObject, false);
  sequence2.Kill();
  vesk::Sequence seq = vesk::DOTween::Sequence();
  if (starRow && topPoint)
    seq.Join(vesk::DOAnchorPos(starRow.get(), topPoint->anchoredPosition(), effectTime).SetEase(vesk::Ease::Linear));
  if (feedbackObj) seq.Join(vesk::DOScale(feedbackObj->transform(), 1.0f, effectTime).SetEase(vesk::Ease::Linear));
  seq.SetUpdate(true);
  sequence2 = seq;
}

void RateManager::RateAndReview() {
  StartCoroutine(ie_LaunchReview());
  HidePopup();
}

void RateManager::OnClickLater() {
  if (DataManager* d = engagement::Record(data)) d->playerData.ratePopupTime += Tolvar::GameSettings::Instance()->show_rate_interval;
  // Saved at once, or a restart would bring the prompt back at the old level.
  SaveRecord();
}

bool RateManager::IsEnable() const { return canvas && canvas->activeInHierarchy(); }

bool RateManager::DirectlyOpen() {
  const std::string url = StoreSettings::Instance()->PageUrl();
  std::string error;
  if (!vesk::Launcher::OpenUrl(url, &error)) {
    vesk::Debug::LogError("RateManager: the store page " + url + " could not be opened: " + error);
    return false;
  }
  vesk::Debug::Log("RateManager: store page opened: " + url);
  return true;
}

void RateManager::SaveRecord() {
  if (DataManager* d = engagement::Record(data)) d->SaveData();
}

namespace {
struct TicketAnswer {
  bool done = false;
  std::optional<sdk::ReviewInfo> info;
  std::string error;
};
struct LaunchAnswer {
  bool done = false;
  bool ok = false;
  std::string error;
};
}  // namespace

vesk::Task RateManager::ie_RequestTicket(bool force) {
  if (!reviewManager) reviewManager = &sdk::InAppReview::Get();
  auto answer = std::make_shared<TicketAnswer>();
  reviewManager->RequestReviewFlow([answer](std::optional<sdk::ReviewInfo> info, const std::string& error) {
    answer->done = true;
    answer->info = info;
    answer->error = error;
  });
  // A plain pointer in the wait: the answer lives in this frame, and a by-value shared_ptr inside a
  // co_await temporary is destroyed twice by this compiler.
  const TicketAnswer* waiting = answer.get();
  co_await vesk::WaitUntil{[waiting] { return waiting->done; }};
  if (answer->info) {
    playReviewInfo = answer->info;
    co_return;
  }
  vesk::Debug::LogWarning("RateManager: no review ticket: " + answer->error);
  if (force) DirectlyOpen();
}

vesk::Task RateManager::ie_LaunchReview() {
  if (!playReviewInfo) {
    StopCoroutine(ticketRequest);
    co_await ie_RequestTicket(true);
    // The forced request has opened the store page already; a launch without a ticket would only fail.
    if (!playReviewInfo) co_return;
  }
  if (!reviewManager) reviewManager = &sdk::InAppReview::Get();
  auto answer = std::make_shared<LaunchAnswer>();
  reviewManager->LaunchReviewFlow(*playReviewInfo, [answer](bool ok, const std::string& error) {
    answer->done = true;
    answer->ok = ok;
    answer->error = error;
  });
  const LaunchAnswer* waiting = answer.get();
  co_await vesk::WaitUntil{[waiting] { return waiting->done; }};
  playReviewInfo.reset();
  if (!answer->ok) {
    vesk::Debug::LogWarning("RateManager: the review flow failed: " + answer->error);
    DirectlyOpen();
  }
}

}  // namespace Orri::Rate
