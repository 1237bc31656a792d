#pragma once
// File permissions as an ordinary user meets them, for tests that run as
// root: root passes over a read-only folder or a file of mode 0000, so the
// cases that a user's refused write shows would never be reached.
//
// PlainUser drops the capabilities that pass over permissions from this
// thread's effective set (threads it starts inherit it) while it lives;
// without_root_privileges(), called in a child between fork and exec, makes
// the program it runs get no capabilities at all. Both do nothing for a user
// that has no such capabilities.

#include <linux/capability.h>
#include <linux/securebits.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace quenlo::test_support {

class PlainUser {
  public:
    PlainUser() {
        if (::syscall(SYS_capget, &header_, kept_) != 0)
            return;
        __user_cap_data_struct plain[2] = {kept_[0], kept_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            plain[0].effective &= ~(1u << capability);
        dropped_ = ::syscall(SYS_capset, &header_, plain) == 0;
    }
    ~PlainUser() {
        if (dropped_)
            ::syscall(SYS_capset, &header_, kept_);
    }
    PlainUser(const PlainUser&) = delete;
    PlainUser& operator=(const PlainUser&) = delete;

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept_[2]{};
    bool dropped_ = false;
};

// Only plain calls, as between fork and exec: root's next program then starts
// with no capabilities, as a user's would.
inline void without_root_privileges() {
    if (::geteuid() == 0)
        ::prctl(PR_SET_SECUREBITS, SECBIT_NOROOT | SECBIT_NOROOT_LOCKED, 0, 0, 0);
}

}  // namespace quenlo::test_support
