// The component types of the registry as a level designer reads them: what a scene file
// may name and which settings each takes.
#include <sstream>

#include "platform/resources/ComponentRegistry.h"
#include "tools/levelcheck/LevelCheck.h"

namespace game {

std::string LevelCheck::ComponentTypeTable() {
  const platform::ComponentRegistry& registry = platform::ComponentRegistry::Instance();
  std::ostringstream table;
  table << "| type | settings |\n| --- | --- |\n";
  for (const std::string& name : registry.names()) {
    const platform::ComponentTypeInfo* type = registry.Find(name);
    table << "| " << name << " | ";
    const char* separator = "";
    for (const auto& [field, setter] : type->fields) {
      table << separator << '`' << field << '`';
      separator = ", ";
    }
    if (type->base)
      if (const platform::ComponentTypeInfo* base = registry.Find(*type->base))
        table << separator << "and those of " << base->name;
    table << " |\n";
  }
  return table.str();
}

}  // namespace game
