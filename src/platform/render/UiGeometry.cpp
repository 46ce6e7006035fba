/*
 * Turns the scene's canvases and world labels into coloured, textured triangles grouped in
 * batches. A graphic is first shaped in its own coordinates by ImageShape or TextShape, then
 * LayerWriter carries the vertices to the world through a RectFrame and appends them in draw
 * order. World labels take the same path with a frame measured in pixels instead of rectangle
 * fractions. InterfaceHidesTheScreen later reads the finished vertices back and relies on the
 * corner order that Quad writes.
 */
#include "platform/render/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/resources/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEffects.h"
#include "platform/ui/WorldLabel.h"

namespace platform {
namespace {

// A vertex in the graphic's own rectangle: (0, 0) bottom-left, (1, 1) top-right.
struct RectVertex {
  Vector2 at{0.f};
  Vector2 uv{0.f};
};

// Maps rectangle fractions to the world through the four corners (rotations and scales
// of the rectangle come along).
struct RectFrame {
  // Across and up are whole steps, not unit directions: f = (1, 1) lands at origin + across + up.
  Vector3 origin, across, up;
  Vector3 Map(Vector2 f) const { return origin + across * f.x + up * f.y; }
};

// Corner 0 is the origin, corner 3 ends the bottom edge and corner 1 the left edge.
RectFrame FrameOf(RectTransform& rect) {
  const auto c = rect.GetWorldCorners();
  return {c[0], c[3] - c[0], c[1] - c[0]};
}

// Appends triangles to a layer it does not own; the layer must outlive the writer.
class LayerWriter {
 public:
  explicit LayerWriter(UiLayer& layer) : layer_(layer) {}

  void Triangles(const std::shared_ptr<Texture>& texture, const std::shared_ptr<FontAtlas>& font,
                 const std::vector<RectVertex>& vertices, const RectFrame& frame, Vector2 shift, const Color& color) {
    // Returning here keeps empty batches out of the layer, so callers can take an empty batch list
    // to mean nothing was drawn.
    if (vertices.empty()) return;
    // Only the last batch is compared, as joining an earlier one would change the draw order:
    // pictures A, B, A make three batches.
    if (layer_.batches.empty() || layer_.batches.back().texture != texture || layer_.batches.back().font != font)
      layer_.batches.push_back({texture, font, {}});
    auto& out = layer_.batches.back().vertices;
    for (const RectVertex& v : vertices) out.push_back({frame.Map(v.at + shift), v.uv, color});
  }

