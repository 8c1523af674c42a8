#include "screens/VerdictCard.h"

#include <algorithm>

#include "catalogue/CatalogueAssets.h"
#include "catalogue/GameConfig.h"
#include "catalogue/ItemCategory.h"
#include "engine/assets/AssetDatabase.h"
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

// The item's own icon, as the wardrobe shows it, from the category's icon table.
template <class Record>
vesk::Sprite* IconFrom(const Verdict::Part& part) {
  using Cat = ItemCategory<Record>;
  const auto type = TryParse<typename Cat::TypeEnum>(part.type);
  if (!type) return nullptr;
  auto* text = dynamic_cast<vesk::TextAsset*>(vesk::AssetDatabase::Get().LoadNow("catalogue/" + std::string(Cat::iconTableName)));
  const auto* table = text ? CatalogueAssets::ToIconTable<Record>(text) : nullptr;
  if (!table) return nullptr;
  const auto& icons = (*table).*Cat::iconList;
  auto found = std::find_if(icons.begin(), icons.end(), [&](const auto& r) { return r.type == *type; });
  return found == icons.end() ? nullptr : screens::SpriteOf(found->icon);
}

vesk::Sprite* ItemIcon(const Verdict::Part& part) {
  switch (part.category) {
    case ItemType::Hat: return IconFrom<HatData>(part);
    case ItemType::Skirt: return IconFrom<SkirtData>(part);
    case ItemType::Shirt: return IconFrom<ShirtData>(part);
    case ItemType::Shoe: return IconFrom<ShoeData>(part);
    case ItemType::Emotion: return IconFrom<EmotionData>(part);
    case ItemType::Hair: return IconFrom<HairData>(part);
    case ItemType::FullDress: return IconFrom<DressData>(part);
    case ItemType::Glass: return IconFrom<GlassData>(part);
    case ItemType::Bag: return IconFrom<BagData>(part);
    case ItemType::Wing: return IconFrom<WingData>(part);
    case ItemType::Neck: return IconFrom<NeckData>(part);
  }
  return nullptr;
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
    if (row.icon) {
      vesk::Ref<vesk::Sprite> icon(ItemIcon(p));
      if (!icon) {
        // A catalogue and icon table out of step: the slot's picture still tells what the line is.
        vesk::Debug::LogError("VerdictCard: no icon for item " + std::to_string(p.itemId) + " (" + p.type + ")");
        icon = SlotPicture(p.category);
      }
      row.icon->sprite = icon;
    }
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
