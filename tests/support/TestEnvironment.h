#pragma once
// Environment variables of the test process, set the same way on every
// system. Under Wine the port list KAMEYA7_PORTS (the devices behind COM1,
// COM2, ...) is carried over to the COM port links of the Wine prefix as
// well, so the Windows build of a test finds the same devices behind the
// same port numbers as the Linux build.
#include <optional>
#include <string>

// Sets `name` to `value`, or removes it when `value` is nothing.
void SetTestEnv(const std::string& name, const std::optional<std::string>& value);
