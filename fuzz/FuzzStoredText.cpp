// The store's text decodings: 64-bit integers, dates, and values kept as JSON, as a stored
// text from another build or a hand-edited file would reach them.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/DateTime.h"
#include "platform/prefs/JsonSerializer.h"
#include "storage/PreferenceService.h"

namespace {
struct Stored {
  int level = 0;
  std::string name;
  std::vector<double> marks;
  NLOHMANN_DEFINE_TYPE_INTRUSIVE(Stored, level, name, marks)
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  static_cast<void>(Tambrel::Storage::PreferenceService::ParseInt64(text, -1));
  static_cast<void>(platform::DateTime::Parse(text));
  static_cast<void>(platform::JsonSerializer::FromJson<Stored>(text));
  static_cast<void>(platform::JsonSerializer::FromJson<std::map<std::string, std::vector<int>>>(text));
  return 0;
}
