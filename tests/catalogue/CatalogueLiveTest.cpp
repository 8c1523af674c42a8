// The catalogue inside a run: the live store, record loading, lookups, the catalogue loading and the
// committed data going through the real asset database.

#include <gtest/gtest.h>

#include "catalogue/CatalogueAssets.h"
#include "catalogue/CustomStyleManager.h"
#include "catalogue/GameConfig.h"
#include "catalogue/GameLiveData.h"
#include "catalogue/LoadAssetRefUtility.h"
#include "catalogue/ScriptableData.h"
#include "support/TestApp.h"

namespace {

using vesk::AssetDatabase;
using vesk::GameObject;
using ordered = nlohmann::ordered_json;

// One simulated frame at 60 frames per second.
constexpr float kDt = 1.0f / 60.0f;

// Smallest model the tests need: one box of the given colour and no components, which is enough
// for a display object.
ordered BoxModel(const char* color) {
  return {{"pieces", ordered::array({{{"shape", "Box"}, {"size", {0.1, 0.1, 0.1}}, {"color", color}}})}};
}

// Adds an Item component to the box model. The enum fields are given as stored numbers, as in the
// asset data. Both an animator and a material are described whatever the wearType, so a test can
// tell behaviour that depends on the wear type from behaviour that depends on an animator being
// there.
ordered ItemModel(int wearType, int itemId, int hatType) {
  ordered model = BoxModel("#FF0000");
  model["components"]["Item"] = {{"itemType", 0},      {"wearType", wearType}, {"itemId", itemId}, {"hatType", hatType},
                                 {"anim", {{"motion", "sway"}, {"amount", 8}}},
                                 {"mate", {{"name", "m"}, {"color", "#00FF00"}, {"pattern", "dots"}, {"color2", "#0000FF"}}},
                                 {"typeGroup", 2}};
  return model;
}

// A run with a live store and a few item assets declared in code.
class LiveStore : public vesk::test::AppTest {
 protected:
  // The live store is created first because records file their loaded objects in it through
  // GameLiveData::ins. The two deco and item pairs are only declared here; nothing is loaded until
  // a test asks. The first item has wear type 2, AdvancedType, and the second has 0, which is what
  // separates them in the animation test.
  void SetUp() override {
    GameObject::Create("Live")->AddComponent<GameLiveData>();
    auto& db = AssetDatabase::Get();
    db.AddEntry({"t/deco", "prefab", {{"model", BoxModel("#112233")}}});
    db.AddEntry({"t/item", "prefab", {{"model", ItemModel(2, 219, 19)}}});
    db.AddEntry({"t/deco2", "prefab", {{"model", BoxModel("#445566")}}});
    db.AddEntry({"t/item2", "prefab", {{"model", ItemModel(0, 220, 20)}}});
    hat.type = HatType::Hat1;
    hat.itemId = 219;
    hat.afDeco = "t/deco";
    hat.afItem = "t/item";
  }
  // Asynchronous loads complete between frames, so a test has to step the app before it can see
  // their results.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) App().Step(kDt);
  }
  HatData hat;
};

TEST_F(LiveStore, NothingIsFiledBeforeARecordAsksForItsObjects) {
  EXPECT_EQ(hat.GetItem(), nullptr);
  EXPECT_EQ(hat.GetDeco(), nullptr);
  // Both getters have run by now, so this fails if either looks up its entry in a way that inserts
  // a missing key.
  EXPECT_TRUE(GameLiveData::ins->hatLiveData.empty()) << "asking must not create an entry";
}

TEST_F(LiveStore, LoadAssetFilesBothObjectsWhenTheyArriveWithTheItemComponent) {
  hat.LoadAsset();
  EXPECT_EQ(hat.GetItem(), nullptr) << "loads complete between frames";
  Frames(2);
  ASSERT_NE(hat.GetDeco(), nullptr);
  Item* item = hat.GetItem();
  ASSERT_NE(item, nullptr);
  // These values come from the arguments of ItemModel(2, 219, 19) and its fixed typeGroup of 2, so
  // they show that the component was filled from the asset and not from the record, which holds no
  // wear type.
  EXPECT_EQ(item->itemId, 219);
  EXPECT_EQ(item->hatType, HatType::Hat1);
  EXPECT_EQ(item->wearType, WearType::AdvancedType);
  EXPECT_EQ(item->typeGroup, 2);
  ASSERT_TRUE(item->anim);
  EXPECT_EQ(item->anim->gameObject(), item->gameObject()) << "the garment animator sits on the template";
  ASSERT_TRUE(item->mate);
  // The color2 entry of the mate block ends up as the material property _Color2.
  EXPECT_EQ(item->mate->GetColor("_Color2"), *vesk::Color::ParseHtmlString("#0000FF"));
  // A copy of the record reads the same entry: the store is keyed by type.
  HatData copy = hat;
  EXPECT_EQ(copy.GetItem(), item);
}

