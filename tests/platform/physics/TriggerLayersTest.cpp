// A trigger hears only what its layer meets, whatever kind of thing stands in it: the
// layer test is made before the contact test, so it must read each collider's own layer
// (a body's colliders may sit on children of other layers) and follow layer changes.
#include <algorithm>

#include "PhysicsFixture.h"

namespace test {
namespace {

class TriggerLayers;

struct LayerCase {
  const char* name;
  // Builds the thing standing in the trigger; returns the object whose name is heard.
  GameObject& (*build)(TriggerLayers& t);
  bool enters;
};

class TriggerLayers : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {
 public:
  // An object at the trigger's centre on `layer`.
  GameObject& At(const char* name, const char* layer) { return Object(name, {0.f, 0.f, 0.f}, layer); }
  static Rigidbody& Kinematic(GameObject& object) {
    Rigidbody& body = object.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    return body;
  }
  // A child with a small sphere collider of its own.
  GameObject& ChildOf(GameObject& parent, const char* name, const char* layer) {
    GameObject& child = At(name, layer);
    child.transform().SetParent(&parent.transform());
    child.AddComponent<SphereCollider>().SetRadius(0.2f);
    return child;
  }

 protected:
  // The trigger on "Ghost", which never meets "Ground".
  SphereCollider& Trigger() {
    SphereCollider& reach = Ball("Reach", {0.f, 0.f, 0.f}, 1.f, "Ghost");
    reach.isTrigger = true;
    log = &reach.gameObject().AddComponent<TriggerLog>();
    return reach;
  }
  TriggerLog* log = nullptr;
};

TEST_P(TriggerLayers, EntersOnlyWhatItsLayerMeets) {
  Trigger();
  const LayerCase& c = GetParam();
  GameObject& heard = c.build(*this);
  Steps(2);
  if (c.enters) {
    EXPECT_EQ(log->entered, (std::vector<std::string>{heard.name()}));
  } else {
    EXPECT_TRUE(log->entered.empty()) << log->entered.front();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TriggerLayers,
    ::testing::Values(
        LayerCase{"StaticOnAMetLayer",
                  [](TriggerLayers& t) -> GameObject& {
                    GameObject& o = t.At("Crate", "Default");
                    o.AddComponent<BoxCollider>();
                    return o;
                  },
                  true},
        LayerCase{"StaticOnAnIgnoredLayer",
                  [](TriggerLayers& t) -> GameObject& {
                    GameObject& o = t.At("Rock", "Ground");
                    o.AddComponent<BoxCollider>();
                    return o;
                  },
                  false},
        LayerCase{"KinematicBodyOnAnIgnoredLayer",
                  [](TriggerLayers& t) -> GameObject& {
                    GameObject& o = t.At("Bone", "Ground");
                    o.AddComponent<CapsuleCollider>();
                    t.Kinematic(o);
                    return o;
                  },
                  false},
        LayerCase{"DynamicBodyOnAMetLayer",
                  [](TriggerLayers& t) -> GameObject& {
                    GameObject& o = t.At("Ball", "Enemy");
                    o.AddComponent<SphereCollider>().SetRadius(0.3f);
                    o.AddComponent<Rigidbody>().SetUseGravity(false);
                    return o;
                  },
                  true},
        // The body's object is on an ignored layer, its only collider on a met one.
        LayerCase{"BodyOnAnIgnoredLayerWithAColliderOnAMetChild",
                  [](TriggerLayers& t) -> GameObject& {
                    GameObject& root = t.At("Rig", "Ground");
                    t.Kinematic(root);
                    return t.ChildOf(root, "Hand", "Enemy");
                  },
                  true},
        LayerCase{"BodyOnAMetLayerWithItsColliderOnAnIgnoredChild",
                  [](TriggerLayers& t) -> GameObject& {
                    GameObject& root = t.At("Rig", "Enemy");
                    t.Kinematic(root);
                    return t.ChildOf(root, "Boot", "Ground");
                  },
                  false}),
    [](const ::testing::TestParamInfo<LayerCase>& info) { return std::string(info.param.name); });

TEST_F(TriggerLayers, ALayerChangeIsHeardAtTheNextStep) {
  Trigger();
  // A static rock and a kinematic bone, both on the ignored layer, then both moved to a met one.
  GameObject& rock = Object("Rock", {0.f, 0.f, 0.f}, "Ground");
  rock.AddComponent<BoxCollider>();
  GameObject& bone = Object("Bone", {0.f, 0.5f, 0.f}, "Ground");
  bone.AddComponent<CapsuleCollider>().SetRadius(0.2f);
  Kinematic(bone);
  Steps(3);
  EXPECT_TRUE(log->entered.empty());
  rock.SetLayer(Layer("Default"));
  bone.SetLayer(Layer("EnemyDie"));
  Steps(1);
  std::vector<std::string> heard = log->entered;
  std::sort(heard.begin(), heard.end());
  EXPECT_EQ(heard, (std::vector<std::string>{"Bone", "Rock"}));
  // On an ignored layer again the rock has left; back on a met one it enters anew.
  rock.SetLayer(Layer("Ground"));
  Steps(2);
  rock.SetLayer(Layer("Default"));
  Steps(1);
  EXPECT_EQ(log->entered.size(), 3u);
}

}  // namespace
}  // namespace test
