// Fonts: TrueType bytes baked into an atlas, then texts of every kind of letter laid out
// with it. Most runs bake at a small size to stay quick; one input in 32 (by its length)
// bakes at the largest, where the letters' boxes and outlines grow with the scale.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/render/FontAtlas.h"
#include "platform/render/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault;
  const int pixels = size % 32 == 0 ? platform::FontAtlas::kLargestBakedSize : 8;
  const auto atlas = platform::FontAtlas::FromTrueType({data, size}, pixels, fault);
  if (!atlas) return 0;
  static const std::u32string text = platform::DecodeUtf8("Longshot \xE2\x80\x94 \xE2\x80\x9CReady?\xE2\x80\x9D\n"
                                                          "caf\xC3\xA9 \xC3\x9F \xE2\x82\xAC 100 \xF0\x9F\x8E\xAF");
  for (const auto anchor : {platform::TextAnchor::UpperLeft, platform::TextAnchor::LowerRight})
    static_cast<void>(platform::LayoutText(text, *atlas, {12.f, anchor, 1.f}, {60.f, 40.f}));
  return 0;
}
