// Checks of the committed item data (data/): every property the game relies on, one test each.
//
// Sections: loading helpers; catalogues and tables; currencies and scores; shelves and offers;
// models and icons; asset index; styles and themes.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <tuple>

#include "TempFolder.h"
#include "catalogue/CatalogueJson.h"
#include "catalogue/ItemTableImport.h"

namespace {

// Paths inside the asset index are relative to this folder as well, so FileOf results are appended
// to it.
const std::filesystem::path kData = std::filesystem::path(VESK_SOURCE_DIR) / "data";

// Each record type gets its own static container, loaded on first use and kept until the program
// ends. The tests share it, so one that needs altered records must work on a copy.
template <ItemRecord R>
const typename ItemCategory<R>::Container& Catalogue() {
  static const auto container = CatalogueJson::LoadContainer<R>(
      kData / "catalogue" / (std::string(ItemCategory<R>::catalogueName) + ".json"));
  return container;
}

template <ItemRecord R>
const std::vector<R>& Records() {
  // The trait's list is a pointer to member, so .* picks the record vector out of whichever
  // container type the category has.
  return Catalogue<R>().*ItemCategory<R>::list;
}

template <ItemRecord R>
const typename ItemCategory<R>::IconContainer& Icons() {
  // Cached once per record type, in the same way as the catalogue.
  static const auto table = CatalogueJson::LoadIconTable<R>(
      kData / "catalogue" / (std::string(ItemCategory<R>::iconTableName) + ".json"));
  return table;
}

// One record of any category, for checks that read all eleven alike.
struct Entry {
  ItemType category;
  std::string categoryName;
  std::string name;
  // Numeric value of the record's type enum; 0 marks the None record, which stands for nothing
  // worn.
  int value = 0;
  int itemId = 0;
  Currency currency = Currency::FREE;
  int price = 0;
  // Stays 0 for categories whose records have no such field, and the model check expects the same
  // 0 in the Item component.
  int typeGroup = 0;
  std::vector<ThemeScoreMapping> mappingList;
  // Both are keys into the asset index: afDeco is the object shown on a shelf, afItem the one that
  // is worn.
  std::string afDeco, afItem;
  int Score(ThemePool theme) const {
    for (const auto& m : mappingList)
      if (m.theme == theme) return m.score;
    // A theme without a mapping reads as -1, below a real score of 0, so tests such as "> 0" or
    // ">= 5" count it as unsuitable.
    return -1;
  }
  std::string Where() const { return categoryName + " " + name; }
};

// Flattens the typed catalogues into one list, built on first call and never changed afterwards.
// Pointers to its elements therefore stay valid for the whole run, which EntriesOf and the lookup
// maps rely on.
const std::vector<Entry>& AllEntries() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> out;
    // The tag holds no data; it only carries the record type into the generic lambda.
    ForEachCategory([&](auto tag) {
      using R = typename decltype(tag)::type;
      for (const R& r : Records<R>()) {
        Entry e;
        e.category = ItemCategory<R>::itemType;
        e.categoryName = std::string(ItemCategory<R>::tableName);
        e.name = ToString(r.type);
        e.value = ToInt(r.type);
        e.itemId = r.itemId;
        e.currency = r.currency;
        e.price = r.price;
        // The constexpr test drops this assignment for record types without a typeGroup member,
        // where it would not compile.
        if constexpr (ItemCategory<R>::hasTypeGroup) e.typeGroup = r.typeGroup;
        e.mappingList = r.mappingList;
        e.afDeco = r.afDeco;
        e.afItem = r.afItem;
        out.push_back(std::move(e));
      }
    });
    return out;
  }();
  return entries;
}

// None records are left out unless asked for, so counts and averages over a category cover real
// items only. The pointers refer to the shared list and are not owned by the caller.
std::vector<const Entry*> EntriesOf(ItemType category, bool includeNone = false) {
  std::vector<const Entry*> out;
  for (const Entry& e : AllEntries())
    if (e.category == category && (includeNone || e.value != 0)) out.push_back(&e);
  return out;
}

const ordered_json& AssetIndex() {
  static const ordered_json index = CatalogueJson::Parse(CatalogueJson::ReadTextFile(kData / "assets.json"), "assets.json");
  return index;
}

// Returns null for an unknown key, so callers test the result before reading it. The pointer leads
// into the cached index.
const ordered_json* AssetEntry(const std::string& key) {
  const auto& assets = AssetIndex()["assets"];
  auto it = assets.find(key);
  return it == assets.end() ? nullptr : &*it;
}

// The file an index entry reads: a data text's path, a prefab's model, a sprite's picture.
std::string FileOf(const ordered_json& entry) {
  // The first of the three names that is present wins; an entry with none of them gives an empty
  // path.
  for (const char* key : {"path", "model", "picture"})
    if (entry.contains(key)) return entry[key].get<std::string>();
  return {};
}

// An unknown key gives a JSON null. The file is parsed again on each call, so the caller owns the
// result and may change it.
ordered_json LoadAsset(const std::string& key) {
  const ordered_json* entry = AssetEntry(key);
  if (!entry) return nullptr;
  const auto path = kData / FileOf(*entry);
  return CatalogueJson::Parse(CatalogueJson::ReadTextFile(path), path.string());
}

// This is the order the theme list must have, checked in the last test. The score lists in the
// records use another order, so an index into one must not be used for the other.
constexpr std::array<ThemePool, 8> kThemes = {ThemePool::Modern, ThemePool::School,  ThemePool::Universe, ThemePool::Ancient,
                                              ThemePool::Summer, ThemePool::Sport,   ThemePool::Holiday,  ThemePool::Beach};