 private:
  UiLayer& layer_;
};

void Quad(std::vector<RectVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) {
  // uv v runs down the picture: the rectangle's bottom shows the picture's last row.
  const RectVertex bl{min, {uvMin.x, uvMax.y}}, tl{{min.x, max.y}, uvMin}, tr{max, {uvMax.x, uvMin.y}},
      br{{max.x, min.y}, uvMax};
  // CoversScreen finds the corners by their place in this sequence, so the two must change
  // together.
  out.insert(out.end(), {bl, tl, tr, bl, tr, br});
}

// The picture is stretched over the whole rectangle with v flipped: (0.25, 0) takes its colour
// from (0.25, 1).
RectVertex At(Vector2 f) { return {f, {f.x, 1.f - f.y}}; }

// Where a ray from `center` at `angle` leaves the unit square.
Vector2 Border(Vector2 center, float angle) {
  const Vector2 d(std::cos(angle), std::sin(angle));
  // Takes the nearest of the sides the ray heads for, skipping an axis it barely moves along so as
  // not to divide by almost zero. From (0.5, 0.5) at angle 0, t is 0.5 and the ray leaves at (1,
  // 0.5).
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1.f - center.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -center.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1.f - center.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -center.y / d.y);
  return center + d * t;
}

void RadialFill(const Image& image, std::vector<RectVertex>& out) {
  constexpr float kPi = 3.14159265f;
  // The mask keeps the origin within 0 to 3, the range of the tables below.
  const int origin = image.fillOrigin & 3;
  Vector2 center(0.5f);
  float start = 0.f, sweep = 2.f * kPi;
  if (image.fillMethod == FillMethod::Radial360) {
    start = (-0.5f + 0.5f * static_cast<float>(origin)) * kPi;  // bottom, right, top, left
  } else if (image.fillMethod == FillMethod::Radial180) {
    // The centre is the middle of the chosen edge, in the order bottom, left, top, right.
    const Vector2 centers[] = {{0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 1.f}, {1.f, 0.5f}};
    center = centers[origin];
    sweep = kPi;
    const float starts[] = {0.f, -0.5f * kPi, kPi, 0.5f * kPi};  // each sweeps the half inside
    start = starts[origin];
  } else {
    const Vector2 corners[] = {{0.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}, {1.f, 0.f}};
    // The centre is a corner, starting bottom-left and going clockwise, and the quarter turn
    // begins 90 degrees earlier for each one: top-left sweeps from -90 to 0 degrees, which points
    // into the square.
    center = corners[origin];
    sweep = 0.5f * kPi;
    start = -static_cast<float>(origin) * 0.5f * kPi;
  }
  const float amount = image.fillAmount() * sweep;
  // Clockwise fills run with decreasing angle, from the far end of the sweep.
  const float from = image.fillClockwise ? start + sweep : start;
  const float direction = image.fillClockwise ? -1.f : 1.f;
  // One triangle spans at most about 3 degrees, so a quarter of a full circle takes about 30. A
  // triangle that spans a corner of the square cuts it off straight, and narrow steps keep that
  // loss small.
  const int steps = std::max(1, static_cast<int>(std::ceil(amount / (3.f * kDeg2Rad))));
  for (int i = 0; i < steps; ++i) {
    const float a0 = from + direction * amount * static_cast<float>(i) / static_cast<float>(steps);
    const float a1 = from + direction * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
    out.insert(out.end(), {At(center), At(Border(center, a0)), At(Border(center, a1))});
  }
}

std::vector<RectVertex> ImageShape(const Image& image, Vector2 rectSize) {
  std::vector<RectVertex> shape;
  Vector2 min(0.f), max(1.f);
  // The size tests keep an empty rectangle from dividing by zero.
  if (image.preserveAspect && image.sprite && rectSize.x > 0.f && rectSize.y > 0.f) {
    const float pictureAspect = static_cast<float>(image.sprite->width()) / static_cast<float>(image.sprite->height());
    const float rectAspect = rectSize.x / rectSize.y;
    // A 200 by 100 picture in a square rectangle has aspect 2 against 1, so h is 0.5 and the
    // picture fills y from 0.25 to 0.75.
    if (pictureAspect > rectAspect) {
      const float h = rectAspect / pictureAspect;
      min.y = (1.f - h) * 0.5f, max.y = min.y + h;
    } else {
      const float w = pictureAspect / rectAspect;
      min.x = (1.f - w) * 0.5f, max.x = min.x + w;
    }
  }
  if (image.imageType != ImageType::Filled) {
    Quad(shape, min, max, {0.f, 0.f}, {1.f, 1.f});
    return shape;
  }
  const float fill = image.fillAmount();
  if (fill <= 0.f) return shape;
  if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
    const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
    Vector2 lo(0.f), hi(1.f);
    // Origin 0 grows from the left or bottom, anything else from the right or top: a fill of 0.25
    // from the right covers x from 0.75 to 1.
    if (image.fillOrigin == 0) hi[axis] = fill;
    else lo[axis] = 1.f - fill;
    // The picture coordinates are cut by the same amounts, so a partial fill uncovers the picture
    // instead of squeezing it.
    Quad(shape, lo, hi, {lo.x, 1.f - hi.y}, {hi.x, 1.f - lo.y});
    return shape;
  }
  RadialFill(image, shape);
  return shape;
}

std::vector<RectVertex> TextShape(const Text& text, Vector2 rectSize, float scaleFactor, std::shared_ptr<FontAtlas>& font) {
  std::vector<RectVertex> shape;
  if (text.text.empty() || rectSize.x <= 0.f || rectSize.y <= 0.f) return shape;
  // The atlas is made for the size on screen, while the layout stays in rectangle units: font size
  // 20 at a scale of 1.5 asks for 30 pixels but is still laid out as 20.
  const int pixels = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * scaleFactor));
  font = FontAtlas::Get(text.font, text.fontStyle, pixels);
  if (!font) return shape;
  const TextBlockStyle style{static_cast<float>(text.fontSize), text.alignment, text.lineSpacing};
  // Dividing by the rectangle's size gives the fractions FrameOf expects; the size test above
  // rules out a zero divisor.
  for (const GlyphQuad& g : LayoutText(DecodeUtf8(text.text), *font, style, rectSize))
    Quad(shape, g.min / rectSize, g.max / rectSize, g.uvMin, g.uvMax);
  return shape;
}

