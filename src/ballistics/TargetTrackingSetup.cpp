/*
 * Reads tracking setups from scene JSON, key by key. One shared loop checks the shape and reports
 * errors, while each setup type supplies a function that recognises its own keys; the bullet
 * version tries its distances first and passes the rest to the common track and cart reader. A key
 * left out keeps the struct's default, so a bullet setup without distances has the band 0 to 0,
 * which holds no distance.
 */
#include "ballistics/TargetTrackingSetup.h"

#include <string>

namespace platform {
namespace {

// Reads each key of a setup object with `readField`, which returns false for a key the
// setup does not have.
template <class F>
void ReadKeys(const nlohmann::json& v, F&& readField) {
  if (!v.is_object()) throw FieldError("expected a tracking setup object");
  for (const auto& [key, value] : v.items()) {
    try {
      if (!readField(key, value)) throw FieldError("unknown field");
    } catch (const FieldError& e) {
      // Puts the key in front of the message, so a misspelt "minDist" reads as 'minDist': unknown
      // field.
      throw FieldError("'" + key + "': " + e.what());
    }
  }
}

bool ReadTargetField(const std::string& key, const nlohmann::json& value, game::TargetTrackingSetup& out,
                     const RefResolver& refs) {
  if (key == "avaliableTrack") {
    FieldCodec<std::shared_ptr<game::BulletTimeTemplate>>::Read(value, out.avaliableTrack, refs);
    return true;
  }
  if (key == "avaliableDolly") {
    FieldCodec<std::shared_ptr<game::BulletTimeTemplate>>::Read(value, out.avaliableDolly, refs);
    return true;
  }
  return false;
}

}  // namespace

void FieldCodec<game::TargetTrackingSetup>::Read(const nlohmann::json& v, game::TargetTrackingSetup& out,
                                                 const RefResolver& refs) {
  ReadKeys(v, [&](const std::string& key, const nlohmann::json& value) { return ReadTargetField(key, value, out, refs); });
}

void FieldCodec<game::BulletTrackingSetup>::Read(const nlohmann::json& v, game::BulletTrackingSetup& out,
                                                 const RefResolver& refs) {
  ReadKeys(v, [&](const std::string& key, const nlohmann::json& value) {
    // The comma runs the read, then yields true to mark the key as known.
    if (key == "minDistance") return FieldCodec<float>::Read(value, out.minDistance, refs), true;
    if (key == "maxDistance") return FieldCodec<float>::Read(value, out.maxDistance, refs), true;
    return ReadTargetField(key, value, out, refs);
  });
}

}  // namespace platform
