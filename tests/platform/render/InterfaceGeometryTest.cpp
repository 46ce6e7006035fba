// Where the interface's triangles land, without a GPU.
#include <algorithm>

#include "RenderTestScene.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/SceneExtract.h"
#include "platform/render/TextLayout.h"
#include "platform/render/UiGeometry.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEffects.h"
#include "platform/ui/WorldLabel.h"

namespace platform::testing {
namespace {

// Measures where interface and label triangles end up, and checks the text layout, font lookup and
// UTF-8 decoding that text relies on. The Interface tests create objects with RenderScene's
// helpers, set their components, and then call Build, which steps the engine and returns the
// layers. They read positions and colours straight from the batches, with BoundsOf giving the box
// around one batch. Tests that measure glyphs skip when the DejaVu fonts cannot be loaded.
struct Bounds {
  Vector2 min{1e9f}, max{-1e9f};
};

// The limits start inside out, so the first vertex sets both. A batch without vertices keeps min
// at 1e9 and max at -1e9, which cannot pass for a real box. Depth is dropped.
Bounds BoundsOf(const UiBatch& batch) {
  Bounds b;
  for (const UiVertex& v : batch.vertices) {
    b.min = glm::min(b.min, Vector2(v.position));
    b.max = glm::max(b.max, Vector2(v.position));
  }
  return b;
}

class Interface : public RenderScene {
 protected:
  // Components must be set before this call: the step has to come first, or the geometry would be
  // built from rectangles not yet laid out.
  std::vector<UiLayer> Build() {
    engine_.Step(1.f / 60.f);  // lays the canvases out
    return BuildInterface(engine_.scene());
  }
};

TEST_F(Interface, ImageCoversItsRectangleInDrawColour) {
  GameObject& canvas = MakeCanvas();
  MakeImage(canvas, "Panel", {20.f, 30.f, 100.f, 50.f}, {1.f, 0.f, 0.f, 1.f});
  canvas.AddComponent<CanvasGroup>().alpha = 0.5f;
  const auto layers = Build();
  ASSERT_EQ(layers.size(), 1u);
  ASSERT_EQ(layers[0].batches.size(), 1u);
  // The rectangle is given as x, y, width and height, so its far corner is 20 + 100 = 120 by 30 +
  // 50 = 80.
  const Bounds b = BoundsOf(layers[0].batches[0]);
  EXPECT_NEAR(b.min.x, 20.f, 1e-3f);
  EXPECT_NEAR(b.min.y, 30.f, 1e-3f);
  EXPECT_NEAR(b.max.x, 120.f, 1e-3f);
  EXPECT_NEAR(b.max.y, 80.f, 1e-3f);
  EXPECT_FLOAT_EQ(layers[0].batches[0].vertices[0].color.a, 0.5f);  // the group's opacity
}

TEST_F(Interface, FilledImagesShowOnlyTheirShare) {
  GameObject& canvas = MakeCanvas();
  Image& bar = MakeImage(canvas, "Bar", {0.f, 0.f, 200.f, 20.f}, Color::White());
  bar.imageType = ImageType::Filled;
  bar.fillMethod = FillMethod::Horizontal;
  bar.SetFillAmount(0.25f);
  Image& empty = MakeImage(canvas, "Empty", {0.f, 100.f, 50.f, 50.f}, Color::White());
  empty.imageType = ImageType::Filled;
  empty.SetFillAmount(0.f);
  Image& dial = MakeImage(canvas, "Dial", {100.f, 100.f, 50.f, 50.f}, Color::White());
  dial.imageType = ImageType::Filled;
  dial.fillMethod = FillMethod::Radial360;
  dial.SetFillAmount(0.5f);
  const auto layers = Build();
  ASSERT_EQ(layers.size(), 1u);
  // All three images are read from one batch and told apart by position: the bar lies below y 50
  // and the dial starts at x 100. The second test holds only while the bar is cut to 200 x 0.25 =
  // 50; a full bar would reach 200 and count towards the dial.
  const auto& vertices = layers[0].batches[0].vertices;
  float barRight = 0.f, dialLeft = 1e9f, dialRight = 0.f;
  for (const UiVertex& v : vertices) {
    if (v.position.y < 50.f) barRight = std::max(barRight, v.position.x);
    if (v.position.x >= 100.f) dialLeft = std::min(dialLeft, v.position.x), dialRight = std::max(dialRight, v.position.x);
  }
  EXPECT_NEAR(barRight, 50.f, 1e-3f);
  // Half a radial fill from the bottom, clockwise, covers the left half of the dial.
  EXPECT_NEAR(dialLeft, 100.f, 1e-3f);
  // The dial spans 100 to 150, so its left half ends at the centre, 125.
  EXPECT_NEAR(dialRight, 125.f, 1e-3f);
}

TEST_F(Interface, ShadowAddsOneShiftedCopyAndOutlineFourBeforeTheGraphic) {
  GameObject& canvas = MakeCanvas();
  Image& shadowed = MakeImage(canvas, "Shadowed", {0.f, 0.f, 10.f, 10.f}, Color::White());
  auto& shadow = shadowed.gameObject().AddComponent<Shadow>();
  shadow.effectDistance = {3.f, -3.f};
  Image& outlined = MakeImage(canvas, "Outlined", {50.f, 0.f, 10.f, 10.f}, Color::White());
  outlined.gameObject().AddComponent<UIOutline>();
  const auto layers = Build();
  ASSERT_EQ(layers.size(), 1u);
  // An image is two triangles. The shadowed one has a copy and itself, 4; the outlined one has
  // four copies and itself, 10; together 14.
  EXPECT_EQ(layers[0].triangleCount(), (2u + 2u) + (4u * 2u + 2u));
  const auto& v = layers[0].batches[0].vertices;
  EXPECT_FLOAT_EQ(v[0].position.x, 3.f);  // the shadow comes first, shifted
  EXPECT_FLOAT_EQ(v[0].position.y, -3.f);
  // The test sets no shadow colour, so the half opacity comes from the component's default.
  EXPECT_FLOAT_EQ(v[0].color.a, 0.5f);
}

TEST_F(Interface, TextSitsInsideItsRectangleByAlignment) {
  if (!FontAtlas::Get("DejaVuSans", FontStyle::Normal, 20)) GTEST_SKIP() << "DejaVu fonts are not installed";
  GameObject& canvas = MakeCanvas();
  auto& text = MakeRect(canvas, "Label", {0.f, 0.f, 300.f, 100.f}).AddComponent<Text>();
  text.text = "MISSION 1";
  text.fontSize = 20;
  text.alignment = TextAnchor::MiddleRight;
  const auto layers = Build();
  ASSERT_EQ(layers.size(), 1u);
  ASSERT_NE(layers[0].batches[0].font, nullptr);
  const Bounds b = BoundsOf(layers[0].batches[0]);
  // The tolerances leave room for glyph shapes, which need not fill their line: this text has no
  // descenders, so its middle may sit a little off 50.
  EXPECT_NEAR(b.max.x, 300.f, 3.f);  // right-aligned
  EXPECT_GT(b.min.x, 150.f);
  EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 50.f, 6.f);  // vertically centred
}

TEST_F(Interface, WorldLabelsStandInTheWorldAndOnlyThoseAheadOfACameraAreDrawn) {
  if (!FontAtlas::Get("DejaVuSans", FontStyle::Normal, 20)) GTEST_SKIP() << "DejaVu fonts are not installed";
  Camera& camera = MakeCamera();
  GameObject& ahead = engine_.scene().CreateObject("Ahead");
  ahead.transform().SetPosition({0.f, 1.f, 5.f});
  auto& tag = ahead.AddComponent<WorldLabel>();
  tag.text = "Capt. Nick";
  tag.fontSize = 20;
  tag.characterSize = 0.5f;
  GameObject& behind = engine_.scene().CreateObject("Behind");
  behind.transform().SetPosition({0.f, 0.f, -5.f});
  behind.AddComponent<WorldLabel>().text = "Nobody";
  EXPECT_TRUE(Build().empty());  // labels are not part of the flat interface
  const std::vector<LabelDraw> labels = BuildWorldLabels(engine_.scene());
  ASSERT_EQ(labels.size(), 2u);
  // The order of the labels is not assumed; the anchor's depth, 5 against -5, picks the one ahead.
  const LabelDraw& nick = labels[0].anchor.z > 0.f ? labels[0] : labels[1];
  EXPECT_EQ(nick.batch.vertices.size(), 6u * 9u);  // "Capt.Nick" without the space
  Vector3 low(1e9f), high(-1e9f);
  for (const UiVertex& v : nick.batch.vertices) low = glm::min(low, v.position), high = glm::max(high, v.position);
  EXPECT_LT(low.x, 0.f);  // centred on its object, in metres, upright at its depth
  EXPECT_GT(high.x, 0.f);
  EXPECT_NEAR((low.y + high.y) * 0.5f, 1.f, 0.15f);
  EXPECT_LT(high.y - low.y, 0.6f);
  EXPECT_NEAR(low.z, 5.f, 1e-4f);
  EXPECT_NEAR(high.z, 5.f, 1e-4f);
  // BuildWorldLabels returned both labels; it is the camera's view that drops the one behind.
  const CameraView view = ExtractView(engine_.scene(), camera);
  ASSERT_EQ(view.labels.size(), 1u);
  EXPECT_FLOAT_EQ(view.labels[0].viewDepth, 5.f);
}

TEST(TextLayout, WrapsAtSpacesBreaksAtNewlinesAndKeepsLongWords) {
  const auto font = FontAtlas::Get("DejaVuSans", FontStyle::Normal, 20);
  if (!font) GTEST_SKIP() << "DejaVu fonts are not installed";
  const TextBlockStyle style{20.f, TextAnchor::UpperLeft, 1.f};
  // Counts lines by the distinct tops of their glyphs. Tops less than 12 apart count as one line,
  // since letters such as "s" and "h" differ in height; the limit must stay below the distance
  // between lines at size 20.
  const auto lines = [&](const std::string& text, float width) {
    std::vector<float> tops;
    for (const GlyphQuad& q : LayoutText(DecodeUtf8(text), *font, style, {width, 200.f})) {
      if (std::none_of(tops.begin(), tops.end(), [&](float t) { return std::abs(t - q.max.y) < 12.f; }))
        tops.push_back(q.max.y);
    }
    return tops.size();
  };
  const float oneWord = LineWidth(U"shoot", *font, 20.f);
  EXPECT_EQ(lines("shoot", 1000.f), 1u);
  // Two words and a space need more than 1.5 words of width, so each word gets its own line.
  EXPECT_EQ(lines("shoot shoot shoot", oneWord * 1.5f), 3u);
  EXPECT_EQ(lines("a\nb\n\nc", 1000.f), 3u);  // the empty line has no glyphs but takes its place
  // A word wider than the box stays whole and runs over the edge.
  EXPECT_EQ(lines("supercalifragilistic", 10.f), 1u);
  // Every glyph of an upper-left text starts at the left edge and hangs from the top.
  const auto quads = LayoutText(DecodeUtf8("Hq"), *font, style, {500.f, 100.f});
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].min.x, 0.f, 3.f);
  EXPECT_LT(quads[0].max.y, 100.f);
  // Y grows upwards in a box 100 high, so the top of "H" must lie within one font size, between 80
  // and 100.
  EXPECT_GT(quads[0].max.y, 100.f - 20.f);
}

