// Registers the render module's component classes by name ("Camera",
// "MeshFilter", "MeshRenderer", "Light", "ParticleSystem", "BlobShadow").
#pragma once

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