TEST_F(LiveStore, AnItemArrivingBeforeItsDisplayKeepsBothOnceTheDisplayComes) {
  // LoadNow finishes before it returns, which puts the item template in the database while the
  // display object has not been asked for.
  vesk::Object* preloaded = AssetDatabase::Get().LoadNow("t/item");
  ASSERT_NE(preloaded, nullptr);
  hat.LoadAsset();  // the template is there already and is filed at once; the display comes later
  Item* item = hat.GetItem();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(hat.GetDeco(), nullptr);
  Frames(2);
  EXPECT_NE(hat.GetDeco(), nullptr);
  // Filing the display must add to the existing entry. Replacing the entry would lose the item
  // that was filed first.
  EXPECT_EQ(hat.GetItem(), item);
}

TEST_F(LiveStore, RepeatedLoadsShareOneLoadAndTheSameObjects) {
  hat.LoadAsset();
  hat.LoadAsset();
  Frames(2);
  GameObject* deco = hat.GetDeco();
  Item* item = hat.GetItem();
  // No frame is stepped after this call, so the checks below see exactly what it did before
  // returning.
  hat.LoadAsset();  // already loaded: filed again synchronously with the same objects
  EXPECT_EQ(hat.GetDeco(), deco);
  EXPECT_EQ(hat.GetItem(), item);
  // Three calls for one type still leave a single entry, and nothing is left pending in the
  // database.
  EXPECT_EQ(GameLiveData::ins->hatLiveData.size(), 1u);
  EXPECT_EQ(AssetDatabase::Get().PendingCount(), 0);
}

TEST_F(LiveStore, AMissingAssetNeverCompletesItsEntry) {
  // Only the item key is wrong. The two halves of an entry load independently, so the display
  // still arrives while the item stays null, and the log names the key that was not found.
  hat.afItem = "t/not-there";
  hat.LoadAsset();
  Frames(5);
  EXPECT_NE(hat.GetDeco(), nullptr);
  EXPECT_EQ(hat.GetItem(), nullptr);
  EXPECT_TRUE(App().log().ContainsFragment("t/not-there"));
}

TEST_F(LiveStore, InitEmptiesEveryMap) {
  hat.LoadAsset();
  Frames(2);
  // The record itself is untouched. It reads its objects through the store, so clearing the store
  // is enough to make GetItem return null again.
  GameLiveData::ins->Init();
  EXPECT_EQ(hat.GetItem(), nullptr);
  EXPECT_TRUE(GameLiveData::ins->hatLiveData.empty());
}

TEST_F(LiveStore, GetAssetAsyncAnswersAtOnceWhenLoadedAndJoinsALoadUnderWay) {
  std::vector<GameObject*> got;
  LoadAssetRefUtility::GetAssetAsync<GameObject>("t/deco", [&](GameObject* g) { got.push_back(g); });
  LoadAssetRefUtility::GetAssetAsync<GameObject>("t/deco", [&](GameObject* g) { got.push_back(g); });
  // Neither callback may run inside the call while the asset is still loading; both are held until
  // the shared load completes.
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(AssetDatabase::Get().PendingCount(), 1) << "one load per key";
  Frames(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], got[1]);
  // No Frames call follows, so the third callback must already have run by the time the size is
  // checked.
  LoadAssetRefUtility::GetAssetAsync<GameObject>("t/deco", [&](GameObject* g) { got.push_back(g); });
  ASSERT_EQ(got.size(), 3u) << "an asset already loaded is handed over before returning";
  EXPECT_EQ(got[2], got[0]);
  // Viewed as the wrong kind, the asset is null.
  bool called = false;
  // The key names a prefab, so asking for a Material cannot succeed. The callback still runs, with
  // null, which means callers have to check the pointer and cannot take a call as proof of
  // success.
  LoadAssetRefUtility::GetAssetAsync<vesk::Material>("t/deco", [&](vesk::Material* m) {
    called = true;
    EXPECT_EQ(m, nullptr);
  });
  EXPECT_TRUE(called);
}

