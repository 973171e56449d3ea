#include "SearchFailure.h"

#include "COM_PORT.h"
#include "PortAccess.h"
#include "Translate.h"

namespace {

std::string Advice(const std::string& device) {
  const PortAccessAdvice advice = AdviseOnRefusedPort(device);
  switch (advice.kind) {
    case PortAccessAdvice::Kind::JoinGroup:
      return FillIn(Translate("SearchFailure",
                              "%1 belongs to the group %2. Join the group with the command \"sudo adduser $USER %2\", "
                              "then log out and log in again."),
                    {device, advice.group});
    case PortAccessAdvice::Kind::AskAdministrator:
      return FillIn(
          Translate("SearchFailure", "No group you could join may open %1. Ask the administrator for access to it."),
          {device});
    case PortAccessAdvice::Kind::None: break;
  }
  return {};
}

}  // namespace

std::string PortPermissionMessage(const std::vector<SearchedPort>& refused) {
  std::string text;
  for (const SearchedPort& port : refused) {
    if (!text.empty()) text += "\n\n";
    const std::string name = "COM" + std::to_string(port.number) + " (" + port.devicePath + ")";
    text += FillIn(Translate("SearchFailure", "The program may not open %1: %2."),
                   {name, ComSystemErrorText(port.opened.systemError)});
    if (const std::string advice = Advice(port.devicePath); !advice.empty()) text += "\n" + advice;
  }
  return text;
}
