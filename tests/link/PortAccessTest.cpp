// The port advice judged from a device's owner, group and mode and the
// user's ids and groups, as the system would give them: no device, no root.
#include <gtest/gtest.h>

#include "PortAccess.h"

namespace {

using Kind = PortAccessAdvice::Kind;

constexpr unsigned Root = 0;
constexpr unsigned Dialout = 20;
constexpr unsigned Technician = 1000;

struct AccessCase {
  const char* name;
  DeviceAccess device;
  UserIdentity user;
  Kind kind;
};

void PrintTo(const AccessCase& c, std::ostream* out) { *out << c.name; }

const UserIdentity technician{Technician, {Technician}};

class PortAccessJudged : public ::testing::TestWithParam<AccessCase> {};

TEST_P(PortAccessJudged, GivesTheAdviceThatWouldHelp) {
  const AccessCase& c = GetParam();
  const PortAccessVerdict verdict = JudgePortAccess(c.device, c.user);
  EXPECT_EQ(verdict.kind, c.kind);
  EXPECT_EQ(verdict.group, c.kind == Kind::JoinGroup ? c.device.group : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, PortAccessJudged,
    ::testing::Values(AccessCase{"GroupMayReadAndWrite", {true, Root, Dialout, 0660}, technician, Kind::JoinGroup},
                      // Joining a group that may only read would not open the port.
                      AccessCase{"GroupMayOnlyRead", {true, Root, Dialout, 0640}, technician, Kind::AskAdministrator},
                      AccessCase{"OwnerOnly", {true, Root, Dialout, 0600}, technician, Kind::AskAdministrator},
                      // Everyone else may, the group may not: a member is refused, and
                      // joining takes nothing away.
                      AccessCase{"OthersButNotTheGroup",
                                 {true, Root, Dialout, 0606},
                                 {Technician, {Technician, Dialout}},
                                 Kind::AskAdministrator},
                      // The owner's own bits decide for the owner, whatever the group may.
                      AccessCase{"OwnedByTheUserWithoutTheOwnersBits",
                                 {true, Technician, Dialout, 0060},
                                 technician,
                                 Kind::AskAdministrator},
                      AccessCase{"RootsGroup", {true, Root, Root, 0660}, technician, Kind::AskAdministrator},
                      AccessCase{"AlreadyInTheGroup",
                                 {true, Root, Dialout, 0660},
                                 {Technician, {Technician, Dialout}},
                                 Kind::AskAdministrator},
                      AccessCase{"PlainFile", {false, Root, Dialout, 0660}, technician, Kind::None}),
    [](const ::testing::TestParamInfo<AccessCase>& info) { return std::string(info.param.name); });

}  // namespace