TEST_F(LiveStore, AnimatedItemsFollowTheWearersSpeedOthersDoNot) {
  hat.LoadAsset();
  // Changing the type gives this copy its own store entry. With the type left at Hat1 both records
  // would share one entry, and the second item could not be told from the first.
  HatData still = hat;
  still.type = HatType::Hat2;
  still.afDeco = "t/deco2";
  still.afItem = "t/item2";
  still.LoadAsset();
  Frames(2);
  // Wear copies in the scene so their Update runs.
  GameObject* worn = vesk::Instantiate(hat.GetItem()->gameObject());
  Item* item = worn->GetComponent<Item>();
  ASSERT_TRUE(item->anim);
  // Were the animator shared with the template, the speed of one wearer would drive every copy
  // made from it.
  EXPECT_NE(item->anim.get(), hat.GetItem()->anim.get()) << "the copy has its own animator";
  item->speed = 1.0f;
  // Speed is damped towards its target, so it gets a full second to settle within 0.05 of 1.
  App().RunFor(1.0f);
  EXPECT_NEAR(item->anim->GetFloat("Speed"), 1.0f, 0.05f);
  item->speed = 0.0f;
  // A single frame is stepped after the target drops to 0. The parameter has to have fallen below
  // 1 but still be above 0.3; a direct assignment would have taken it to 0 at once.
  App().Step(kDt);
  const float afterOneFrame = item->anim->GetFloat("Speed");
  EXPECT_GT(afterOneFrame, 0.3f) << "damped, not set at once";
  EXPECT_LT(afterOneFrame, 1.0f);

  GameObject* plain = vesk::Instantiate(still.GetItem()->gameObject());
  Item* model = plain->GetComponent<Item>();
  // This garment has an animator as well, so the zero found below comes from its wear type and not
  // from a missing component.
  ASSERT_TRUE(model->anim);
  model->speed = 1.0f;
  App().RunFor(0.5f);
  EXPECT_EQ(model->anim->GetFloat("Speed"), 0.0f) << "only animated garments follow the wearer";
}

// ---- lookups ------------------------------------------------------------------------------------

class Lookups : public LiveStore {
 protected:
  // The base SetUp must run first, because it creates the live store and fills in the hat record
  // copied here. The resize leaves default records; the one at index 0 stands for None and gets
  // real asset keys so that refusing it can be tested separately from having nothing loaded.
  void SetUp() override {
    LiveStore::SetUp();
    config = GameObject::Create("Config")->AddComponent<GameConfig>();
    hats.listHat.resize(3);
    hats.listHat[0].afDeco = "t/deco";  // the None record, with a loadable object
    hats.listHat[0].afItem = "t/item";
    hats.listHat[1] = hat;
    hats.listHat[2] = hat;  // a second record of the same type
    hats.listHat[2].itemId = 999;
    // The config keeps a plain pointer to the fixture's container, so later changes to hats are
    // visible through it. The other containers stay unset, which the lookup tests rely on.
    config->scriptableHat = &hats;
  }
  GameConfig* config = nullptr;
  ScriptableHat hats;
};

TEST_F(Lookups, RecordLookupsReturnTheFirstMatchOrNothing) {
  ASSERT_NE(config->GetHatData(HatType::Hat1), nullptr);
  // The records at indexes 1 and 2 both have type Hat1, with ids 219 and 999. Getting 219 shows
  // that the search runs from the front and stops at the first match.
  EXPECT_EQ(config->GetHatData(HatType::Hat1)->itemId, 219);
  EXPECT_EQ(config->GetHatData(HatType::Bow5), nullptr);
  EXPECT_EQ(config->GetShoeData(ShoeType::Shoe1), nullptr) << "no container: nothing, not a crash";
  EXPECT_EQ(config->EnumToItem(ShoeType::Shoe1), nullptr);
  EXPECT_EQ(config->EnumToMaterial(EmotionType::Emotion1), nullptr);
}

