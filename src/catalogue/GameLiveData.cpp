/*
 * Sets up the shared store of loaded item objects and empties it on request.
 */
#include "catalogue/GameLiveData.h"

#include "catalogue/CatalogueAssets.h"

void GameLiveData::Awake() {
  SceneSingleton<GameLiveData>::Awake();
  CatalogueAssets::Install();
}

// Discards every filed pair, so an item must load again before it can be found.
void GameLiveData::Init() {
  hairLiveData = {};
  hatLiveData = {};
  emotionLiveData = {};
  shirtLiveData = {};
  shoeLiveData = {};
  skirtLiveData = {};
  bagLiveData = {};
  dressLiveData = {};
  glassLiveData = {};
  neckLiveData = {};
  wingLiveData = {};
}