// The daily and online reward calendars, by item id.
const std::vector<std::vector<int>> kDailyRewards = {{308}, {421, 734}, {311, 702, 121}, {422, 705}, {739, 938, 116},
                                                     {1115, 525}, {1019, 903, 807}};
const std::vector<std::vector<int>> kOnlineRewards = {{526}, {712, 815}, {122}, {423}, {1009, 748}, {909},
                                                      {1106, 540}, {424, 304}, {1118, 714}, {905, 946, 539}};

// The set merges ids across both calendars and their steps. Ids follow prefix times 100 plus type
// value, so 308 is value 8 of the category with prefix 3.
std::set<int> RewardIds() {
  std::set<int> ids;
  for (const auto* table : {&kDailyRewards, &kOnlineRewards})
    for (const auto& step : *table) ids.insert(step.begin(), step.end());
  return ids;
}

bool IsColor(const ordered_json& v) {
  // Only upper-case digits match: "#FFAA00" passes, "#ffaa00" does not.
  static const std::regex hex("#[0-9A-F]{6}");
  // The type test comes first because get<std::string>() throws on a value that is not a string; a
  // null simply counts as no colour.
  return v.is_string() && std::regex_match(v.get<std::string>(), hex);
}

// ---- catalogues and tables ----------------------------------------------------------------------

TEST(CatalogueData, CommittedCataloguesEqualAFreshImportOfTheTables) {
  const ImportReport report = ImportTables(kData / "tables", kData / "catalogue", /*checkOnly=*/true);
  // Each message becomes a failure of its own and the test carries on, so one run lists every
  // mismatch. Warnings fail it too.
  for (const auto& e : report.errors) ADD_FAILURE() << e;
  for (const auto& w : report.warnings) ADD_FAILURE() << "warning: " << w;
  for (const auto& d : report.differences) ADD_FAILURE() << d;
  EXPECT_TRUE(report.ok);
  EXPECT_TRUE(report.changedFiles.empty()) << "run: vesk-runway import data/tables data/catalogue";
}

TEST(CatalogueData, TheTablesAloneRebuildEveryPriceCurrencyAndScore) {
  // Blank the imported fields, import the committed tables, and get the committed files back.
  TempFolder out;
  // The blanked files for all categories are written before the import starts, since it works on
  // the whole folder in one call.
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    // Plain auto makes a copy; a reference here would blank the cached catalogue that the other
    // tests read.
    auto blank = Catalogue<R>();
    for (R& r : blank.*ItemCategory<R>::list) {
      r.currency = Currency::FREE;
      r.price = 0;
      r.mappingList.clear();
    }
    TempFolder::Write(out / (std::string(ItemCategory<R>::catalogueName) + ".json"),
                      CatalogueJson::Dump(CatalogueJson::ContainerToJson<R>(blank)));
  });
  // With checkOnly false the import writes its results into the temporary folder, where the second
  // loop reads them back.
  const ImportReport report = ImportTables(kData / "tables", out.path(), false);
  ASSERT_TRUE(report.ok);
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    const std::string file = std::string(ItemCategory<R>::catalogueName) + ".json";
    // The comparison is on file text, so key order, number format and line breaks must match as
    // well as the values.
    EXPECT_EQ(TempFolder::Read(out / file), TempFolder::Read(kData / "catalogue" / file)) << file;
  });
}

TEST(CatalogueData, EveryTypeValueHasExactlyOneRecordInValueOrder) {
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    using E = typename ItemCategory<R>::TypeEnum;
    const auto& records = Records<R>();
    // A failed ASSERT leaves only this call of the lambda, so the remaining categories are still
    // checked.
    ASSERT_EQ(records.size(), EnumCount<E>()) << ItemCategory<R>::catalogueName;
    // Position must equal type value: the record at index 3 has value 3. With the size check
    // above, this rules out gaps and duplicates.
    for (std::size_t i = 0; i < records.size(); ++i)
      EXPECT_EQ(ToInt(records[i].type), static_cast<int>(i)) << ItemCategory<R>::catalogueName << " index " << i;
    const auto& icons = Icons<R>().*ItemCategory<R>::iconList;
    std::set<int> values;
    // insert reports false for a value already present. No duplicates here plus the full count
    // below means one icon per type value, in whatever order the table lists them.
    for (const auto& icon : icons) EXPECT_TRUE(values.insert(ToInt(icon.type)).second) << ToString(icon.type);
    EXPECT_EQ(values.size(), EnumCount<E>()) << ItemCategory<R>::iconTableName;
  });
}

TEST(CatalogueData, ItemIdsFollowTheCategorySchemeAndAreUnique) {
  std::set<int> ids;
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    for (const R& r : Records<R>()) {
      // With prefix 3 and type value 8 the id is 308, and the None record is 300. Two digits are
      // left for the value, so 100 or more would run into the next prefix's ids.
      EXPECT_EQ(r.itemId, ItemCategory<R>::idPrefix * 100 + ToInt(r.type)) << ToString(r.type);
      // The set spans all categories, so a clash between two of them is caught too: prefix 3 with
      // value 100 and prefix 4 with value 0 would both give 400.
      EXPECT_TRUE(ids.insert(r.itemId).second) << "duplicate item id " << r.itemId;
    }
  });
}

