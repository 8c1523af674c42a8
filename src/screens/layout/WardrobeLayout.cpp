#include "screens/layout/WardrobeLayout.h"

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "screens/CanvasCustomize.h"
#include "screens/CanvasInventory.h"
#include "screens/UIManager.h"
#include "screens/layout/Widgets.h"
#include "screens/layout/Palette.h"

using vesk::Vector2;

namespace layout {

namespace {

/// A masked vertical scroll view with a grid content anchored at its top; returns the content.
vesk::RectTransform* ScrollGrid(const Kit& kit, vesk::GameObject* view, Vector2 cell, Vector2 spacing) {
  vesk::Image* back = view->AddComponent<vesk::Image>();
  back->color = {1, 1, 1, 0.35f};
  back->sprite = kit.round;
  view->AddComponent<vesk::Mask>();
  auto* scroll = view->AddComponent<vesk::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->scrollSensitivity = 60;
  vesk::GameObject* content =
      vesk::ui::CreateElement("Content", view->transform(), {vesk::ui::RectOf(view)->rect().width, 0});
  vesk::RectTransform* rt = vesk::ui::RectOf(content);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  auto* grid = content->AddComponent<vesk::GridLayoutGroup>();
  grid->cellSize = cell;
  grid->spacing = spacing;
  grid->padding.top = 20;
  grid->padding.bottom = 20;
  auto* fit = content->AddComponent<vesk::ContentSizeFitter>();
  fit->horizontalFit = vesk::ContentSizeFitter::FitMode::Unconstrained;
  fit->verticalFit = vesk::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = rt;
  return rt;
}

/// The shop tile: the item's picture on a light card, and under it the price button, the ad button, the
/// owned mark or the event mark. Tiles are scaled 0.9 in the grid, so the buttons stay above 84 units.
ShopItem* ShopTileTemplate(const Kit& kit) {
  auto tmpl = vesk::GameObject::CreateTemplate("ShopItem");
  tmpl->AddComponent<vesk::RectTransform>()->SetSizeDelta({200, 290});
  auto* tile = tmpl->AddComponent<ShopItem>();
  vesk::Transform* t = tmpl->transform();
  Card(kit, "Card", t, {200, 290}, {}, palette::kWhite)->raycastTarget = false;
  Card(kit, "IconBack", t, {184, 184}, {0, 45}, palette::kIconBack)->raycastTarget = false;
  vesk::Image* icon = vesk::ui::CreateImage("Icon", t, {176, 176}, {0, 45}, palette::kWhite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  tile->icon = icon;
  vesk::Image* blur = Card(kit, "blurImg", t, {184, 184}, {0, 45}, {1, 1, 1, 0.45f});
  blur->raycastTarget = false;
  tile->blurImg = blur->gameObject();

  vesk::Button* buy = Pill(kit, "BuyButton", t, "", {184, 100}, {0, -90}, palette::kGold, nullptr, palette::kPlum);
  vesk::Text* price = Caption("priceTxt", buy->transform(), "0", {150, 70}, {14, 0}, 44, palette::kPlum, true);
  Caption("CoinMark", buy->transform(), "$", {40, 60}, {-66, 0}, 40, {0.60f, 0.42f, 0.05f, 1}, true);
  tile->buyBtn = buy;
  tile->priceTxt = price;
  tile->adBtn = Pill(kit, "AdButton", t, std::string(glyph::kPlay) + " FREE", {184, 100}, {0, -90}, palette::kViolet, nullptr);
  vesk::Image* owned = Card(kit, "ownedImg", t, {184, 100}, {0, -90}, palette::kOwned);
  owned->raycastTarget = false;
  Caption("Caption", owned->transform(), std::string(glyph::kCheck) + " OWNED", {170, 70}, {}, 36, palette::kWhite, true);
  tile->ownedImg = owned->gameObject();
  vesk::Image* event = Card(kit, "eventImg", t, {184, 100}, {0, -90}, palette::kLilac);
  event->raycastTarget = false;
  Caption("Caption", event->transform(), "EVENT", {170, 70}, {}, 38, palette::kPlum, true);
  tile->eventImg = event->gameObject();
  vesk::AssetDatabase::Get().AdoptTemplate(std::move(tmpl));
  return tile;
}

/// A customize tile: name on top, the picture as the choosing button, and at the bottom the ad button or
/// the hint that names where the style is won. The chosen mark is a rose frame round the whole tile.
CustomizeItem* CustomizeTile(const Kit& kit, vesk::Transform* parent, const std::string& name, CustomizeItem::Kind kind,
                             const std::string& glyph) {
  std::unique_ptr<vesk::GameObject> owner;
  vesk::GameObject* root = nullptr;
  if (parent) {
    root = vesk::ui::CreateElement(name, parent, {245, 290});
  } else {
    owner = vesk::GameObject::CreateTemplate(name);
    owner->AddComponent<vesk::RectTransform>()->SetSizeDelta({245, 290});
    root = owner.get();
  }
  auto* tile = root->AddComponent<CustomizeItem>();
  tile->kind = kind;
  vesk::Transform* t = root->transform();
  vesk::Image* check = Card(kit, "checkBg", t, {245, 290}, {}, palette::kRose);
  check->raycastTarget = false;
  tile->checkBg = check->gameObject();
  Card(kit, "Body", t, {225, 270}, {}, palette::kWhite)->raycastTarget = false;
  tile->nameTxt = Caption("nameTxt", t, kind == CustomizeItem::Kind::Style ? "" : "DEFAULT", {215, 44}, {0, 116}, 30,
                          palette::kPlum, true);
  vesk::Button* pick = Pill(kit, "IconButton", t, glyph, {215, 148}, {0, 20}, palette::kIconBack, nullptr, palette::kPlum);
  tile->iconBtn = pick;
  vesk::Image* icon = vesk::ui::CreateImage("Icon", pick->transform(), {140, 140}, {}, palette::kWhite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  tile->icon = icon;
  if (kind != CustomizeItem::Kind::Style) icon->gameObject()->SetActive(false);
  vesk::Image* lock = Card(kit, "lockIcon", pick->transform(), {215, 148}, {}, {0.20f, 0.12f, 0.22f, 0.45f});
  lock->raycastTarget = false;
  Caption("Caption", lock->transform(), "LOCKED", {200, 50}, {0, 50}, 32, palette::kWhite, true);
  tile->lockIcon = lock->gameObject();
  tile->rwBtn = Pill(kit, "RewardButton", t, std::string(glyph::kPlay) + " FREE", {200, 86}, {0, -101}, palette::kViolet, nullptr);
  auto hint = [&](const char* n, const char* text) {
    vesk::Text* h = Caption(n, t, text, {215, 70}, {0, -104}, 28, palette::kPlum, true);
    h->wrap = true;
    return h->gameObject();
  };
  tile->unlockTxt = hint("unlockTxt", "STAR LADDER");
  tile->unlockAchieTxt = hint("unlockAchieTxt", "ACHIEVEMENTS");
  tile->unlockXMasTxt = hint("unlockXMasTxt", "HOLIDAY EVENT");
  tile->DisableAll();
  if (!owner) {  // copies of the template are wired by their Setup
    vesk::Ref<CustomizeItem> ref(tile);
    pick->onClick.AddListener([ref] {
      if (ref) ref->OnClickIcon();
    });
  }
  if (kind != CustomizeItem::Kind::Style) tile->rwBtn->gameObject()->SetActive(false);
  if (owner) vesk::AssetDatabase::Get().AdoptTemplate(std::move(owner));
  return tile;
}

}  // namespace

void BuildInventory(UIManager* m, vesk::Transform* uiRoot) {
  const Kit kit = Kit::Make();
  auto* s = ScreenRoot<CanvasInventory>("CanvasInventory", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasInventory> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {1000, 1700}, {0, -20}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "WARDROBE", {600, 100}, {0, 770}, 66, palette::kPlum, true);
  Pill(kit, "CloseButton", c, glyph::kCross, {110, 110}, {420, 770}, palette::kRose, [ref] {
    if (ref) ref->OnClickCLose();
  });

  static const char* kTabNames[CanvasInventory::kTabs] = {"HAT",   "HAIR",  "TOP",  "SKIRT", "DRESS", "SHOES",
                                                          "WINGS", "GLASS", "NECK", "BAG",   "FACE"};
  for (int i = 0; i < CanvasInventory::kTabs; ++i) {
    const int row = i / 6, col = i % 6;
    const int inRow = row == 0 ? 6 : CanvasInventory::kTabs - 6;
    const float x = (col - (inRow - 1) * 0.5f) * 158.0f;
    vesk::Button* tab = Pill(kit, std::string("Tab") + kTabNames[i], c, "", {150, 96}, {x, 640.0f - row * 110.0f},
                             palette::kLilac, [ref, i] {
                               if (ref) ref->OnClickGroup(i);
                             });
    vesk::Image* red = Card(kit, "RedBg", tab->transform(), {150, 96}, {}, palette::kRose);
    red->raycastTarget = false;
    Caption("Caption", tab->transform(), kTabNames[i], {130, 70}, {}, 32, palette::kWhite, true);
    s->listRedBg.push_back(red->gameObject());
    red->gameObject()->SetActive(i == 0);

    vesk::GameObject* view =
        vesk::ui::CreateElement(std::string("ScrollView") + kTabNames[i], c, {900, 1240}, {0, -190});
    auto* group = view->AddComponent<ShopItemGroup>();
    // Three columns of 200 with gaps of 25: 650 wide, centred by the left padding the screen sets.
    group->contentHolder = ScrollGrid(kit, view, {200, 290}, {25, 30});
    s->listItemGroup.push_back(group);
    view->SetActive(i == 0);
  }
  vesk::Image* loading = Card(kit, "Loading", c, {420, 120}, {0, -120}, palette::kCream);
  loading->raycastTarget = false;
  Caption("Caption", loading->transform(), "Loading...", {380, 90}, {}, 46, palette::kPlum, true);
  s->loading = loading->gameObject();
  s->loading->SetActive(false);
  s->itemPrefab = ShopTileTemplate(kit);
  m->canvasInventory = s;
}

void BuildCustomize(UIManager* m, vesk::Transform* uiRoot) {
  const Kit kit = Kit::Make();
  auto* s = ScreenRoot<CanvasCustomize>("CanvasCustomize", uiRoot);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasCustomize> ref(s);
  // The upper half stays clear: the player stands there and turns to show the look.
  vesk::Image* band = Card(kit, "TitleBand", t, {700, 110}, {0, 860}, {1, 1, 1, 0.85f});
  band->raycastTarget = false;
  Caption("Title", band->transform(), "CUSTOMIZE", {600, 90}, {}, 62, palette::kPlum, true);
  vesk::Image* card = Card(kit, "Card", t, {1000, 1080}, {0, -410}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Pill(kit, "CloseButton", c, glyph::kCross, {110, 110}, {420, 470}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  auto tab = [&](const char* name, const char* caption, float x, bool model) {
    vesk::Button* b = Pill(kit, name, c, "", {330, 110}, {x, 470}, palette::kLilac, [ref, model] {
      if (ref) ref->OnChangeTab(model);
    });
    vesk::Image* red = Card(kit, "RedBg", b->transform(), {330, 110}, {}, palette::kRose);
    red->raycastTarget = false;
    Caption("Caption", b->transform(), caption, {300, 80}, {}, 40, palette::kWhite, true);
    return std::pair{b->transform(), red->gameObject()};
  };
  auto [modelTab, redModel] = tab("ModelTab", "OUTFIT", -220, true);
  auto [effectTab, redEffect] = tab("EffectTab", "EFFECT", 140, false);
  s->modelTab = modelTab;
  s->effectTab = effectTab;
  s->redBgModel = redModel;
  s->redBgEffect = redEffect;
  for (bool model : {true, false}) {
    vesk::GameObject* view =
        vesk::ui::CreateElement(model ? "ModelScrollView" : "EffectScrollView", c, {900, 860}, {0, -50});
    // Three columns of 245 with gaps of 15 (765) and a margin of 20, centred by the screen.
    vesk::RectTransform* holder = ScrollGrid(kit, view, {245, 290}, {15, 24});
    CustomizeItem* def =
        CustomizeTile(kit, holder, model ? "DefaultOutfit" : "DefaultEffect",
                      model ? CustomizeItem::Kind::DefaultPreset : CustomizeItem::Kind::DefaultEffect, glyph::kCross);
    (model ? s->customModelList : s->customEffectList).push_back(def);
    (model ? s->modelScrollView : s->effectScrollView) = view;
    (model ? s->modelHolder : s->effectHolder) = holder;
    view->SetActive(model);
  }
  s->itemPrefab = CustomizeTile(kit, nullptr, "CustomizeItem", CustomizeItem::Kind::Style, "");
  m->canvasCustomize = s;
}

}  // namespace layout
