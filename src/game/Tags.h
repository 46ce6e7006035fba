#pragma once
// The tags and physics layers the game's code names, one table (the project settings
// declare the same names; a test holds the two together). A bare string in code is a
// typo waiting to happen: a misspelt tag matches nothing and says nothing.
#include <string_view>

namespace game {

namespace tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kAlly = "Ally";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kDog = "Dog";
inline constexpr std::string_view kHostage = "Hostage";
inline constexpr std::string_view kBarrel = "Barrel";
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kSpotLight = "SpotLight";
inline constexpr std::string_view kPlayerBullet = "PlayerBullet";
inline constexpr std::string_view kEnemyBullet = "EnemyBullet";
inline constexpr std::string_view kAllyBullet = "AllyBullet";

inline constexpr std::string_view kAll[] = {kPlayer, kAlly,      kEnemy,        kDog,         kHostage,   kBarrel,
                                            kGround, kSpotLight, kPlayerBullet, kEnemyBullet, kAllyBullet};
}  // namespace tags

namespace layers {
inline constexpr std::string_view kPlayerBullet = "PlayerBullet";
inline constexpr std::string_view kBullet = "Bullet";  // enemies' and the ally's bullets
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kDog = "Dog";
inline constexpr std::string_view kEnemyDie = "EnemyDie";  // a body that fell
inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kHostage = "Hostage";
inline constexpr std::string_view kBarrel = "Barrel";
inline constexpr std::string_view kCharacter = "Character";  // the player and the ally
// Triggers only the player or the ally sets off (knife reach, firing spots, step gates,
// the searchlight's beam): the layer meets Character alone, so nothing else is tested.
inline constexpr std::string_view kCharacterTrigger = "CharacterTrigger";

inline constexpr std::string_view kAll[] = {kPlayerBullet, kBullet,   kEnemy,  kDog,      kEnemyDie,
                                            kGround,       kHostage, kBarrel, kCharacter, kCharacterTrigger};

// What the player's shot may strike: bodies, the ground, hostages and barrels.
int PlayerShotMask();
// What the scope's target test looks for: the player's shot less the ground.
int ScopeTargetMask();
// What an enemy's or the ally's bullet may strike.
int EnemyShotMask();
}  // namespace layers

}  // namespace game
