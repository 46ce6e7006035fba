#pragma once
// A series of reminders: which delays, whether earlier reminders are cancelled first,
// and the title and text every reminder of the series shares.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class NotificationStrategyTypes : int32_t { SHORT = 0, LONG = 1, MIXED = 2 };

struct NotificationStrategy {
  NotificationStrategyTypes Type = NotificationStrategyTypes::SHORT;
  bool CancelExisting = true;
  std::string Title;
  std::string Text;
};

// Days from the moment of scheduling: SHORT 1, 3, 7; LONG 3, 7, 30; MIXED 1, 3, 7, 14, 30;
// none for any other value.
inline std::vector<int> DelaysInDays(NotificationStrategyTypes type) {
  switch (type) {
    case NotificationStrategyTypes::SHORT: return {1, 3, 7};
    case NotificationStrategyTypes::LONG: return {3, 7, 30};
    case NotificationStrategyTypes::MIXED: return {1, 3, 7, 14, 30};
  }
  return {};
}

}  // namespace game