TEST_F(Lookups, EnumToItemCopiesLoadedTemplatesButNeverNone) {
  EXPECT_EQ(config->EnumToItem(HatType::Hat1), nullptr) << "not requested yet";
  // Once this has loaded, a null result for None can only come from an explicit refusal, not from
  // an empty store entry.
  hats.listHat[0].LoadAsset();  // the None entry gets live objects too
  hats.listHat[1].LoadAsset();
  Frames(2);
  EXPECT_EQ(config->EnumToItem(HatType::None), nullptr);
  GameObject* a = config->EnumToItem(HatType::Hat1);
  GameObject* b = config->EnumToItem(HatType::Hat1);
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, b) << "every call is a fresh copy";
  // The copy must differ from the template in the store, since changes made to a worn item would
  // otherwise reach every later copy.
  EXPECT_NE(a, hats.listHat[1].GetItem()->gameObject());
  // The new object has no parent; placing it on a wearer is left to the caller.
  EXPECT_EQ(a->transform()->parent(), nullptr);
  EXPECT_EQ(a->GetComponent<Item>()->itemId, 219);
}

TEST_F(Lookups, MaterialsAreTheSharedMaterialItself) {
  ScriptableShirt shirts;
  shirts.listShirt.resize(2);
  shirts.listShirt[1].type = ShirtType::Shirt1;
  shirts.listShirt[1].afDeco = "t/deco";
  shirts.listShirt[1].afItem = "t/item";
  config->scriptableShirt = &shirts;
  shirts.listShirt[1].LoadAsset();
  Frames(2);
  vesk::Material* m = config->EnumToMaterial(ShirtType::Shirt1);
  ASSERT_NE(m, nullptr);
  // Unlike EnumToItem, which copies on each call, this hands out the template's own material. A
  // caller that changes it changes it for everyone using that type.
  EXPECT_EQ(config->EnumToMaterial(ShirtType::Shirt1), m);
  EXPECT_EQ(m, shirts.listShirt[1].GetItem()->mate.get());
  EXPECT_EQ(config->EnumToMaterial(ShirtType::None), nullptr);
}

TEST_F(Lookups, Hair2AlwaysComesFromTheSample) {
  ScriptableHair hair;
  hair.listHair.resize(3);
  // The catalogue has a matching Hair2 record with valid keys, but it is never loaded. EnumToItem
  // has to take the sample path for this type, so the result depends on hair2Sample alone.
  hair.listHair[2].type = HairType::Hair2;
  hair.listHair[2].afDeco = "t/deco";
  hair.listHair[2].afItem = "t/item";
  config->scriptableHair = &hair;
  EXPECT_EQ(config->EnumToItem(HairType::Hair2), nullptr) << "no sample set";
  auto* sample = static_cast<GameObject*>(AssetDatabase::Get().LoadNow("t/item2"));
  config->hair2Sample = sample->GetComponent<Item>();
  GameObject* copy = config->EnumToItem(HairType::Hair2);
  ASSERT_NE(copy, nullptr) << "the catalogue's hair is not loaded, the sample still is";
  // Id 220 belongs to t/item2, the sample; the catalogue record points at t/item, whose id is 219.
  EXPECT_EQ(copy->GetComponent<Item>()->itemId, 220);
}

// Ids need not be unique in the list: two styles carry 7, and the earlier one is returned. An id
// that is absent gives null.
TEST(CustomStyleManagerTest, FindsTheFirstStyleWithTheId) {
  CustomStyleManager styles;
  styles.styleList.resize(3);
  styles.styleList[0].styleId = 5;
  styles.styleList[1].styleId = 7;
  styles.styleList[1].name = "first";
  styles.styleList[2].styleId = 7;
  styles.styleList[2].name = "second";
  ASSERT_NE(styles.GetStyleData(7), nullptr);
  EXPECT_EQ(styles.GetStyleData(7)->name, "first");
  EXPECT_EQ(styles.GetStyleData(6), nullptr);
}

// ---- the committed data through the real asset database ----------------------------------------

class CommittedData : public vesk::test::AppTest {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) App().Step(kDt);
  }
};

