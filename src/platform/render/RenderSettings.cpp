/*
 * Describes RenderSettings as a component type, pairing each of its public fields with the setting
 * name scenes use for it.
 */
#include "platform/render/RenderSettings.h"

#include "platform/resources/ComponentRegistry.h"

namespace platform {
namespace {

// A namespace-scope constant, so its construction needs no call from elsewhere.
const ComponentType<RenderSettings> kRenderSettingsType =
    ComponentType<RenderSettings>("RenderSettings")
        .Field("backgroundColor", &RenderSettings::backgroundColor)
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance);

}  // namespace
}  // namespace platform
