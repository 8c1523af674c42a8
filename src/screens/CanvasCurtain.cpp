/*
 * Covers the judging with a curtain animation and hands over to the leaderboard. Counted from
 * opening, the wait text appears at 1 second, the leaderboard opens at 1.5, the text goes and the
 * second animation starts at 3, and the curtain closes at 5.
 */
#include "screens/CanvasCurtain.h"

#include "foundation/Timer.h"
#include "gameplay/FeelingManager.h"
#include "gameplay/MapManager.h"
#include "screens/UIManager.h"

void CanvasCurtain::OnOpen() {
  UICanvas::OnOpen();
  if (FeelingManager* f = FeelingManager::ins.get()) f->PlaySoundOneShot(f->drumSound);
  StartCoroutine(ie_Hide());
  if (vesk::SkeletonAnimation* s = sklAnim.get()) s->AnimationState.SetAnimation(0, "animation2", false);
  if (waitTxt) waitTxt->SetActive(false);
  vesk::Ref<vesk::GameObject> wait = waitTxt;
  Timer::Schedule(this, 1.0f, [wait] {
    if (wait) wait->SetActive(true);
  });
}

vesk::Task CanvasCurtain::ie_Hide() {
  // Judging comes before the first wait, so it precedes the leaderboard's opening.
  if (MapManager* m = MapManager::ins.get()) m->JudgeAll();
  co_await vesk::WaitForSeconds{1.5f};
  if (UIManager* ui = UIManager::ins.get()) ui->OpenCanvas(CanvasID::CanvasLeaderBoard);
  co_await vesk::WaitForSeconds{1.5f};
  if (waitTxt) waitTxt->SetActive(false);
  if (vesk::SkeletonAnimation* s = sklAnim.get()) s->AnimationState.SetAnimation(0, "animation3", false);
  co_await vesk::WaitForSeconds{2.0f};
  OnClose();
}
