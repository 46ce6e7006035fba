#pragma once
// A model's mesh as draws for one camera: one per primitive, in its material's slot, with
// the mesh's joint matrices for this frame appended to the view. Skinned meshes are culled
// by where their bones are, so a ragdoll that slid away from its object is still seen.
#include "platform/render/RenderFrame.h"

namespace platform {

class ModelRenderer;

void AppendModel(const ModelRenderer& renderer, CameraView& view);

}  // namespace platform
