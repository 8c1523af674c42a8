#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "support/TestApp.h"

namespace vesk {
namespace {

using test::AppTest;

// A loader that counts how often the database builds an asset, so "once per key" is observable.
struct CountingLoads : AppTest {
  int builds = 0;
  AssetDatabase& db() { return AssetDatabase::Get(); }
  // The loader captures the fixture, and its text contains the build number. A second build of a
  // key would therefore change both the counter and the text seen by callbacks.
  void SetUp() override {
    app->logger().consoleEnabled = false;
    db().RegisterLoader("counted", [this](const AssetEntry& e, std::string&) -> Object* {
      ++builds;
      return TextAsset::Create("{\"n\": " + std::to_string(builds) + "}", e.key);
    });
    // Both keys use the counting loader and need no further parameters.
    db().AddEntry({"cat/hats", "counted", {}});
    db().AddEntry({"cat/shoes", "counted", {}});
  }
};

TEST_F(CountingLoads, CompletesInALaterFrameOnTheMainThreadOncePerKeyWithCallbacksInOrder) {
  std::vector<std::string> order;
  std::thread::id callbackThread;
  auto h1 = db().LoadAssetAsync<TextAsset>("cat/hats");
  h1.Completed += [&](AsyncOperationHandle<TextAsset>& h) {
    order.push_back("first:" + h.Result()->text);
    callbackThread = std::this_thread::get_id();
  };
  // The free function reaches the same database, so this is a second handle on the load already
  // requested.
  auto h2 = LoadAssetAsync<TextAsset>("cat/hats");
  h2.Completed += [&](AsyncOperationHandle<TextAsset>& h) { order.push_back("second:" + h.Result()->text); };
  auto other = db().LoadAssetAsync<TextAsset>("cat/shoes");
  other.Completed += [&](AsyncOperationHandle<TextAsset>&) { order.push_back("shoes"); };

  EXPECT_FALSE(h1.IsDone());
  // Three handles but two keys: pending work is counted per load, not per request.
  EXPECT_EQ(db().PendingCount(), 2);
  EXPECT_TRUE(order.empty()) << "nothing may complete inside the request";

  // One step is enough with the default latency.
  app->Step(1.0f / 60);
  ASSERT_TRUE(h1.IsDone());
  EXPECT_EQ(h1.Status(), AsyncOperationStatus::Succeeded);
  EXPECT_EQ(h1.Result(), h2.Result()) << "both handles share one load";
  EXPECT_EQ(builds, 2) << "one build per key";
  // Callbacks of one key run in the order they were added, and the keys complete in the order they
  // were first requested.
  EXPECT_EQ(order, (std::vector<std::string>{"first:{\"n\": 1}", "second:{\"n\": 1}", "shoes"}));
  EXPECT_EQ(callbackThread, std::this_thread::get_id());

  // A later request of the same key is the same, finished operation: its callback runs at once.
  bool immediate = false;
  auto h3 = db().LoadAssetAsync<TextAsset>("cat/hats");
  EXPECT_TRUE(h3.IsDone());
  h3.Completed += [&](AsyncOperationHandle<TextAsset>&) { immediate = true; };
  EXPECT_TRUE(immediate);
  // More frames must not start another build for the late request.
  app->RunFor(0.2f);
  EXPECT_EQ(builds, 2);
}

TEST_F(CountingLoads, LoadsRequestedDuringAFrameCompleteInTheNextOneBeforeUpdate) {
  // Requests in its first Update and then records the first frame in which it sees the load done;
  // -1 stands for not yet.
  struct Requester : Component {
    AsyncOperationHandle<TextAsset> handle;
    long long requestFrame = -1, seenDoneInUpdate = -1;
    void Update() override {
      if (requestFrame < 0) {
        requestFrame = Time::frameCount;
        handle = LoadAssetAsync<TextAsset>("cat/shoes");
      } else if (seenDoneInUpdate < 0 && handle.IsDone()) {
        seenDoneInUpdate = Time::frameCount;
      }
    }
  };
  auto* r = GameObject::Create("requester")->AddComponent<Requester>();
  app->Step(0.016f);
  EXPECT_FALSE(r->handle.IsDone()) << "a load never finishes in the frame that asked for it";
  app->Step(0.016f);
  // Exactly one frame later: if loads completed after Update, the result would be seen only in the
  // second frame after the request.
  EXPECT_EQ(r->seenDoneInUpdate, r->requestFrame + 1) << "Update of the next frame already sees the result";
}

TEST_F(CountingLoads, LatencyInFramesIsHonoured) {
  // The count is in steps: not done after two, done after the third.
  db().latencyFrames = 3;
  auto h = db().LoadAssetAsync<TextAsset>("cat/hats");
  app->Step(0.016f);
  app->Step(0.016f);
  EXPECT_FALSE(h.IsDone());
  app->Step(0.016f);
  EXPECT_TRUE(h.IsDone());
}

TEST_F(CountingLoads, MissingKeyLogsTheKeyAndNeverCompletes) {
  bool called = false;
  auto h = db().LoadAssetAsync<TextAsset>("cat/hatz");
  h.Completed += [&](AsyncOperationHandle<TextAsset>&) { called = true; };
  // The error appears at the request itself, before a frame has run.
  EXPECT_TRUE(app->log().Contains(LogLevel::Error, "Asset key \"cat/hatz\" not found; is the key in data/assets.json?"));
  app->RunFor(2.0f);
  EXPECT_FALSE(called);
  EXPECT_FALSE(h.IsDone());
  // A missing key is not a failed load: the status stays None, no callback runs and the load
  // remains pending. Code that waits for Completed waits forever.
  EXPECT_EQ(h.Status(), AsyncOperationStatus::None);
  EXPECT_EQ(h.Result(), nullptr);
  EXPECT_EQ(db().PendingCount(), 1);
}

TEST_F(CountingLoads, ResultOfAnotherKindReadsAsNull) {
  // Two differently typed handles on one load. The load succeeds, and only the handle whose type
  // does not match the object reads null, so callers should check the result as well as IsDone.
  auto asText = db().LoadAssetAsync<TextAsset>("cat/hats");
  auto asMaterial = db().LoadAssetAsync<Material>("cat/hats");
  app->Step(0.016f);
  EXPECT_NE(asText.Result(), nullptr);
  EXPECT_TRUE(asMaterial.IsDone());
  EXPECT_EQ(asMaterial.Result(), nullptr);
}

TEST_F(CountingLoads, AFailingBuildCompletesAsFailedAndSaysWhy) {
  // The entry is known but its file does not exist, so the fault shows up during the build, not at
  // the request.
  db().AddEntry({"cat/broken", "json", {{"path", "no/such/file.json"}}});
  AsyncOperationStatus seen = AsyncOperationStatus::None;
  auto h = db().LoadAssetAsync<TextAsset>("cat/broken");
  h.Completed += [&](AsyncOperationHandle<TextAsset>& x) { seen = x.Status(); };
  app->Step(0.016f);
  // Completed also fires on failure, so a callback must look at the status before it uses the
  // result.
  EXPECT_EQ(seen, AsyncOperationStatus::Failed);
  EXPECT_EQ(h.Result(), nullptr);
  EXPECT_TRUE(app->log().ContainsFragment("Loading asset \"cat/broken\" failed: cannot read"));
}

TEST_F(CountingLoads, AThrowingCallbackDoesNotStopTheOthers) {
  bool second = false;
  auto h = db().LoadAssetAsync<TextAsset>("cat/hats");
  // The exception must be caught around this one callback and logged, so that the one added after
  // it still runs.
  h.Completed += [](AsyncOperationHandle<TextAsset>&) { throw std::runtime_error("boom"); };
  h.Completed += [&](AsyncOperationHandle<TextAsset>&) { second = true; };
  app->Step(0.016f);
  EXPECT_TRUE(second);
  EXPECT_TRUE(app->log().ContainsFragment("threw: boom"));
}

TEST_F(CountingLoads, AssetReferenceRemembersItsLoad) {
  AssetReference ref("cat/hats");
  // A reference becomes valid when its load is requested, not when it is finished; until then
  // there is no operation to ask about.
  EXPECT_FALSE(ref.IsValid());
  auto h = ref.LoadAssetAsync<TextAsset>();
  EXPECT_TRUE(ref.IsValid());
  // Already valid, but the asset stays null until a frame completes the load.
  EXPECT_EQ(ref.Asset(), nullptr);
  app->Step(0.016f);
  EXPECT_EQ(ref.Asset(), h.Result());
  EXPECT_EQ(ref.OperationHandle<TextAsset>().Result(), h.Result());
  EXPECT_EQ(builds, 1);
}

TEST_F(CountingLoads, LoadNowFinishesAPendingLoadWithTheSameObject) {
  Object* seen = nullptr;
  auto h = db().LoadAssetAsync<TextAsset>("cat/hats");
  h.Completed += [&](AsyncOperationHandle<TextAsset>& x) { seen = x.Result(); };
  // The blocking load completes the pending request inside this call, callbacks included, which is
  // why seen is already set before the next step.
  Object* now = Resources::Load<TextAsset>("cat/hats");
  EXPECT_NE(now, nullptr);
  EXPECT_EQ(seen, now);
  app->Step(0.016f);
  // The later frame must not build the key again after the forced load.
  EXPECT_EQ(builds, 1);
}

// A run with its own resources folder holding a catalogue file.
class CatalogueFile : public ::testing::Test {
 protected:
  // Both folders are declared before the application, so they are destroyed after it and still
  // exist while it shuts down.
  test::TempDir data;
  test::TempDir prefs;
  std::unique_ptr<Application> app;

