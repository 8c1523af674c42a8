// The record side of the live store: loading a record's two objects and reading them back.

#include "catalogue/GameLiveData.h"
#include "catalogue/ItemCategory.h"
#include "catalogue/LoadAssetRefUtility.h"

namespace {

using vesk::GameObject;

template <ItemRecord R>
using TypeOf = typename ItemCategory<R>::TypeEnum;

// Gives null while no GameLiveData instance exists, so callers test the result first. The map is
// chosen by the record's enum type alone, and the lookup is repeated on each call instead of being
// cached.
template <ItemRecord R>
std::map<TypeOf<R>, DecoAndItem>* Store() {
  GameLiveData* live = GameLiveData::ins.get();
  return live ? &live->LiveData<TypeOf<R>>() : nullptr;
}

// Looks up with find, not operator[], so asking for a type that was never loaded does not create
// an empty entry. The result points into the map itself and is valid only while that entry stays
// there.
template <ItemRecord R>
const DecoAndItem* Entry(TypeOf<R> type) {
  auto* store = Store<R>();
  if (!store) return nullptr;
  auto it = store->find(type);
  return it == store->end() ? nullptr : &it->second;
}

template <ItemRecord R>
void FileDeco(TypeOf<R> type, GameObject* obj) {
  // The store is tested before the object, so a missing store is logged even when the load itself
  // gave null.
  auto* store = Store<R>();
  if (!store) {
    vesk::Debug::LogError("GameLiveData: no live store for the display object of " + ToString(type) +
                          "; put a GameLiveData in the first scene.");
    return;
  }
  // A failed load leaves the entry as it was: the item simply never arrives.
  if (!obj) return;
  auto it = store->find(type);
  if (it == store->end()) {
    // The display object and the template arrive separately, in either order. Whichever comes
    // first creates the entry with the other half null, and the later one fills in its own half.
    store->emplace(type, DecoAndItem(obj, nullptr));
  } else {
    // Only this half is replaced; an item already filed under the type stays.
    it->second.deco = obj;
  }
}

template <ItemRecord R>
void FileItem(TypeOf<R> type, GameObject* obj) {
  auto* store = Store<R>();
  if (!store) {
    vesk::Debug::LogError("GameLiveData: no live store for the template of " + ToString(type) +
                          "; put a GameLiveData in the first scene.");
    return;
  }
  // Must come before GetComponent, which is called through this pointer.
  if (!obj) return;
  Item* item = obj->GetComponent<Item>();
  if (!item) {
    // Only a warning: the null item is still filed below, so the entry exists but GetItem returns
    // null for it.
    vesk::Debug::LogWarning("GameLiveData: the template of " + ToString(type) + " (" + obj->name +
                            ") has no Item component; is its model file missing \"components\"?");
  }
  auto it = store->find(type);
  if (it == store->end()) {
    store->emplace(type, DecoAndItem(nullptr, item));
  } else {
    it->second.item = item;
  }
}

// The callbacks capture the type, not the record: records are copied freely (shelf lists hold copies).
template <ItemRecord R>
void Load(const R& record) {
  const TypeOf<R> type = record.type;
  // When an asset is already loaded, its callback runs inside this call, so the entry may be
  // filled before Load returns.
  LoadAssetRefUtility::GetAssetAsync<GameObject>(record.afDeco, [type](GameObject* obj) { FileDeco<R>(type, obj); });
  LoadAssetRefUtility::GetAssetAsync<GameObject>(record.afItem, [type](GameObject* obj) { FileItem<R>(type, obj); });
}

}  // namespace

// Short only builds the handler names: EmotionData with Emo gets OnLoadEmoDeco and OnLoadEmoItem.
// The getters return null alike for a missing store, a missing entry and a half that has not
// arrived, so callers cannot tell these apart.
#define VESK_RECORD_LIVE(R, Short)                                                           \
  void R::LoadAsset() const { Load(*this); }                                                 \
  void R::OnLoad##Short##Deco(GameObject* obj) const { FileDeco<R>(type, obj); }             \
  void R::OnLoad##Short##Item(GameObject* obj) const { FileItem<R>(type, obj); }             \
  GameObject* R::GetDeco() const {                                                           \
    const DecoAndItem* e = Entry<R>(type);                                                   \
    return e ? e->deco.get() : nullptr;                                                      \
  }                                                                                          \
  Item* R::GetItem() const {                                                                 \
    const DecoAndItem* e = Entry<R>(type);                                                   \
    return e ? e->item.get() : nullptr;                                                      \
  }

VESK_RECORD_LIVE(HatData, Hat)
VESK_RECORD_LIVE(SkirtData, Skirt)
VESK_RECORD_LIVE(ShirtData, Shirt)
VESK_RECORD_LIVE(ShoeData, Shoe)
VESK_RECORD_LIVE(EmotionData, Emo)
VESK_RECORD_LIVE(HairData, Hair)
VESK_RECORD_LIVE(DressData, Dress)
VESK_RECORD_LIVE(GlassData, Glass)
VESK_RECORD_LIVE(BagData, Bag)
VESK_RECORD_LIVE(WingData, Wing)
VESK_RECORD_LIVE(NeckData, Neck)
#undef VESK_RECORD_LIVE