Color Faded(Color color, float alpha) {
  color.a *= alpha;
  return color;
}

void AppendGraphic(Graphic& graphic, float scaleFactor, LayerWriter& writer) {
  RectTransform& rect = graphic.rectTransform();
  const Vector2 size = rect.rect().size();
  std::vector<RectVertex> shape;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<FontAtlas> font;
  if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
    shape = ImageShape(*image, size);
    texture = image->sprite;
  } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
    shape = TextShape(*text, size, scaleFactor, font);
  }
  // A graphic that is neither image nor text, or has nothing to show, stops here, so its shadows
  // are not drawn either.
  if (shape.empty()) return;
  const Color color = graphic.drawColor();
  const RectFrame frame = FrameOf(rect);
  // Effect distances come in rectangle units and are turned into fractions: 2 units on a width of
  // 100 shift by 0.02.
  const Vector2 perUnit(size.x != 0.f ? 1.f / size.x : 0.f, size.y != 0.f ? 1.f / size.y : 0.f);
  // Shadows are written before the graphic so that it is drawn over them.
  for (const Shadow* effect : graphic.gameObject().GetComponents<Shadow>()) {
    if (!effect->enabled()) continue;
    const Color shade = Faded(effect->effectColor, effect->useGraphicAlpha ? color.a : 1.f);
    const Vector2 d = effect->effectDistance * perUnit;
    if (dynamic_cast<const UIOutline*>(effect)) {
      // An outline is four copies of the shape, one pushed out to each diagonal.
      for (const Vector2 corner : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        writer.Triangles(texture, font, shape, frame, corner, shade);
    } else {
      writer.Triangles(texture, font, shape, frame, d, shade);
    }
  }
  writer.Triangles(texture, font, shape, frame, Vector2(0.f), color);
}

// The size of a text block without wrapping: its widest line by its lines.
Vector2 TextBox(const std::u32string& text, const FontAtlas& font, float size) {
  float widest = 0.f;
  int lines = 1;
  std::u32string line;
  // The added newline closes the last line, so one loop body measures them all.
  for (const char32_t c : text + U'\n') {
    if (c != U'\n') {
      line.push_back(c);
      continue;
    }
    widest = std::max(widest, LineWidth(line, font, size));
    line.clear();
    ++lines;
  }
  const float scale = size / static_cast<float>(font.pixelSize());
  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale;
  // lines started at 1 and rose once per line, so lines - 2 is the number of steps between lines:
  // 0 for one line, 1 for two. The extra unit of width keeps LayoutText from wrapping the widest
  // line through rounding.
  return {widest + 1.f, (font.ascent() - font.descent()) * scale + lineHeight * static_cast<float>(lines - 2)};
}

// One label's letters in world units: drawn at its font size in pixels, then scaled so a
// pixel is lineHeight / fontSize metres, laid along the label's right and up.
void AppendWorldLabel(const WorldLabel& label, LayerWriter& writer) {
  // At least 1, since size divides the line height further down.
  const float size = static_cast<float>(std::max(label.fontSize, 1));
  auto font = FontAtlas::Get(label.font, FontStyle::Normal, label.fontSize);
  if (!font) return;
  const std::u32string text = DecodeUtf8(label.text);
  const Vector2 box = TextBox(text, *font, size);
  const TextBlockStyle style{size, label.alignment, 1.f};
  std::vector<RectVertex> shape;
  // The vertices stay in pixels here, because the frame below measures one pixel per unit.
  for (const GlyphQuad& g : LayoutText(text, *font, style, box)) Quad(shape, g.min, g.max, g.uvMin, g.uvMax);
  // The alignment point of the box sits on the anchor: upper-left text hangs below and
  // to the right of it.
  const int column = static_cast<int>(label.alignment) % 3, row = static_cast<int>(label.alignment) / 3;
  // The box's bottom-left corner relative to the anchor, in pixels. Upper-left gives (0, -box.y),
  // so the text hangs below; lower-right gives (-box.x, 0), so it ends at the anchor.
  const Vector2 corner(-box.x * 0.5f * static_cast<float>(column), -box.y * (1.f - 0.5f * static_cast<float>(row)));
  // A line height of 0.5 at font size 50 makes a pixel 0.01 metres.
  const float metres = label.lineHeight() / size;
  const Vector3 across = label.right() * metres, up = label.up() * metres;
  const RectFrame frame{label.WorldPosition() + across * corner.x + up * corner.y, across, up};
  writer.Triangles(nullptr, font, shape, frame, Vector2(0.f), label.color);
}

}  // namespace

