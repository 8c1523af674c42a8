#include "scenes/BootSceneBuilder.h"

#include "ads/VeskAdLoadingController.h"
#include "scenes/AdsSetup.h"
#include "scenes/CloudSetup.h"
#include "services/EnvironmentDebug.h"
#include "scenes/AnalyticsSetup.h"
#include "catalogue/ScriptableData.h"
#include "screens/FirstLoading.h"
#include "screens/layout/Palette.h"
#include "screens/layout/Widgets.h"

using namespace vesk;
using namespace layout;

void BootSceneBuilder::Register() {
  SceneManager::RegisterScene(kBuildIndex, "Boot", [](Scene& scene) { Build(scene); });
}

FirstLoading* BootSceneBuilder::Build(Scene&) {
  // The catalogue loader outlives the boot scene; its flag must be set before it wakes.
  GameObject* dataGo = GameObject::Create("ScriptableData");
  dataGo->SetActive(false);
  dataGo->AddComponent<ScriptableData>()->isDontDestroy = true;
  dataGo->SetActive(true);
  scenes::BuildCloudServices();
  scenes::BuildAnalyticsServices();
  scenes::BuildAdServices();

  Canvas* canvas = ui::CreateCanvas("BootCanvas", 0);
  Transform* root = canvas->transform();
  GameObject* loaderGo = FullScreen("FirstLoading", root);
  loaderGo->SetActive(false);  // wired before it wakes
  auto* fl = loaderGo->AddComponent<FirstLoading>();
  fl->adController = loaderGo->AddComponent<VeskAdLoadingController>();
  Transform* t = loaderGo->transform();

  Shade(t, palette::kBlush, "Background");
  Image* black = Panel("BlackBg", t, {1080, 1920}, {}, palette::kPlum);
  ui::RectOf(black->gameObject())->Stretch();
  black->gameObject()->SetActive(false);
  fl->blackBg = black->gameObject();
  Label("Title", t, "VESK RUNWAY", {900, 170}, {0, 420}, 112, palette::kRose, true);
  // Development builds say so in a corner (a production build hides the label on its first frame).
  Text* env = Label("EnvironmentDebug", t, "", {700, 50}, {-170, 920}, 28, palette::kInk);
  env->alignment = TextAnchor::MiddleLeft;
  env->gameObject()->AddComponent<Tolvar::EnvironmentDebug>()->text = env;

  GameObject* topGrp = FullScreen("TopGroup", t);
  fl->topGrp = topGrp;
  fl->fillImg = ProgressBar("ProgressBar", topGrp->transform(), {780, 56}, {0, -500});
  fl->botTxt = Label("BottomText", topGrp->transform(), "", {960, 130}, {0, -720}, 36, palette::kInk);
  fl->botTxt->wrap = true;
  // Below the welcome card, and dark enough to read on both the blush and the white page.
  fl->topTxt = Label("TopText", t, "Loading...", {960, 90}, {0, -600}, 44, palette::kPlum, true);

  Image* white = Panel("WhiteBg", t, {1080, 1920}, {}, palette::kCream);
  ui::RectOf(white->gameObject())->Stretch();
  white->gameObject()->SetActive(false);
  fl->whiteBg = white->gameObject();
  // The status line sits above the white page while the panel shows.
  fl->topTxt->transform()->SetAsLastSibling();

  // Welcome panel: birth-year picker and the privacy-policy tick.
  Image* card = Panel("AgeContent", t, {940, 1000}, {0, 60}, palette::kLilac);
  fl->ageContent = card->gameObject();
  Transform* c = card->transform();
  Label("Welcome", c, "Welcome to the show!", {860, 110}, {0, 400}, 60, palette::kPlum, true);
  Label("Ask", c, "Your year of birth", {860, 80}, {0, 300}, 42, palette::kInk);
  for (int i = 0; i < 3; ++i) {
    Text* year = Label("Year" + std::to_string(i), c, "", {220, 110}, {(i - 1) * 230.0f, 170}, i == 1 ? 64 : 44,
                       i == 1 ? palette::kPlum : palette::kInk, i == 1);
    if (i == 1) year->gameObject()->SetActive(false);  // revealed when the policy is accepted
    fl->ageTxtList.emplace_back(year);
  }
  fl->dotTxt = Label("Dots", c, "- - - -", {220, 110}, {0, 170}, 64, palette::kPlum, true)->gameObject();
  Ref<FirstLoading> ref(fl);
  CaptionButton("LeftArrow", c, "<", {120, 120}, {-390, 170}, palette::kRose, [ref] {
    if (ref) ref->OnClickLeft();
  });
  CaptionButton("RightArrow", c, ">", {120, 120}, {390, 170}, palette::kRose, [ref] {
    if (ref) ref->OnClickRight();
  });
  Button* policy = CaptionButton("PolicyBox", c, "", {90, 90}, {-330, 0}, palette::kCream, [ref] {
    if (ref) ref->OnClickAgreePolicy();
  });
  Image* tick = Panel("Tick", policy->transform(), {60, 60}, {}, palette::kMint);
  tick->raycastTarget = false;
  tick->gameObject()->SetActive(false);
  fl->tickImg = tick->gameObject();
  Text* policyText = Label("PolicyText", c, "I agree to the privacy policy", {560, 90}, {80, 0}, 38, palette::kInk);
  policyText->alignment = TextAnchor::MiddleLeft;
  Button* confirm = CaptionButton("ConfirmButton", c, "CONFIRM", {380, 120}, {-200, -330}, palette::kRose, [ref] {
    if (ref) ref->OnClickConfirm();
  });
  confirm->gameObject()->SetActive(false);
  fl->confirmBtn = confirm->gameObject();
  Button* dontShare = CaptionButton("DontShareButton", c, "DON'T SHARE", {380, 120}, {200, -330}, palette::kPlum, [ref] {
    if (ref) ref->OnClickConfirm();
  });
  dontShare->gameObject()->SetActive(false);
  fl->dontShareBtn = dontShare->gameObject();
  card->gameObject()->SetActive(false);

  loaderGo->SetActive(true);
  return fl;
}
