/*
 * Gathers full-screen materials between BeginPasses and either EndPasses, in one static list, so
 * only one camera can collect at a time.
 */
#include "platform/graphics/Graphics.h"

#include <utility>

namespace platform {

void Graphics::Blit(const Camera& source, std::shared_ptr<Material> material) {
  if (material && collecting_ == &source) passes_.push_back(std::move(material));
}

void Graphics::BeginPasses(const Camera& camera) {
  collecting_ = &camera;
  passes_.clear();
}

std::vector<std::shared_ptr<Material>> Graphics::EndPasses() {
  collecting_ = nullptr;
  return std::exchange(passes_, {});
}

void Graphics::EndPasses(std::vector<std::shared_ptr<Material>>& passes) {
  collecting_ = nullptr;
  passes.clear();
  // `passes` was just emptied, so the shared list ends up empty.
  passes.swap(passes_);
}

}  // namespace platform
