#include "catalogue/LoadAssetRefUtility.h"

#include "catalogue/CatalogueAssets.h"

// Item templates need their Item component before anyone files them.
void LoadAssetRefUtility::EnsureInstalled() { CatalogueAssets::Install(); }