  // The path is relative to the resource folder; missing parent folders are created.
  void Write(const std::string& rel, const std::string& text) {
    auto p = data.path() / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // Call this after the test has written its files, since the application takes its resources from
  // that folder.
  void Start() {
    auto o = test::TestOptions(prefs.path());
    o.resourceDir = data.path();
    o.consoleLog = false;
    app = std::make_unique<Application>(o);
  }
};

TEST_F(CatalogueFile, EveryEntryKindLoads) {
  // The keys are deliberately not in alphabetical order, so a parser that sorts them would be
  // noticed.
  Write("catalogues/hats.json", R"({"zeta": 1, "alpha": 2})");
  // Brim and crown are top-level pieces and share a colour, while band is nested inside crown.
  Write("models/hat.json", R"({"name": "hat", "pieces": [
      {"name": "brim", "shape": "Cylinder", "radius": 0.2, "height": 0.02, "color": "#FF0000"},
      {"name": "crown", "shape": "Cone", "radius": 0.1, "radius2": 0.08, "height": 0.1, "position": [0, 0.06, 0],
       "color": "#FF0000", "children": [{"name": "band", "shape": "Torus", "radius": 0.09, "tubeRadius": 0.01}]}]})");
  // Covers the short forms too: data/plain is just a path string, and item/box gives an inline
  // model without a type.
  Write("assets.json", R"({"assets": {
      "data/hats": {"type": "json", "path": "catalogues/hats.json"},
      "data/plain": "catalogues/hats.json",
      "item/hat": {"type": "prefab", "model": "models/hat.json"},
      "item/box": {"model": {"pieces": [{"name": "b", "shape": "Box", "size": [1, 2, 3]}]}},
      "mat/ring": {"type": "material", "shader": "Ring", "color": "#00FF00", "floats": {"_Arc2": 360}},
      "tex/hair": {"type": "texture", "path": "tex/hair.png", "width": 64, "height": 32},
      "mat/hair": {"type": "material", "texture": "tex/hair"},
      "icon/star": {"type": "sprite", "shape": "Star", "color": "#FFD700", "size": [64, 64]},
      "anim/curtain": {"type": "skeleton", "animations": {"animation2": 1.2, "animation3": 0.8}}
  }})");
  Start();
  auto& db = AssetDatabase::Get();
  EXPECT_EQ(db.Keys().size(), 9u);
  // Decorators are handed the description each template was built from: the parsed file, or the inline model.
  std::map<std::string, nlohmann::ordered_json> handed;
  // Registered before the first prefab is loaded, because decorators run when a template is built
  // and a finished template is not built again.
  db.AddPrefabDecorator([&](const AssetEntry& e, const nlohmann::ordered_json* model, GameObject&) {
    handed[e.key] = model ? *model : nlohmann::ordered_json("none");
  });

  auto* json = Resources::Load<TextAsset>("data/hats");
  ASSERT_NE(json, nullptr);
  auto parsed = json->Json();
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->begin().key(), "zeta") << "file order is kept";
  EXPECT_NE(Resources::Load<TextAsset>("data/plain"), nullptr);

  auto* ring = Resources::Load<Material>("mat/ring");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->shader, "Ring");
  EXPECT_FLOAT_EQ(ring->GetFloat("_Arc2"), 360);
  EXPECT_EQ(ring->color(), Color(0, 1, 0, 1));
  auto* hair = Resources::Load<Material>("mat/hair");
  ASSERT_NE(hair, nullptr);
  // The material must refer to the same texture object that a direct load returns, not to a second
  // copy.
  EXPECT_EQ(hair->mainTexture(), Resources::Load<Texture2D>("tex/hair"));
  EXPECT_EQ(Resources::Load<Texture2D>("tex/hair")->width, 64);

  auto* star = Resources::Load<Sprite>("icon/star");
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->shape, SpriteShape::Star);
  auto* curtain = Resources::Load<SkeletonData>("anim/curtain");
  ASSERT_NE(curtain, nullptr);
  EXPECT_FLOAT_EQ(curtain->Duration("animation2"), 1.2f);
  // An unknown animation has a negative duration, which keeps it apart from a real length of zero.
  EXPECT_LT(curtain->Duration("animation9"), 0);

  auto h = db.LoadAssetAsync<GameObject>("item/hat");
  app->Step(0.016f);
  GameObject* hat = h.Result();
  ASSERT_NE(hat, nullptr);
  // The loaded object is a template outside the running scene; instances are made from it.
  EXPECT_TRUE(hat->isDormant());
  // Only the top-level pieces are direct children; band hangs below crown and has to be found
  // there.
  ASSERT_EQ(hat->transform()->childCount(), 2);
  Transform* crown = hat->transform()->Find("crown");
  ASSERT_NE(crown, nullptr);
  EXPECT_FLOAT_EQ(crown->localPosition().y, 0.06f);
  auto* band = crown->Find("band");
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->GetComponent<MeshFilter>()->mesh.shape, MeshShape::Torus);
  // For a torus, the file's tubeRadius ends up in the mesh's second radius.
  EXPECT_FLOAT_EQ(band->GetComponent<MeshFilter>()->mesh.radius2, 0.01f);
  // Same colour and shader: one shared material.
  EXPECT_EQ(hat->transform()->Find("brim")->GetComponent<MeshRenderer>()->sharedMaterial(),
            crown->GetComponent<MeshRenderer>()->sharedMaterial());
  auto* box = Resources::Load<GameObject>("item/box");
  ASSERT_NE(box, nullptr);
  // The box size is given as x, y, z, so the third number, 3, is the depth.
  EXPECT_FLOAT_EQ(box->GetComponentInChildren<MeshFilter>(true)->mesh.sizeZ, 3.0f);
  EXPECT_EQ(handed["item/hat"].value("name", ""), "hat");
  EXPECT_EQ(handed["item/hat"]["pieces"].size(), 2u);
  EXPECT_EQ(handed["item/box"]["pieces"][0].value("shape", ""), "Box");
}

