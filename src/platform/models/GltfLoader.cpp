// Reads glTF 2.0 (binary or text) through tinygltf into a ModelAsset. tinygltf parses the
// JSON and the containers but trusts the numbers in them: every accessor, buffer view,
// index and node reference is checked here before a byte is read, so a broken or hostile
// file is refused with one line and never read out of bounds.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/graphics/Material.h"
#include "platform/models/ColorSpace.h"
#include "platform/models/ModelAsset.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

// Beyond these a file is taken as hostile rather than as a big model.
constexpr size_t kMaxElements = 1u << 22;
// Counts open brackets and braces together: 128 open at once pass, the 129th is refused.
constexpr int kMaxJsonDepth = 128;
// The longest chain of parents a node may have: 256 pass, 257 are refused. ReadNodes also relies
// on this limit to end its walk when a node hangs below a loop.
constexpr int kMaxHierarchyDepth = 256;

// Derives from std::runtime_error so that FromMemory's handler for std::exception turns it into
// the error text and a null result.
struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Does not return, so the code after a failed check can rely on the checked condition. Calls
// belong inside FromMemory's try block, which catches the exception.
[[noreturn]] void Fail(const std::string& what) { throw LoadError(what); }

// Names a part of the file for error messages: kind "mesh", index 2 and name "Body" give mesh 2
// "Body", and an unnamed part gives just mesh 2.
std::string Where(const char* kind, size_t index, const std::string& name) {
  std::string where = std::string(kind) + " " + std::to_string(index);
  if (!name.empty()) where += " \"" + name + "\"";
  return where;
}

// nlohmann recurses per nesting level: a file nested deeper than any model is refused
// before it is parsed, so it cannot exhaust the stack.
bool JsonNestsTooDeep(const char* text, size_t size) {
  // Brackets inside strings are text, so a node named "[[[" adds no depth. This is a plain loop
  // with a counter, which uses no stack however deep the text goes.
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < size; ++i) {
    const char c = text[i];
    if (inString) {
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

// Copies the bytes instead of casting the pointer, because p may sit at an address not aligned for
// a 32-bit read. The value takes the machine's byte order, which matches glTF's on little-endian
// ones.
uint32_t ReadU32(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

// The binary container's header and chunk sizes, checked against the bytes there are.
void CheckGlbContainer(std::span<const uint8_t> bytes) {
  // Twelve bytes of file header plus the first chunk's length and type, four bytes each. With 20
  // bytes present, the reads at offsets 4 to 16 below stay inside the span.
  if (bytes.size() < 20) Fail("the binary glTF is cut short");
  if (ReadU32(bytes.data() + 4) != 2) Fail("only glTF version 2 is read");
  const uint64_t total = ReadU32(bytes.data() + 8);
  // A total smaller than the bytes given passes; the chunks below are then measured against the
  // total, not against the span.
  if (total > bytes.size()) Fail("the binary glTF is cut short (" + std::to_string(bytes.size()) + " of " + std::to_string(total) + " bytes)");
  const uint64_t jsonLength = ReadU32(bytes.data() + 12);
  if (ReadU32(bytes.data() + 16) != 0x4E4F534Au) Fail("the binary glTF does not start with its JSON chunk");
  // The lengths are held in 64 bits, so adding 20 to a length near the 32-bit limit cannot wrap
  // round to a small number and slip through.
  if (20 + jsonLength > total) Fail("the binary glTF's JSON chunk runs past the file");
  if (JsonNestsTooDeep(reinterpret_cast<const char*>(bytes.data() + 20), jsonLength)) Fail("the JSON nests too deeply");
  // Chunks start on multiples of four: a JSON length of 21 is padded to 24, which puts the next
  // chunk at byte 44.
  const uint64_t next = 20 + ((jsonLength + 3) & ~uint64_t(3));
  // With no room left for another chunk header the file simply has no buffer chunk, which is
  // allowed.
  if (next + 8 <= total) {
    const uint64_t binLength = ReadU32(bytes.data() + next);
    if (next + 8 + binLength > total) Fail("the binary glTF's buffer chunk runs past the file");
  }
}

// Encoded image bytes are kept as they stand; Texture decodes them once the sizes are
// checked. Pictures inside a buffer view are read later, through the bounds checks.
bool KeepImageBytes(tinygltf::Image* image, const int, std::string*, std::string*, int, int,
                    const unsigned char* bytes, int size, void*) {
  // Returning true without decoding lets tinygltf carry on with the file. For a picture in a
  // buffer view nothing is copied here, and ReadTexture takes its bytes from the view instead.
  if (image->bufferView < 0 && bytes && size > 0) image->image.assign(bytes, bytes + size);
  return true;
}

// Outside files only from the model's own folder, never an absolute path or a way out.
bool ReadBesideModel(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  // `user` is the address of the folder path that FromMemory registers with the callbacks. An
  // empty folder, as when a model comes from memory alone, turns outside files off.
  const auto* baseDir = static_cast<const std::filesystem::path*>(user);
  if (!baseDir || baseDir->empty()) {
    if (err) *err += "outside file \"" + path + "\" is not read here\n";
    return false;
  }
  // The path arrives with the base folder in front, which is taken off before the test. Under
  // "models", "models/tex/../a.png" becomes "a.png" and is accepted, while "models/../a.png"
  // becomes "../a.png" and is refused. Normalising has to come before the test, since a ".." in
  // the middle would otherwise not show at the front.
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(*baseDir).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
    if (err) *err += "outside file \"" + path + "\" leaves the model's folder\n";
    return false;
  }
  std::ifstream in(*baseDir / relative, std::ios::binary);
  if (!in) {
    if (err) *err += "missing file \"" + relative.string() + "\"\n";
    return false;
  }
  out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Answers without a message, using the same folder tests as ReadBesideModel. The two must accept
// the same paths, or a file could be reported present and then be refused when it is read.
bool FileExistsBeside(const std::string& path, void* user) {
  std::vector<unsigned char> unused;
  std::string ignored;
  const auto* baseDir = static_cast<const std::filesystem::path*>(user);
  if (!baseDir || baseDir->empty()) return false;
  const std::filesystem::path relative = std::filesystem::path(path).lexically_relative(*baseDir).lexically_normal();
  if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return false;
  // The overload with an error code reports a file system error as false instead of throwing
  // through tinygltf.
  std::error_code ec;
  return std::filesystem::is_regular_file(*baseDir / relative, ec);
}

// Hands the path back unchanged, so a home folder sign or an environment variable in it is not
// expanded.
std::string KeepPath(const std::string& path, void*) { return path; }

// Fills the write slot of the callbacks; loading a model has nothing to put on disk, so a write is
// answered with failure.
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// ---- accessors -------------------------------------------------------------------------

int ComponentsOf(int type) {
  // Types not listed give 0. Callers of ReadAccessor ask for 1, 2, 3, 4 or 16 components, so a 0
  // never matches and ends as a wrong element type.
  switch (type) {
    case TINYGLTF_TYPE_SCALAR: return 1;
    case TINYGLTF_TYPE_VEC2: return 2;
    case TINYGLTF_TYPE_VEC3: return 3;
    case TINYGLTF_TYPE_VEC4: return 4;
    case TINYGLTF_TYPE_MAT4: return 16;
    default: return 0;
  }
}

// The size of one component in bytes. ReadAccessor refuses a 0, which is why ReadComponent can
// treat whatever it does not list as a float.
int BytesOf(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
    default: return 0;
  }
}

// Widens one component to double, which holds each 32-bit index exactly. Normalized integers are
// scaled to 0 to 1, or -1 to 1 when signed: an unsigned byte 255 gives 1. Signed types have one
// value too many at the low end, so a byte of -128 would give about -1.008 and is held at -1. The
// flag has no effect on 32-bit integers and floats.
double ReadComponent(const uint8_t* p, int componentType, bool normalized) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const int8_t v = static_cast<int8_t>(*p);
      return normalized ? std::max(v / 127.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return normalized ? *p / 255.0 : *p;
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0, -1.0) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0 : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadU32(p);
    default: {
      float v;
      std::memcpy(&v, p, 4);
      return v;
    }
  }
}

