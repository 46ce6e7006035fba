#pragma once
// Full-screen passes. After a camera has drawn, the renderer raises the after-render
// moment of the components on the camera's object (`Camera::RaiseAfterRender`); a
// component there that calls `Graphics::Blit(camera, material)` asks for the camera's
// image to be copied to its output through `material`. The passes of one camera are
// collected while its after-render moment runs and handed to the renderer in the order
// they were asked; a Blit at any other time, or for another camera, is dropped.
#include <memory>
#include <vector>

namespace platform {

class Camera;
class Material;

class Graphics {
 public:
  // A null material asks for nothing.
  static void Blit(const Camera& source, std::shared_ptr<Material> material);

  // The camera side: opens the collection for `camera`, and closes it returning its passes.
  static void BeginPasses(const Camera& camera);
  static std::vector<std::shared_ptr<Material>> EndPasses();
  // The same into `passes` (emptied first); the two lists trade their room, so a caller
  // that keeps its list from frame to frame allocates nothing.
  static void EndPasses(std::vector<std::shared_ptr<Material>>& passes);
  static bool IsCollecting(const Camera& camera) { return collecting_ == &camera; }

 private:
  static inline const Camera* collecting_ = nullptr;
  static inline std::vector<std::shared_ptr<Material>> passes_;
};

}  // namespace platform
