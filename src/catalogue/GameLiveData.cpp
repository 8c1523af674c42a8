#include "catalogue/GameLiveData.h"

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
