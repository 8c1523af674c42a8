// The icon atlas on a few pictures of its own: drawn once, taken from the cache at the next start, a
// changed description drawn anew alone, a broken one reported and left empty; the cells hold a lit
// picture on a transparent background.

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "desktop/Renderer3D.h"
#include "desktop/Window.h"
#include "desktop/game/IconAtlas.h"
#include "desktop/game/SceneRenderer.h"
#include "desktop/game/TextureBank.h"
#include "support/TestApp.h"

namespace vesk::desktop {
namespace {

namespace fs = std::filesystem;

constexpr const char* kBox =
    R"({"name": "Box", "view": {"yaw": -25, "pitch": 15}, "pieces": [{"shape": "Box", "size": [0.3, 0.2, 0.1],
        "position": [0, 0, 0], "rotation": [0, 0, 0], "color": "#E63946"}]})";
constexpr const char* kBall =
    R"({"name": "Ball", "view": {"yaw": 0, "pitch": 0}, "pieces": [{"shape": "Sphere", "radius": 0.1,
        "position": [0, 0, 0], "rotation": [0, 0, 0], "color": "#2A9D8F"}]})";

class IconAtlasTest : public test::AppTest {
 protected:
  void SetUp() override {
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    o.allowOffscreenFallback = true;
    std::string why;
    window = Window::Open(o, &why);
    if (!window) GTEST_SKIP() << "no display: " << why;
    renderer = Renderer3D::Create(&why);
    ASSERT_TRUE(renderer) << why;
    Write("icons/a/Box.json", kBox);
    Write("icons/a/Ball.json", kBall);
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((res.path() / rel).parent_path());
    std::ofstream(res.path() / rel) << text;
  }
  IconAtlasReport Prepare(IconAtlas& atlas) {
    atlas.SetCacheDir(cache.path());
    return atlas.Prepare(res.path(), scene, *renderer);
  }
  // The RGBA pixels of a picture's cell, top row first.
  std::vector<std::uint8_t> Cell(const IconAtlas& atlas, const std::string& key) {
    unsigned tex = 0;
    RectF uv;
    EXPECT_TRUE(atlas.Find(key, &tex, &uv)) << key;
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, tex);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    std::vector<std::uint8_t> all(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, all.data());
    const int x0 = static_cast<int>(uv.x * w), top = static_cast<int>(uv.y * h + 0.5f);
    std::vector<std::uint8_t> out;
    for (int y = top - 1; y >= top - IconAtlas::kCell + 1; --y)
      for (int x = x0; x < x0 + IconAtlas::kCell - 1; ++x)
        for (int c = 0; c < 4; ++c) out.push_back(all[(static_cast<size_t>(y) * w + x) * 4 + c]);
    return out;
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer3D> renderer;
  TextureBank textures;
  SceneRenderer scene{textures};
  test::TempDir res, cache;
};

TEST_F(IconAtlasTest, DrawsOnceThenTakesTheCacheAndRedrawsOnlyAChangedDescription) {
  {
    IconAtlas atlas;
    const IconAtlasReport r = Prepare(atlas);
    EXPECT_EQ(r.icons, 2);
    EXPECT_EQ(r.rendered, 2);
    EXPECT_TRUE(r.cacheWritten) << r.cacheError;
    // The box's cell: transparent corners, an opaque red-lit middle with more than one shade.
    const auto px = Cell(atlas, "icons/a/Box.json");
    const int side = IconAtlas::kCell - 1;
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * side + x) * 4]; };
    EXPECT_EQ(at(0, 0)[3], 0);
    EXPECT_EQ(at(side - 1, side - 1)[3], 0);
    EXPECT_EQ(at(side / 2, side / 2)[3], 255);
    EXPECT_GT(at(side / 2, side / 2)[0], at(side / 2, side / 2)[1] + 60) << "the middle is not the red box";
    int opaque = 0;
    std::set<int> reds;
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x)
        if (at(x, y)[3] == 255) {
          ++opaque;
          reds.insert(at(x, y)[0] / 8);
        }
    EXPECT_GT(opaque, side * side / 5) << "the picture does not fill its cell";
    EXPECT_GE(reds.size(), 2u) << "the faces are not lit differently";
  }
  {
    IconAtlas atlas;
    const IconAtlasReport r = Prepare(atlas);
    EXPECT_EQ(r.rendered, 0);
    EXPECT_EQ(r.cached, 2);
    EXPECT_FALSE(r.cacheWritten);
  }
  Write("icons/a/Ball.json", std::string(kBall).replace(std::string(kBall).find("#2A9D8F"), 7, "#F4A261"));
  {
    IconAtlas atlas;
    const IconAtlasReport r = Prepare(atlas);
    EXPECT_EQ(r.rendered, 1);
    EXPECT_EQ(r.cached, 1);
    const auto px = Cell(atlas, "icons/a/Ball.json");
    const int side = IconAtlas::kCell - 1;
    const std::uint8_t* mid = &px[(static_cast<size_t>(side / 2) * side + side / 2) * 4];
    EXPECT_GT(mid[0], mid[2] + 40) << "the changed colour is not drawn";
  }
}

TEST_F(IconAtlasTest, ABrokenDescriptionIsReportedAndTriedAgain) {
  Write("icons/a/Broken.json", R"({"pieces": [{"shape": "Pyramid"}]})");
  IconAtlas atlas;
  const IconAtlasReport r = Prepare(atlas);
  EXPECT_EQ(r.icons, 3);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.rendered, 2);
  IconAtlas again;
  EXPECT_EQ(Prepare(again).failed, 1) << "a broken picture is not cached as drawn";
  unsigned tex = 0;
  RectF uv;
  EXPECT_FALSE(atlas.Find("icons/a/Missing.json", &tex, &uv));
}

}  // namespace
}  // namespace vesk::desktop