// The elements of an accessor as doubles, `components` to an element. Only after every
// offset and length is inside its buffer.
std::vector<double> ReadAccessor(const tinygltf::Model& gltf, int index, int components, const std::string& use) {
  // The sign is tested before the cast, and both before the index is used; buffer views and
  // buffers below are looked up in the same way.
  if (index < 0 || static_cast<size_t>(index) >= gltf.accessors.size()) Fail(use + ": no accessor " + std::to_string(index));
  const tinygltf::Accessor& accessor = gltf.accessors[index];
  const std::string where = use + " (" + Where("accessor", index, accessor.name) + ")";
  if (ComponentsOf(accessor.type) != components) Fail(where + ": wrong element type");
  const int componentBytes = BytesOf(accessor.componentType);
  if (componentBytes == 0) Fail(where + ": unknown component type");
  if (accessor.sparse.isSparse) Fail(where + ": sparse accessors are not read");
  // Checked before the allocation, so a made-up count cannot ask for unlimited memory: the largest
  // case, 16 components, stops at 512 MiB of doubles. Refusing 0 keeps `count - 1` below from
  // wrapping and promises callers at least one element.
  if (accessor.count == 0 || accessor.count > kMaxElements) Fail(where + ": element count " + std::to_string(accessor.count) + " out of range");
  std::vector<double> values(accessor.count * components, 0.0);
  if (accessor.bufferView < 0) return values;  // all zeros, as glTF has it
  if (static_cast<size_t>(accessor.bufferView) >= gltf.bufferViews.size()) Fail(where + ": no buffer view " + std::to_string(accessor.bufferView));
  const tinygltf::BufferView& view = gltf.bufferViews[accessor.bufferView];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size()) Fail(where + ": its buffer view names no buffer");
  const std::vector<unsigned char>& buffer = gltf.buffers[view.buffer].data;
  const uint64_t elementBytes = uint64_t(componentBytes) * components;
  // A stride of 0 means the elements are packed: a VEC3 of floats then advances 12 bytes at a
  // time.
  const uint64_t stride = view.byteStride ? view.byteStride : elementBytes;
  if (stride < elementBytes) Fail(where + ": stride shorter than an element");
  if (uint64_t(view.byteOffset) + view.byteLength > buffer.size()) Fail(where + ": buffer view runs past its buffer");
  // The last element needs its own bytes but not a whole stride. Ten elements of 12 bytes with a
  // stride of 32 end at 32 * 9 + 12 = 300, not 320.
  const uint64_t end = uint64_t(accessor.byteOffset) + stride * (accessor.count - 1) + elementBytes;
  if (end > view.byteLength) Fail(where + ": runs past its buffer view");
  // The accessor's offset counts from the start of its view, and the view's from the start of the
  // buffer. The address may be unaligned, which ReadComponent allows for by copying bytes.
  const uint8_t* base = buffer.data() + view.byteOffset + accessor.byteOffset;
  for (size_t e = 0; e < accessor.count; ++e)
    for (int c = 0; c < components; ++c)
      values[e * components + c] = ReadComponent(base + e * stride + c * componentBytes, accessor.componentType, accessor.normalized);
  return values;
}

