#include "screens/VerdictCard.h"

#include "catalogue/GameConfig.h"
#include "gameplay/GameManager.h"
#include "screens/ScreenCommon.h"

namespace {

vesk::Ref<vesk::Sprite> SlotPicture(ItemType category) {
  GameConfig* c = GameManager::Config();
  if (!c) return {};
  switch (category) {
    case ItemType::Hat:
      return c->hatIcon;
    case ItemType::Skirt:
      return c->skirtIcon;
    case ItemType::Shirt:
      return c->shirtIcon;
    case ItemType::Shoe:
      return c->shoeIcon;
    case ItemType::Emotion:
      return c->emoIcon;
    case ItemType::Hair:
      return c->hairIcon;
    case ItemType::FullDress:
      return c->dressIcon;
    case ItemType::Glass:
      return c->glassIcon;
    case ItemType::Bag:
      return c->bagIcon;
    case ItemType::Wing:
      return c->wingIcon;
    case ItemType::Neck:
      return c->neckIcon;
  }
  return {};
}

}  // namespace

void VerdictCard::Show(const Verdict& verdict, ThemePool theme) {
  shown_ = verdict;
  screens::SetText(titleTxt.get(), verdict.name + " on " + screens::ThemeName(theme));
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const bool used = i < verdict.items.size();
    if (row.root) row.root->SetActive(used);
    if (!used) continue;
    const Verdict::Part& p = verdict.items[i];
    if (row.icon) row.icon->sprite = SlotPicture(p.category);
    screens::SetText(row.nameTxt.get(), p.type);
    screens::SetText(row.scoreTxt.get(),
                     std::to_string(p.score) + " / " + std::to_string(Verdict::MaxScore(p.category)));
  }
  if (verdict.items.size() > rows.size())
    vesk::Debug::LogWarning("VerdictCard: " + std::to_string(verdict.items.size()) + " items but only " +
                            std::to_string(rows.size()) + " rows; the rest are not listed");
  screens::SetText(pointsTxt.get(), "Outfit points " + std::to_string(verdict.points));
  screens::SetText(outfitTxt.get(), "Outfit +" + std::to_string(verdict.outfit));
  screens::SetText(ratingTxt.get(), "Rating +" + std::to_string(verdict.rating));
  screens::SetText(randomTxt.get(), "Random +" + std::to_string(verdict.random));
  screens::SetText(totalTxt.get(), "Total " + std::to_string(verdict.total));
  screens::SetText(hintTxt.get(), verdict.name == "You" ? verdict.Hint(theme) : std::string());
  gameObject()->SetActive(true);
}

void VerdictCard::Hide() { gameObject()->SetActive(false); }

bool VerdictCard::IsOpen() const { return gameObject()->activeSelf(); }
