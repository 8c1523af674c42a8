#include "foundation/HUDFPS.h"

#include <algorithm>
#include <cstdio>

void HUDFPS::Start() { StartCoroutine(Sample()); }

void HUDFPS::Update() {
  // timeScale / deltaTime equals 1 / unscaledDeltaTime, but stays finite while the game is
  // paused (time scale 0 makes deltaTime 0 and the quotient NaN).
  if (vesk::Time::unscaledDeltaTime <= 0) return;
  accum += 1.0f / vesk::Time::unscaledDeltaTime;
  ++frames;
}

vesk::Task HUDFPS::Sample() {
  for (;;) {
    // Real time, so the overlay keeps reporting while the game is paused.
    co_await vesk::WaitForSecondsRealtime{frequency};
    Publish();
  }
}

void HUDFPS::Publish() {
  if (frames == 0) return;
  float fps = accum / static_cast<float>(frames);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", std::clamp(nbDecimal, 0, 10), static_cast<double>(fps));
  sFPS = buf;
  if (fps >= 30)
    color = vesk::Color(0, 1, 0);
  else if (fps > 10)
    color = vesk::Color(1, 0, 0);
  else
    color = vesk::Color(1, 0.92156863f, 0.015686275f);
  accum = 0;
  frames = 0;
}

void HUDFPS::DragBy(float dx, float dy) {
  if (!allowDrag) return;
  startRect.x += dx;
  startRect.y += dy;
}
