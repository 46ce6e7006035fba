// How a camera's draw list joins shapes into instanced draws: only an instance drawn
// exactly as the last item joins it, and the materials' blocks are made once each.
#include <gtest/gtest.h>

#include "platform/render/DrawList.h"

namespace platform::testing {
namespace {

// The common starting item: 36 indices make 12 triangles, so two joined instances count 24.
DrawItem Box() {
  DrawItem item;
  item.vao = 7;
  item.count = 36;
  item.surface = 0;
  item.texture = 3;
  item.cull = GL_BACK;
  return item;
}

InstanceData At(float x) {
  InstanceData instance;
  instance.model[3] = Vector4(x, 0.f, 0.f, 1.f);
  return instance;
}

TEST(DrawList, AnInstanceJoinsTheLastItemOnlyWhenItIsDrawnTheSameWay) {
  // Each case changes one thing in a second box. "alone" asks Add to keep an otherwise identical
  // item apart, and "joins" is the expected outcome.
  const struct {
    const char* change;
    void (*apply)(DrawItem&);
    bool alone;
    bool joins;
  } cases[] = {
      {"nothing", [](DrawItem&) {}, false, true},
      {"kept apart (sprites between)", [](DrawItem&) {}, true, false},
      {"another mesh", [](DrawItem& i) { i.vao = 8; }, false, false},
      {"another index range", [](DrawItem& i) { i.first = 36; }, false, false},
      {"another material", [](DrawItem& i) { i.surface = 1; }, false, false},
      {"another picture", [](DrawItem& i) { i.texture = 4; }, false, false},
      {"other faces culled", [](DrawItem& i) { i.cull = GL_FRONT; }, false, false},
      {"see-through", [](DrawItem& i) { i.phase = DrawPhase::SeeThrough; }, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    DrawList list;
    list.Add(Box(), At(1.f));
    DrawItem next = Box();
    c.apply(next);
    list.Add(next, At(2.f), c.alone);
    // Both instances are stored in order whether or not they join; only the number of items
    // differs.
    ASSERT_EQ(list.instances.size(), 2u);
    EXPECT_EQ(list.instances[1].model[3].x, 2.f);
    if (c.joins) {
      ASSERT_EQ(list.items.size(), 1u);
      EXPECT_EQ(list.items[0].instances, 2u);
      EXPECT_EQ(list.items[0].triangles(), 24);
    } else {
      ASSERT_EQ(list.items.size(), 2u);
      // An item's "instance" is the index of its first entry in the list's instances, here the
      // second one.
      EXPECT_EQ(list.items[1].instance, 1u);
      EXPECT_EQ(list.items[1].instances, 1u);
    }
  }
}

TEST(DrawList, ARunBrokenByAnotherItemStartsAgainAtItsOwnInstance) {
  DrawList list;
  DrawItem outline = Box();
  outline.surface = 1;
  outline.cull = GL_FRONT;
  list.Add(Box(), At(1.f));
  list.Add(outline, At(2.f));
  // This box matches the first item, but only the last item is compared, so the outline between
  // them forces a third item. It starts at instance 2 and the next box joins it, giving it 2
  // instances.
  list.Add(Box(), At(2.f));
  list.Add(Box(), At(3.f));
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[2].instance, 2u);
  EXPECT_EQ(list.items[2].instances, 2u);
  list.Clear();
  EXPECT_TRUE(list.items.empty());
  EXPECT_TRUE(list.instances.empty());
}

TEST(DrawList, AMaterialsBlockIsMadeOnceAndUnsharedBlocksEachTime) {
  DrawList list;
  // Both hold 0 because only their addresses matter: a block is found again by the pointer it was
  // added with.
  const int red = 0, blue = 0;
  SurfaceBlock block;
  const uint32_t first = list.AddSurface(block, 5, &red);
  EXPECT_EQ(list.FindSurface(&red), first);
  EXPECT_EQ(list.FindSurface(&blue), DrawList::kNone);
  const uint32_t second = list.AddSurface(block, 6, &blue);
  EXPECT_NE(first, second);
  // The texture is stored under the same index that AddSurface returned for the block.
  EXPECT_EQ(list.surfaceTextures[second], 6u);
  // Outlines and the ground have blocks of their own, never found again.
  list.AddSurface(block, 0, nullptr);
  // A null key is never matched, though its block still takes a place, which makes three in all.
  EXPECT_EQ(list.FindSurface(nullptr), DrawList::kNone);
  EXPECT_EQ(list.surfaces.size(), 3u);
}

}  // namespace
}  // namespace platform::testing