TEST(Fonts, UnknownOrPathLikeNamesLoadNothing) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(FontAtlas::Get("NoSuchFont", FontStyle::Normal, 12), nullptr);
  EXPECT_EQ(FontAtlas::Get("../../etc/passwd", FontStyle::Normal, 12), nullptr);
  // Asking for the same name again must still give null but add no second message; the search
  // below starts at the first newline to prove it.
  EXPECT_EQ(FontAtlas::Get("NoSuchFont", FontStyle::Normal, 12), nullptr);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("NoSuchFont"), std::string::npos);
  EXPECT_EQ(err.find("NoSuchFont", err.find('\n')), std::string::npos);  // said once, on one line
}

TEST(Fonts, Utf8DecodesAndMarksBrokenBytes) {
  // C3 A9 gives 0xC0 + 0x29 = 0xE9, and E2 80 A6 gives 0x2000 + 0x26 = 0x2026.
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x80\xA6"), (std::u32string{U'A', 0xE9, 0x2026}));
  EXPECT_EQ(DecodeUtf8("\xC3"), std::u32string{0xFFFD});
  // 0x28 cannot continue the sequence E2 opens, so E2 becomes one mark and "(" is kept rather than
  // swallowed. A1 then has no lead byte and becomes a second mark.
  EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), (std::u32string{0xFFFD, U'(', 0xFFFD}));
}

}  // namespace
}  // namespace platform::testing
