// The game's effect sounds: the rifle's report on every shot, the effect templates that
// sound as they appear, the bodies that sound when a bullet strikes them, and the sound
// switch that silences all of them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "WeaponRig.h"
#include "platform/audio/AudioMixer.h"
#include "storage/EffectSound.h"
#include "storage/SoundService.h"

namespace firing_test {
namespace {

using Tambrel::Sound::SoundService;

class ShotSound : public FiringTest {
 protected:
  // How many voices play the effect clip `name` ("classic-shot", ...).
  int Playing(const std::string& name) {
    const auto clip = platform::Resources::Load<platform::AudioClip>("Sounds/" + name);
    EXPECT_TRUE(clip) << name;
    int n = 0;
    for (const auto& voice : engine.GetSystem<platform::AudioMixer>().voices()) n += voice.clip == clip;
    return n;
  }
  platform::GameObject* Make(const std::string& path) {
    const auto prefab = platform::Resources::Load<platform::Prefab>(path);
    return prefab ? platform::Instantiate(*prefab, platform::Vector3(0.f, 0.f, 5.f), platform::Identity()) : nullptr;
  }
};

class RifleReport : public ShotSound, public ::testing::WithParamInterface<bool> {};

TEST_P(RifleReport, EachShotPlaysTheRiflesReportOnceUnlessTheSoundIsOff) {
  const bool soundOn = GetParam();
  SoundService::SetStateSound(soundOn);
  PlayerRig rig = StartShooting();
  rig.firing->OnClickFireButton();
  engine.Run(1);
  EXPECT_EQ(soundOn ? 1 : 0, Playing("classic-shot"));
  EXPECT_EQ(0, Playing("enemy-shot"));
}

INSTANTIATE_TEST_SUITE_P(ShotSound, RifleReport, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("SoundOn") : std::string("SoundOff"); });

// Templates that sound as soon as they appear: the enemy's muzzle flash, the bullet in the
// dirt, the explosion of a barrel or a truck, a searchlight shot out.
TEST_F(ShotSound, EffectTemplatesSoundOnceAsTheyAppear) {
  const struct {
    const char* path;
    const char* clip;
  } effects[] = {{"Prefabs/ParticleSystem/ShootParticle", "enemy-shot"},
                 {"Prefabs/ParticleSystem/GroundImpact", "ground-impact"},
                 {"Prefabs/ParticleSystem/ExplosionVehicle", "vehicle-explosion"},
                 {"Prefabs/ParticleSystem/ElectricalParticle", "lamp-break"}};
  for (const auto& effect : effects) {
    SCOPED_TRACE(effect.path);
    platform::GameObject* made = Make(effect.path);
    ASSERT_NE(nullptr, made);
    engine.Run(1);
    EXPECT_EQ(1, Playing(effect.clip));
    scene().Destroy(*made);  // a flash lives a tenth of a second; its sound plays on
    engine.Run(2);
    EXPECT_EQ(1, Playing(effect.clip));
    engine.Run(300);
    EXPECT_EQ(0, Playing(effect.clip)) << "the sound ends with its clip";
  }
  SoundService::SetStateSound(false);
  Make("Prefabs/ParticleSystem/ExplosionVehicle");
  engine.Run(1);
  EXPECT_EQ(0, Playing("vehicle-explosion")) << "the switch silences effects too";
}

// Bodies that sound on a cue: a rifle's "Fire", a body's "Hit".
TEST_F(ShotSound, BodiesSoundTheirCues) {
  const struct {
    const char* path;
    const char* cue;
    const char* clip;
  } bodies[] = {{"Prefabs/Weapons/Sniper0", "Fire", "classic-shot"}, {"Prefabs/Weapons/Sniper1", "Fire", "classic-shot"},
                {"Prefabs/Weapons/Sniper2", "Fire", "classic-shot"}, {"Prefabs/Weapons/Sniper3", "Fire", "classic-shot"},
                {"Prefabs/Weapons/Sniper4", "Fire", "classic-shot"}, {"Prefabs/Characters/Ally", "Fire", "classic-shot"},
                {"Prefabs/Characters/EnemySoldier", "Hit", "soldier-impact"},
                {"Prefabs/Characters/Player", "Hit", "soldier-impact"},
                {"Prefabs/Level/Vehicle", "Hit", "vehicle-impact"}};
  for (const auto& body : bodies) {
    SCOPED_TRACE(body.path);
    platform::GameObject* made = Make(body.path);
    ASSERT_NE(nullptr, made);
    engine.Run(1);
    EXPECT_EQ(0, Playing(body.clip)) << "silent until its cue";
    game::EffectSound::PlayCue(*made, "Other");
    game::EffectSound::PlayCue(*made, body.cue);
    EXPECT_EQ(1, Playing(body.clip));
    scene().Destroy(*made);
    engine.Run(300);
  }
}

// A player's bullet that strikes a soldier's body sounds it.
TEST_F(ShotSound, ABulletStrikingASoldierSoundsHisBody) {
  SoldierRig soldier = BuildSoldier(scene(), {0.f, 0.f, 10.f});
  AddConfigured<game::EffectSound>(*soldier.root, [](game::EffectSound& sound) {
    sound.clip = platform::Resources::Load<platform::AudioClip>("Sounds/soldier-impact");
    sound.cue = "Hit";
  });
  PlayerRig rig = StartShooting();
  rig.firing->OnClickFireButton();
  bool struck = false;
  for (int frame = 0; frame < 120 && !struck; ++frame) {
    engine.Run(1);
    struck = Playing("soldier-impact") == 1;
  }
  EXPECT_TRUE(struck);
  EXPECT_TRUE(soldier.soldier->IsDead());
}

}  // namespace
}  // namespace firing_test