// Finds both NaN and infinity, which float accessors can carry; values read from integers pass.
bool AllFinite(const std::vector<double>& values) {
  return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// ---- meshes ----------------------------------------------------------------------------

const int* Attribute(const tinygltf::Primitive& primitive, const char* name) {
  // Null means the primitive lacks the attribute. Otherwise the pointer leads to the accessor
  // index inside the primitive's own map, so it is good as long as the parsed file is.
  const auto it = primitive.attributes.find(name);
  return it == primitive.attributes.end() ? nullptr : &it->second;
}

// Fills the four joint and weight slots of vertices that ReadPrimitive has already sized from the
// positions. Both attributes must be present, since the lookups are dereferenced without a test;
// ReadPrimitive checks that before calling.
void ReadSkinWeights(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, ModelPrimitive& out, const std::string& where) {
  const std::vector<double> joints = ReadAccessor(gltf, *Attribute(primitive, "JOINTS_0"), 4, where + " joints");
  const std::vector<double> weights = ReadAccessor(gltf, *Attribute(primitive, "WEIGHTS_0"), 4, where + " weights");
  if (joints.size() != out.vertices.size() * 4 || weights.size() != joints.size()) Fail(where + ": joints or weights do not match its vertices");
  for (size_t v = 0; v < out.vertices.size(); ++v) {
    ModelVertex& vertex = out.vertices[v];
    double sum = 0.0;
    for (int k = 0; k < kMaxWeightsPerVertex; ++k) {
      const double joint = joints[v * 4 + k];
      const double weight = weights[v * 4 + k];
      // The joint test is written as a negated range so that NaN fails it as well. It has to come
      // before the cast, because converting a double outside the range of uint16_t is undefined.
      // Whether the skin has such a joint is not known yet; ReadSkins checks that.
      if (!(joint >= 0.0 && joint <= 65535.0) || !std::isfinite(weight) || weight < 0.0) Fail(where + ": bad joint or weight at vertex " + std::to_string(v));
      vertex.joints[k] = static_cast<uint16_t>(joint);
      vertex.weights[k] = static_cast<float>(weight);
      sum += weight;
    }
    // Exporters round: the weights are made to sum to one, and a vertex bound to no bone
    // follows the first joint rather than collapsing to the origin.
    if (sum > 0.0) {
      // Weights of 2, 1, 1 and 0 become 0.5, 0.25, 0.25 and 0.
      for (float& w : vertex.weights) w = static_cast<float>(w / sum);
    } else {
      // Slot 0 keeps the joint number the file gave it. With its weight now above zero, that
      // number is also covered by the joint check in ReadSkins.
      vertex.weights[0] = 1.f;
    }
  }
}

// Builds one triangle list. The positions set the vertex count, and each further attribute must
// match it or the load fails; missing normals, texture coordinates or weights leave the vertex
// defaults in place. Coordinates stay as the file has them until MirrorIntoEngineSpace.
ModelPrimitive ReadPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& primitive, const std::string& where) {
  ModelPrimitive out;
  const int* position = Attribute(primitive, "POSITION");
  if (!position) Fail(where + ": has no POSITION");
  const std::vector<double> positions = ReadAccessor(gltf, *position, 3, where + " positions");
  if (!AllFinite(positions)) Fail(where + ": a position is not a number");
  const size_t count = positions.size() / 3;
  out.vertices.resize(count);
  // The bounds start inside out, so the first vertex sets both corners. ReadAccessor returns at
  // least one element, so they do not stay that way.
  out.boundsMin = Vector3(std::numeric_limits<float>::max());
  out.boundsMax = Vector3(std::numeric_limits<float>::lowest());
  for (size_t v = 0; v < count; ++v) {
    const Vector3 p(positions[v * 3], positions[v * 3 + 1], positions[v * 3 + 2]);
    out.vertices[v].position = p;
    out.boundsMin = glm::min(out.boundsMin, p);
    out.boundsMax = glm::max(out.boundsMax, p);
  }
  if (const int* normal = Attribute(primitive, "NORMAL")) {
    const std::vector<double> normals = ReadAccessor(gltf, *normal, 3, where + " normals");
    if (normals.size() != positions.size()) Fail(where + ": normals do not match its positions");
    for (size_t v = 0; v < count; ++v) {
      const Vector3 n(normals[v * 3], normals[v * 3 + 1], normals[v * 3 + 2]);
      // Normalising a zero or non-finite vector would spread NaN into the lighting, so such a
      // normal points up instead. The others are brought to length one.
      out.vertices[v].normal = std::isfinite(glm::dot(n, n)) && glm::dot(n, n) > 1e-12f ? glm::normalize(n) : Up();
    }
  }
  if (const int* uv = Attribute(primitive, "TEXCOORD_0")) {
    const std::vector<double> uvs = ReadAccessor(gltf, *uv, 2, where + " texture coordinates");
    if (uvs.size() != count * 2) Fail(where + ": texture coordinates do not match its positions");
    // The sum is finite only if both coordinates are, so one test covers the pair. A bad pair
    // becomes 0, 0 rather than failing the load.
    for (size_t v = 0; v < count; ++v) out.vertices[v].uv = std::isfinite(uvs[v * 2] + uvs[v * 2 + 1]) ? Vector2(uvs[v * 2], uvs[v * 2 + 1]) : Vector2(0.f);
  }
  // With one of the two attributes missing the primitive counts as unskinned; ReadMeshes applies
  // the same test to the whole mesh.
  if (Attribute(primitive, "JOINTS_0") && Attribute(primitive, "WEIGHTS_0")) ReadSkinWeights(gltf, primitive, out, where);

  if (primitive.indices >= 0) {
    const std::vector<double> indices = ReadAccessor(gltf, primitive.indices, 1, where + " indices");
    out.indices.reserve(indices.size());
    for (const double i : indices) {
      // Compared as a double before the cast, so an index too large for the list, or NaN from a
      // float accessor, is caught with its real value.
      if (!(i >= 0.0 && i < static_cast<double>(count))) Fail(where + ": an index is past its " + std::to_string(count) + " vertices");
      out.indices.push_back(static_cast<uint32_t>(i));
    }
  } else {
    // Without indices the vertices are taken in file order, three to a triangle.
    for (size_t v = 0; v < count; ++v) out.indices.push_back(static_cast<uint32_t>(v));
  }
  // Drops an unfinished triangle at the end: 8 indices become 6. MirrorIntoEngineSpace and
  // triangleCount work in threes.
  out.indices.resize(out.indices.size() / 3 * 3);
  if (primitive.material >= 0) {
    // Compared with the file's list because the model's materials are not read yet. ReadMaterials
    // adds one entry per file material in the same order, so the number stays valid.
    if (static_cast<size_t>(primitive.material) >= gltf.materials.size()) Fail(where + ": no material " + std::to_string(primitive.material));
    out.material = primitive.material;
  }
  return out;
}

