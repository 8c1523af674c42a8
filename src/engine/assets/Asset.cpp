/*
 * Passes new assets to the current run's database, throwing std::logic_error when no Application
 * exists to own them.
 */
#include "engine/assets/Asset.h"

#include <stdexcept>

#include "engine/assets/AssetDatabase.h"

namespace vesk {

Asset* AdoptAsset(std::unique_ptr<Asset> asset) {
  if (!Application::Current())
    throw std::logic_error("assets are owned by the running Application; create one before making assets");
  return AssetDatabase::Get().Adopt(std::move(asset));
}

}  // namespace vesk
