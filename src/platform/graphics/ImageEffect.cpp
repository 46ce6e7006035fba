/*
 * Registers the effect under its scene name with its material field, and forwards that material to
 * Graphics::Blit when its camera has rendered.
 */
#include "platform/graphics/ImageEffect.h"

#include "platform/graphics/Graphics.h"
#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {
const ComponentType<ImageEffect> kImageEffectType =
    ComponentType<ImageEffect>("ImageEffect").Field("effectMaterial", &ImageEffect::effectMaterial);
}  // namespace

void ImageEffect::OnAfterRender(Camera& camera) { Graphics::Blit(camera, effectMaterial); }

}  // namespace platform
