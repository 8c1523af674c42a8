#include "gameplay/CatwalkWalk.h"

#include "gameplay/CatwalkArrival.h"
#include "gameplay/MapManager.h"

using namespace vesk;

Task CatwalkWalk::Walk(Component* walker, const Ref<NavMeshAgent>& agent, Show show) {
  phase_ = Phase::ToPerformSpot;
  MapManager* map = MapManager::ins.get();
  CatwalkArrival arrival;
  for (;;) {
    if (show.eachLook) show.eachLook();
    if (!map) co_return;
    const Vector3 pos = walker->transform()->position();
    if (phase_ == Phase::ToPerformSpot) {
      if (agent) agent->SetDestination(map->performPos);
      if (arrival.Step(pos, map->performPos)) {
        phase_ = Phase::AtPerformSpot;
        arrival.Reset();
      }
    } else if (phase_ == Phase::AtPerformSpot) {
      phase_ = Phase::Posing;
      if (show.atPerformSpot) show.atPerformSpot();
    } else if (phase_ == Phase::ToEnd) {
      if (agent) agent->SetDestination(map->endCatwalkPos);
      if (arrival.Step(pos, map->endCatwalkPos)) {
        if (show.atEnd) show.atEnd();
        co_return;
      }
    }
    co_await WaitForSeconds{0.1f};
  }
}