TEST_F(CommittedData, ScriptableDataLoadsAllElevenCataloguesAndLogsEachStep) {
  auto* data = GameObject::Create("Data")->AddComponent<ScriptableData>();
  data->StartLoading();
  // The loads have only been started, so no frame may be needed for the start messages checked
  // next but at least one is needed for completion.
  EXPECT_FALSE(data->IsLoadDone());
  const auto& log = App().log();
  // The log texts are matched letter for letter, including the spelling "Lod". One line without a
  // number comes first, followed by one for each catalogue from 1 to 11.
  EXPECT_TRUE(log.ContainsFragment("Start Lod: "));
  for (int i = 1; i <= 11; ++i) EXPECT_TRUE(log.ContainsFragment("Start Lod" + std::to_string(i) + ": ")) << i;
  // Gives up after two simulated seconds, so a load that never completes fails the test instead of
  // hanging it.
  ASSERT_TRUE(App().RunUntil([&] { return data->IsLoadDone(); }, 2.0f));
  for (const char* word : {"hat", "shirt", "shoe", "skirt", "hair", "emotion", "dress", "wing", "neck", "glass", "bag"})
    EXPECT_TRUE(log.ContainsFragment(std::string("load ") + word + " done: ")) << word;
  // One record for each enum value is expected, None included.
  EXPECT_EQ(data->scriptableHat->listHat.size(), EnumCount<HatType>());
  EXPECT_EQ(data->scriptableFullDress->listDress.size(), EnumCount<FullDressType>());

  auto* config = GameObject::Create("Config")->AddComponent<GameConfig>();
  config->LoadConfigData();
  // Comparing addresses shows that GameConfig gets the already converted containers and does not
  // build a second set.
  EXPECT_EQ(config->scriptableNeck, data->scriptableNeck) << "both see the same containers";
  ASSERT_NE(config->GetHatData(HatType::Bow5), nullptr);
  EXPECT_EQ(config->GetHatData(HatType::Bow5)->mappingDict.size(), 8u) << "score maps are built";
}

TEST_F(CommittedData, ABrokenCatalogueIsReportedAndLoadingNeverCompletes) {
  // Type 500 lies far outside HatType, whose 98 values end at 97. The entry sits under its own key
  // and only hatRef is pointed at it, so the other catalogues load as usual.
  AssetDatabase::Get().AddEntry({"broken", "json", {{"data", {{"listHat", {{{"type", 500}}}}}}}});
  auto* data = GameObject::Create("Data")->AddComponent<ScriptableData>();
  data->hatRef = "broken";
  data->StartLoading();
  Frames(3);
  EXPECT_EQ(data->scriptableHat, nullptr);
  EXPECT_NE(data->scriptableShirt, nullptr);
  // One failed catalogue is enough to hold completion back for good, even though the others have
  // arrived.
  EXPECT_FALSE(data->IsLoadDone());
  EXPECT_TRUE(App().log().ContainsFragment("listHat[0].type: 500 is not a HatType value"));
}