TEST(CatalogueData, TypeGroupsSplitHatsAndNeckItemsByKind) {
  const std::map<std::string, int> hatGroups = {{"HeadPhone", 1}, {"Hat", 2}, {"Bow", 3}, {"Band", 3}};
  for (const auto& r : Records<HatData>()) {
    if (r.type == HatType::None) continue;
    const std::string name = ToString(r.type);
    // Cuts the name at its first digit, so "HeadPhone3" gives "HeadPhone".
    const std::string word = name.substr(0, name.find_first_of("0123456789"));
    // at() throws on a word missing from the map, so a new kind of hat fails the test until it is
    // given a group here.
    EXPECT_EQ(r.typeGroup, hatGroups.at(word)) << name;
  }
  for (const auto& r : Records<NeckData>()) {
    if (r.type == NeckType::None) continue;
    // rfind with position 0 is a starts-with test. Necklaces are group 1 and any other neck item
    // is group 2.
    EXPECT_EQ(r.typeGroup, ToString(r.type).rfind("Necklace", 0) == 0 ? 1 : 2) << ToString(r.type);
  }
}

// ---- currencies and scores ----------------------------------------------------------------------

TEST(CatalogueData, RewardCalendarsGrantExistingItemsThatAreNotFree) {
  std::map<int, const Entry*> byId;
  for (const Entry& e : AllEntries()) byId[e.itemId] = &e;
  for (int id : RewardIds()) {
    auto it = byId.find(id);
    // This must be an ASSERT, because the next lines dereference the iterator.
    ASSERT_NE(it, byId.end()) << "reward item " << id << " is not in any catalogue";
    EXPECT_NE(it->second->value, 0) << id << " is a None record";
    EXPECT_NE(it->second->currency, Currency::FREE) << it->second->Where() << " is free; a reward of it gives nothing";
  }
}

TEST(CatalogueData, EventItemsAreFewAndAllObtainableFromRewards) {
  const std::set<int> rewards = RewardIds();
  int events = 0;
  for (const Entry& e : AllEntries()) {
    if (e.currency != Currency::Event) continue;
    ++events;
    EXPECT_TRUE(rewards.count(e.itemId)) << e.Where() << " is an Event item no reward grants: it could never be owned";
  }
  // The bounds are inclusive: 3 to 15 Event items pass. The lower one also keeps the loop above
  // from passing merely because it found no Event item.
  EXPECT_GE(events, 3);
  EXPECT_LE(events, 15);
}

TEST(CatalogueData, CurrenciesAreAMixAndCoinPricesAreInRange) {
  // Steps through the enum by number, which needs Hat to come first, Neck last and no gaps between
  // them.
  for (ItemType category = ItemType::Hat; ToInt(category) <= ToInt(ItemType::Neck);
       category = static_cast<ItemType>(ToInt(category) + 1)) {
    std::map<Currency, int> count;
    for (const Entry* e : EntriesOf(category)) {
      ++count[e->currency];
      EXPECT_TRUE(e->currency == Currency::FREE || e->currency == Currency::COIN || e->currency == Currency::ADS ||
                  e->currency == Currency::Event)
          << e->Where() << ": items are free, coin, advertisement or event items";
      if (e->currency == Currency::COIN) {
        EXPECT_GE(e->price, 20) << e->Where();
        EXPECT_LE(e->price, 300) << e->Where();
      } else {
        EXPECT_EQ(e->price, 0) << e->Where() << ": only coin items have a price";
      }
    }
    // count[c] creates a zero for a currency that never came up, so a missing one fails the check
    // instead of the lookup.
    for (Currency c : {Currency::FREE, Currency::COIN, Currency::ADS})
      EXPECT_GE(count[c], 1) << ToString(category) << " has no " << ToString(c) << " item";
  }
}

TEST(CatalogueData, ScoresCoverAllEightThemesWithinTheirRange) {
  for (const Entry& e : AllEntries()) {
    // The loop below indexes eight mappings, so a list of any other length has to stop the test
    // here.
    ASSERT_EQ(e.mappingList.size(), 8u) << e.Where();
    const std::array<ThemePool, 8> order = {ThemePool::Modern, ThemePool::Ancient, ThemePool::School, ThemePool::Universe,
                                            ThemePool::Summer, ThemePool::Sport,   ThemePool::Holiday, ThemePool::Beach};
    // A full dress stands in for a shirt and a skirt, hence a ceiling of 10, twice the 5 of a
    // single garment.
    const int top = e.category == ItemType::FullDress ? 10 : 5;
    int fits = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      EXPECT_EQ(e.mappingList[i].theme, order[i]) << e.Where();
      EXPECT_GE(e.mappingList[i].score, 0) << e.Where();
      EXPECT_LE(e.mappingList[i].score, top) << e.Where();
      // The comparison adds 1 or 0, so fits ends as the number of themes with a score above zero.
      fits += e.mappingList[i].score > 0;
    }
    if (e.value == 0) {
      EXPECT_EQ(fits, 0) << e.Where() << ": nothing worn adds nothing";
      EXPECT_EQ(e.currency, Currency::FREE);
    } else {
      EXPECT_GE(fits, 1) << e.Where() << " suits no theme and would never be offered";
    }
  }
}

// Mean score of the items of a kind (names starting with `prefix`) for a theme.
double MeanScore(ItemType category, const std::string& prefix, ThemePool theme) {
  double sum = 0;
  int n = 0;
  for (const Entry* e : EntriesOf(category))
    if (e->name.rfind(prefix, 0) == 0) sum += e->Score(theme), ++n;
  // With no matching name the mean is -1 for every theme, so the strict comparison in the caller
  // fails and a misspelt kind cannot pass unnoticed.
  return n ? sum / n : -1;
}

