#pragma once
// The configuration of a session bus of a test's own that can start no
// service: on it stands only what the test starts (no keyring appears on
// it on demand).

#include <string>
#include <string_view>

namespace quenlo::test_support {

// `listen`: the bus's address to listen on ("unix:dir=/tmp/x").
inline std::string bus_without_services(std::string_view listen) {
    return std::string(
               R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>)") +
           std::string(listen) + R"(</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

}  // namespace quenlo::test_support