// Adds one entry per file mesh, even when none of its primitives can be drawn, so that the mesh
// numbers in the nodes still fit.
void ReadMeshes(const tinygltf::Model& gltf, ModelAsset& model) {
  for (size_t m = 0; m < gltf.meshes.size(); ++m) {
    const tinygltf::Mesh& mesh = gltf.meshes[m];
    ModelMesh out;
    out.name = mesh.name;
    // Starts true and is cleared by the first drawn primitive without joints and weights, so one
    // unskinned part makes the whole mesh unskinned.
    out.skinned = true;
    for (size_t p = 0; p < mesh.primitives.size(); ++p) {
      const tinygltf::Primitive& primitive = mesh.primitives[p];
      // A mode of -1 means none was given and is taken as triangles. Strips and fans are passed
      // over too, since the indices are read as separate triangles.
      if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) continue;  // lines, points: not drawn
      out.primitives.push_back(ReadPrimitive(gltf, primitive, Where("mesh", m, mesh.name) + " primitive " + std::to_string(p)));
      out.skinned = out.skinned && Attribute(primitive, "JOINTS_0") && Attribute(primitive, "WEIGHTS_0");
    }
    // A mesh with nothing to draw would otherwise keep the starting value of true.
    out.skinned = out.skinned && !out.primitives.empty();
    model.meshes.push_back(std::move(out));
  }
}

// ---- materials -------------------------------------------------------------------------

std::shared_ptr<Texture> ReadTexture(const tinygltf::Model& gltf, int textureIndex, const std::string& where) {
  // No texture is a normal case and gives null; a texture number that leads nowhere fails the
  // load.
  if (textureIndex < 0) return nullptr;
  if (static_cast<size_t>(textureIndex) >= gltf.textures.size()) Fail(where + ": no texture " + std::to_string(textureIndex));
  const int source = gltf.textures[textureIndex].source;
  if (source < 0 || static_cast<size_t>(source) >= gltf.images.size()) Fail(where + ": its texture has no picture");
  const tinygltf::Image& image = gltf.images[source];
  // Starts with the encoded bytes kept by KeepImageBytes. If the picture lives in a buffer view,
  // the span is pointed there instead, once the view is known to fit.
  std::span<const uint8_t> bytes(image.image.data(), image.image.size());
  if (image.bufferView >= 0) {
    if (static_cast<size_t>(image.bufferView) >= gltf.bufferViews.size()) Fail(where + ": its picture names no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[image.bufferView];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= gltf.buffers.size() ||
        uint64_t(view.byteOffset) + view.byteLength > gltf.buffers[view.buffer].data.size())
      Fail(where + ": its picture runs past its buffer");
    // The span borrows the parsed file's buffer without copying, so it must be used while that
    // file is still alive.
    bytes = std::span<const uint8_t>(gltf.buffers[view.buffer].data.data() + view.byteOffset, view.byteLength);
  }
  std::string error;
  auto texture = Texture::FromPng(bytes, error, image.name);
  if (!texture) Fail(where + ": its picture: " + error);
  return texture;
}

