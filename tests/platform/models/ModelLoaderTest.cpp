/*
 * Loads small model files kept as test data and checks what comes out against values known
 * beforehand. One test walks a good figure through nodes, mesh, skin, materials and clips; two
 * feed the loader damaged files and bytes, where it must return nothing and fill in the error
 * string; the last goes through Resources, which gives null instead of an error. Indices tie the
 * parts together: nodes name parents and skins, vertices name joints, primitives name materials.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/Material.h"
#include "platform/models/ColorSpace.h"
#include "platform/models/ModelAsset.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Texture.h"

namespace platform {
namespace {

const std::filesystem::path kData = std::filesystem::path(SNIPER_TEST_DATA) / "models";

// A file that cannot be opened gives an empty vector and no error, so callers check the size
// before relying on the contents.
std::vector<uint8_t> Bytes(const std::string& file) {
  std::ifstream in(kData / file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ModelLoader, ReadsTheFiguresNodesMeshSkinMaterialsAndClips) {
  std::string error;
  const auto model = ModelAsset::FromFile(kData / "Figure.glb", error);
  ASSERT_TRUE(model) << error;
  EXPECT_EQ(model->name, "Figure");

  ASSERT_EQ(model->nodes.size(), 6u);
  // A name that is not found tests as false, as "Tail" does below, so these lookups rely on the
  // figure having the nodes.
  const int hips = *model->FindNode("Hips");
  const int chest = *model->FindNode("Chest");
  EXPECT_EQ(model->nodes[chest].parent, hips);
  EXPECT_EQ(model->nodes[*model->FindNode("WeaponSocket")].parent, hips);
  EXPECT_EQ(model->nodes[hips].translation, Vector3(0.f, 1.f, 0.f));
  EXPECT_EQ(model->roots, (std::vector<int>{0, 5}));
  EXPECT_FALSE(model->FindNode("Tail"));

  ASSERT_EQ(model->meshes.size(), 1u);
  const ModelMesh& mesh = model->meshes[0];
  EXPECT_TRUE(mesh.skinned);
  ASSERT_EQ(mesh.primitives.size(), 1u);
  const ModelPrimitive& body = mesh.primitives[0];
  EXPECT_EQ(body.vertices.size(), 4u);
  // Mirrored into the engine's left-handed space: x turns round and so does each triangle.
  EXPECT_EQ(body.indices, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
  EXPECT_EQ(body.vertices[1].position, Vector3(-0.1f, 1.5f, 0.f));
  EXPECT_EQ(model->nodes[*model->FindNode("WeaponSocket")].translation, Vector3(-0.2f, 0.f, 0.1f));
  // Bounds are taken in the mirrored space: the vertex now at x = -0.1 sets the minimum, so min
  // stays below max on each axis.
  EXPECT_EQ(body.boundsMin, Vector3(-0.1f, 1.f, 0.f));
  EXPECT_EQ(body.boundsMax, Vector3(0.1f, 1.9f, 0.f));
  EXPECT_EQ(model->triangleCount(), 2u);
  // Weights that do not sum to one are made to.
  const ModelVertex& top = body.vertices[3];
  // Vertex joints index the skin's joint list, not the model's nodes: 2 is the Head and 1 the
  // Chest in the list checked below.
  EXPECT_EQ(top.joints[0], 2);
  EXPECT_EQ(top.joints[1], 1);
  EXPECT_NEAR(top.weights[0], 0.75f, 1e-6f);
  EXPECT_NEAR(top.weights[1], 0.25f, 1e-6f);

  ASSERT_EQ(model->skins.size(), 1u);
  EXPECT_EQ(model->skins[0].joints, (std::vector<int>{hips, chest, *model->FindNode("Head")}));
  // The inverse bind carries the chest from its rest height, hips 1 plus 0.5, back to the origin.
  EXPECT_EQ(model->skins[0].inverseBind[1], glm::translate(Matrix4(1.f), Vector3(0.f, -1.5f, 0.f)));
  EXPECT_EQ(model->nodes[*model->FindNode("Body")].skin, 0);

  ASSERT_EQ(model->materials.size(), 2u);
  const Material& cloth = *model->materials[0].material;
  // The file's linear factors come back as the colours they were authored as (sRGB).
  EXPECT_NEAR(cloth.color().g, SrgbFromLinear(0.4f), 1e-6f);
  // Fatal on purpose, since the next lines dereference the texture.
  ASSERT_TRUE(cloth.mainTexture());
  EXPECT_EQ(cloth.mainTexture()->width(), 2);
  EXPECT_EQ(cloth.mainTexture()->pixels()[0], 255);  // the top left pixel is red
  const Material& lamp = *model->materials[1].material;
  EXPECT_NEAR(lamp.emissionColor().g, SrgbFromLinear(0.9f), 1e-6f);
  EXPECT_EQ(body.material, 0);

  ASSERT_EQ(model->animations.size(), 2u);
  const ModelAnimation* walk = model->FindAnimation("Walk");
  ASSERT_TRUE(walk);
  EXPECT_FLOAT_EQ(walk->duration, 1.f);
  EXPECT_EQ(walk->channels.size(), 2u);
  const ModelAnimation* hop = model->FindAnimation("Hop");
  ASSERT_TRUE(hop);
  EXPECT_EQ(hop->channels[0].interpolation, Interpolation::Step);
  EXPECT_FALSE(model->FindAnimation("Swim"));
}

// Broken files are refused with a line that names the file and says what is wrong.
TEST(ModelLoader, RefusesBrokenFilesWithALineNamingThem) {
  struct Case {
    const char* file;
    const char* says;
  };
  for (const Case& c : {Case{"Truncated.glb", "cut short"}, Case{"MissingBuffer.gltf", "missing.bin"},
                        Case{"PastBuffer.glb", "past"}}) {
    // A fresh string for each file, so a message left by the case before cannot satisfy the
    // checks.
    std::string error;
    EXPECT_FALSE(ModelAsset::FromFile(kData / c.file, error)) << c.file;
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

TEST(ModelLoader, HostileBytesAreRefusedNotRead) {
  std::vector<uint8_t> figure = Bytes("Figure.glb");
  ASSERT_GT(figure.size(), 100u);
  // Nothing at all, the magic without the rest of its header, and a cut at 24 bytes: the 12-byte
  // GLB header, the 8-byte chunk header and only 4 bytes of JSON.
  std::vector<std::vector<uint8_t>> inputs = {
      {},
      {'g', 'l', 'T', 'F'},
      std::vector<uint8_t>(figure.begin(), figure.begin() + 24),
  };
  // A header that claims a longer file, and a JSON chunk that claims more than there is.
  auto longer = figure;
  // Bytes 8 to 11 of a GLB are its total length, low byte first, so this claims at least 0xffffff,
  // over 16 million bytes.
  longer[8] = 0xff, longer[9] = 0xff, longer[10] = 0xff;
  inputs.push_back(longer);
  auto jsonPast = figure;
  // Bytes 12 to 15 are the first chunk's length; the file header stays right, so the chunk has to
  // be checked against the real size by itself.
  jsonPast[13] = 0xff, jsonPast[14] = 0xff;
  inputs.push_back(jsonPast);
  // A hundred thousand open brackets: a parser that recurses once per level without a limit could
  // run out of stack.
  std::string deep(100000, '[');
  inputs.emplace_back(deep.begin(), deep.end());
  // Index 0 is in range, but it makes the node its own child, so a range check alone would let it
  // through.
  const std::string badIndex = R"({"asset":{"version":"2.0"},"nodes":[{"children":[0]}]})";
  inputs.emplace_back(badIndex.begin(), badIndex.end());
  // Here the cycle takes two nodes, each the other's child, which leaves no root to start from;
  // comparing a node with its own children would miss it.
  const std::string loop = R"({"asset":{"version":"2.0"},"nodes":[{"children":[1]},{"children":[0]}]})";
  inputs.emplace_back(loop.begin(), loop.end());
  // The JSON is well formed; what must be refused is a buffer whose uri is an absolute path.
  const std::string outside = R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":4,"uri":"/etc/hostname"}]})";
  inputs.emplace_back(outside.begin(), outside.end());
  for (size_t i = 0; i < inputs.size(); ++i) {
    std::string error;
    EXPECT_FALSE(ModelAsset::FromMemory(inputs[i], "Hostile", error)) << "input " << i;
    EXPECT_FALSE(error.empty()) << "input " << i;
  }
  // Every cut of a good file either reads or is refused; none crashes or reads past the end.
  for (size_t cut = 0; cut < figure.size(); cut += 7) {
    std::string error;
    // The copy holds just the bytes kept, so the loader is not handed a view with the rest of the
    // file behind it.
    const std::vector<uint8_t> part(figure.begin(), figure.begin() + cut);
    const auto model = ModelAsset::FromMemory(part, "Cut", error);
    EXPECT_TRUE(model || !error.empty());
  }
}

TEST(ModelLoader, ResourcesLoadModelsByPathAndMissingOnesAsNull) {
  Resources::SetRoot(SNIPER_TEST_DATA);
  EXPECT_TRUE(Resources::Load<ModelAsset>("models/Figure"));
  EXPECT_FALSE(Resources::Load<ModelAsset>("models/NoSuchModel"));
  // A file that exists but does not parse looks the same to the caller as one that is missing.
  EXPECT_FALSE(Resources::Load<ModelAsset>("models/Truncated"));
  // Root and cache are shared by the whole process: without this, later tests could get models
  // cached here or look for game assets under the test data.
  Resources::ClearCache();
  Resources::SetRoot(SNIPER_ASSETS_DIR);
}

}  // namespace
}  // namespace platform