TEST(CatalogueData, ThemeScoresFollowTheItemsNature) {
  struct Nature {
    ItemType category;
    std::string kind;
    ThemePool best;  // the theme this kind suits best on average
  };
  const Nature cases[] = {{ItemType::Shirt, "Swim", ThemePool::Beach},  {ItemType::Skirt, "Swim", ThemePool::Beach},
                          {ItemType::Shirt, "Coat", ThemePool::Holiday}, {ItemType::Hat, "Band", ThemePool::Sport}};
  for (const auto& c : cases) {
    const double best = MeanScore(c.category, c.kind, c.best);
    for (ThemePool other : kThemes) {
      // Summer is left out of the comparison for beach kinds, since swimwear may score as well
      // there. Against the other themes a tie is a failure.
      if (other == c.best || (c.best == ThemePool::Beach && other == ThemePool::Summer)) continue;
      EXPECT_GT(best, MeanScore(c.category, c.kind, other)) << c.kind << ": " << ToString(c.best) << " vs " << ToString(other);
    }
  }
  // Swimwear belongs on the beach, never in the snow.
  for (ItemType category : {ItemType::Shirt, ItemType::Skirt}) {
    for (const Entry* e : EntriesOf(category)) {
      if (e->name.rfind("Swim", 0) != 0) continue;
      EXPECT_GE(e->Score(ThemePool::Beach), 4) << e->Where();
      EXPECT_GE(e->Score(ThemePool::Summer), 4) << e->Where();
      EXPECT_EQ(e->Score(ThemePool::Holiday), 0) << e->Where();
    }
  }
  // Full dresses are worth a shirt and a skirt together: some reach the dress threshold on every theme.
  for (ThemePool theme : kThemes) {
    int perfect = 0;
    // Counts the dresses scoring 8 or more; one per theme is enough, and it need not be the same
    // dress each time.
    for (const Entry* e : EntriesOf(ItemType::FullDress)) perfect += e->Score(theme) >= 8;
    EXPECT_GE(perfect, 1) << ToString(theme);
  }
}

// ---- shelves and offers -------------------------------------------------------------------------

struct ShelfKind {
  const char* name;
  ItemType category;
  // Narrows the category to this kind, as when hats are split by typeGroup; entries from other
  // categories are never passed to it.
  std::function<bool(const Entry&)> keep;
  // The fewest items that must score above zero on each theme; Event items do not count towards
  // it.
  int count;
  // When set, each theme also needs a free item of this kind with a score above zero.
  bool freeFirst;
};

// One table drives both shelf tests, so a new kind of shelf added here is covered by each of them.
// Hat and neck items appear as several kinds told apart by typeGroup, and the hair kind leaves out
// Hair2.
const std::vector<ShelfKind>& ShelfKinds() {
  static const std::vector<ShelfKind> kinds = {
      {"skirt", ItemType::Skirt, [](const Entry&) { return true; }, 10, true},
      {"shoe", ItemType::Shoe, [](const Entry&) { return true; }, 10, true},
      {"shirt", ItemType::Shirt, [](const Entry&) { return true; }, 10, true},
      {"headphone", ItemType::Hat, [](const Entry& e) { return e.typeGroup == 1; }, 5, true},
      {"hat", ItemType::Hat, [](const Entry& e) { return e.typeGroup == 2; }, 5, true},
      {"bow", ItemType::Hat, [](const Entry& e) { return e.typeGroup == 3; }, 5, true},
      {"hair", ItemType::Hair, [](const Entry& e) { return e.name != "Hair2"; }, 19, false},
      {"emotion", ItemType::Emotion, [](const Entry&) { return true; }, 19, true},
      {"dress", ItemType::FullDress, [](const Entry&) { return true; }, 20, true},
      {"bag", ItemType::Bag, [](const Entry&) { return true; }, 10, true},
      {"wing", ItemType::Wing, [](const Entry&) { return true; }, 8, false},
      {"glass", ItemType::Glass, [](const Entry&) { return true; }, 5, true},
      {"necklace", ItemType::Neck, [](const Entry& e) { return e.typeGroup == 1; }, 5, true},
      {"scarf", ItemType::Neck, [](const Entry& e) { return e.typeGroup == 2; }, 5, true},
  };
  return kinds;
}

TEST(CatalogueData, EveryShelfKindCanFillItsShelvesOnEveryTheme) {
  for (const ShelfKind& kind : ShelfKinds()) {
    std::vector<const Entry*> pool;
    // Event items are kept out of the pool, so a kind cannot reach its count with items that only
    // rewards grant.
    for (const Entry* e : EntriesOf(kind.category))
      if (kind.keep(*e) && e->currency != Currency::Event) pool.push_back(e);
    ASSERT_GE(pool.size(), static_cast<std::size_t>(kind.count)) << kind.name;
    for (ThemePool theme : kThemes) {
      // Size alone is not enough: a hat pool of 12 still fails if only 4 of them score above zero
      // on one theme, because that kind needs 5.
      int eligible = 0;
      for (const Entry* e : pool) eligible += e->Score(theme) > 0;
      EXPECT_GE(eligible, kind.count) << kind.name << " shelves on " << ToString(theme);
    }
  }
}

TEST(CatalogueData, ShelvesThatLeadWithAFreeItemHaveOneForEveryTheme) {
  for (const ShelfKind& kind : ShelfKinds()) {
    if (!kind.freeFirst) continue;
    for (ThemePool theme : kThemes) {
      bool found = false;
      // The |= keeps an earlier match, so one suitable free item anywhere in the category settles
      // the theme.
      for (const Entry* e : EntriesOf(kind.category))
        found |= kind.keep(*e) && e->currency == Currency::FREE && e->Score(theme) > 0;
      EXPECT_TRUE(found) << kind.name << " has no free item for " << ToString(theme);
    }
  }
}

