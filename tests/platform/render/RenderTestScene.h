#pragma once
// A small running scene built in code: a camera at the origin looking along +Z, shapes
// with unlit materials (so a pixel shows exactly the material's colour), and a canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::testing {

// A material that shows exactly its colour, lit or not.
inline std::shared_ptr<Material> UnlitMaterial(const Color& color) {
  auto material = std::make_shared<Material>("Flat", "Unlit");
  material->SetColor(color);
  return material;
}

// A primitive shape of `size` at `position`, drawn in `material`.
inline MeshRenderer& AddShape(Scene& scene, const std::string& name, PrimitiveType type, Vector3 position,
                              std::shared_ptr<Material> material, Vector3 size = Vector3(1.f)) {
  GameObject& object = scene.CreateObject(name);
  object.transform().SetPosition(position);
  auto& renderer = object.AddComponent<MeshRenderer>();
  renderer.primitive = type;
  renderer.size = size;
  renderer.SetSharedMaterials({std::move(material)});
  return renderer;
}

class RenderScene : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override { Screen::SetResolution(kWidth, kHeight); }
  void TearDown() override { Screen::SetResolution(Screen::kDefaultWidth, Screen::kDefaultHeight); }

  Camera& MakeCamera(const std::string& name = "Main Camera", Vector3 position = Vector3(0.f)) {
    GameObject& object = engine_.scene().CreateObject(name);
    object.SetTag(Camera::kMainCameraTag);
    object.transform().SetPosition(position);
    return object.AddComponent<Camera>();
  }

  static std::shared_ptr<Material> Unlit(const Color& color) { return UnlitMaterial(color); }

  MeshRenderer& MakeShape(const std::string& name, PrimitiveType type, Vector3 position, std::shared_ptr<Material> material,
                          Vector3 size = Vector3(1.f)) {
    return AddShape(engine_.scene(), name, type, position, std::move(material), size);
  }

  RenderSettings& MakeSky(const Color& color) {
    auto& settings = engine_.scene().CreateObject("Sky").AddComponent<RenderSettings>();
    settings.backgroundColor = color;
    return settings;
  }

  GameObject& MakeCanvas() {
    GameObject& object = engine_.scene().CreateObject("Canvas");
    object.AddComponent<Canvas>();
    return object;
  }

  // A rectangle covering `rect` (screen pixels, bottom-left origin) on a canvas at scale 1.
  GameObject& MakeRect(GameObject& canvas, const std::string& name, Rect2D rect) {
    GameObject& object = engine_.scene().CreateObject(name);
    object.transform().SetParent(&canvas.transform(), false);
    auto& layout = object.AddComponent<RectTransform>();
    layout.SetAnchors(Vector2(0.f), Vector2(0.f));
    layout.SetPivot(Vector2(0.f));
    layout.SetAnchoredPosition(rect.position());
    layout.SetSizeDelta(rect.size());
    return object;
  }

  Image& MakeImage(GameObject& canvas, const std::string& name, Rect2D rect, const Color& color) {
    auto& image = MakeRect(canvas, name, rect).AddComponent<Image>();
    image.color = color;
    return image;
  }

  Engine engine_;
};

}  // namespace platform::testing