// A factor with too few numbers gives the whole fallback, while a single non-finite number takes
// just that channel from it. Values are held to 0 to 1, so an emission of 2 becomes 1. With 3
// components the alpha is 1.
Color ColorOf(const std::vector<double>& factor, size_t components, const Color& fallback) {
  if (factor.size() < components) return fallback;
  auto channel = [&](size_t i, float otherwise) {
    return i < components && std::isfinite(factor[i]) ? static_cast<float>(std::clamp(factor[i], 0.0, 1.0)) : otherwise;
  };
  return Color(channel(0, fallback.r), channel(1, fallback.g), channel(2, fallback.b), channel(3, 1.f));
}

// Keeps the file's order, because primitives refer to materials by number. The model's name must
// be set beforehand: it prefixes each material's name, as in "Chair/Wood", or "Chair/0" for an
// unnamed first one.
void ReadMaterials(const tinygltf::Model& gltf, ModelAsset& model) {
  for (size_t m = 0; m < gltf.materials.size(); ++m) {
    const tinygltf::Material& source = gltf.materials[m];
    const std::string where = Where("material", m, source.name);
    auto material = std::make_shared<Material>(model.name + "/" + (source.name.empty() ? std::to_string(m) : source.name));
    // The file's factors are linear light; the engine's colours are as authored (sRGB).
    Color base = SrgbFromLinear(ColorOf(source.pbrMetallicRoughness.baseColorFactor, 4, Color::White()));
    // Alpha counts in BLEND mode alone; in other modes a factor of 0.3 would make a solid surface
    // see-through, so it is set to 1.
    if (source.alphaMode != "BLEND") base.a = 1.f;
    material->SetColor(base);
    const Color emission = SrgbFromLinear(ColorOf(source.emissiveFactor, 3, Color::Black()));
    // The channels cannot be negative after the conversion, so the sum is above zero as soon as
    // one of them glows. A black emission leaves the keyword off.
    if (emission.r + emission.g + emission.b > 0.f) {
      material->SetColor(Material::kEmissionColor, emission);
      material->EnableKeyword("_EMISSION");
    }
    if (auto texture = ReadTexture(gltf, source.pbrMetallicRoughness.baseColorTexture.index, where)) material->SetMainTexture(std::move(texture));
    model.materials.push_back({source.name, std::move(material)});
  }
}

// ---- nodes and skins -------------------------------------------------------------------

void ReadPlacement(const tinygltf::Node& node, ModelNode& out, const std::string& where) {
  // A matrix takes the place of the separate parts. The file lists it column by column, which is
  // how glm stores it, so the numbers are copied straight across. Skew and perspective are split
  // off and dropped, because a node keeps just translation, rotation and scale.
  if (node.matrix.size() == 16) {
    Matrix4 matrix;
    for (int i = 0; i < 16; ++i) glm::value_ptr(matrix)[i] = static_cast<float>(node.matrix[i]);
    Vector3 skew;
    Vector4 perspective;
    // The split fails for a matrix that cannot be inverted, such as one that scales an axis to
    // zero.
    if (!glm::decompose(matrix, out.scale, out.rotation, out.translation, skew, perspective)) Fail(where + ": its matrix is not a placement");
  } else {
    if (node.translation.size() == 3) out.translation = Vector3(node.translation[0], node.translation[1], node.translation[2]);
    // The file lists x, y, z, w and the constructor wants w first. Parts the file leaves out keep
    // the node's defaults.
    if (node.rotation.size() == 4) out.rotation = Quaternion(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                                            static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2]));
    if (node.scale.size() == 3) out.scale = Vector3(node.scale[0], node.scale[1], node.scale[2]);
  }
  const float rotationLength = glm::length(out.rotation);
  // A dot product turns non-finite when a component is NaN or infinite, so one number tests three.
  // The length is tested before normalising, since a zero rotation would be divided by zero.
  if (!std::isfinite(rotationLength) || rotationLength < 1e-6f || !std::isfinite(glm::dot(out.translation, out.translation)) ||
      !std::isfinite(glm::dot(out.scale, out.scale)))
    Fail(where + ": its placement is not a number");
  out.rotation = glm::normalize(out.rotation);
}

