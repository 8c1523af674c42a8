// Outfits on the player's body: the dress, shirt and skirt exclusions, material and animated items,
// shoes split on the feet, presets, effects and the skin colour.

#include <gtest/gtest.h>

#include <map>

#include "gameplay/GameSceneFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/MeshRenderer.h"
#include "gameplay/PlayerEffect.h"

namespace {

using gameplay_test::GameSceneTest;
using vesk::Color;
using vesk::GameObject;

// Works on the real player of a booted game scene, so the tests depend on the shipped catalogue
// for their items. Items are loaded before they are worn, except where a test is about loading
// itself.
class OutfitTest : public GameSceneTest {
 protected:
  // Finds the first record whose item is worn in the given way. The search loads items as it goes,
  // so a record it returns can be worn at once; it returns null when nothing matches, which
  // callers must check.
  template <class Record>
  const Record* ByWear(const std::vector<Record>& list, WearType w) {
    return FindRecord(list, [w](const Record&, const Item& it) { return it.wearType == w; });
  }
  bool TorsoShown() const { return player->bodyTopMesh->gameObject()->activeSelf(); }
};

TEST_F(OutfitTest, DressTakesShirtAndSkirtOffAndAShirtTakesTheDressOff) {
  auto* shirt = ByWear(Config()->scriptableShirt->listShirt, WearType::ModelType);
  auto* skirt = ByWear(Config()->scriptableSkirt->listSkirt, WearType::ModelType);
  const DressData* dress = &Config()->scriptableFullDress->listDress[1];
  // ByWear has already loaded the shirt and skirt, but the dress is picked by index and gets
  // loaded here, inside the assertion.
  ASSERT_TRUE(shirt && skirt && LoadedItem(dress));
  player->WearClothes(shirt->type, shirt->GetItem());
  player->WearClothes(skirt->type, skirt->GetItem());
  ASSERT_EQ(player->shirtType, shirt->type);
  // A single call has to clear both other categories: their types return to None, their holders
  // empty, and the torso and arm meshes give way to the dress.
  player->ChooseClothesType(dress->GetItem());
  EXPECT_EQ(player->dressType, dress->type);
  EXPECT_EQ(player->shirtType, ShirtType::None);
  EXPECT_EQ(player->skirtType, SkirtType::None);
  EXPECT_FALSE(TorsoShown());
  EXPECT_FALSE(player->leftArmMesh->gameObject()->activeSelf());
  EXPECT_TRUE(player->itemDress);
  app->RunFor(0.1f);  // destroyed copies are gone at the end of the frame
  EXPECT_EQ(player->shirtHolder->childCount(), 0);
  EXPECT_EQ(player->skirtHolder->childCount(), 0);
  EXPECT_EQ(player->advancedDress->childCount(), 1);

  // The swap in the other direction removes the dress and shows the torso again. The skirt worn
  // before the dress does not come back, which is why the legs end up with the base material.
  player->WearClothes(shirt->type, shirt->GetItem());
  app->RunFor(0.1f);
  EXPECT_EQ(player->dressType, FullDressType::None);
  EXPECT_FALSE(player->itemDress);
  EXPECT_TRUE(TorsoShown());
  EXPECT_EQ(player->advancedDress->childCount(), 0);
  EXPECT_EQ(player->rightLegMesh->sharedMaterial(), Config()->baseBot.get()) << "legs stay bare";
}

TEST_F(OutfitTest, MaterialShirtRecoloursTheTorsoAndAttachesNothing) {
  auto* shirt = ByWear(Config()->scriptableShirt->listShirt, WearType::MaterialType);
  ASSERT_NE(shirt, nullptr);
  player->WearClothes(shirt->type, shirt->GetItem());
  EXPECT_EQ(player->shirtType, shirt->type);
  // A material shirt exists as a changed material on three meshes. An attached copy or a tracked
  // animated item would mean it had been treated as another kind of wear.
  EXPECT_EQ(player->shirtHolder->childCount(), 0);
  EXPECT_FALSE(player->itemAdvancedShirt);
  for (auto* m : {&player->bodyTopMesh, &player->rightArmMesh, &player->leftArmMesh})
    EXPECT_EQ((*m)->sharedMaterial(), shirt->GetItem()->mate.get());
  // Wearing None with a null item is how a shirt is taken off, and it must restore the base
  // material because there is no attached object to remove.
  player->WearClothes(ShirtType::None, nullptr);
  EXPECT_EQ(player->bodyTopMesh->sharedMaterial(), Config()->baseTop.get());
}

TEST_F(OutfitTest, AnimatedSkirtIsTrackedUntilAModelSkirtReplacesIt) {
  auto* animated = ByWear(Config()->scriptableSkirt->listSkirt, WearType::AdvancedType);
  auto* model = ByWear(Config()->scriptableSkirt->listSkirt, WearType::ModelType);
  // An animated skirt is optional in the catalogue, so its absence skips the test, while a missing
  // model skirt fails it.
  if (!animated) GTEST_SKIP() << "the catalogue has no animated skirt";
  ASSERT_NE(model, nullptr);
  player->WearClothes(animated->type, animated->GetItem());
  ASSERT_TRUE(player->itemAdvancedSkirt);
  EXPECT_EQ(player->itemAdvancedSkirt->gameObject()->transform()->parent(), player->advancedSkirt.get());
  player->WearClothes(model->type, model->GetItem());
  // The tracked reference must be dropped with the old skirt, or later code would go on treating
  // the model skirt as an animated one.
  EXPECT_FALSE(player->itemAdvancedSkirt);
  EXPECT_EQ(player->skirtType, model->type);
}

TEST_F(OutfitTest, EmotionNonePutsTheNeutralFaceBack) {
  const EmotionData* emo = &Config()->scriptableEmotion->listEmotion[3];
  // The overload that takes just a type is given no item, so the item has to be loaded beforehand;
  // otherwise the category would stay empty.
  ASSERT_TRUE(LoadedItem(emo));
  player->WearClothes(emo->type);
  EXPECT_EQ(player->headMesh->sharedMaterial(), emo->GetItem()->mate.get());
  player->WearClothes(EmotionType::None);
  EXPECT_EQ(player->emotionType, EmotionType::None);
  EXPECT_EQ(player->headMesh->sharedMaterial(), Config()->baseHead.get());
}

TEST_F(OutfitTest, ShoesAreSplitOntoTheFeetAndTheEmptiedCopyGoes) {
  const ShoeData* shoe = &Config()->scriptableShoe->listShoe[4];
  ASSERT_TRUE(LoadedItem(shoe));
  // The shoe arrives as one copy holding both halves. Comparing the number of scene roots before
  // and after shows whether the emptied parent was left behind once its halves moved to the feet.
  const int rootsBefore = vesk::SceneManager::GetActiveScene().rootCount();
  player->WearClothes(shoe->type);
  app->RunFor(0.1f);
  EXPECT_EQ(player->shoeType, shoe->type);
  EXPECT_EQ(player->leftFoot->childCount(), 1);
  EXPECT_EQ(player->rightFoot->childCount(), 1);
  EXPECT_EQ(vesk::SceneManager::GetActiveScene().rootCount(), rootsBefore) << "no leftover copy in the world";
}

TEST_F(OutfitTest, AnItemNotLoadedLeavesTheCategoryEmpty) {
  // The last bag has never been asked for: no copy, so nothing is worn.
  const auto& bags = Config()->scriptableBag->listBag;
  // This depends on the fresh application of each test: had something loaded the last bag earlier,
  // it would be worn here.
  player->WearClothes(bags.back().type);
  EXPECT_EQ(player->bagType, BagType::None);
  EXPECT_EQ(player->bagHolder->childCount(), 0);
}

TEST_F(OutfitTest, OutfitPackWearsEachPieceAsItLoadsAndRecoloursTheSkin) {
  StyleData pack;
  pack.type = StyleType::OutfitPack;
  pack.skinColorCode = "#336699";
  pack.shirtType = ToInt(Config()->scriptableShirt->listShirt[5].type);
  pack.skirtType = ToInt(Config()->scriptableSkirt->listSkirt[7].type);
  pack.shoeType = ToInt(Config()->scriptableShoe->listShoe[2].type);
  pack.hairType = ToInt(HairType::Hair3);
  pack.emoType = ToInt(EmotionType::Emotion4);
  // None of the pieces is loaded by the test first. The skin colour is therefore checked straight
  // after the call, and the clothes after a second in which their assets can arrive.
  player->WearPlayerPreset(&pack);
  EXPECT_EQ(player->skinMaterial->color(), *Color::ParseHtmlString("#336699"));
  // The skin mesh shares the player's one skin material, so recolouring that material is enough to
  // recolour the mesh.
  EXPECT_EQ(player->skinBodyTopMesh->sharedMaterial(), player->skinMaterial.get());
  app->RunFor(1.0f);
  EXPECT_EQ(ToInt(player->shirtType), pack.shirtType);
  EXPECT_EQ(ToInt(player->skirtType), pack.skirtType);
  EXPECT_EQ(ToInt(player->shoeType), pack.shoeType);
  EXPECT_EQ(player->hairType, HairType::Hair3);
  EXPECT_EQ(player->emotionType, EmotionType::Emotion4);
  EXPECT_TRUE(player->currentHair);

  // A colour that does not parse, and no pack at all, both give the default skin.
  pack.skinColorCode = "teal";
  player->WearPlayerPreset(&pack);
  EXPECT_EQ(player->skinMaterial->color(), *Color::ParseHtmlString("#A59897"));
  // Red is set in between because the colour is already the default from the step before, and the
  // last check would pass even if a null preset did nothing.
  player->skinMaterial->SetColor(Color::red());
  player->WearPlayerPreset(nullptr);
  EXPECT_EQ(player->skinMaterial->color(), *Color::ParseHtmlString("#A59897"));
}

TEST_F(OutfitTest, EffectsAttachByTheirHolderAndOtherTemplatesAreDropped) {
  auto effect = GameObject::CreateTemplate("Sparkles");
  // isTop is set on the template before it is handed over, since the copy that gets worn takes its
  // holder from it.
  effect->AddComponent<PlayerEffect>()->isTop = true;
  // The database takes ownership of the template through the move, and the raw pointer it returns
  // is what the test uses from here on.
  GameObject* tmpl = vesk::AssetDatabase::Get().AdoptTemplate(std::move(effect));
  player->WearEffect(tmpl);
  EXPECT_EQ(player->effectTopHold->childCount(), 1);
  auto plain = GameObject::CreateTemplate("NotAnEffect");
  GameObject* other = vesk::AssetDatabase::Get().AdoptTemplate(std::move(plain));
  // The count is taken after the first effect is attached and before the second call, so a stray
  // copy from that call alone would change it.
  const int rootsBefore = vesk::SceneManager::GetActiveScene().rootCount();
  player->WearEffect(other);
  app->RunFor(0.1f);
  EXPECT_EQ(player->effectTopHold->childCount(), 0) << "the old effect is taken off first";
  EXPECT_EQ(player->effectBackHold->childCount(), 0);
  EXPECT_EQ(vesk::SceneManager::GetActiveScene().rootCount(), rootsBefore) << "the copy without PlayerEffect is destroyed";
}

TEST_F(OutfitTest, EffectTemplatesGetTheirPlayerEffectFromTheirModelFile) {
  // The model's components section decides, as read once for the template: on top or behind, or none at all.
  struct Case {
    const char* key;
    bool effect;
    bool top;
  };
  // The three rows cover the possible outcomes: an effect behind, an effect on top, and a model
  // that carries no effect component.
  for (const Case& c : {Case{"models/effects/AuraRing", true, false}, Case{"models/effects/Bubbles", true, true},
                        Case{"models/bag/Bag10_item", false, false}}) {
    auto h = vesk::LoadAssetAsync<GameObject>(c.key);
    app->RunUntil([&] { return h.IsDone(); }, 5);
    // A load that fails or takes more than 5 s must end the test here, because the result is
    // dereferenced next.
    ASSERT_NE(h.Result(), nullptr) << c.key;
    auto* pe = h.Result()->GetComponent<PlayerEffect>();
    EXPECT_EQ(pe != nullptr, c.effect) << c.key;
    // Without the component there is no flag to read, so the top column of the bag row is not
    // compared.
    if (pe) EXPECT_EQ(pe->isTop, c.top) << c.key;
  }
}

TEST_F(OutfitTest, ChooseFunAnimPicksEachOfTheFiveCheerfulStates) {
  std::map<std::string, int> seen;
  // With five equally likely states, 2000 draws give about 400 of each. The standard deviation is
  // about 18, so a margin of 80 hardly ever fails by chance but still catches a clearly uneven
  // choice.
  for (int i = 0; i < 2000; ++i) ++seen[Character::ChooseFunAnim()];
  // The size is checked before the loop below, because reading a missing name with operator[]
  // would add it to the map.
  ASSERT_EQ(seen.size(), 5u);
  for (const char* s : {"Dance", "Excited", "Jump", "Cheer", "Cute"}) EXPECT_NEAR(seen[s], 400, 80) << s;
}

TEST_F(OutfitTest, RefreshAnimRestartsAndPlaysTheState) {
  player->anim->Play("Dance");
  // Half a second of playing moves the animation time off zero, so a time near zero afterwards
  // proves a restart.
  app->RunFor(0.5f);
  player->RefreshAnim("");
  EXPECT_EQ(player->anim->currentState(), "Move");
  EXPECT_NEAR(player->anim->normalizedTime(), 0.0f, 1e-4);
  player->RefreshAnim("Cheer");
  EXPECT_EQ(player->anim->currentState(), "Cheer");
}

}  // namespace