TEST(CatalogueData, EveryCategoryHasStrongAdvertisementItemsForEveryTheme) {
  for (ItemType category = ItemType::Hat; ToInt(category) <= ToInt(ItemType::Neck);
       category = static_cast<ItemType>(ToInt(category) + 1)) {
    for (ThemePool theme : kThemes) {
      int strong = 0;
      // A score of 5 is the ceiling for ordinary garments and half of it for full dresses, so
      // outside dresses only a top score counts as strong.
      for (const Entry* e : EntriesOf(category)) strong += e->currency == Currency::ADS && e->Score(theme) >= 5;
      EXPECT_GE(strong, 1) << ToString(category) << " on " << ToString(theme) << ": the item offer would have nothing";
    }
  }
}

TEST(CatalogueData, RivalStartingOutfitsExist) {
  // Every pool of the scene file's starting outfits, every level's and the first show's.
  const auto path = kData / "scenes" / "game_scene.json";
  const ordered_json scene = CatalogueJson::Parse(CatalogueJson::ReadTextFile(path), path.string());
  const std::pair<const char*, ItemType> slots[] = {{"emotion", ItemType::Emotion},
                                                    {"shirt", ItemType::Shirt},
                                                    {"skirt", ItemType::Skirt},
                                                    {"hair", ItemType::Hair},
                                                    {"shoe", ItemType::Shoe}};
  int named = 0;
  for (const char* field : {"rivalStart", "rivalStartFirstLevel"}) {
    if (!scene.contains(field)) continue;
    for (const auto& [slot, category] : slots) {
      if (!scene[field].contains(slot)) continue;
      for (const auto& item : scene[field][slot]) {
        const std::string name = item.get<std::string>();
        const Entry* found = nullptr;
        for (const Entry* e : EntriesOf(category))
          if (e->name == name) found = e;
        ASSERT_NE(found, nullptr) << field << "." << slot << ": " << name;
        EXPECT_NE(found->currency, Currency::Event) << name << ": a rival would wear a reward-only item";
        EXPECT_NE(AssetEntry(found->afItem), nullptr) << name;
        EXPECT_NE(AssetEntry(found->afDeco), nullptr) << name;
        ++named;
      }
    }
  }
  EXPECT_GE(named, 5) << "the scene file names no starting outfits";
}

TEST(CatalogueData, FreeItemsSuitEveryThemeAndTheTutorialsWayLeadsWithStrongOnes) {
  // A new player takes free items only: each stands on the shelves of every theme, and the skirt, top and hat
  // the tutorial's way passes first suit every theme well.
  for (const Entry& e : AllEntries()) {
    if (e.value == 0 || e.currency != Currency::FREE) continue;
    const int least = e.category == ItemType::FullDress ? 4 : 2;
    for (ThemePool theme : kThemes) EXPECT_GE(e.Score(theme), least) << e.Where() << " on " << ToString(theme);
  }
  const std::tuple<ItemType, const char*, int> way[] = {
      {ItemType::Skirt, "Skirt1", 5}, {ItemType::Shirt, "Shirt1", 5}, {ItemType::Hat, "Hat1", 4}};
  for (const auto& [category, name, least] : way) {
    const Entry* found = nullptr;
    for (const Entry* e : EntriesOf(category))
      if (e->name == name) found = e;
    ASSERT_NE(found, nullptr) << name;
    EXPECT_EQ(found->currency, Currency::FREE) << name;
    for (ThemePool theme : kThemes) EXPECT_GE(found->Score(theme), least) << name << " on " << ToString(theme);
  }
}

// ---- models and icons ---------------------------------------------------------------------------

// Checks one node of a model description (the asset database's format) and counts its shaped pieces.
int CheckNode(const ordered_json& node, const std::string& where) {
  static const std::set<std::string> shapes = {"Box", "Cylinder", "Cone", "Sphere", "Capsule", "Torus", "Ring", "Quad"};
  // Checks that a field is an array of exactly n numbers, above zero if positive is set. A missing
  // key or wrong length makes ok false first, so the loop never indexes a value that is not there.
  auto numbers = [&](const char* key, std::size_t n, bool positive) {
    const auto it = node.find(key);
    bool ok = it != node.end() && it->is_array() && it->size() == n;
    for (std::size_t i = 0; ok && i < n; ++i) ok = (*it)[i].is_number() && (!positive || (*it)[i].get<double>() > 0);
    EXPECT_TRUE(ok) << where << ": " << key << " must be " << n << (positive ? " positive" : "") << " numbers";
  };
  // Groups and single shapes alike must have a position and a rotation; only scale may be left
  // out.
  numbers("position", 3, false);
  numbers("rotation", 3, false);
  if (node.contains("scale")) numbers("scale", 3, true);
  // A node with children is a group and is not counted itself: a group of two boxes returns 2, an
  // empty one 0. The path handed down grows with each level, so a failure names the nested node.
  if (node.contains("children")) {
    EXPECT_FALSE(node.contains("shape")) << where << ": a group has no shape";
    int pieces = 0;
    for (const auto& child : node["children"]) pieces += CheckNode(child, where + "/" + node.value("name", "?"));
    return pieces;
  }
  // A missing shape becomes an empty string, which is not in the set and so is reported as a
  // failed check.
  const std::string shape = node.value("shape", "");
  EXPECT_TRUE(shapes.count(shape)) << where << ": shape \"" << shape << "\"";
  // Boxes need three edge lengths and quads two; any other shape, an unknown one included, needs a
  // radius above zero.
  if (shape == "Box") numbers("size", 3, true);
  else if (shape == "Quad") numbers("size", 2, true);
  else EXPECT_GT(node.value("radius", 0.0), 0.0) << where << ": radius";
  // These shapes need a height besides the radius, while the torus and ring below need a second
  // radius.
  if (shape == "Cylinder" || shape == "Cone" || shape == "Capsule") EXPECT_GT(node.value("height", 0.0), 0.0) << where;
  if (shape == "Torus" || shape == "Ring") EXPECT_GT(node.value("radius2", 0.0), 0.0) << where;
  EXPECT_TRUE(IsColor(node["color"])) << where << ": color";
  return 1;
}

