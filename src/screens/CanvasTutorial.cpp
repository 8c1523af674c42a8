#include "screens/CanvasTutorial.h"

#include "engine/ui/PoolManager.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Timer.h"
#include "gameplay/PlayerController.h"
#include "screens/CanvasCabin.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "services/GAManager.h"

using Tolvar::Analytics::GAManager;

namespace {

// The hand beside a highlighted button picture, on the side towards the screen's middle, pointing at it
// (the hand's picture points right when unturned).
void AimHand(vesk::Animator* hand, const vesk::GameObject* target) {
  if (!hand || !target) return;
  auto* h = dynamic_cast<vesk::RectTransform*>(hand->transform());
  const auto* to = dynamic_cast<const vesk::RectTransform*>(target->transform());
  const vesk::RectTransform* screen = h ? h->parentRect() : nullptr;
  if (!h || !to || !screen) return;
  const vesk::Rect r = to->CanvasRect(), s = screen->CanvasRect();
  const float cx = r.x + r.width * 0.5f - (s.x + s.width * 0.5f), cy = r.y + r.height * 0.5f - (s.y + s.height * 0.5f);
  const bool onRight = cx > 0;
  const float gap = r.width * 0.5f + h->size().x * 0.5f + 30.0f;
  h->SetAnchoredPosition({onRight ? cx - gap : cx + gap, cy});
  h->SetLocalRotation(vesk::Quaternion::Euler(0, 0, onRight ? 0.0f : 180.0f));
}

void Show(const vesk::Ref<vesk::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void Hide(const vesk::Ref<vesk::Animator>& a) {
  if (a) a->gameObject()->SetActive(false);
}

// Checks all eleven wearable slots. A new slot has to be added here too, or wearing only that item
// would not end the hints in Update.
bool WearsAnything(const Character& c) {
  return c.hatType != HatType::None || c.shoeType != ShoeType::None || c.shirtType != ShirtType::None ||
         c.skirtType != SkirtType::None || c.hairType != HairType::None || c.emotionType != EmotionType::None ||
         c.dressType != FullDressType::None || c.bagType != BagType::None || c.wingType != WingType::None ||
         c.glassType != GlassType::None || c.neckType != NeckType::None;
}

}  // namespace

// Activates the object before playing, because the hide helpers leave these animators on inactive
// objects.
void CanvasTutorial::ShowAnim(vesk::Animator* a, const char* state) {
  if (!a) return;
  a->gameObject()->SetActive(true);
  a->Play(state, 0);
}

void CanvasTutorial::Say(const char* text) {
  Show(chatZone, true);
  screens::SetText(contentTxt.get(), text);
}

// The flag records that this overlay stopped the clock, which is what lets OnClose restore it.
void CanvasTutorial::StopClock() {
  vesk::Time::timeScale = 0;
  clockStopped_ = true;
}

void CanvasTutorial::StartClock() {
  vesk::Time::timeScale = 1;
  clockStopped_ = false;
}

// ---- opening and closing ----

void CanvasTutorial::OnOpen() {
  UICanvas::OnOpen();
  // Only a play time of exactly 1 selects the second-time hints. PlayTime also gives 0 when there
  // is no player data, which ends in Setup.
  if (screens::PlayTime() == 1)
    SetupSecondTime();
  else
    Setup();
}

void CanvasTutorial::OnClose() {
  UICanvas::OnClose();
  // Restores the time scale only if a step here stopped it, so closing does not overwrite a value
  // set elsewhere.
  if (clockStopped_) StartClock();
}

void CanvasTutorial::Setup() {
  currentStep = 0;
  ShowAnim(handAnim.get(), "Hand0");
  Hide(emphasizeAnim);
  Show(chatZone, false);
}

bool CanvasTutorial::OpenForStyleHints() {
  const PlayerData* p = screens::Player();
  UIManager* ui = UIManager::ins.get();
  if (!p || !ui || p->playTime != 1 || p->isDoneStyleTuto) return false;
  ui->OpenCanvas(CanvasID::CanvasTutorial);
  return ui->canvasTutorial && ui->canvasTutorial->IsOpen();
}

void CanvasTutorial::SetupSecondTime() {
  HideAllHand();
  HideAlBtnImg();
  SetupStep5();
}

void CanvasTutorial::SetupFuture() {
  vesk::Ref<CanvasTutorial> self(this);
  // Both timers start in the same call, so the podium hint comes 30 seconds after the cabin hint,
  // not 60. The callbacks test `self` again because the overlay may be gone by the time they fire.
  Timer::Schedule(this, kCabinHintDelay, [self] {
    if (CanvasTutorial* t = self.get()) {
      t->CloseStepBefore();
      t->SetupStep3();
    }
  });
  Timer::Schedule(this, kPodiumHintDelay, [self] {
    CanvasTutorial* t = self.get();
    UIManager* ui = UIManager::ins.get();
    if (!t) return;
    if (ui && ui->canvasCabin && ui->canvasCabin->IsOpen()) return;  // the podium hint is skipped, not delayed
    t->SetupStep4();
  });
}

// ---- steps ----

void CanvasTutorial::SetupStep1() {
  currentStep = 1;
  HideAllHand();
  HideAlBtnImg();
  ShowAnim(handAnim.get(), "Hand1");
  ShowAnim(emphasizeAnim.get(), "Emphasize1");
  Say("Drag hand to move");
  InitArrow();
  // Update measures movement against this position to decide when the hint has done its work. No
  // other step refreshes it, so step 7 still compares with where step 1 began.
  if (PlayerController* p = PlayerController::ins.get()) {
    const vesk::Vector3 pos = p->transform()->position();
    oldPos_x = pos.x;
    oldPos_y = pos.y;
    oldPos_z = pos.z;
  }
  GAManager::Checkpoint(1, 3);
}

void CanvasTutorial::SetupStep7() {
  currentStep = 7;
  HideAlBtnImg();
  HideAllHand();
  Show(blackPanel, true);
  Show(wearTutoObject, true);
  if (PlayerData* p = screens::Player()) {
    // Saved as the hint appears rather than when it is dismissed, so quitting in between still
    // counts as done.
    p->isDoneWearTuto = true;
    screens::Save();
  }
  StopClock();
  GAManager::Checkpoint(1, 4);
}

void CanvasTutorial::SetupStep3() {
  currentStep = 3;
  HideAllHand();
  HideAlBtnImg();
  Say("Check your outfit");
  Show(blackPanel, true);
  ShowAnim(handLeftAnim.get(), "HandLeftCabin");
  AimHand(handLeftAnim.get(), cabinImg.get());
  Show(cabinImg, true);
  StopClock();
  GAManager::Checkpoint(1, 5);
}

void CanvasTutorial::SetupStep4() {
  currentStep = 4;
  HideAllHand();
  HideAlBtnImg();
  Show(showcaseImg, true);
  Show(blackPanel, true);
  Say("Perform now!");
  ShowAnim(handLeftAnim.get(), "HandLeftPodium");
  AimHand(handLeftAnim.get(), showcaseImg.get());
  StopClock();
  GAManager::Checkpoint(1, 7);
}

void CanvasTutorial::SetupStep5() {
  PlayerData* p = screens::Player();
  if (p && p->isDoneStyleTuto) {
    // Nothing left to teach: an empty overlay would only block the start screen.
    if (UIManager* ui = UIManager::ins.get())
      ui->CloseCanvas(CanvasID::CanvasTutorial);
    else
      OnClose();
    return;
  }
  currentStep = 5;
  if (p) {
    p->isDoneStyleTuto = true;
    screens::Save();
  }
  HideAllHand();
  HideAlBtnImg();
  Show(stylishImg, true);
  Show(blackPanel, true);
  ShowAnim(handLeftAnim.get(), "HandLeftStylish");
  AimHand(handLeftAnim.get(), stylishImg.get());
  Say("Use star point to collect tittles, effects and customize your character");
  GAManager::Checkpoint(1, 10);
}

void CanvasTutorial::SetupStep6() {
  currentStep = 6;
  HideAllHand();
  HideAlBtnImg();
  Show(customImg, true);
  Show(blackPanel, true);
  ShowAnim(handRightAnim.get(), "HandRightCustom");
  AimHand(handRightAnim.get(), customImg.get());
  Say("Change your model or add effect to your character");
  GAManager::Checkpoint(1, 11);
}

// ---- helpers ----

void CanvasTutorial::InitArrow() {
  vesk::Transform* shelf = tutoShelf.get();
  if (!shelf || !arrow) return;
  shelf->gameObject()->SetActive(true);
  // A second call reuses the trail instead of stacking another 40 arrows.
  std::erase_if(arrows_, [](const vesk::Ref<vesk::GameObject>& a) { return !a; });
  vesk::Pool& pool = vesk::PoolManager::Get().Pools("tutorial");
  for (int i = 0; i < kArrowCount; ++i) {
    vesk::GameObject* a = i < static_cast<int>(arrows_.size()) ? arrows_[i].get() : nullptr;
    // Dead entries were erased above, so index `i` runs over live arrows first and spawning only
    // fills the shortfall: with 37 left, passes 0 to 36 reuse and 37 to 39 spawn. A dead entry
    // left in the list would never be refilled, as new arrows go to the end.
    if (!a) {
      a = pool.Spawn(arrow.get(), shelf->position(), shelf->rotation(), shelf);
      if (!a) return;
      arrows_.push_back(a);
    }
    a->SetActive(true);
    // Arrows sit one unit apart on the shelf's local z axis, from 0 to 39. Update turns the shelf
    // towards the player, and the whole trail swings with it.
    a->transform()->SetLocalPosition({0, 0, static_cast<float>(i)});
  }
}

// Must stay repeatable, since Update calls it on every frame in steps 1 and 7 while the player
// wears something. It leaves the dark panel, the clock and `currentStep` alone, so a stopped step
// still waits for its tap.
void CanvasTutorial::CloseStepBefore() {
  Show(chatZone, false);
  HideAllHand();
  Hide(emphasizeAnim);
  Hide(camZone);
  if (tutoShelf) tutoShelf->gameObject()->SetActive(false);
}

void CanvasTutorial::HideAllHand() {
  Hide(handAnim);
  Hide(handLeftAnim);
  Hide(handRightAnim);
}

void CanvasTutorial::HideAlBtnImg() {
  Show(stylishImg, false);
  Show(customImg, false);
  Show(cabinImg, false);
  Show(showcaseImg, false);
}

void CanvasTutorial::OnClickPanel() {
  switch (currentStep) {
    case 3:
    case 4:
      // The overlay itself stays open after this tap, so the podium timer can still fire once the
      // cabin hint is dismissed.
      StartClock();
      Show(blackPanel, false);
      HideAllHand();
      HideAlBtnImg();
      Show(chatZone, false);
      break;
    // The two start-screen hints are chained: this tap moves on to step 6, and the next one closes
    // the overlay.
    case 5: SetupStep6(); break;
    case 6:
      StartClock();
      if (UIManager* ui = UIManager::ins.get())
        ui->CloseCanvas(CanvasID::CanvasTutorial);
      else
        OnClose();
      break;
    case 7:
      Show(wearTutoObject, false);
      StartClock();
      Show(blackPanel, false);
      break;
    default: Show(blackPanel, false); break;
  }
}

// ---- every frame ----

void CanvasTutorial::Update() {
  PlayerController* p = PlayerController::ins.get();
  if (!p) return;
  const vesk::Vector3 pos = p->transform()->position();
  // Done before the step check so that the trail keeps following the player in every step.
  if (tutoShelf) tutoShelf->LookAt(pos);
  if (currentStep != 1 && currentStep != 7) return;
  const vesk::Vector3 moved = pos - vesk::Vector3{oldPos_x, oldPos_y, oldPos_z};
  // The limit is on the squared distance, so 1e-10 means a move of about 0.00001 units: any real
  // step hides the hint, rounding noise does not.
  if (moved.sqrMagnitude() >= 1e-10f) {
    Show(chatZone, false);
    Hide(handAnim);
    Hide(emphasizeAnim);
  }
  if (WearsAnything(*p)) CloseStepBefore();
}