// Runs after ReadMeshes, whose list the mesh numbers are checked against. The nodes are created up
// front, because a node may write itself as parent into a child that comes later in the file.
void ReadNodes(const tinygltf::Model& gltf, ModelAsset& model) {
  const size_t count = gltf.nodes.size();
  model.nodes.resize(count);
  for (size_t n = 0; n < count; ++n) {
    const tinygltf::Node& node = gltf.nodes[n];
    const std::string where = Where("node", n, node.name);
    ModelNode& out = model.nodes[n];
    out.name = node.name.empty() ? "Node" + std::to_string(n) : node.name;
    ReadPlacement(node, out, where);
    if (node.mesh >= 0) {
      if (static_cast<size_t>(node.mesh) >= model.meshes.size()) Fail(where + ": no mesh " + std::to_string(node.mesh));
      out.mesh = node.mesh;
    }
    // A skin is kept only together with a mesh, which lets ReadSkins use node.mesh without a test
    // wherever a skin is set. The skin number is compared with the file's list, as the model's
    // skins are read later.
    if (node.skin >= 0 && out.mesh >= 0) {
      if (static_cast<size_t>(node.skin) >= gltf.skins.size()) Fail(where + ": no skin " + std::to_string(node.skin));
      out.skin = node.skin;
    }
    for (const int child : node.children) {
      if (child < 0 || static_cast<size_t>(child) >= count) Fail(where + ": no child node " + std::to_string(child));
      // The first node to name a child becomes its parent, and a second claim fails, even when the
      // same list names the child twice. A node listed as its own child is refused here too.
      if (model.nodes[child].parent >= 0 || static_cast<size_t>(child) == n) Fail(where + ": node " + std::to_string(child) + " has two parents");
      model.nodes[child].parent = static_cast<int>(n);
      out.children.push_back(child);
    }
  }
  // With one parent each, a loop is a chain that never reaches a root.
  for (size_t n = 0; n < count; ++n) {
    int depth = 0;
    // Walks up from each node. On a loop the walk comes back to its start; from a node hanging
    // below a loop it never does, and the depth limit ends it.
    for (int at = model.nodes[n].parent; at >= 0; at = model.nodes[at].parent)
      if (++depth > kMaxHierarchyDepth || at == static_cast<int>(n)) Fail(Where("node", n, model.nodes[n].name) + ": its parents loop or nest too deeply");
  }
}

// Needs the nodes and meshes in place, since joints are node numbers and the closing pass goes
// over the vertices of skinned nodes.
void ReadSkins(const tinygltf::Model& gltf, ModelAsset& model) {
  for (size_t s = 0; s < gltf.skins.size(); ++s) {
    const tinygltf::Skin& skin = gltf.skins[s];
    const std::string where = Where("skin", s, skin.name);
    ModelSkin out;
    out.name = skin.name;
    // The order is kept because a vertex names a joint by its place in this list, not by node
    // number, and the inverse bind matrices follow the same order.
    for (const int joint : skin.joints) {
      if (joint < 0 || static_cast<size_t>(joint) >= model.nodes.size()) Fail(where + ": no joint node " + std::to_string(joint));
      out.joints.push_back(joint);
    }
    // Vertices hold joint numbers in 16 bits, which bounds how many a skin can use.
    if (out.joints.empty() || out.joints.size() > 65535) Fail(where + ": joint count out of range");
    // Without matrices in the file each joint gets the identity, as glTF has it.
    out.inverseBind.assign(out.joints.size(), Matrix4(1.f));
    if (skin.inverseBindMatrices >= 0) {
      const std::vector<double> matrices = ReadAccessor(gltf, skin.inverseBindMatrices, 16, where + " inverse bind matrices");
      // Extra matrices are allowed and ignored; 20 joints need at least 320 numbers.
      if (matrices.size() < out.joints.size() * 16) Fail(where + ": fewer inverse bind matrices than joints");
      if (!AllFinite(matrices)) Fail(where + ": an inverse bind matrix is not a number");
      for (size_t j = 0; j < out.joints.size(); ++j)
        for (int i = 0; i < 16; ++i) glm::value_ptr(out.inverseBind[j])[i] = static_cast<float>(matrices[j * 16 + i]);
    }
    model.skins.push_back(std::move(out));
  }
  // A skinned mesh's vertices may only name joints its skin has.
  for (size_t n = 0; n < model.nodes.size(); ++n) {
    const ModelNode& node = model.nodes[n];
    // The walk goes by node because a mesh may be shown by several nodes with different skins, and
    // its joint numbers must fit each of them.
    if (node.skin < 0) continue;
    // Slots with zero weight are not checked, so they may hold a joint number past the list;
    // SkinVertex skips them as well.
    const size_t joints = model.skins[node.skin].joints.size();
    for (const ModelPrimitive& primitive : model.meshes[node.mesh].primitives)
      for (const ModelVertex& vertex : primitive.vertices)
        for (int k = 0; k < kMaxWeightsPerVertex; ++k)
          if (vertex.weights[k] > 0.f && vertex.joints[k] >= joints)
            Fail(Where("node", n, node.name) + ": a vertex names joint " + std::to_string(vertex.joints[k]) + " of a skin with " + std::to_string(joints));
  }
}

// ---- animations ------------------------------------------------------------------------

