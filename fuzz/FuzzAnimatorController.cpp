// Animation controllers: parameters, states, conditions, clips and their events.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/animation/AnimatorController.h"
#include "platform/resources/JsonText.h"

// Feeds raw bytes through the JSON parser, and whatever parses on into the controller loader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto document = platform::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!document) return 0;
  // A std::runtime_error counts as an ordinary refusal of bad input; other exceptions escape and
  // end the run.
  try {
    platform::AnimatorController::FromJson(*document, "fuzz");
  } catch (const std::runtime_error&) {
  }
  return 0;
}
