#pragma once
// A picture loaded from a PNG under assets/ (`Resources::Load<Texture>("Images/Play")`),
// kept as 8-bit RGBA rows from the top until a renderer has it. A folder's Pictures.json
// says how its pictures are drawn: `{"mipmaps": true}` for pictures seen smaller than
// they are (ground layers tiled into the distance), which then carry their smaller
// levels; others (the interface, the scope, drawn at or above their size) have none. Pictures made while a scene loads are listed as
// fresh, so a renderer can upload them a few each frame before the scene shows them;
// otherwise it uploads them on first use.
#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace platform {

class Texture {
 public:
  static constexpr const char* kExtension = ".png";
  // Pictures past these sizes are refused, so a few hostile bytes cannot ask for gigabytes.
  static constexpr size_t kMaxFileBytes = 32u << 20;
  static constexpr int kMaxSide = 4096;
  // The settings file of a folder of pictures.
  static constexpr const char* kSettingsFile = "Pictures.json";
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string& error);
  // The picture of PNG bytes; null with `error` set when they are not one.
  static std::shared_ptr<Texture> FromPng(std::span<const uint8_t> bytes, std::string& error, std::string name = "");
  // A texture made in code (generated pictures, render targets read back).
  Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = "");

  int width() const { return width_; }
  int height() const { return height_; }
  // Empty once released (below) unless the game keeps them.
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  // Once a renderer holds a picture read from a file, its CPU copy only costs memory: the
  // renderer lets go of it here. Pictures made in code and those the game reads
  // (KeepPixels) keep theirs: false then.
  bool ReleasePixels();
  // Reads released pixels again from the file (a renderer made later uploads them).
  // False when the file no longer gives the same picture.
  bool RestorePixels();
  // For pictures the game reads (a terrain's height map): never released from now on, and
  // read again if they already were. False when they cannot be.
  bool KeepPixels();
  bool pixelsReleased() const { return released_; }
  const std::string& name() const { return name_; }
  // Whether the picture is drawn smaller than it is, so the renderer gives it its smaller
  // levels. Read from the folder's settings for files; pictures made in code say so here.
  bool mipmapped() const { return mipmapped_; }
  void SetMipmapped(bool mipmapped);
  // Bumped on every change, so the renderer knows to upload it again.
  int revision() const { return revision_; }
  void SetPixels(std::vector<uint8_t> rgba);
  // Pictures made since the last call that still exist (any thread may make them).
  static std::vector<std::weak_ptr<Texture>> TakeFresh();
  // The picture at half the size (each side halved, rounded down, at least 1 pixel), each
  // pixel the mean of the 2x2 it covers: the next smaller level of a mipmap chain.
  static std::vector<uint8_t> Halved(std::span<const uint8_t> rgba, int width, int height);

  // Whether any pixel lets what is behind it show (alpha below 255): a surface showing
  // this picture is drawn with the see-through ones.
  bool hasTransparency() const { return !seeThrough_.empty(); }
  // The texels that let anything through, from the top-left, both ends included. Found
  // with the pixels, so it still holds once they are released.
  struct TexelRect {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
  };
  const TexelRect& seeThrough() const { return seeThrough_; }
  // Whether every texel that shows has the same colour, the picture shaped by its alpha
  // alone (the scope's mask is black throughout, the reticle white on clear black): a
  // renderer may then keep the alpha only, a quarter of the memory, and its edges blend
  // into the picture's colour rather than into its clear texels'. Found with the pixels,
  // so it still holds once they are released.
  bool oneColour() const { return oneColour_; }
  const std::array<uint8_t, 3>& colourOfAll() const { return colourOfAll_; }  // when oneColour()

 private:
  void Adopt(std::vector<uint8_t> rgba);
  void FindOneColour();
  bool ReadAgain();  // with pixelsMutex_ held

  int width_;
  int height_;
  std::vector<uint8_t> rgba_;
  std::string name_;
  int revision_ = 0;
  TexelRect seeThrough_;
  bool oneColour_ = false;
  std::array<uint8_t, 3> colourOfAll_{};
  std::filesystem::path file_;  // where it was read from, if from a file
  std::mutex pixelsMutex_;      // released by the renderer, kept by a loading worker
  bool keep_ = false;
  bool mipmapped_ = false;
  std::atomic<bool> released_ = false;  // read by the renderer without the lock
};

}  // namespace platform