size_t UiLayer::triangleCount() const {
  size_t vertices = 0;
  for (const auto& batch : batches) vertices += batch.vertices.size();
  return vertices / 3;
}

std::vector<LabelDraw> BuildWorldLabels(const Scene& scene) {
  std::vector<LabelDraw> labels;
  for (const WorldLabel* label : WorldLabel::VisibleLabels(scene)) {
    UiLayer layer;
    LayerWriter writer(layer);
    AppendWorldLabel(*label, writer);
    // A label without glyphs or without an atlas leaves no batch and is skipped. Otherwise the one
    // Triangles call has made a single batch, so front() holds all of it.
    if (layer.batches.empty()) continue;
    labels.push_back({std::move(layer.batches.front()), label->WorldPosition(), 0.f});
  }
  return labels;
}

std::vector<UiLayer> BuildInterface(const Scene& scene) {
  std::vector<UiLayer> layers;
  for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder(scene)) {
    UiLayer layer;
    layer.worldSpace = !canvas->isScreenSpace();
    LayerWriter writer(layer);
    for (Graphic* graphic : canvas->GraphicsInDrawOrder()) AppendGraphic(*graphic, canvas->scaleFactor(), writer);
    // Canvases that drew nothing are left out, so a layer's index need not match its canvas's
    // place in the order.
    if (!layer.batches.empty()) layers.push_back(std::move(layer));
  }
  return layers;
}

namespace {

// A batch whose triangles let nothing show through where their colour is opaque.
bool OpaquePicture(const UiBatch& batch) { return !batch.font && !(batch.texture && batch.texture->hasTransparency()); }

// The six corners of a rectangle as the interface writes it (bottom-left, top-left,
// top-right; bottom-left, top-right, bottom-right), upright, opaque and over the screen.
bool CoversScreen(const UiVertex* q, float width, float height) {
  // Colours belong to vertices, so one corner with a lower alpha is enough to let the scene show.
  for (int i = 0; i < 6; ++i)
    if (q[i].color.a < 1.f) return false;
  const Vector3 bl = q[0].position, tl = q[1].position, tr = q[2].position, br = q[5].position;
  // Exact comparison works for the shared corners because Quad repeats the same vertex and both
  // copies go through the same sums.
  const bool rectangle = q[3].position == bl && q[4].position == tr && bl.x == tl.x && tr.x == br.x && bl.y == br.y &&
                         tl.y == tr.y;
  // Taking min and max accepts a mirrored rectangle whose left and right, or top and bottom, are
  // swapped.
  return rectangle && std::min(bl.x, tr.x) <= 0.f && std::max(bl.x, tr.x) >= width && std::min(bl.y, tr.y) <= 0.f &&
         std::max(bl.y, tr.y) >= height;
}

bool LayerCoversScreen(const UiLayer& layer, float width, float height) {
  if (layer.worldSpace) return false;
  for (const UiBatch& batch : layer.batches) {
    if (!OpaquePicture(batch)) continue;
    // Triangle by triangle: fans (rounded shapes) may sit between the rectangles.
    for (size_t i = 0; i + 6 <= batch.vertices.size(); i += 3)
      if (CoversScreen(&batch.vertices[i], width, height)) return true;
  }
  return false;
}

}  // namespace

bool InterfaceHidesTheScreen(const std::vector<UiLayer>& layers, int width, int height) {
  // Layers are taken in draw order and a world-space one resets the answer, so only screen-space
  // layers after the last world-space one count. No layers at all gives false.
  bool hidden = false;
  for (const UiLayer& layer : layers) {
    if (layer.worldSpace) hidden = false;
    else if (!hidden) hidden = LayerCoversScreen(layer, static_cast<float>(width), static_cast<float>(height));
  }
  return hidden;
}

}  // namespace platform