namespace {

// The colour a hair piece shows: its renderer's material.
Color PieceColour(const vesk::MeshRenderer* r) { return r->sharedMaterial() ? r->sharedMaterial()->color() : Color::clear(); }

TEST_F(OutfitTest, HairDyeColoursEveryStrandAndTheTiesKeepTheirs) {
  const Color pink = *Color::ParseHtmlString("#E85D9A");
  player->hairMaterial = vesk::Material::Create("Standard", Color::white(), "HairColour");
  EXPECT_FALSE(player->DyeHair(pink)) << "no hair worn";

  // Hair1: cap, fringe, a tie (a 2 cm bead) and the ponytail. Hair9: two pigtails of a lighter shade.
  // Hair30: a bun held by a pin 1 cm thick.
  struct Case {
    HairType type;
    std::size_t strands;
    std::vector<std::string> keep;  // colours of the pieces a dye leaves alone
  };
  const Case cases[] = {{HairType::Hair1, 3, {"#F3DFA2"}}, {HairType::Hair9, 5, {}}, {HairType::Hair30, 3, {"#8B5A2B"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const auto& list = Config()->scriptableHair->listHair;
    const auto it = std::find_if(list.begin(), list.end(), [&](const HairData& h) { return h.type == c.type; });
    ASSERT_NE(it, list.end());
    ASSERT_TRUE(LoadedItem(&*it));
    player->WearClothes(c.type);
    ASSERT_EQ(player->hairType, c.type);
    app->RunFor(0.1f);
    ASSERT_EQ(player->hairHolder->childCount(), 1);
    ASSERT_TRUE(player->DyeHair(pink));
    std::vector<std::string> kept;
    std::size_t dyed = 0;
    for (vesk::MeshRenderer* r : player->hairHolder->GetChild(0)->gameObject()->GetComponentsInChildren<vesk::MeshRenderer>()) {
      if (PieceColour(r) == pink) {
        ++dyed;
        EXPECT_EQ(r->sharedMaterial(), player->hairMaterial.get());
      } else {
        kept.push_back(PieceColour(r).ToHtmlString());
      }
    }
    EXPECT_EQ(dyed, c.strands) << "the ponytail takes the dye with the rest";
    EXPECT_EQ(kept.size(), c.keep.size());
    for (std::size_t i = 0; i < kept.size() && i < c.keep.size(); ++i) EXPECT_EQ(kept[i], c.keep[i]);
    player->hairMaterial->SetColor(Color::white());
  }
}

}  // namespace
