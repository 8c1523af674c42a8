#include "foundation/GameHelper.h"

#include "engine/storage/PlayerPrefs.h"

using vesk::PlayerPrefs;

float GameHelper::PlayerPref_float(std::string_view key, float fallback) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetFloat(key, fallback);
  return PlayerPrefs::GetFloat(key);
}

int GameHelper::PlayerPref_int(std::string_view key, int fallback) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetInt(key, fallback);
  return PlayerPrefs::GetInt(key);
}

std::string GameHelper::PlayerPref_string(std::string_view key) {
  if (!PlayerPrefs::HasKey(key)) PlayerPrefs::SetString(key, "");
  return PlayerPrefs::GetString(key);
}
