#include "platform/resources/Texture.h"

// The one place the image decoder is compiled.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>

#include "platform/resources/JsonText.h"

namespace platform {
namespace {

// A data chunk of no bytes is allowed and carries nothing, but the PNG reader copies one
// that comes first from a buffer it has not made yet (a null pointer handed to memcpy).
// Such chunks are left out before it reads; null when there is none, as nearly always.
std::unique_ptr<std::vector<uint8_t>> WithoutEmptyDataChunks(std::span<const uint8_t> png) {
  const auto u32 = [&](size_t at) {
    return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
  };
  const auto emptyData = [&](size_t at) { return u32(at) == 0 && std::equal(&png[at + 4], &png[at + 8], "IDAT"); };
  const auto chunkEnd = [&](size_t at) { return uint64_t{at} + 12 + u32(at); };
  bool any = false;
  for (size_t at = 8; at + 12 <= png.size() && chunkEnd(at) <= png.size() && !any; at = chunkEnd(at)) any = emptyData(at);
  if (!any) return nullptr;
  auto kept = std::make_unique<std::vector<uint8_t>>(png.begin(), png.begin() + 8);
  size_t at = 8;
  for (; at + 12 <= png.size() && chunkEnd(at) <= png.size(); at = chunkEnd(at))
    if (!emptyData(at)) kept->insert(kept->end(), png.begin() + at, png.begin() + chunkEnd(at));
  kept->insert(kept->end(), png.begin() + at, png.end());  // a cut last chunk, as it was
  return kept;
}

Texture::TexelRect SeeThroughTexels(const std::vector<uint8_t>& rgba, int width, int height) {
  Texture::TexelRect rect{width, height, -1, -1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] < 255) {
        rect.left = std::min(rect.left, x), rect.right = std::max(rect.right, x);
        rect.top = std::min(rect.top, y), rect.bottom = std::max(rect.bottom, y);
      }
  return rect.empty() ? Texture::TexelRect{} : rect;
}

// Pictures not yet taken by a renderer. A program with no renderer taking them (headless
// runs, tests) keeps only the live ones once the list grows.
constexpr size_t kFreshKept = 256;
std::mutex gFreshMutex;
std::vector<std::weak_ptr<Texture>> gFresh;

void ListFresh(const std::shared_ptr<Texture>& texture) {
  const std::lock_guard<std::mutex> lock(gFreshMutex);
  if (gFresh.size() >= kFreshKept) std::erase_if(gFresh, [](const auto& t) { return t.expired(); });
  if (gFresh.size() < kFreshKept * 4) gFresh.push_back(texture);
}

// Whether the pictures of `folder` are drawn smaller than they are, from its settings
// file; none there means they are not. A broken file gives one line and the same answer.
bool FolderMipmapped(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / Texture::kSettingsFile;
  std::error_code missing;
  if (!std::filesystem::exists(file, missing)) return false;
  std::string error;
  const auto settings = JsonText::ParseFile(file, error);
  if (settings && settings->is_object()) {
    const auto mipmaps = settings->find("mipmaps");
    if (mipmaps == settings->end()) return false;
    if (mipmaps->is_boolean()) return mipmaps->get<bool>();
    error = "\"mipmaps\" is not true or false";
  } else if (settings) {
    error = "not an object";
  }
  std::cerr << file.string() << ": " << error << "; its pictures are drawn without smaller levels\n";
  return false;
}

}  // namespace

std::vector<std::weak_ptr<Texture>> Texture::TakeFresh() {
  const std::lock_guard<std::mutex> lock(gFreshMutex);
  std::vector<std::weak_ptr<Texture>> taken;
  taken.swap(gFresh);
  return taken;
}