// Adds up the shapes under the top-level nodes and checks each node on the way. Callers use the
// total to tell an empty object from one that shows something.
int CountPieces(const ordered_json& model, const std::string& where) {
  int pieces = 0;
  for (const auto& node : model["pieces"]) pieces += CheckNode(node, where);
  return pieces;
}

void CheckMaterial(const ordered_json& mate, const Entry& e) {
  // A failed ASSERT leaves only this helper; the calling test goes on with its remaining checks.
  ASSERT_TRUE(mate.is_object()) << e.Where() << " is worn as a material but has none";
  EXPECT_TRUE(IsColor(mate["color"])) << e.Where();
  EXPECT_TRUE(IsColor(mate["color2"])) << e.Where();
  // Only emotion materials describe a face, so other categories are done after the two colours.
  if (e.category != ItemType::Emotion) return;
  const auto& face = mate["face"];
  ASSERT_TRUE(face.is_object()) << e.Where() << ": an emotion material describes a face";
  EXPECT_FALSE(face["eyes"]["shape"].get<std::string>().empty()) << e.Where();
  EXPECT_TRUE(IsColor(face["eyes"]["color"])) << e.Where();
  EXPECT_FALSE(face["mouth"]["shape"].get<std::string>().empty()) << e.Where();
  EXPECT_TRUE(IsColor(face["mouth"]["color"])) << e.Where();
}

TEST(CatalogueData, ModelsMatchTheirRecordsAndAreValid) {
  static const char* typeFields[] = {"hatType",   "skirtType", "shirtType", "shoeType", "emotionType", "hairType",
                                     "dressType", "glassType", "bagType",   "wingType", "neckType"};
  // typeFields is indexed by ItemType; the Item field order differs and does not matter here.
  for (const Entry& e : AllEntries()) {
    SCOPED_TRACE(e.Where());
    for (const std::string& key : {e.afDeco, e.afItem}) {
      const ordered_json* entry = AssetEntry(key);
      // Both keys must exist before the files are loaded below, since LoadAsset returns null for
      // an unknown key.
      ASSERT_NE(entry, nullptr) << key << " is not in assets.json";
      EXPECT_EQ((*entry)["kind"], "model") << key;
    }
    const ordered_json deco = LoadAsset(e.afDeco);
    const ordered_json item = LoadAsset(e.afItem);
    const int decoPieces = CountPieces(deco, e.afDeco);
    const int itemPieces = CountPieces(item, e.afItem);
    ASSERT_TRUE(item["components"].contains("Item")) << e.afItem;
    // A reference into item, which therefore has to stay alive for the rest of the loop body.
    const ordered_json& c = item["components"]["Item"];
    EXPECT_EQ(c["itemType"], ToInt(e.category));
    EXPECT_EQ(c["itemId"], e.itemId);
    EXPECT_EQ(c["typeGroup"], e.typeGroup);
    // Exactly one type field may be set: for a skirt of value 3, skirtType must be 3 and the
    // others 0. A None record has 0 in all of them.
    for (int t = 0; t <= ToInt(ItemType::Neck); ++t)
      EXPECT_EQ(c[typeFields[t]], t == ToInt(e.category) ? e.value : 0) << typeFields[t];
    const int wear = c["wearType"].get<int>();
    // The number is checked against the enum before the cast, so the switch below meets only known
    // wear types.
    ASSERT_TRUE(FromInt<WearType>(wear).has_value());
    // A None record must be empty on the shelf and when worn, and then skips the remaining checks,
    // which demand a model or a material.
    if (e.value == 0) {
      EXPECT_EQ(decoPieces + itemPieces, 0) << "the None record's objects are empty";
      continue;
    }
    EXPECT_GT(decoPieces, 0) << "a shelf must show something";
    switch (static_cast<WearType>(wear)) {
      case WearType::MaterialType:
        EXPECT_EQ(itemPieces, 0) << "material items attach no model";
        CheckMaterial(c["mate"], e);
        break;
      case WearType::AdvancedType:
        EXPECT_GT(itemPieces, 0);
        EXPECT_TRUE(c["anim"].is_object()) << "an animated garment needs an animator";
        break;
      case WearType::ModelType:
        EXPECT_GT(itemPieces, 0);
        break;
    }
    // Emotions must be worn as materials, but the rule goes one way: another category may use a
    // material too.
    const bool materialCategory = e.category == ItemType::Emotion;
    if (materialCategory) EXPECT_EQ(wear, ToInt(WearType::MaterialType));
    if (e.category == ItemType::Hair) EXPECT_TRUE(c["hairTex"].is_object()) << "hair carries its texture";
    if (e.category == ItemType::FullDress) EXPECT_EQ(wear, ToInt(WearType::AdvancedType));
    if (e.category == ItemType::Shoe) {
      // The shoe wearing code takes the copy's first child's first two children as left and right.
      ASSERT_EQ(item["pieces"].size(), 1u);
      const auto& pair = item["pieces"][0]["children"];
      // Further children may follow the pair, but the first two must be Left and Right in that
      // order.
      ASSERT_GE(pair.size(), 2u);
      EXPECT_EQ(pair[0]["name"], "Left");
      EXPECT_EQ(pair[1]["name"], "Right");
    }
  }
}

