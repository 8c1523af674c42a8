#include "screens/layout/OfferLayout.h"

#include <memory>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "screens/CanvasAchievement.h"
#include "screens/CanvasOfferGold.h"
#include "screens/CanvasOfferItem.h"
#include "screens/CanvasStylish.h"
#include "screens/CanvasSuggest.h"
#include "screens/CanvasXMas.h"
#include "screens/ScreenCommon.h"
#include "screens/UIManager.h"
#include "screens/layout/Widgets.h"
#include "screens/layout/Palette.h"

using vesk::Vector2;

namespace layout {

namespace {

constexpr vesk::Color kDarkRow{0.90f, 0.80f, 0.88f, 1};
constexpr vesk::Color kLocked{0.20f, 0.12f, 0.22f, 0.45f};

const std::string kAd = std::string(glyph::kPlay) + " FREE";
const std::string kOwnedMark = std::string(glyph::kCheck) + " OWNED";
const char* const kCloseGlyph = glyph::kCross;

vesk::Image* Picture(const std::string& name, vesk::Transform* parent, Vector2 size, Vector2 pos) {
  vesk::Image* icon = vesk::ui::CreateImage(name, parent, size, pos, palette::kWhite);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  return icon;
}

vesk::GameObject* OwnedMark(const Kit& kit, vesk::Transform* t, Vector2 size, Vector2 pos) {
  vesk::Image* owned = Card(kit, "ownedImg", t, size, pos, palette::kOwned);
  owned->raycastTarget = false;
  Caption("Caption", owned->transform(), kOwnedMark, {size.x - 20, size.y - 20}, {}, 36, palette::kWhite, true);
  owned->gameObject()->SetActive(false);
  return owned->gameObject();
}

/// A template root of `size` carrying `T`, adopted by the asset database once filled.
template <class T>
T* TemplateRoot(const std::string& name, Vector2 size, std::unique_ptr<vesk::GameObject>& owner) {
  owner = vesk::GameObject::CreateTemplate(name);
  owner->AddComponent<vesk::RectTransform>()->SetSizeDelta(size);
  return owner->AddComponent<T>();
}

void BuildOfferItem(const Kit& kit, UIManager* m, vesk::Transform* root) {
  auto* s = ScreenRoot<CanvasOfferItem>("CanvasOfferItem", root);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasOfferItem> ref(s);
  Shade(t, palette::kShade);
  // Cut to its content: the tiles end a margin above the card's edge, no empty band below them.
  vesk::Image* card = Card(kit, "Card", t, {860, 660}, {0, 210}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "SPECIAL OFFER", {640, 100}, {0, 250}, 64, palette::kPlum, true);
  Caption("Body", c, "Perfect for this theme!", {700, 70}, {0, 170}, 40, palette::kInk);
  Pill(kit, "CloseButton", c, kCloseGlyph, {100, 100}, {360, 260}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  s->holder = vesk::ui::RectOf(Node("Holder", c, {760, 360}, {0, -110}));
  vesk::Image* loading = Card(kit, "LoadingIcon", c, {420, 120}, {0, -110}, palette::kCream);
  loading->raycastTarget = false;
  Caption("Caption", loading->transform(), "Loading...", {380, 90}, {}, 46, palette::kPlum, true);
  s->loadingIcon = loading->gameObject();
  // The medium rectangle ad sits under the card.
  Caption("MrecSpace", t, "", {600, 500}, {0, -520}, 30, palette::kWhite);

  std::unique_ptr<vesk::GameObject> owner;
  auto* tile = TemplateRoot<OfferItem>("OfferItem", {230, 340}, owner);
  vesk::Transform* tt = tile->transform();
  Card(kit, "Body", tt, {230, 340}, {}, palette::kWhite)->raycastTarget = false;
  Card(kit, "IconBack", tt, {206, 206}, {0, 50}, palette::kIconBack)->raycastTarget = false;
  tile->icon = Picture("Icon", tt, {196, 196}, {0, 50});
  tile->rwBtn = Pill(kit, "RewardButton", tt, kAd, {206, 100}, {0, -105}, palette::kViolet, nullptr);
  tile->ownedImg = OwnedMark(kit, tt, {206, 100}, {0, -105});
  vesk::AssetDatabase::Get().AdoptTemplate(std::move(owner));
  s->offerPrefab = tile;
  m->canvasOfferItem = s;
}

void BuildOfferGold(const Kit& kit, UIManager* m, vesk::Transform* root) {
  auto* s = ScreenRoot<CanvasOfferGold>("CanvasOfferGold", root);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasOfferGold> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {820, 720}, {0, 40}, palette::kBlush);
  vesk::Transform* c = card->transform();
  // Narrower than the card so the close button in its corner stays clear of the words.
  Caption("Title", c, "NEED MORE COINS?", {600, 100}, {-40, 260}, 56, palette::kPlum, true);
  Dot(kit, "Coin", c, 170, {0, 80}, palette::kGold)->raycastTarget = false;
  Caption("CoinMark", c, "$", {120, 120}, {0, 80}, 90, {0.60f, 0.42f, 0.05f, 1}, true);
  s->goldTxt = Caption("goldTxt", c, "+100", {500, 100}, {0, -60}, 72, palette::kPlum, true);
  Pill(kit, "RewardButton", c, kAd, {420, 120}, {0, -220}, palette::kViolet, [ref] {
    if (ref) ref->OnClickReward();
  });
  Pill(kit, "CloseButton", c, kCloseGlyph, {100, 100}, {340, 270}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  m->canvasOfferGold = s;
}

void BuildSuggest(const Kit& kit, UIManager* m, vesk::Transform* root) {
  auto* s = ScreenRoot<CanvasSuggest>("CanvasSuggest", root);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasSuggest> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {1000, 760}, {0, 80}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "TRY THIS LOOK", {640, 100}, {0, 300}, 64, palette::kPlum, true);
  Pill(kit, "CloseButton", c, kCloseGlyph, {100, 100}, {430, 310}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  s->holder = vesk::ui::RectOf(Node("Holder", c, {960, 420}, {0, -60}));

  std::unique_ptr<vesk::GameObject> owner;
  auto* tile = TemplateRoot<SuggestItem>("SuggestItem", {290, 420}, owner);
  vesk::Transform* tt = tile->transform();
  Card(kit, "Body", tt, {290, 420}, {}, palette::kWhite)->raycastTarget = false;
  tile->nameTxt = Caption("nameTxt", tt, "", {260, 60}, {0, 170}, 36, palette::kPlum, true);
  Card(kit, "IconBack", tt, {250, 230}, {0, 25}, palette::kIconBack)->raycastTarget = false;
  tile->icon = Picture("Icon", tt, {230, 220}, {0, 25});
  tile->rwBtn = Pill(kit, "RewardButton", tt, kAd, {250, 100}, {0, -150}, palette::kViolet, nullptr);
  tile->ownedImg = OwnedMark(kit, tt, {250, 100}, {0, -150});
  vesk::AssetDatabase::Get().AdoptTemplate(std::move(owner));
  s->itemPrefab = tile;
  m->canvasSuggest = s;
}

/// A ladder row: the star requirement on the left, the line running through it, and the style's
/// picture and name (or the title) with the claim button on the right.
StylishItem* StylishRow(const Kit& kit, const std::string& name, bool end) {
  std::unique_ptr<vesk::GameObject> owner;
  auto* row = TemplateRoot<StylishItem>(name, {900, 300}, owner);
  vesk::Transform* t = row->transform();
  vesk::Image* dark = Card(kit, "bgDark", t, {900, 296}, {}, kDarkRow);
  dark->raycastTarget = false;
  row->bgDark = dark->gameObject();
  vesk::Image* back = vesk::ui::CreateImage("LineBack", t, {16, 300}, {-340, 0}, {1, 1, 1, 0.6f});
  back->raycastTarget = false;
  vesk::Image* line = vesk::ui::CreateImage("lineLight", t, {16, 300}, {-340, 0}, palette::kGold);
  line->type = vesk::Image::Type::Filled;
  line->fillMethod = vesk::Image::FillMethod::Vertical;
  line->raycastTarget = false;
  row->lineLight = line;
  Dot(kit, "Star", t, 120, {-340, 0}, palette::kGold)->raycastTarget = false;
  row->starTxt = Caption("starTxt", t, "0", {100, 60}, {-340, 0}, 38, palette::kPlum, true);
  vesk::Image* starShadow = Dot(kit, "starShadow", t, 120, {-340, 0}, kLocked);
  starShadow->raycastTarget = false;
  row->starShadow = starShadow->gameObject();

  vesk::Image* bgIcon = Card(kit, "bgIcon", t, {230, 230}, {-120, 0}, palette::kIconBack);
  bgIcon->raycastTarget = false;
  row->bgIcon = bgIcon->gameObject();
  row->icon = Picture("Icon", t, {210, 210}, {-120, 0});
  vesk::Image* iconShadow = Card(kit, "iconShadow", t, {230, 230}, {-120, 0}, kLocked);
  iconShadow->raycastTarget = false;
  row->iconShadow = iconShadow->gameObject();
  vesk::GameObject* panel = Node("NamePanel", t, {300, 80}, {170, 60});
  row->namePanel = panel;
  row->nameTxt = Caption("nameTxt", panel->transform(), "", {300, 80}, {}, 40, palette::kPlum, true);
  row->claimBtn = Pill(kit, "ClaimButton", t, "CLAIM", {240, 100}, {170, -50}, palette::kRose, nullptr);
  vesk::Image* check = Card(kit, "check", t, {240, 100}, {170, -50}, palette::kOwned);
  check->raycastTarget = false;
  Caption("Caption", check->transform(), kOwnedMark, {220, 80}, {}, 34, palette::kWhite, true);
  row->check = check->gameObject();

  vesk::Image* titBg = Card(kit, "titBg", t, {560, 140}, {90, 0}, palette::kPlum);
  titBg->raycastTarget = false;
  row->titBg = titBg->gameObject();
  row->titTxt = Caption("titTxt", titBg->transform(), "", {520, 110}, {}, 62, palette::kWhite, true);
  vesk::Image* titShadow = Card(kit, "titShadow", t, {560, 140}, {90, 0}, kLocked);
  titShadow->raycastTarget = false;
  row->titShadow = titShadow->gameObject();
  if (end) Caption("Crown", t, glyph::kCrown, {80, 80}, {380, 110}, 60, palette::kGold, true);
  row->DisableAll();
  vesk::AssetDatabase::Get().AdoptTemplate(std::move(owner));
  return row;
}

void BuildStylish(const Kit& kit, UIManager* m, vesk::Transform* root) {
  auto* s = ScreenRoot<CanvasStylish>("CanvasStylish", root);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasStylish> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {1000, 1700}, {0, -20}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "STAR LADDER", {600, 100}, {0, 770}, 66, palette::kPlum, true);
  Pill(kit, "CloseButton", c, kCloseGlyph, {110, 110}, {420, 770}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  Dot(kit, "StarBadge", c, 90, {-90, 660}, palette::kGold)->raycastTarget = false;
  s->starTxt = Caption("starTxt", c, "0", {200, 80}, {40, 660}, 52, palette::kPlum, true);

  vesk::GameObject* view = vesk::ui::CreateElement("ScrollView", c, {900, 1400}, {0, -110});
  vesk::Image* viewBack = view->AddComponent<vesk::Image>();
  viewBack->color = {1, 1, 1, 0.35f};
  viewBack->sprite = kit.round;
  view->AddComponent<vesk::Mask>();
  auto* scroll = view->AddComponent<vesk::ScrollRect>();
  scroll->horizontal = false;
  scroll->vertical = true;
  scroll->scrollSensitivity = 60;
  vesk::GameObject* content = vesk::ui::CreateElement("Content", view->transform(), {900, 0});
  vesk::RectTransform* rt = vesk::ui::RectOf(content);
  rt->SetAnchorMin({0, 1});
  rt->SetAnchorMax({1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, 0});
  auto* grid = content->AddComponent<vesk::GridLayoutGroup>();
  grid->cellSize = {900, CanvasStylish::kRowHeight};
  auto* fit = content->AddComponent<vesk::ContentSizeFitter>();
  fit->verticalFit = vesk::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = rt;
  s->contentHolder = rt;
  s->itemPrefab = StylishRow(kit, "StylishItem", false);
  s->endItemPrefab = StylishRow(kit, "StylishEndItem", true);

  vesk::Image* popup = Shade(t, palette::kShade, "popupRw");
  vesk::Image* pc = Card(kit, "Card", popup->transform(), {760, 760}, {0, 40}, palette::kCream);
  Caption("Title", pc->transform(), "NEW STYLE!", {600, 100}, {0, 280}, 62, palette::kPlum, true);
  s->iconPoup = Picture("iconPoup", pc->transform(), {300, 300}, {0, 60});
  Pill(kit, "YesButton", pc->transform(), "GREAT", {300, 110}, {-170, -250}, palette::kRose, [ref] {
    if (ref) ref->OnClickYes();
  });
  Pill(kit, "CustomizeButton", pc->transform(), "WEAR IT", {300, 110}, {170, -250}, palette::kViolet, [ref] {
    if (ref) ref->OnClickCustomize();
  });
  s->popupRw = popup->gameObject();
  s->popupRw->SetActive(false);
  m->canvasStylish = s;
}

void BuildAchievement(const Kit& kit, UIManager* m, vesk::Transform* root) {
  auto* s = ScreenRoot<CanvasAchievement>("CanvasAchievement", root);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasAchievement> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {1000, 1500}, {0, 0}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "ACHIEVEMENTS", {600, 100}, {0, 670}, 66, palette::kPlum, true);
  Pill(kit, "CloseButton", c, kCloseGlyph, {110, 110}, {420, 670}, palette::kRose, [ref] {
    if (ref) ref->OnClickClose();
  });
  auto* group = Node("GrupButtonTheme", c, {960, 240}, {0, 490})->AddComponent<GrupButtonTheme>();
  group->btnSelected = palette::kRose;
  group->btnUnselected = palette::kLilac;
  // Each theme's reward is the achievement style of the same place in the table (ids 30 to 37).
  for (int i = 0; i < 8; ++i) {
    const std::string theme = screens::ThemeName(static_cast<ThemePool>(i));
    const float x = (i % 4 - 1.5f) * 230.0f, y = 55.0f - (i / 4) * 115.0f;
    vesk::Button* b = Pill(kit, "Tab" + theme, group->transform(), "", {220, 100}, {x, y}, palette::kLilac, nullptr);
    auto* tab = b->gameObject()->AddComponent<TapButtonTheme>();
    tab->canvasAchievement = s;
    tab->tapGrup = group;
    tab->img = b->gameObject()->GetComponent<vesk::Image>();
    tab->textTheme = Caption("Caption", b->transform(), screens::SpacedName(theme), {200, 80}, {}, 34, palette::kWhite, true);
    tab->idButton = theme;
    tab->idStyle = 30 + i;
    vesk::Ref<TapButtonTheme> tref(tab);
    b->onClick.AddListener([tref] {
      if (tref) tref->HandleClick();
    });
    group->tapButtons.push_back(tab);
  }
  s->grupButtonTheme = group;
  s->themeTxt = Caption("themeTxt", c, "", {600, 90}, {0, 300}, 56, palette::kPlum, true);
  Caption("Hint", c, "Win three shows of this theme", {800, 60}, {0, 230}, 38, palette::kInk);
  // The middle: the reward's picture (a preview character stands in front of it where the scene has one).
  s->rewardIcon = Picture("rewardIcon", c, {420, 420}, {0, -10});
  vesk::ui::CreateImage("TrackBack", c, {700, 60}, {0, -420}, {1, 1, 1, 0.6f})->raycastTarget = false;
  vesk::Image* fill = vesk::ui::CreateImage("fillTrackImg", c, {690, 50}, {0, -420}, palette::kMint);
  fill->type = vesk::Image::Type::Filled;
  fill->fillMethod = vesk::Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  s->fillTrackImg = fill;
  s->trackTxt = Caption("trackTxt", c, "0/3", {300, 60}, {0, -420}, 44, palette::kPlum, true);
  s->btnReward = Pill(kit, "RewardButton", c, "CLAIM", {400, 120}, {0, -580}, palette::kRose, nullptr);
  s->btnTryIt = Pill(kit, "TryItButton", c, "TRY IT", {400, 120}, {0, -580}, palette::kViolet, nullptr);
  s->btnTryIt->gameObject()->SetActive(false);
  m->canvasAchievement = s;
}

void BuildXMas(const Kit& kit, UIManager* m, vesk::Transform* root) {
  auto* s = ScreenRoot<CanvasXMas>("CanvasXMas", root);
  vesk::Transform* t = s->transform();
  vesk::Ref<CanvasXMas> ref(s);
  Shade(t, palette::kShade);
  vesk::Image* card = Card(kit, "Card", t, {1000, 1500}, {0, 0}, palette::kBlush);
  vesk::Transform* c = card->transform();
  Caption("Title", c, "HOLIDAY EVENT", {600, 100}, {0, 670}, 66, palette::kPlum, true);
  Caption("Hint", c, "Watch two ads to unlock a look", {800, 60}, {0, 590}, 38, palette::kInk);
  Pill(kit, "CloseButton", c, kCloseGlyph, {110, 110}, {420, 670}, palette::kRose, [ref] {
    if (ref) ref->OncClickClose();
  });
  for (int i = 0; i < CanvasXMas::kStyles; ++i) {
    const float x = (i % 2 == 0 ? -235.0f : 235.0f), y = i < 2 ? 210.0f : -380.0f;
    vesk::GameObject* slot = Card(kit, "XMasItem" + std::to_string(i), c, {440, 560}, {x, y}, palette::kCream)->gameObject();
    auto* tile = slot->AddComponent<XMasItem>();
    vesk::Transform* st = slot->transform();
    // The preview character of this pack stands in the card's upper part.
    tile->icon = Picture("Icon", st, {300, 300}, {0, 80});
    tile->countTxt = Caption("countTxt", st, "0/2", {200, 60}, {0, -130}, 44, palette::kPlum, true);
    tile->rwBtn = Pill(kit, "RewardButton", st, kAd, {300, 100}, {0, -215}, palette::kViolet, nullptr);
    tile->tryitBtn = Pill(kit, "TryItButton", st, "TRY IT", {300, 100}, {0, -215}, palette::kRose, nullptr);
    tile->tryitBtn->gameObject()->SetActive(false);
    s->listXmasItem.push_back(tile);
  }
  m->canvasEvent = s;
}

}  // namespace

void BuildOfferScreens(UIManager* m, vesk::Transform* root) {
  const Kit kit = Kit::Make();
  BuildOfferItem(kit, m, root);
  BuildOfferGold(kit, m, root);
  BuildSuggest(kit, m, root);
  BuildStylish(kit, m, root);
  BuildAchievement(kit, m, root);
  BuildXMas(kit, m, root);
}

}  // namespace layout
