#include "DamageLines.h"

#include <iostream>

#include "ExitCodes.h"
#include "TerminalText.h"
#include "Translate.h"

int PrintDamage(const std::string& path, const std::vector<std::string>& damage) {
  for (std::size_t i = 0; i < damage.size() && i < MostDamageLines; ++i) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": " << VisibleText(damage[i]) << std::endl;
  }
  if (damage.size() > MostDamageLines) {
    std::cerr << "kameya7-cli: " << VisiblePath(path) << ": "
              << Translate("DamageLines", "... and %n more damaged item(s)", nullptr,
                           CountOf(damage.size() - MostDamageLines))
              << std::endl;
  }
  return damage.empty() ? ExitOk : ExitDamaged;
}
