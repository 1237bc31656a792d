#pragma once
// How every child program starts: arguments passed as they are (never through
// a shell line), in a process group of its own whose id is its pid (so the
// whole group can be ended), with no signal blocked and SIGPIPE at its
// default whatever the starting thread holds.

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace quenlo::modules::sensing {

// Starts the child; 0, or the error number of what failed. `envp` is the
// child's whole environment.
[[nodiscard]] int spawn_in_own_group(pid_t& pid, const std::string& program,
                                     const std::vector<std::string>& args,
                                     const posix_spawn_file_actions_t& actions, char* const* envp);

}  // namespace quenlo::modules::sensing
