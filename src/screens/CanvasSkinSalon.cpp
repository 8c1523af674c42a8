#include "screens/CanvasSkinSalon.h"

#include "gameplay/PlayerController.h"
#include "screens/ScreenCommon.h"

void CanvasSkinSalon::OnClickSkinColor(const std::string& colorStr) {
  screens::PlayClick();
  PlayerController* p = PlayerController::ins.get();
  const auto colour = vesk::Color::ParseHtmlString(colorStr);
  if (!p || !colour || !p->skinMaterial) return;
  vesk::Material* mat = p->skinMaterial.get();
  mat->SetColor(*colour);
  // A body part without a mesh is passed over and the others still change.
  for (auto* mesh : {&p->skinBodyTopMesh, &p->skinHeadMesh, &p->skinLeftArmMesh, &p->skinRightArmMesh,
                     &p->skinLeftLegMesh, &p->skinRightLegMesh})
    if (*mesh) (*mesh)->SetSharedMaterial(mat);
}
