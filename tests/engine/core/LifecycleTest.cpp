#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestApp.h"

using namespace vesk;

namespace {

// Recorders are made by AddComponent or copied by Instantiate, so no list can be handed to them
// through a constructor. This pointer is how they reach the running test's list, and it is null
// outside a fixture's lifetime.
std::vector<std::string>* g_events = nullptr;

struct Recorder : Component {
  // The default shows up in callbacks that run before a test can assign its own id. On a live
  // active object Awake and OnEnable are logged as "r:...", even if the id is changed right after
  // AddComponent.
  std::string id = "r";
  void Note(const std::string& what) {
    // The fixture's destructor clears the pointer before its events list is destroyed, and the
    // base class with its app goes after that. Recorders torn down at that late point find null
    // here and stay silent instead of writing to a dead vector.
    if (g_events) g_events->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

class LifecycleTest : public test::AppTest {
 protected:
  LifecycleTest() { g_events = &events; }
  ~LifecycleTest() override { g_events = nullptr; }
  // Matches whole entries only, so the id must be the one the recorder had when the callback ran.
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  std::vector<std::string> events;
};

TEST_F(LifecycleTest, CreationComesBeforeFirstFrameBeforeUpdates) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>();
  // No step has run yet, so both callbacks must come from AddComponent itself.
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
  app->Step(1 / 60.f);
  app->Step(1 / 60.f);
  // Two steps give one Start and two Update/LateUpdate pairs: Start belongs to the first frame
  // only.
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate",
                                              "r:Update", "r:LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNothingUntilActivated) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  // Added while the object is already inactive, so even Awake is held back until the activation
  // below.
  go->AddComponent<Recorder>();
  app->RunFor(0.1f);
  EXPECT_TRUE(events.empty());
  go->SetActive(true);
  app->Step(1 / 60.f);
  EXPECT_EQ(events, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:LateUpdate"}));
  // Leaves only what the deactivation causes. The step after it would add an Update if the object
  // were still being updated.
  events.clear();
  go->SetActive(false);
  app->Step(1 / 60.f);
  EXPECT_EQ(events, (std::vector<std::string>{"r:OnDisable"}));
}

TEST_F(LifecycleTest, ParentAwakesBeforeChildrenWhenATemplateIsInstantiated) {
  auto tmpl = GameObject::CreateTemplate("root");
  // Templates run no callbacks, so the id is in place before any copy wakes. The copy carries it,
  // which is why its Awake is logged under "root" and not the default.
  tmpl->AddComponent<Recorder>()->id = "root";
  GameObject* child = tmpl->CreateChild("child");
  child->AddComponent<Recorder>()->id = "child";
  EXPECT_TRUE(events.empty()) << "templates are dormant";
  Instantiate(tmpl.get());
  // Each object finishes Awake and OnEnable before its child begins. It is not one pass of Awake
  // over the tree followed by a pass of OnEnable.
  EXPECT_EQ(events, (std::vector<std::string>{"root:Awake", "root:OnEnable", "child:Awake", "child:OnEnable"}));
}

struct Spawner : Component {
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    // Set before the object is created, so exactly one is spawned however many frames run.
    spawned = true;
    GameObject::Create("late")->AddComponent<Recorder>()->id = "late";
  }
};

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateFirstUpdateNextFrame) {
  GameObject::Create("s")->AddComponent<Spawner>();
  app->Step(1 / 60.f);
  EXPECT_EQ(Count("late:Update"), 0);
  EXPECT_EQ(Count("r:Awake"), 1) << "Awake runs inside AddComponent, before the id is set";
  app->Step(1 / 60.f);
  EXPECT_EQ(Count("late:Start"), 1);
  EXPECT_EQ(Count("late:Update"), 1);
}

struct Killer : Component {
  // Held as Ref because a destroyed object makes the Ref read null at once. On a later Update the
  // check below then skips victims that are already gone.
  std::vector<Ref<GameObject>> victims;
  void Update() override {
    for (auto& v : victims)
      if (v) Destroy(v.get());
  }
};

TEST_F(LifecycleTest, DestroyIsDeferredButReadsNullAtOnce) {
  auto* go = GameObject::Create("victim");
  auto* rec = go->AddComponent<Recorder>();
  app->Step(1 / 60.f);
  events.clear();
  Ref<Recorder> ref(rec);
  Ref<GameObject> goRef(go);
  Destroy(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_TRUE(events.empty()) << "callbacks wait for the flush";
  Destroy(go);  // ignored
  app->Step(1 / 60.f);
  // A single pair of callbacks, although Destroy was called twice on the same object.
  EXPECT_EQ(events, (std::vector<std::string>{"r:OnDisable", "r:OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOthersWhileIteratingIsSafe) {
  auto* killer = GameObject::Create("k")->AddComponent<Killer>();
  for (int i = 0; i < 5; ++i) {
    auto* v = GameObject::Create("v" + std::to_string(i));
    v->AddComponent<Recorder>()->id = "v" + std::to_string(i);
    killer->victims.emplace_back(v);
  }
  // One step covers both halves: the killer's Update marks the victims, and the flush in the same
  // step runs their OnDestroy.
  app->Step(1 / 60.f);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Count("v" + std::to_string(i) + ":OnDestroy"), 1);
  // Victims after the killer in update order never ran Update once destroyed.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Count("v" + std::to_string(i) + ":Update"), 0);
  // Only the killer's object is left as a root, so the victims have left the scene as well as had
  // their callbacks.
  EXPECT_EQ(app->activeScene().rootCount(), 1);
}

TEST_F(LifecycleTest, DestroyingAParentRunsChildCallbacksFirst) {
  auto* parent = GameObject::Create("p");
  parent->AddComponent<Recorder>()->id = "p";
  auto* child = GameObject::Create("c", parent->transform());
  child->AddComponent<Recorder>()->id = "c";
  events.clear();
  Destroy(parent);
  app->Step(1 / 60.f);
  // The child is finished completely, OnDisable and then OnDestroy, before the parent's first
  // callback.
  EXPECT_EQ(events, (std::vector<std::string>{"c:OnDisable", "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}));
}

struct Linker : Component {
  Ref<Transform> target;
  Ref<Linker> buddy;
};

TEST_F(LifecycleTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
  auto* outside = GameObject::Create("outside");
  auto tmpl = GameObject::CreateTemplate("tmpl");
  GameObject* inner = tmpl->CreateChild("inner");
  auto* a = tmpl->AddComponent<Linker>();
  auto* b = inner->AddComponent<Linker>();
  // Three of the four references point inside the template tree, in both directions, and one
  // points at a scene object. The copy must redirect the first three to its own objects and leave
  // the fourth alone.
  a->target = inner->transform();
  a->buddy = b;
  b->target = outside->transform();
  b->buddy = a;

  GameObject* copy = Instantiate(tmpl.get());
  auto* ca = copy->GetComponent<Linker>();
  auto* cb = copy->transform()->Find("inner")->gameObject()->GetComponent<Linker>();
  ASSERT_NE(ca, nullptr);
  ASSERT_NE(cb, nullptr);
  EXPECT_NE(ca, a);
  EXPECT_EQ(ca->target.get(), cb->transform());
  EXPECT_EQ(ca->buddy.get(), cb);
  EXPECT_EQ(cb->buddy.get(), ca);
  EXPECT_EQ(cb->target.get(), outside->transform()) << "references leaving the tree stay";
  // The template is untouched.
  EXPECT_EQ(a->buddy.get(), b);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChangeAboveAnObject) {
  // The answer is remembered between changes; each way of changing it must be seen at once.
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root->transform());
  GameObject* leaf = GameObject::Create("leaf", mid->transform());
  GameObject* off = GameObject::Create("off");
  off->SetActive(false);
  auto tmpl = GameObject::CreateTemplate("copy");
  struct Step {
    const char* what;
    std::function<void()> change;
    bool leafActive;
  };
  GameObject* copy = nullptr;
  // The rows build on each other and must keep their order. For example, "that object switched on"
  // affects leaf only because the row before moved mid under off.
  const Step steps[] = {
      {"at first", [] {}, true},
      {"grandparent off", [&] { root->SetActive(false); }, false},
      {"grandparent on", [&] { root->SetActive(true); }, true},
      {"parent moved under an inactive object", [&] { mid->transform()->SetParent(off->transform()); }, false},
      {"that object switched on", [&] { off->SetActive(true); }, true},
      {"and off again", [&] { off->SetActive(false); }, false},
      {"parent moved back out", [&] { mid->transform()->SetParent(root->transform()); }, true},
      {"itself off", [&] { leaf->SetActive(false); }, false},
      {"itself on", [&] { leaf->SetActive(true); }, true},
      {"destroyed", [&] { Destroy(leaf); }, false},
  };
  for (const Step& s : steps) {
    s.change();
    // No step runs in this loop, so after the last row leaf is marked as destroyed but not yet
    // flushed, and the pointer can still be read.
    EXPECT_EQ(leaf->activeInHierarchy(), s.leafActive) << s.what;
  }
  // The rows above leave off inactive and root active, which the next two checks depend on.
  copy = Instantiate(tmpl.get(), off->transform());
  EXPECT_FALSE(copy->activeInHierarchy()) << "a copy placed under an inactive object";
  copy->transform()->SetParent(root->transform());
  EXPECT_TRUE(copy->activeInHierarchy());
}

TEST_F(LifecycleTest, FindObjectOfTypeHonoursInactive) {
  auto* go = GameObject::Create("x");
  go->AddComponent<Linker>();
  go->SetActive(false);
  EXPECT_EQ(FindObjectOfType<Linker>(), nullptr);
  EXPECT_NE(FindObjectOfType<Linker>(true), nullptr);
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsPersistentOnes) {
  int builds = 0;
  // The builder runs when the load is carried out, not when it is registered, and counts its runs
  // so a repeated build would be noticed.
  SceneManager::RegisterScene(1, "game", [&](Scene&) {
    ++builds;
    GameObject::Create("fresh");
  });
  auto* keep = GameObject::Create("keep");
  DontDestroyOnLoad(keep);
  GameObject::Create("old");
  SceneManager::LoadScene(1);
  EXPECT_NE(GameObject::Find("old"), nullptr) << "loads wait for the end of the frame";
  app->Step(1 / 60.f);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(app->activeScene().buildIndex(), 1);
}

TEST_F(LifecycleTest, TeardownRunsDestroyHooks) {
  GameObject::Create("a")->AddComponent<Recorder>();
  // Destroying the app inside the test body matters: events and g_events are still alive, so the
  // OnDestroy call can be recorded.
  app.reset();
  EXPECT_EQ(Count("r:OnDestroy"), 1);
  // Gives the fixture an app again, so that whatever runs after the body does not meet an empty
  // pointer.
  app = std::make_unique<Application>(test::TestOptions(dir.path()));
}

}  // namespace