void ReadAnimations(const tinygltf::Model& gltf, ModelAsset& model) {
  // Each channel joins one node and one part of its pose to a list of keys. Channel node numbers
  // are checked against the model's nodes, so ReadNodes must have run.
  for (size_t a = 0; a < gltf.animations.size(); ++a) {
    const tinygltf::Animation& animation = gltf.animations[a];
    const std::string where = Where("animation", a, animation.name);
    ModelAnimation out;
    out.name = animation.name;
    for (size_t c = 0; c < animation.channels.size(); ++c) {
      const tinygltf::AnimationChannel& channel = animation.channels[c];
      const std::string at = where + " channel " + std::to_string(c);
      AnimationChannel result;
      if (channel.target_path == "translation") result.target = ChannelTarget::Translation;
      else if (channel.target_path == "rotation") result.target = ChannelTarget::Rotation;
      else if (channel.target_path == "scale") result.target = ChannelTarget::Scale;
      else continue;  // morph weights: the game's models have none
      if (channel.target_node < 0 || static_cast<size_t>(channel.target_node) >= model.nodes.size()) Fail(at + ": no node " + std::to_string(channel.target_node));
      result.node = channel.target_node;
      if (channel.sampler < 0 || static_cast<size_t>(channel.sampler) >= animation.samplers.size()) Fail(at + ": no sampler " + std::to_string(channel.sampler));
      const tinygltf::AnimationSampler& sampler = animation.samplers[channel.sampler];
      const bool cubic = sampler.interpolation == "CUBICSPLINE";
      // Cubic splines end up as Linear here; their tangents are left out when the values are
      // copied below.
      result.interpolation = sampler.interpolation == "STEP" ? Interpolation::Step : Interpolation::Linear;
      const std::vector<double> times = ReadAccessor(gltf, sampler.input, 1, at + " times");
      // Numbers per key value: a rotation has x, y, z, w, the other two have x, y, z.
      const int width = result.target == ChannelTarget::Rotation ? 4 : 3;
      const std::vector<double> values = ReadAccessor(gltf, sampler.output, width, at + " values");
      // A cubic spline keeps in-tangent, value, out-tangent per key: its values are
      // played as straight lines between the keys.
      const size_t perKey = cubic ? 3 : 1;
      // Five rotation keys need 5 * 4 = 20 numbers, or 60 as a cubic spline. The match is what
      // keeps the pointer into `values` below inside the list.
      if (values.size() != times.size() * width * perKey) Fail(at + ": key and value counts differ");
      if (!AllFinite(times) || !AllFinite(values)) Fail(at + ": a key is not a number");
      for (size_t k = 0; k < times.size(); ++k) {
        // Equal neighbouring times pass and falling ones do not, because the binary search in
        // SampleChannel needs sorted keys.
        if (times[k] < 0.0 || (k > 0 && times[k] < times[k - 1])) Fail(at + ": key times must rise from 0");
        result.times.push_back(static_cast<float>(times[k]));
        // For a cubic rotation, key 2 starts at (2 * 3 + 1) * 4 = 28: past two whole keys and its
        // own in-tangent.
        const double* v = &values[(k * perKey + (cubic ? 1 : 0)) * width];
        result.values.emplace_back(v[0], v[1], v[2], width == 4 ? v[3] : 0.0);
        if (result.target == ChannelTarget::Rotation) {
          const float length = glm::length(result.values.back());
          // Rotations are stored at length one, ready for slerp. One too short to have a direction
          // becomes the identity, which has w last in this layout.
          result.values.back() = length > 1e-6f ? result.values.back() / length : Vector4(0.f, 0.f, 0.f, 1.f);
        }
      }
      // The clip lasts until the latest key among its channels. There is at least one key, because
      // ReadAccessor refuses an empty accessor.
      out.duration = std::max(out.duration, result.times.back());
      out.channels.push_back(std::move(result));
    }
    model.animations.push_back(std::move(out));
  }
}

void ReadRoots(const tinygltf::Model& gltf, ModelAsset& model) {
  // Without a default scene the first one is used.
  const int scene = gltf.defaultScene >= 0 ? gltf.defaultScene : 0;
  if (static_cast<size_t>(scene) < gltf.scenes.size()) {
    // Entries that name no node, a node with a parent or a node already listed are passed over
    // without an error. Starting at a node with a parent would place it before its parent's matrix
    // is known.
    for (const int node : gltf.scenes[scene].nodes)
      if (node >= 0 && static_cast<size_t>(node) < model.nodes.size() && model.nodes[node].parent < 0 &&
          std::find(model.roots.begin(), model.roots.end(), node) == model.roots.end())
        model.roots.push_back(node);
    return;
  }
  // With no such scene in the file, each parentless node becomes a root.
  for (size_t n = 0; n < model.nodes.size(); ++n)
    if (model.nodes[n].parent < 0) model.roots.push_back(static_cast<int>(n));
}

// glTF is right-handed, the engine left-handed (x right, y up, z forward): mirroring x
// keeps every name on its side (a character's LegLeft stays its left leg) and turns the
// triangles round so their fronts still face out.
Vector3 MirrorX(const Vector3& v) { return {-v.x, v.y, v.z}; }
// Mirroring x keeps turns about x and reverses turns about y and z: 90 degrees about y becomes -90
// degrees about y.
Quaternion MirrorX(const Quaternion& q) { return Quaternion(q.w, q.x, -q.y, -q.z); }
// The mirror is its own inverse, so mirroring on both sides gives the same transform expressed in
// the mirrored space.
Matrix4 MirrorX(const Matrix4& m) {
  const Matrix4 mirror = glm::scale(Matrix4(1.f), Vector3(-1.f, 1.f, 1.f));
  return mirror * m * mirror;
}