TEST(CatalogueData, EveryItemLooksDifferent) {
  std::map<std::string, std::string> seenItem, seenDeco;
  for (const Entry& e : AllEntries()) {
    if (e.value == 0) continue;
    // Not const, because operator[] then adds a missing key as null. Items without mate or hairTex
    // can so still be compared.
    ordered_json item = LoadAsset(e.afItem);
    // Only what can be seen goes into the comparison. Ids and type fields are left out, as they
    // differ between records and would make any two items look distinct.
    ordered_json look = {{"pieces", item["pieces"]}, {"mate", item["components"]["Item"]["mate"]},
                         {"hairTex", item["components"]["Item"]["hairTex"]}};
    // The category name in front limits the comparison to one category, so a hat and a bag may
    // share a look.
    const std::string itemKey = e.categoryName + look.dump();
    const std::string decoKey = e.categoryName + LoadAsset(e.afDeco)["pieces"].dump();
    // emplace keeps the first entry when the key exists, so a->second names the earlier item in
    // the message.
    auto [a, newItem] = seenItem.emplace(itemKey, e.name);
    EXPECT_TRUE(newItem) << e.Where() << " is worn exactly like " << a->second;
    auto [b, newDeco] = seenDeco.emplace(decoKey, e.name);
    EXPECT_TRUE(newDeco) << e.Where() << " looks on the shelf exactly like " << b->second;
  }
}

TEST(CatalogueData, IconTablesPointAtPictures) {
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    for (const auto& icon : Icons<R>().*ItemCategory<R>::iconList) {
      const ordered_json* entry = AssetEntry(icon.icon);
      ASSERT_NE(entry, nullptr) << icon.icon;
      EXPECT_EQ((*entry)["kind"], "sprite") << icon.icon;
      // A sprite is described by the same pieces as a model, plus a background colour, so
      // CountPieces checks both.
      const ordered_json sprite = LoadAsset(icon.icon);
      EXPECT_TRUE(IsColor(sprite["background"])) << icon.icon;
      EXPECT_GT(CountPieces(sprite, icon.icon), 0) << icon.icon;
    }
  });
}

// ---- asset index --------------------------------------------------------------------------------

TEST(CatalogueData, AssetIndexNamesExistingFilesOfKnownKinds) {
  const std::set<std::string> kinds = {"catalogue", "iconTable", "model", "sprite", "styleList", "themeList"};
  // Gathers the files the index names. The folder walk at the end looks them up here, so it has to
  // come after this loop.
  std::set<std::string> files;
  // Explicit iterators are used because the messages need it.key(), which a plain range loop over
  // the values does not give.
  for (auto it = AssetIndex()["assets"].begin(); it != AssetIndex()["assets"].end(); ++it) {
    const std::string file = FileOf(it.value());
    const std::string kind = it.value()["kind"].get<std::string>();
    EXPECT_TRUE(kinds.count(kind)) << it.key();
    // What the asset database builds for the key must be what the kind says.
    const std::string type = it.value()["type"].get<std::string>();
    // Models become prefabs and sprites stay sprites; the catalogue, icon table, style and theme
    // kinds are read as json.
    EXPECT_EQ(type, kind == "model" ? "prefab" : kind == "sprite" ? "sprite" : "json") << it.key();
    EXPECT_TRUE(std::filesystem::is_regular_file(kData / file)) << it.key() << " -> " << file;
    EXPECT_TRUE(files.insert(file).second) << file << " is indexed twice";
  }
  ForEachCategory([&](auto tag) {
    using R = typename decltype(tag)::type;
    const std::string catalogue = "catalogue/" + std::string(ItemCategory<R>::catalogueName);
    const std::string icons = "catalogue/" + std::string(ItemCategory<R>::iconTableName);
    ASSERT_NE(AssetEntry(catalogue), nullptr) << catalogue;
    ASSERT_NE(AssetEntry(icons), nullptr) << icons;
    EXPECT_EQ((*AssetEntry(catalogue))["kind"], "catalogue");
    EXPECT_EQ((*AssetEntry(icons))["kind"], "iconTable");
  });
  // Every described object is reachable by a key.
  for (const char* folder : {"models", "icons", "sprites"}) {
    // The walk enters subfolders and throws if the folder itself does not exist, which fails the
    // test.
    for (const auto& f : std::filesystem::recursive_directory_iterator(kData / folder)) {
      if (!f.is_regular_file()) continue;
      // The path is made relative to the data folder because the index stores it that way; an
      // absolute path would never match.
      EXPECT_TRUE(files.count(std::filesystem::relative(f.path(), kData).string())) << f.path() << " has no key";
    }
  }
}

// ---- styles and themes --------------------------------------------------------------------------

const std::vector<StyleData>& Styles() {
  // Converted once on first use and shared by the style tests.
  static const std::vector<StyleData> styles = CatalogueJson::StyleListFromJson(LoadAsset("styles/StyleList"), "StyleList.json");
  return styles;
}

