#pragma once
// The application as the device knows it: its product name (the display name of the build),
// from which the notification channel and the data folder take their names.
#include <string_view>

namespace platform {

class Application {
 public:
  Application() = delete;
  static constexpr std::string_view productName = "Longshot";
};

}  // namespace platform