// Must run exactly once, after everything is read; a second run would mirror the model back.
// Vertices, nodes, inverse bind matrices and keys have to change together, since a skinned vertex
// passes through all of them.
void MirrorIntoEngineSpace(ModelAsset& model) {
  for (ModelMesh& mesh : model.meshes)
    for (ModelPrimitive& primitive : mesh.primitives) {
      for (ModelVertex& vertex : primitive.vertices) {
        vertex.position = MirrorX(vertex.position);
        vertex.normal = MirrorX(vertex.normal);
      }
      // Swapping the last two corners turns 0, 1, 2 into 0, 2, 1, which reverses the winding that
      // the mirror flipped.
      for (size_t i = 0; i + 2 < primitive.indices.size(); i += 3) std::swap(primitive.indices[i + 1], primitive.indices[i + 2]);
      const Vector3 min = primitive.boundsMin, max = primitive.boundsMax;
      // Negating x swaps which end is smaller: a range of -1 to 3 becomes -3 to 1, so the new
      // minimum comes from the old maximum.
      primitive.boundsMin = Vector3(-max.x, min.y, min.z);
      primitive.boundsMax = Vector3(-min.x, max.y, max.z);
    }
  for (ModelNode& node : model.nodes) {
    node.translation = MirrorX(node.translation);
    node.rotation = MirrorX(node.rotation);
  }
  for (ModelSkin& skin : model.skins)
    for (Matrix4& inverseBind : skin.inverseBind) inverseBind = MirrorX(inverseBind);
  for (ModelAnimation& animation : model.animations)
    for (AnimationChannel& channel : animation.channels)
      for (Vector4& value : channel.values) {
        // Keys replace a node's own values when a clip plays, so they follow the same rule as the
        // nodes. Scale has no side and stays as it is.
        if (channel.target == ChannelTarget::Translation) value.x = -value.x;
        if (channel.target == ChannelTarget::Rotation) value.y = -value.y, value.z = -value.z;  // x, y, z, w
      }
}

// Keeps error messages to one line: "bad JSON\nmore\n" becomes "bad JSON". Line ends at the back
// are stripped before the cut.
std::string FirstLine(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (const size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
  return text;
}

}  // namespace

// Checks the container, parses it with tinygltf, then copies the result into a new asset. Failures
// on the way, whether from Fail, tinygltf or a lack of memory, are caught here and become a null
// result with the reason in `error`. The asset is handed out only when complete, and `error` is
// not touched on success.
std::shared_ptr<ModelAsset> ModelAsset::FromMemory(std::span<const uint8_t> bytes, std::string name, std::string& error,
                                                   const std::filesystem::path& baseDir) {
  try {
    tinygltf::Model gltf;
    tinygltf::TinyGLTF reader;
    reader.SetImageLoader(KeepImageBytes, nullptr);
    // The callbacks keep the address of this copy, so it must live until parsing is done.
    std::filesystem::path base = baseDir;
    reader.SetFsCallbacks({FileExistsBeside, KeepPath, ReadBesideModel, RefuseWrite, &base});
    std::string err;
    std::string warn;
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    bool read = false;
    if (binary) {
      // The sizes and the nesting are checked before tinygltf sees the bytes, because its JSON
      // parser recurses into the text. The text branch below does the same.
      CheckGlbContainer(bytes);
      read = reader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), base.string());
    } else {
      if (bytes.empty()) Fail("the file is empty");
      if (JsonNestsTooDeep(reinterpret_cast<const char*>(bytes.data()), bytes.size())) Fail("the JSON nests too deeply");
      read = reader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<unsigned int>(bytes.size()), base.string());
    }
    if (!read) Fail(err.empty() ? "not a glTF file" : FirstLine(err));
    auto model = std::make_shared<ModelAsset>();
    model->name = std::move(name);
    // The order matters. Nodes check their mesh numbers against the meshes read, skins need nodes
    // and meshes, animations need nodes, and roots need the parent links. Mirroring comes last,
    // when there is nothing left to add in file coordinates.
    ReadMeshes(gltf, *model);
    ReadMaterials(gltf, *model);
    ReadNodes(gltf, *model);
    ReadSkins(gltf, *model);
    ReadAnimations(gltf, *model);
    ReadRoots(gltf, *model);
    MirrorIntoEngineSpace(*model);
    return model;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "unreadable glTF";
  }
  return nullptr;
}

// Reads the whole file and passes it to FromMemory, with the file's stem as the model's name and
// its folder as the place for outside files. Errors carry the path in front.
std::shared_ptr<ModelAsset> ModelAsset::FromFile(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  // Tested before the buffer is allocated, so an oversized file costs no memory.
  if (size > kMaxFileBytes) {
    error = file.string() + ": larger than a model may be (" + std::to_string(size) + " bytes)";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // One test covers a file that could not be opened and one that ends before the size found above.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = file.string() + ": cannot be read";
    return nullptr;
  }
  auto model = FromMemory(bytes, file.stem().string(), error, file.parent_path());
  if (!model) error = file.string() + ": " + error;
  return model;
}

// The first match wins when names repeat. Nodes without a name in the file can be found as "Node"
// and their number, such as "Node3".
std::optional<int> ModelAsset::FindNode(std::string_view nodeName) const {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].name == nodeName) return static_cast<int>(i);
  return std::nullopt;
}

// Returns the first clip of that name, or null. The pointer leads into the asset's own list, so it
// is good only while the asset lives and the list is unchanged.
const ModelAnimation* ModelAsset::FindAnimation(std::string_view clipName) const {
  for (const ModelAnimation& animation : animations)
    if (animation.name == clipName) return &animation;
  return nullptr;
}

// Counts each mesh once, however many nodes show it.
size_t ModelAsset::triangleCount() const {
  size_t triangles = 0;
  for (const ModelMesh& mesh : meshes)
    for (const ModelPrimitive& primitive : mesh.primitives) triangles += primitive.indices.size() / 3;
  return triangles;
}

}  // namespace platform