TEST_F(CommittedData, EveryItemTemplateBuildsWithAnItemThatMatchesItsRecord) {
  // Records file their objects in the live store, so it has to exist before the first LoadAsset
  // call below.
  GameObject::Create("Live")->AddComponent<GameLiveData>();
  auto* data = GameObject::Create("Data")->AddComponent<ScriptableData>();
  data->StartLoading();
  ASSERT_TRUE(App().RunUntil([&] { return data->IsLoadDone(); }, 2.0f));
  int checked = 0;
  // Works for any category: list is a pointer to the container's record vector and typeField a
  // pointer to the Item member holding that category's type. All records are requested before the
  // frames are stepped, so two frames serve the whole category instead of each record.
  auto checkAll = [&](auto* container, auto list, auto typeField, ItemType category) {
    for (const auto& record : container->*list) record.LoadAsset();
    Frames(2);
    for (const auto& record : container->*list) {
      SCOPED_TRACE(ToString(record.type));
      ASSERT_NE(record.GetDeco(), nullptr);
      Item* item = record.GetItem();
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->itemType, category);
      EXPECT_EQ(item->itemId, record.itemId);
      EXPECT_EQ(item->*typeField, record.type);
      // The None record, type 0, may go without a material; every other garment worn as a material
      // needs one.
      if (item->wearType == WearType::MaterialType && ToInt(record.type) != 0) EXPECT_TRUE(item->mate);
      if (item->wearType == WearType::AdvancedType) EXPECT_TRUE(item->anim);
      // A failed ASSERT leaves only the lambda, not the test, so an abandoned category shows up
      // again as a shortfall in this count.
      ++checked;
    }
  };
  checkAll(data->scriptableHat, &ScriptableHat::listHat, &Item::hatType, ItemType::Hat);
  checkAll(data->scriptableSkirt, &ScriptableSkirt::listSkirt, &Item::skirtType, ItemType::Skirt);
  checkAll(data->scriptableShirt, &ScriptableShirt::listShirt, &Item::shirtType, ItemType::Shirt);
  checkAll(data->scriptableShoe, &ScriptableShoe::listShoe, &Item::shoeType, ItemType::Shoe);
  checkAll(data->scriptableEmotion, &ScriptableEmotion::listEmotion, &Item::emotionType, ItemType::Emotion);
  checkAll(data->scriptableHair, &ScriptableHair::listHair, &Item::hairType, ItemType::Hair);
  checkAll(data->scriptableFullDress, &ScriptableDress::listDress, &Item::dressType, ItemType::FullDress);
  checkAll(data->scriptableGlass, &ScriptableGlass::listGlass, &Item::glassType, ItemType::Glass);
  checkAll(data->scriptableBag, &ScriptableBag::listBag, &Item::bagType, ItemType::Bag);
  checkAll(data->scriptableWing, &ScriptableWing::listWing, &Item::wingType, ItemType::Wing);
  checkAll(data->scriptableNeck, &ScriptableNeck::listNeck, &Item::neckType, ItemType::Neck);
  // The terms follow the order of the calls above, from 98 hats to 46 neck items, and add up to
  // 531. A record added to any catalogue needs its term changed here.
  EXPECT_EQ(checked, 98 + 69 + 80 + 33 + 36 + 49 + 32 + 30 + 22 + 36 + 46);
  // Asset problems may be logged without making any lookup fail, so the log is searched for errors
  // as well.
  for (const auto& e : App().log().Entries()) EXPECT_NE(e.level, vesk::LogLevel::Error) << e.text;

  // Shoes split onto two feet: the copy's first child holds the left and the right shoe.
  GameObject* shoes = vesk::Instantiate(data->scriptableShoe->listShoe[5].GetItem()->gameObject());
  ASSERT_GE(shoes->children().size(), 1u);
  ASSERT_GE(shoes->children()[0]->children().size(), 2u);
  EXPECT_EQ(shoes->children()[0]->children()[0]->name, "Left");
  EXPECT_EQ(shoes->children()[0]->children()[1]->name, "Right");
}

TEST_F(CommittedData, IconTablesStylesAndThemesLoadByKey) {
  ScriptableBagIcon* icons = nullptr;
  CatalogueAssets::LoadIconTableAsync<BagData>("catalogue/BagIconData", [&](ScriptableBagIcon* t) { icons = t; });
  const std::vector<StyleData>* styles = nullptr;
  // The style list is loaded as a plain text asset and converted in the completion handler, while
  // the icon table above is converted before its callback runs.
  vesk::LoadAssetAsync<vesk::TextAsset>("styles/StyleList").Completed +=
      [&](vesk::AsyncOperationHandle<vesk::TextAsset>& h) { styles = CatalogueAssets::ToStyleList(h.Result()); };
  Frames(2);
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->listIconBag.size(), EnumCount<BagType>());
  // An icon is stored as an asset key, not as a loaded sprite, so it has to be resolved through
  // the database. The cast gives null if the key leads to another kind of asset.
  auto* sprite = dynamic_cast<vesk::Sprite*>(AssetDatabase::Get().LoadNow(icons->listIconBag[3].icon));
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->label, "Bag3");
  ASSERT_NE(styles, nullptr);
  EXPECT_EQ(styles->size(), 41u);
  // Converted once per run: a second load hands over the same table.
  ScriptableBagIcon* again = nullptr;
  CatalogueAssets::LoadIconTableAsync<BagData>("catalogue/BagIconData", [&](ScriptableBagIcon* t) { again = t; });
  // No frame is stepped after the second request, so the callback must have run inside the call,
  // and equal pointers mean no second conversion took place.
  EXPECT_EQ(again, icons);
}

}  // namespace
