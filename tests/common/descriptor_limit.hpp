#pragma once

#include <fcntl.h>
#include <sys/resource.h>

#include <algorithm>

namespace trelvane::testing {

// Lowers this process's soft limit on open descriptors for its own lifetime, so that `headroom`
// more descriptors can be opened and no more; the limit is restored at the end. (Each test runs as
// a process of its own under ctest, but not when the test program runs whole.)
class DescriptorLimit {
public:
    explicit DescriptorLimit(int headroom) {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        // A new descriptor takes the lowest free number below the limit.
        int number = 0;
        for (int free = 0; free < headroom; ++number) {
            if (::fcntl(number, F_GETFD) == -1) {
                ++free;
            }
        }
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, static_cast<rlim_t>(number));
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

}  // namespace trelvane::testing
