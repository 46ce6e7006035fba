#pragma once
// The size of the output in pixels. The window sets it when it opens or resizes;
// headless runs keep the default 1280x720.
namespace platform {

class Screen {
 public:
  static constexpr int kDefaultWidth = 1280;
  static constexpr int kDefaultHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }
  static float aspect() { return static_cast<float>(width_) / static_cast<float>(height_); }
  // Sizes below one pixel are taken as one: the screen never divides by zero.
  static void SetResolution(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }

 private:
  static inline int width_ = kDefaultWidth;
  static inline int height_ = kDefaultHeight;
};

}  // namespace platform