TEST(StyleListData, EventStylesAreTheStarLadderInOrderWithTheTitles) {
  // Every star count an Event style may require. The order matters, since the rungs are compared
  // with it as a list.
  const std::vector<int> ladder = {5, 30, 50, 75, 100, 125, 150, 175, 200, 225, 250, 275, 325, 375, 450, 500};
  const std::map<int, std::string> titles = {{5, "AMATEUR"}, {50, "STYLISH"}, {100, "ICON"},
                                             {175, "IDOL"},  {275, "STAR"},   {500, "QUEEN"}};
  std::vector<int> rungs;
  for (const StyleData& s : Styles()) {
    if (s.currency != Currency::Event) continue;
    // Rungs are collected in file order, so the comparison after the loop catches a missing,
    // extra, repeated or misplaced one: 50 before 30 fails.
    rungs.push_back(s.starRequired);
    // A rung listed in titles must be a Title with that exact text, and any other rung must not
    // be: 50 is STYLISH, while 75 has no title.
    auto title = titles.find(s.starRequired);
    if (title != titles.end()) {
      EXPECT_EQ(s.type, StyleType::Title) << s.starRequired;
      EXPECT_EQ(s.titTxt, title->second);
    } else {
      EXPECT_NE(s.type, StyleType::Title) << s.starRequired << ": only the title ranks are titles";
    }
  }
  EXPECT_EQ(rungs, ladder);
  // The loop above looks only at Event styles; this one makes sure no Title hides under another
  // currency.
  for (const StyleData& s : Styles())
    if (s.type == StyleType::Title) EXPECT_EQ(s.currency, Currency::Event) << s.styleId;
}

TEST(StyleListData, IdsAreUniqueAndTheHolidayPacksAre38To41) {
  std::set<int> ids;
  std::vector<int> holiday;
  for (const StyleData& s : Styles()) {
    EXPECT_GT(s.styleId, 0) << "style id 0 reads as no style in a save";
    EXPECT_TRUE(ids.insert(s.styleId).second) << s.styleId;
    if (s.currency == Currency::XMasEvent) {
      // Collected in file order, so the four ids must also stand in ascending order in the list.
      holiday.push_back(s.styleId);
      EXPECT_EQ(s.type, StyleType::OutfitPack) << s.styleId;
    }
  }
  EXPECT_EQ(holiday, (std::vector<int>{38, 39, 40, 41}));
}

TEST(StyleListData, OneAchievementRewardPerThemeAndAdvertisementStylesOfBothKinds) {
  std::vector<int> achievements;
  int adsPacks = 0, adsEffects = 0;
  for (const StyleData& s : Styles()) {
    if (s.currency == Currency::AchievementEvent) {
      achievements.push_back(s.styleId);
      EXPECT_EQ(s.type, StyleType::OutfitPack) << "the achievement screen tries on outfit packs";
    }
    // The conditional picks which of the two counters to raise; an advertisement style that is not
    // an outfit pack counts as an effect.
    if (s.currency == Currency::ADS) (s.type == StyleType::OutfitPack ? adsPacks : adsEffects) += 1;
  }
  // Achievement reward of theme t is style 30 + t.
  EXPECT_EQ(achievements, (std::vector<int>{30, 31, 32, 33, 34, 35, 36, 37}));
  EXPECT_GE(adsPacks, 3);
  EXPECT_GE(adsEffects, 3);
}

TEST(StyleListData, PacksAndEffectsNameRealItemsAndTemplates) {
  // Skin colours may use lower-case digits, unlike the model colours that IsColor checks.
  static const std::regex hex("#[0-9A-Fa-f]{6}");
  for (const StyleData& s : Styles()) {
    // Adds the style id to any failure below, as most of these checks do not name the style
    // themselves.
    SCOPED_TRACE(s.styleId);
    ASSERT_NE(AssetEntry(s.icon), nullptr) << s.icon;
    EXPECT_FALSE(s.name.empty());
    if (s.type == StyleType::OutfitPack) {
      EXPECT_TRUE(std::regex_match(s.skinColorCode, hex)) << s.skinColorCode;
      // FromInt is empty for a number outside the enum, and 0 is ruled out separately because it
      // is a valid value meaning None. The same pair of tests guards each garment of the pack.
      EXPECT_TRUE(FromInt<EmotionType>(s.emoType) && s.emoType != 0);
      EXPECT_TRUE(FromInt<ShirtType>(s.shirtType) && s.shirtType != 0);
      EXPECT_TRUE(FromInt<SkirtType>(s.skirtType) && s.skirtType != 0);
      EXPECT_TRUE(FromInt<HairType>(s.hairType) && s.hairType != 0);
      EXPECT_TRUE(FromInt<ShoeType>(s.shoeType) && s.shoeType != 0);
    }
    if (s.type == StyleType::Effect) {
      const ordered_json* entry = AssetEntry(s.effectTemplate);
      // The template key must resolve before its model is loaded and counted on the next lines.
      ASSERT_NE(entry, nullptr) << s.effectTemplate;
      const ordered_json model = LoadAsset(s.effectTemplate);
      EXPECT_GT(CountPieces(model, s.effectTemplate), 0);
      EXPECT_TRUE(model["components"]["PlayerEffect"]["isTop"].is_boolean());
    }
  }
}

TEST(ThemeListData, EveryThemeOnceInOrderWithAPicture) {
  const ThemeList themes = CatalogueJson::ThemeListFromJson(LoadAsset("themes/ThemeList"), "ThemeList.json");
  // Must stop the test on a wrong size, because the loop indexes exactly eight themes.
  ASSERT_EQ(themes.listTheme.size(), 8u);
  for (std::size_t i = 0; i < 8; ++i) {
    // Matching kThemes position by position also proves that no theme is missing or repeated.
    EXPECT_EQ(themes.listTheme[i].theme, kThemes[i]);
    const ordered_json* entry = AssetEntry(themes.listTheme[i].sprite);
    ASSERT_NE(entry, nullptr) << themes.listTheme[i].sprite;
    EXPECT_EQ((*entry)["kind"], "sprite");
  }
}

}  // namespace
