// Lookups are remembered between frames; every way a component comes or goes must show
// in the next answer.
#include <gtest/gtest.h>

#include "Probe.h"

using platform::Component;
using platform::Engine;
using platform::GameObject;
using test::Probe;
using test::ProbeLog;

namespace {

class Marker : public Component {};
class OtherMarker : public Component {};

// Adds a Marker to its own object on its first Update.
class Grower : public Component {
 protected:
  void Update() override {
    if (!grown_) gameObject().AddComponent<Marker>();
    grown_ = true;
  }

 private:
  bool grown_ = false;
};

}  // namespace

TEST(Lookups, AnswersFollowComponentsAddedAndDestroyed) {
  ProbeLog log;
  Engine engine;
  auto& scene = engine.scene();
  GameObject& object = scene.CreateObject("Object");
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);  // remembered as none...
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), nullptr);
  Marker& first = object.AddComponent<Marker>();  // ...until one is added
  EXPECT_EQ(object.GetComponent<Marker>(), &first);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), &first);
  EXPECT_EQ(object.GetComponent<OtherMarker>(), nullptr);

  Marker& second = object.AddComponent<Marker>();
  EXPECT_EQ(object.GetComponent<Marker>(), &first);  // the first in the list still wins
  EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 2u);

  scene.Destroy(first);  // skipped at once, removed at frame end
  EXPECT_EQ(object.GetComponent<Marker>(), &second);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(), &second);
  engine.Run(1);
  EXPECT_EQ(object.GetComponent<Marker>(), &second);
  EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u);

  GameObject& later = scene.CreateObject("Later");
  Marker& third = later.AddComponent<Marker>();
  const std::vector<Marker*> inOrder{&second, &third};
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(), inOrder);
  later.SetActive(false);  // activity is asked at each lookup
  EXPECT_EQ(scene.FindObjectsOfType<Marker>().size(), 1u);
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(true).size(), 2u);

  scene.Destroy(object);
  EXPECT_EQ(scene.FindObjectOfType<Marker>(true), &third);
  engine.Run(1);
  EXPECT_EQ(scene.FindObjectsOfType<Marker>(true), std::vector<Marker*>{&third});
}

TEST(Lookups, AComponentAddedDuringUpdateStartsOnTheNextFrame) {
  ProbeLog log;
  Engine engine;
  GameObject& object = engine.scene().CreateObject("Object");
  object.AddComponent<Grower>();
  object.AddComponent<Probe>(log, "p");
  engine.Run(1);
  ASSERT_NE(object.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(log.Count("p.Update"), 1u);  // the walk reached the components after the new one's slot
  engine.Run(1);
  EXPECT_EQ(log.Count("p.Update"), 2u);
}
