/*
 * Forwards each preference call to the PrefsStore service of the current Application. No values
 * are held here, so reads, writes and Save all act on that store.
 */
#include "engine/storage/PlayerPrefs.h"

#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/storage/PrefsStore.h"

namespace vesk {

// Looks the store up on every call instead of keeping a reference, so calls follow whichever
// Application is current. With none it throws std::logic_error, so even a read with a fallback
// needs a running Application.
PrefsStore& PlayerPrefs::Store() {
  Application* app = Application::Current();
  if (!app) throw std::logic_error("PlayerPrefs used with no running Application; create the Application first");
  return app->Service<PrefsStore>();
}

bool PlayerPrefs::HasKey(std::string_view key) { return Store().HasKey(key); }
std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t fallback) { return Store().GetInt(key, fallback); }
float PlayerPrefs::GetFloat(std::string_view key, float fallback) { return Store().GetFloat(key, fallback); }
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  return Store().GetString(key, fallback);
}
void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().DeleteKey(key); }
void PlayerPrefs::DeleteAll() { Store().DeleteAll(); }
bool PlayerPrefs::Save() { return Store().Save(); }

}  // namespace vesk
