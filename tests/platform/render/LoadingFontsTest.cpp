// The font sheets a level's texts need are baked by the loading worker, before the level
// shows, so its first frames do not bake them on the main thread.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/GLResources.h"
#include "platform/resources/ProjectSettings.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneManager.h"

using namespace platform;

namespace {

TEST(LoadingFonts, ABuiltSceneHasItsTextsSheetsBakedHiddenScreensIncluded) {
  if (!FontAtlas::Get("DejaVuSans", FontStyle::Normal, 12)) GTEST_SKIP() << "no DejaVu fonts";
  Resources::SetRoot(SNIPER_TEST_DATA "/render");
  ProjectSettings::Reload();
  FontAtlas::ClearCache();
  {
    Engine engine;
    const GLResources resources;  // a renderer's resources have loads prepare for it
    auto operation = SceneManager::LoadSceneAsync("Screens");
    ASSERT_TRUE(operation);
    operation->allowSceneActivation = false;
    engine.Step(1.f / 60.f);  // built and held back: prepared already
    ASSERT_FALSE(operation->failed);

    struct Case {
      const char* what;
      int pixels;
      bool baked;
    };
    for (const Case& c : {Case{"a text under a switched-off screen, at its canvas's scale (21 x 2)", 42, true},
                          Case{"the same text at its unscaled size", 21, false},
                          Case{"a switched-off text component (23 x 2)", 46, false},
                          Case{"a world label at its own pixel size", 17, true}})
      EXPECT_EQ(FontAtlas::Cached("DejaVuSans", FontStyle::Normal, c.pixels), c.baked) << c.what;
  }
  FontAtlas::ClearCache();
  Resources::SetRoot(SNIPER_ASSETS_DIR);
  ProjectSettings::Reload();
}

}  // namespace
