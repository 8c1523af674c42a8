#include "ads/NativeAdView.h"

#include "engine/physics/BoxCollider.h"

namespace Tolvar::AdsManager {
namespace {

bool HasBox(const vesk::GameObject* go) { return go && go->GetComponent<vesk::BoxCollider>(); }

template <class T>
vesk::GameObject* ObjectOf(const vesk::Ref<T>& c) {
  return c ? c->gameObject() : nullptr;
}

/// Present and active: optional parts are rendered only then.
template <class T>
bool Showing(const vesk::Ref<T>& c) {
  return c && c->gameObject()->activeSelf();
}

}  // namespace

void NativeAdView::Start() {
  try {
    CheckColliders();
  } catch (const MissingComponentException& e) {
    vesk::Debug::LogError(e.what());
    SetEnabled(false);
  }
}

void NativeAdView::CheckColliders() {
  if (!HasBox(ObjectOf(icon))) throw MissingComponentException("NativeAdView: Missing BoxCollider in Icon");
  if (!HasBox(ObjectOf(headline))) throw MissingComponentException("NativeAdView: Missing BoxCollider in title");
  if (!HasBox(ObjectOf(adChoises))) throw MissingComponentException("NativeAdView: Missing BoxCollider in adChoises");
  if (!HasBox(ObjectOf(callToAction)))
    throw MissingComponentException("NativeAdView: Missing BoxCollider in callToAction");
  for (auto& img : imageViews)
    if (img && !HasBox(img.get())) {
      vesk::Debug::LogWarning("NativeAdView: Missing BoxCollider in imageView");
      img->SetActive(false);
    }
  struct Optional {
    vesk::Ref<vesk::Text>* text;
    const char* name;
  } optional[] = {{&advertiser, "advertiser"}, {&bodyText, "bodyText"}, {&store, "store"}, {&price, "price"}};
  for (auto& o : optional)
    if (*o.text && !HasBox(ObjectOf(*o.text))) {
      vesk::Debug::LogWarning(std::string("NativeAdView: Missing BoxCollider in ") + o.name);
      (*o.text)->gameObject()->SetActive(false);
    }
}

void NativeAdView::DestroyAd() {
  if (_nativeAd) _nativeAd->Destroy();
  _nativeAd.reset();
}

void NativeAdView::AdRender(std::shared_ptr<sdk::mobileads::NativeAd> ad) {
  DestroyAd();
  _nativeAd = ad;
  if (!ad) throw RegisterNativeAdviewException("icon");
  if (icon) icon->color = ad->IconImage().color;
  if (!ad->RegisterIcon(ObjectOf(icon))) throw RegisterNativeAdviewException("icon");
  if (headline) headline->text = ad->Headline();
  if (!ad->RegisterHeadline(ObjectOf(headline))) throw RegisterNativeAdviewException("headline");
  if (adChoises) adChoises->color = ad->AdChoicesImage().color;
  if (!ad->RegisterAdChoicesLogo(ObjectOf(adChoises))) throw RegisterNativeAdviewException("adChoises");
  if (callToActionText) callToActionText->text = ad->CallToAction();
  if (!ad->RegisterCallToAction(ObjectOf(callToAction))) throw RegisterNativeAdviewException("callToAction");
  if (!imageViews.empty()) {
    ImageViewRender();
    std::vector<vesk::GameObject*> gos;
    for (auto& g : imageViews)
      if (g) gos.push_back(g.get());
    ad->RegisterImages(gos);  // its answer is not needed
  }
  if (Showing(advertiser)) {
    advertiser->text = ad->Advertiser();
    if (!ad->RegisterAdvertiser(ObjectOf(advertiser))) throw RegisterNativeAdviewException("advertiser");
  }
  if (Showing(bodyText)) {
    bodyText->text = ad->Body();
    if (!ad->RegisterBody(ObjectOf(bodyText))) throw RegisterNativeAdviewException("bodyText");
  }
  if (Showing(store)) {
    store->text = ad->Store();
    if (!ad->RegisterBody(ObjectOf(store))) throw RegisterNativeAdviewException("store");
  }
  if (Showing(price)) {
    price->text = ad->Price();
    if (!ad->RegisterPrice(ObjectOf(price))) throw RegisterNativeAdviewException("price");
  }
  if (ratingView && ratingView->activeSelf()) RatingViewRender();
}

}  // namespace Tolvar::AdsManager
