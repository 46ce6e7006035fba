#pragma once
// Reading scene settings from JSON values. `FieldCodec<V>::Read(json, V&, refs)` throws
// FieldError with a short reason when the value is not of the kind the field holds; the
// scene loader adds the file, object path and field name.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TransformRef.h"
#include "platform/resources/Resources.h"

namespace platform {

struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Turns {"ref": "id"} into the object of that id in the file being loaded.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  // The object, or null for a JSON null; throws FieldError for a dangling id.
  virtual GameObject* Resolve(const nlohmann::json& value) const = 0;
};

template <class V, class = void> struct FieldCodec;

namespace detail {
// Whole numbers in scene settings (counts, indices, step numbers) stay well inside 32 bits,
// so that the game's arithmetic on them (the next step, a count plus one) cannot overflow.
inline constexpr int64_t kLargestWholeNumber = 1'000'000'000;

// A number a float holds: infinity, or a value that would become one, is refused.
inline float Number(const nlohmann::json& v) {
  if (!v.is_number()) throw FieldError("expected a number, got " + std::string(v.type_name()));
  const double value = v.get<double>();
  if (!(std::abs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
    throw FieldError("number " + v.dump() + " is out of range");
  return static_cast<float>(value);
}
inline int64_t WholeNumber(const nlohmann::json& v, int64_t lowest, int64_t highest) {
  if (!v.is_number_integer()) throw FieldError("expected an integer, got " + std::string(v.type_name()));
  const bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= static_cast<uint64_t>(highest)
                                           : v.get<int64_t>() >= lowest && v.get<int64_t>() <= highest;
  if (!fits)
    throw FieldError("integer " + v.dump() + " is out of range (" + std::to_string(lowest) + ".." +
                     std::to_string(highest) + ")");
  return v.get<int64_t>();
}
inline float Axis(const nlohmann::json& v, const char* name, size_t index) {
  if (v.is_array()) {
    if (index >= v.size()) throw FieldError("expected " + std::to_string(index + 1) + " numbers");
    return Number(v[index]);
  }
  if (!v.is_object()) throw FieldError("expected an object or an array of numbers");
  const auto it = v.find(name);
  return it == v.end() ? 0.f : Number(*it);
}
}  // namespace detail

template <> struct FieldCodec<bool> {
  static void Read(const nlohmann::json& v, bool& out, const RefResolver&) {
    if (!v.is_boolean()) throw FieldError("expected true or false, got " + std::string(v.type_name()));
    out = v.get<bool>();
  }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
  static void Read(const nlohmann::json& v, V& out, const RefResolver&) {
    using Limits = std::numeric_limits<V>;
    const int64_t lowest = std::max<int64_t>(static_cast<int64_t>(Limits::min()), -detail::kLargestWholeNumber);
    const int64_t highest = static_cast<int64_t>(std::min<uint64_t>(static_cast<uint64_t>(Limits::max()),
                                                                    static_cast<uint64_t>(detail::kLargestWholeNumber)));
    out = static_cast<V>(detail::WholeNumber(v, lowest, highest));
  }
};

template <class V> struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
  static void Read(const nlohmann::json& v, V& out, const RefResolver&) {
    if (!v.is_number_integer()) throw FieldError("expected an integer enumeration value");
    out = static_cast<V>(detail::WholeNumber(v, -detail::kLargestWholeNumber, detail::kLargestWholeNumber));
  }
};

template <class V> struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
  static void Read(const nlohmann::json& v, V& out, const RefResolver&) { out = detail::Number(v); }
};

template <> struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& v, std::string& out, const RefResolver&) {
    if (!v.is_string()) throw FieldError("expected a string, got " + std::string(v.type_name()));
    out = v.get<std::string>();
  }
};

template <> struct FieldCodec<Vector2> {
  static void Read(const nlohmann::json& v, Vector2& out, const RefResolver&) {
    out = {detail::Axis(v, "x", 0), detail::Axis(v, "y", 1)};
  }
};
template <> struct FieldCodec<Vector3> {
  static void Read(const nlohmann::json& v, Vector3& out, const RefResolver&) {
    out = {detail::Axis(v, "x", 0), detail::Axis(v, "y", 1), detail::Axis(v, "z", 2)};
  }
};
template <> struct FieldCodec<Vector4> {
  static void Read(const nlohmann::json& v, Vector4& out, const RefResolver&) {
    out = {detail::Axis(v, "x", 0), detail::Axis(v, "y", 1), detail::Axis(v, "z", 2),
           detail::Axis(v, "w", 3)};
  }
};
// Rotations are written as Euler angles in degrees.
template <> struct FieldCodec<Quaternion> {
  static void Read(const nlohmann::json& v, Quaternion& out, const RefResolver& refs) {
    Vector3 euler;
    FieldCodec<Vector3>::Read(v, euler, refs);
    out = Euler(euler);
  }
};
// Colours: {"r","g","b","a"} (alpha 1 when left out), [r,g,b(,a)], or "#rrggbb(aa)".
template <> struct FieldCodec<Color> {
  static void Read(const nlohmann::json& v, Color& out, const RefResolver&);
};

// A handle to an object, or to a component of a type on the referenced object.
template <> struct FieldCodec<Ref<GameObject>> {
  static void Read(const nlohmann::json& v, Ref<GameObject>& out, const RefResolver& refs) {
    out = Ref<GameObject>(refs.Resolve(v));
  }
};
template <> struct FieldCodec<TransformRef> {
  static void Read(const nlohmann::json& v, TransformRef& out, const RefResolver& refs) {
    out = TransformRef(refs.Resolve(v));
  }
};
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<platform::Component, T>>> {
  static void Read(const nlohmann::json& v, Ref<T>& out, const RefResolver& refs) {
    GameObject* object = refs.Resolve(v);
    if (!object) {
      out = nullptr;
      return;
    }
    T* component = object->GetComponent<T>();
    if (!component) throw FieldError("object '" + object->name() + "' has no component of the referenced type");
    out = Ref<T>(component);
  }
};

// Resources by path ("Materials/LensMatRed"); a missing one reads as null, as at run time.
template <class R> struct FieldCodec<std::shared_ptr<R>, std::void_t<decltype(R::kExtension)>> {
  static void Read(const nlohmann::json& v, std::shared_ptr<R>& out, const RefResolver&) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) throw FieldError("expected a resource path");
    out = Resources::Load<R>(v.get<std::string>());
  }
};

template <class V> struct FieldCodec<std::vector<V>> {
  static void Read(const nlohmann::json& v, std::vector<V>& out, const RefResolver& refs) {
    if (!v.is_array()) throw FieldError("expected a list");
    std::vector<V> read(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      try {
        FieldCodec<V>::Read(v[i], read[i], refs);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
    out = std::move(read);
  }
};

}  // namespace platform