TEST_F(CatalogueFile, MalformedEntriesSayWhatToFix) {
  Write("assets.json", R"({"assets": {
      "item/bad": {"model": {"pieces": [{"name": "x", "shape": "Blob"}]}},
      "item/badcolour": {"model": {"pieces": [{"name": "x", "shape": "Box", "color": "red-ish"}]}},
      "mystery": {"type": "hologram"}
  }})");
  Start();
  auto& db = AssetDatabase::Get();
  auto bad = db.LoadAssetAsync<GameObject>("item/bad");
  auto colour = db.LoadAssetAsync<GameObject>("item/badcolour");
  // The untyped request returns the shared operation itself, hence the pointer access further
  // down.
  auto mystery = db.LoadAsync("mystery");
  // One step completes all three; a broken entry does not hold up the ones after it.
  app->Step(0.016f);
  EXPECT_EQ(bad.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(app->log().ContainsFragment("unknown shape \"Blob\""));
  EXPECT_EQ(colour.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(app->log().ContainsFragment("\"red-ish\" is not a colour"));
  EXPECT_EQ(mystery->Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(app->log().ContainsFragment("unknown asset type \"hologram\""));
}

TEST_F(CatalogueFile, AMalformedCatalogueIsReported) {
  Write("assets.json", "{ not json");
  Start();
  // The application still starts, with no keys, when its index cannot be parsed.
  EXPECT_FALSE(AssetDatabase::Get().HasKey("x"));
  EXPECT_TRUE(app->log().ContainsFragment("is not valid JSON"));
}

TEST_F(CountingLoads, PrefabInstancesAreDistinctDeepCopies) {
  // The builder runs once per key and must return a dormant template, which the database then
  // keeps.
  db().RegisterPrefab("item/bag", [](const AssetEntry&) {
    auto root = GameObject::CreateTemplate("bag");
    GameObject* body = root->CreateChild("body");
    body->AddComponent<MeshFilter>(MeshDesc::Box(0.3f, 0.2f, 0.1f));
    body->AddComponent<MeshRenderer>()->SetSharedMaterial(Material::Create("Standard", Color::red()));
    return root;
  });
  int decorated = 0;
  db().AddPrefabDecorator([&](const AssetEntry& e, const nlohmann::ordered_json* model, GameObject& root) {
    ++decorated;
    EXPECT_EQ(model, nullptr) << "a registered builder made it";
    // Set on the template, so instances have to inherit it; the tag of the first copy is checked
    // below.
    root.tag = "Item";
    EXPECT_EQ(e.key, "item/bag");
  });
  auto h = db().LoadAssetAsync<GameObject>("item/bag");
  app->Step(0.016f);
  GameObject* tmpl = h.Result();
  ASSERT_NE(tmpl, nullptr);
  EXPECT_EQ(decorated, 1);

  GameObject* a = Instantiate(tmpl);
  GameObject* b = Instantiate(tmpl, Vector3{1, 0, 0}, Quaternion::identity());
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(a, b);
  EXPECT_NE(a, tmpl);
  EXPECT_FALSE(a->isDormant());
  EXPECT_EQ(a->tag, "Item");
  auto* ra = a->GetComponentInChildren<MeshRenderer>();
  auto* rb = b->GetComponentInChildren<MeshRenderer>();
  ASSERT_NE(ra, nullptr);
  EXPECT_NE(ra, rb);
  // Copies have their own renderers but point to one shared material until one of them asks for
  // its own.
  EXPECT_EQ(ra->sharedMaterial(), rb->sharedMaterial());
  EXPECT_EQ(b->transform()->position(), Vector3(1, 0, 0));
  // Reading material() gives that copy its own instance; the other keeps the shared one.
  ra->material()->SetColor(Color::green());
  EXPECT_NE(ra->sharedMaterial(), rb->sharedMaterial());
  EXPECT_EQ(rb->sharedMaterial()->color(), Color::red());
  EXPECT_EQ(ra->material(), ra->material()) << "the instance is made once";
  Destroy(a);
  // The step lets the destruction take effect before the other copy and the template are checked.
  app->Step(0.016f);
  EXPECT_NE(b->GetComponentInChildren<MeshRenderer>(), nullptr);
  EXPECT_TRUE(tmpl->IsAlive());
}

TEST_F(CountingLoads, APrefabBuilderMustReturnATemplate) {
  // Returning null stands for a builder that made nothing; the load must fail with a message.
  db().RegisterPrefab("item/live", [](const AssetEntry&) -> std::unique_ptr<GameObject> { return nullptr; });
  auto h = db().LoadAssetAsync<GameObject>("item/live");
  app->Step(0.016f);
  EXPECT_EQ(h.Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(app->log().ContainsFragment("returned nothing"));
}

TEST_F(AppTest, MaterialPropertiesAndInstances) {
  auto* m = Material::Create("Ring", Color::white(), "ring");
  EXPECT_FALSE(m->HasProperty("_Arc2"));
  EXPECT_FLOAT_EQ(m->GetFloat("_Arc2"), 0);
  // The version has to rise when a property changes, so a user of the material can tell that it is
  // out of date.
  uint32_t v = m->version();
  m->SetFloat("_Arc2", 120);
  EXPECT_GT(m->version(), v);
  auto* copy = Material::Instantiate(m);
  // Changing the copy must leave the source at 120, so property values may not be shared.
  copy->SetFloat("_Arc2", 5);
  EXPECT_FLOAT_EQ(m->GetFloat("_Arc2"), 120);
  EXPECT_EQ(copy->name, "ring (Instance)");
  auto* tex = Texture2D::Create(2, 2, Color::black());
  EXPECT_EQ(tex->GetPixel(1, 1), Color::black());
  tex->SetPixel(1, 1, Color::white());
  EXPECT_EQ(tex->GetPixel(1, 1), Color::white());
  EXPECT_EQ(tex->GetPixel(0, 0), Color::black());
  tex->SetPixel(5, 5, Color::red());  // outside: ignored
  // With a 2 by 2 texture, (9, 9) reads pixel (1, 1). White also proves that the write at (5, 5)
  // was dropped and not clamped onto that same pixel, which would now be red.
  EXPECT_EQ(tex->GetPixel(9, 9), Color::white()) << "reads clamp to the edge";
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// The shipped index must load in full: every key builds without an error.
TEST_F(AppTest, EveryKeyOfTheShippedIndexLoads) {
  // Skipped rather than failed when the index is absent, since there is nothing to check then.
  auto index = app->ResourcePath("assets.json");
  if (!std::filesystem::exists(index)) GTEST_SKIP() << "no data/assets.json in " << index;
  app->logger().consoleEnabled = false;
  auto& db = AssetDatabase::Get();
  auto keys = db.Keys();
  ASSERT_FALSE(keys.empty());
  int prefabs = 0;
  for (const auto& key : keys) {
    // Loads synchronously, so no frames have to be stepped for the whole index.
    Object* o = db.LoadNow(key);
    EXPECT_NE(o, nullptr) << key;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
      ++prefabs;
      // Prefab entries must yield templates; a live object would appear in the scene merely by
      // being loaded.
      EXPECT_TRUE(go->isDormant()) << key;
    }
  }
  EXPECT_GT(prefabs, 0);
  // Also catches builders that log an error and still return an object, which the null check above
  // would miss.
  for (const auto& e : app->log().Entries()) EXPECT_NE(e.level, LogLevel::Error) << e.text;
}

}  // namespace
}  // namespace vesk

namespace vesk {
namespace {

// A file that cannot be read is reported as such, not as bad JSON; a deep one is refused unparsed.
TEST_F(CatalogueFile, ReadFailuresAndDeepNestingSayWhatHappened) {
  std::filesystem::create_directories(data.path() / "assets.json");  // a folder where the file should be
  Start();
  EXPECT_FALSE(AssetDatabase::Get().HasKey("x"));
  EXPECT_TRUE(app->log().ContainsFragment("it is a folder, not a file"));
  EXPECT_FALSE(app->log().ContainsFragment("not valid JSON"));
  app.reset();
  std::filesystem::remove(data.path() / "assets.json");
  Write("assets.json", std::string(100000, '[') + std::string(100000, ']'));
  Start();
  EXPECT_FALSE(AssetDatabase::Get().HasKey("x"));
  EXPECT_TRUE(app->log().ContainsFragment("is nested deeper than 512 levels"));
  app.reset();
  Write("assets.json", R"({"assets": {"cat/deep": {"type": "json", "path": "deep.json"}}})");
  Write("deep.json", "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}");
  Start();
  auto h = AssetDatabase::Get().LoadAssetAsync<TextAsset>("cat/deep");
  app->Step(0.016f);
  ASSERT_TRUE(h.IsDone());
  ASSERT_NE(h.Result(), nullptr);
  EXPECT_FALSE(h.Result()->Json().has_value());
  EXPECT_TRUE(app->log().ContainsFragment("is nested deeper than 512 levels"));
}

}  // namespace
}  // namespace vesk
