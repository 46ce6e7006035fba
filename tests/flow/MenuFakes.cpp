#include "MenuFakes.h"

#include "platform/resources/ComponentRegistry.h"

namespace flowtest {
namespace {

using game::MenuController;
using platform::ComponentType;

const auto kMain = ComponentType<FakeMainMenu>("MainMenuController").Base<MenuController>();
const auto kInGame = ComponentType<FakeInGame>("InGameController").Base<MenuController>();
const auto kWin = ComponentType<FakeWin>("WinController").Base<MenuController>();
const auto kLose = ComponentType<FakeLose>("LoseController").Base<MenuController>();

}  // namespace
}  // namespace flowtest
