#include "gameplay/FeelingManager.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PoolManager.h"
#include "gameplay/LevelScreens.h"

using namespace vesk;

void FeelingManager::Start() { EnsureSources(); }

// The sources come with the first frame; a sound asked for earlier (start-up) makes them at once.
void FeelingManager::EnsureSources() {
  if (!BackgroundSound) {
    BackgroundSound = gameObject()->AddComponent<AudioSource>();
    BackgroundSound->music = true;
  }
  if (!SoundOne) SoundOne = gameObject()->AddComponent<AudioSource>();
}

void FeelingManager::PlaySoundOneShot(const SoundInfor& infor) {
  LevelScreens* ui = LevelScreens::Current();
  if (ui && !ui->IsSoundOn()) return;
  if (!infor.clip) return;
  EnsureSources();
  SoundOne->clip = infor.clip;
  SoundOne->volume = infor.volume;
  SoundOne->PlayOneShot(infor.clip.get());
}

void FeelingManager::PlayBackgroundSound(const SoundInfor& infor, bool loop) {
  EnsureSources();
  // A playing track is neither restarted nor replaced, so callers may repeat the request freely;
  // changing the clip takes a StopBgMusic first.
  if (!infor.clip || BackgroundSound->isPlaying()) return;
  BackgroundSound->clip = infor.clip;
  BackgroundSound->volume = infor.volume;
  BackgroundSound->loop = loop;
  BackgroundSound->Play();
}

void FeelingManager::StopBgMusic() {
  if (BackgroundSound) BackgroundSound->Stop();
}

// Takes a pointer to member, so callers can name an entry such as
// &FeelingManager::clapSoundPerform without having a manager at hand.
void FeelingManager::PlaySound(SoundInfor FeelingManager::*entry) {
  if (FeelingManager* f = ins.get()) f->PlaySoundOneShot(f->*entry);
}

// Flies in two legs: a short hop to a random point around the start, then on to the target. The
// times are drawn per object, so a group spreads out and arrives one by one; a coin, with
// firstLegMax 0.8, needs 1.1 to 2 seconds in all.
void FeelingManager::Fly(const GameObject* prefab, Vector3 startPos, Vector3 endPos, float firstLegMax, bool isStar) {
  if (!prefab) return;
  Pool& pool = PoolManager::Get().Pools("efx");
  GameObject* fx = pool.Spawn(prefab, startPos, Quaternion::identity());
  if (!fx) return;
  Transform* t = fx->transform();
  // Position and scale are set after the parenting, which may rewrite the local values to keep the
  // world pose.
  t->SetParent(efxHolder.get(), true);
  t->SetPosition(startPos);
  t->SetLocalScale(Vector3::one() * 0.65f);
  const Vector3 scatter{startPos.x + Random::Range(-125.0f, 125.0f), startPos.y + Random::Range(-50.0f, 50.0f), 0};
  const float firstLeg = Random::Range(0.3f, firstLegMax);
  const float secondLeg = Random::Range(0.8f, 1.2f);
  Ref<GameObject> ref(fx);
  DOMove(t, scatter, firstLeg).SetEase(Ease::InQuad).OnComplete([ref, endPos, secondLeg, isStar] {
    GameObject* g = ref.get();
    if (!g) return;
    DOMove(g->transform(), {endPos.x, endPos.y, 0}, secondLeg).SetEase(Ease::InQuad).OnComplete([ref, isStar] {
      if (isStar) PlaySound(&FeelingManager::addGoldSound);
      if (GameObject* h = ref.get()) PoolManager::Get().Pools("efx").Despawn(h);
    });
  });
}

void FeelingManager::GetGoldFx(Vector3 startPos, Vector3 endPos) {
  // The bound is drawn again before every coin: at least 15, at most 24, fewer being likelier.
  for (int spawned = 0; spawned < Random::Range(15, 25); ++spawned) Fly(gold.get(), startPos, endPos, 0.8f, false);
}

void FeelingManager::GetStarFx(Vector3 startPos, Vector3 endPos, int startCount) {
  for (int i = 0; i < startCount; ++i) Fly(star.get(), startPos, endPos, 0.7f, true);
}

void FeelingManager::ShowEmotionFx(Vector3 startPos, bool isFun) { StartCoroutine(ie_ShowEmotionFx(startPos, isFun)); }

// A face comes every 0.2 seconds, so the first appears after 0.2 and the tenth after 2. A failed
// spawn loses only that face, and the loop goes on.
Task FeelingManager::ie_ShowEmotionFx(Vector3 startPos, bool isFun) {
  for (int i = 0; i < 10; ++i) {
    co_await WaitForSeconds{0.2f};
    if (!emo) continue;
    Pool& pool = PoolManager::Get().Pools("efx");
    GameObject* face = pool.Spawn(emo.get(), startPos, Quaternion::identity());
    if (!face) continue;
    Image* image = face->GetComponent<Image>();
    // A face reused from the pool was faded to 0 on its last flight and would stay invisible.
    if (image) image->SetAlpha(1);
    const float x = Random::Range(0.0f, 1.0f);
    const Ref<Sprite>& pic = isFun ? (x < 0.33f ? fun1 : x < 0.66f ? fun2 : fun3)
                                   : (x < 0.33f ? sad1 : x < 0.66f ? sad2 : sad3);
    if (image) image->sprite = pic;
    face->transform()->SetParent(efxHolder.get(), true);
    face->transform()->SetPosition({startPos.x + Random::Range(-300.0f, 300.0f), startPos.y, startPos.z});
    Ref<GameObject> ref(face);
    DOLocalMoveY(face->transform(), 300.0f, 2.0f).SetEase(Ease::Linear).OnComplete([ref] {
      if (GameObject* g = ref.get()) PoolManager::Get().Pools("efx").Despawn(g);
    });
    // The fade takes 1.9 seconds against 2 for the rise, so it is over before the face returns to
    // the pool and cannot touch its next use. InQuint holds it back: halfway through, alpha has
    // dropped by only about 0.03.
    if (image)
      Fade(image, [image] { return image->alpha(); }, [image](float a) { image->SetAlpha(a); }, 0.0f, 1.9f)
          .SetEase(Ease::InQuint);
  }
}
