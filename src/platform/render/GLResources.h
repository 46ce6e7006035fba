#pragma once
// GPU copies of what the scene holds: meshes of the primitive shapes and terrains,
// pictures, font sheets and render targets. Each cache uploads on first use, uploads
// again when its source changed, and lets go of entries unused for a while (objects come
// and go with scenes). Pictures decoded while a scene loads go up ahead of use, a few
// each frame, so the scene's first frame does not upload them all at once. Pictures read
// from files and font sheets let go of their CPU copies once uploaded: their GPU copy is
// then the only one and stays for as long as they do.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/graphics/Renderer.h"
#include "platform/render/GLHeaders.h"
#include "platform/render/Primitives.h"
#include "platform/render/TerrainPieces.h"

namespace platform {

class FontAtlas;
class RenderTexture;
class Terrain;
class Texture;

struct GLMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;  // 16 bits where every vertex number fits
  void Upload(const MeshData& data);
  void Release();
  void Draw() const;
  // `count` indices from index `first`.
  void DrawRange(GLsizei first, GLsizei count) const;
};

// A terrain's mesh, cut into pieces each drawn at the detail its distance asks for.
struct GLTerrain {
  GLMesh mesh;
  std::vector<TerrainPiece> pieces;  // row by row
  int across = 0;                    // pieces in a row
};

// One image the GPU holds for the game: a picture, a font sheet, a target's colour or depth.
struct GLHeldImage {
  std::string name;
  GLuint id = 0;
  int width = 0, height = 0;
  int levels = 1;           // with its smaller levels
  const char* format = "";  // as the driver was asked for it
  size_t bytes = 0;         // all levels
};

// An off-screen colour image, with a depth buffer unless made without one.
struct GLTarget {
  GLuint framebuffer = 0, color = 0, depth = 0;
  int width = 0, height = 0;
  // (Re)makes the target at this size, with a depth buffer unless told (a target only
  // ever drawn with the depth test off needs none); false when the driver refuses it.
  bool Resize(int width, int height, bool withDepth = true);
  void Release();
  void Bind() const;
  std::vector<GLHeldImage> Held(const std::string& name) const;
};

class GLResources {
 public:
  // Has scene loads bake the font sizes their texts are drawn at and cut their terrains'
  // meshes while they load, for as long as these resources live (one renderer at a time).
  GLResources();
  ~GLResources();
  GLResources(const GLResources&) = delete;
  GLResources& operator=(const GLResources&) = delete;

  // The mesh of a primitive, and the scale that makes it `size` (capsules keep round ends).
  const GLMesh& Primitive(PrimitiveType type, const Vector3& size, Vector3& scale);
  const GLTerrain& TerrainMesh(const Terrain& terrain);
  // 0 when there is no picture.
  GLuint TextureOf(const std::shared_ptr<Texture>& texture);
  // Pictures of one colour drawn at or above their size go up as their alpha alone (a
  // quarter of the memory): those who draw them take the colour from the picture
  // (CoverageColour) and the alpha from the texture's one channel.
  static bool AsCoverage(const Texture& texture);
  // The one colour of such a picture, each channel 0..1.
  static Vector3 CoverageColour(const Texture& texture);
  GLuint FontTexture(const std::shared_ptr<FontAtlas>& font);
  GLTarget& TargetOf(const RenderTexture& texture);
  GLuint whiteTexture();

  // Ends a frame: entries unused for some frames are released, and fresh pictures are
  // uploaded for up to `uploadMilliseconds` (at least one).
  void Collect(double uploadMilliseconds = kUploadMilliseconds);
  static constexpr double kUploadMilliseconds = 4.0;

  // Every image the GPU holds for these resources, for measuring where memory goes.
  std::vector<GLHeldImage> Held() const;

 private:
  struct TextureEntry {
    std::weak_ptr<const void> owner;
    GLuint id = 0;
    int revision = -1;
    long lastUsed = 0;
    // The source let go of its CPU copy once uploaded: the entry stays while it lives.
    bool onlyCopy = false;
    GLHeldImage held;  // what went up
  };
  struct TerrainEntry {
    GLTerrain terrain;
    std::weak_ptr<const void> owner;  // a new terrain at a freed one's address is built afresh
    int revision = -1;
    long lastUsed = 0;
  };
  struct TargetEntry {
    GLTarget target;
    std::string name;
    long lastUsed = 0;
  };
  // RGBA with or without its smaller levels, or one channel of coverage: a picture of one
  // colour (tiling as pictures do) or a font sheet (clamped at its edges).
  enum class Layout { Single, Mipmapped, Coverage, FontSheet };
  GLuint Upload(TextureEntry& entry, const std::string& name, int width, int height, const uint8_t* pixels,
                Layout layout);
  void UploadPicture(TextureEntry& entry, const std::shared_ptr<Texture>& texture);
  void UploadFresh(double milliseconds);

  std::map<std::pair<int, int>, GLMesh> primitives_;  // (type, capsule proportion)
  std::map<const Terrain*, TerrainEntry> terrains_;
  std::map<const void*, TextureEntry> textures_;
  std::map<const RenderTexture*, TargetEntry> targets_;
  std::deque<std::weak_ptr<Texture>> fresh_;  // decoded pictures not yet uploaded
  GLuint white_ = 0;
  long frame_ = 0;
};

}  // namespace platform