std::vector<uint8_t> Texture::Halved(std::span<const uint8_t> rgba, int width, int height) {
  const int halfWidth = std::max(width / 2, 1), halfHeight = std::max(height / 2, 1);
  std::vector<uint8_t> half(static_cast<size_t>(halfWidth) * static_cast<size_t>(halfHeight) * 4);
  if (rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return half;
  const auto at = [&](int x, int y, int channel) {
    return static_cast<unsigned>(rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(channel)]);
  };
  for (int y = 0; y < halfHeight; ++y)
    for (int x = 0; x < halfWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int c = 0; c < 4; ++c) {
        const unsigned sum = at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c);
        half[(static_cast<size_t>(y) * static_cast<size_t>(halfWidth) + static_cast<size_t>(x)) * 4 + static_cast<size_t>(c)] =
            static_cast<uint8_t>((sum + 2) / 4);
      }
    }
  return half;
}

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), name_(std::move(name)) {
  Adopt(std::move(rgba));
}

void Texture::SetPixels(std::vector<uint8_t> rgba) {
  Adopt(std::move(rgba));
  ++revision_;
}

// Pixels short of the picture's size are clear black.
void Texture::Adopt(std::vector<uint8_t> rgba) {
  released_ = false;
  rgba_ = std::move(rgba);
  rgba_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  seeThrough_ = SeeThroughTexels(rgba_, width_, height_);
  FindOneColour();
}

// The colour of a fully clear texel never shows (a drawing program often leaves it black),
// so only the texels with some alpha have to agree.
void Texture::FindOneColour() {
  oneColour_ = !rgba_.empty();
  bool found = false;
  for (size_t i = 0; i < rgba_.size() && oneColour_; i += 4) {
    if (rgba_[i + 3] == 0) continue;
    const std::array<uint8_t, 3> colour{rgba_[i], rgba_[i + 1], rgba_[i + 2]};
    if (!found) colourOfAll_ = colour;
    oneColour_ = colour == colourOfAll_;
    found = true;
  }
  if (oneColour_ && !found) colourOfAll_ = {rgba_[0], rgba_[1], rgba_[2]};  // clear throughout
}

std::shared_ptr<Texture> Texture::FromPng(std::span<const uint8_t> bytes, std::string& error, std::string name) {
  if (bytes.size() > kMaxFileBytes || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return nullptr;
  }
  const auto kept = WithoutEmptyDataChunks(bytes);
  if (kept) bytes = *kept;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The header first: a few bytes may claim a picture of gigabytes.
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
    error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  if (width > kMaxSide || height > kMaxSide) {
    error = "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels, more than " +
            std::to_string(kMaxSide) + " a side";
    return nullptr;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
  if (!data) {
    error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
    return nullptr;
  }
  std::vector<uint8_t> rgba(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  stbi_image_free(data);
  auto texture = std::make_shared<Texture>(width, height, std::move(rgba), std::move(name));
  ListFresh(texture);
  return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be opened";
    return nullptr;
  }
  std::error_code sizeError;
  if (std::filesystem::file_size(file, sizeError) > kMaxFileBytes && !sizeError) {
    error = "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
    return nullptr;
  }
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto texture = FromPng(bytes, error, file.stem().string());
  if (texture) {
    texture->file_ = file;
    texture->mipmapped_ = FolderMipmapped(file.parent_path());
  }
  return texture;
}

void Texture::SetMipmapped(bool mipmapped) {
  if (mipmapped == mipmapped_) return;
  mipmapped_ = mipmapped;
  ++revision_;
}

bool Texture::ReleasePixels() {
  const std::lock_guard<std::mutex> lock(pixelsMutex_);
  if (keep_ || file_.empty()) return false;
  released_ = true;
  rgba_.clear();
  rgba_.shrink_to_fit();
  return true;
}

bool Texture::ReadAgain() {
  if (!released_) return true;
  std::string error;
  const auto again = FromFile(file_, error);
  if (!again || again->width_ != width_ || again->height_ != height_) return false;
  rgba_ = std::move(again->rgba_);
  released_ = false;
  return true;
}

bool Texture::RestorePixels() {
  const std::lock_guard<std::mutex> lock(pixelsMutex_);
  return ReadAgain();
}

bool Texture::KeepPixels() {
  const std::lock_guard<std::mutex> lock(pixelsMutex_);
  keep_ = true;
  return ReadAgain();
}

}  // namespace platform
