#pragma once
// The player's bullets as the kill camera follows them: the slow speed of a followed
// bullet and the lifetime of every player bullet, hence the longest shot the kill camera
// can see land. A bullet setup meant for longer shots would follow a bullet that vanishes
// in mid-air.
namespace game::KillCameraShot {

inline constexpr float kBulletSpeed = 5.f;
inline constexpr float kBulletLifetime = 10.f;
inline constexpr float kReach = kBulletSpeed * kBulletLifetime;

}  // namespace game::KillCameraShot
