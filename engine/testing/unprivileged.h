#pragma once
// Runs part of a test as an ordinary user, so that file permissions apply even when the suite runs
// as root (as CI does). The part runs in a forked child: its assertion failures are printed there
// and come back as the child's exit status.
//
//   int rc = engine::testing::RunUnprivileged([&] { EXPECT_FALSE(CanWrite(file)); });
//   if (rc == engine::testing::kCannotDropPrivileges) GTEST_SKIP() << "no unprivileged user here";
//   EXPECT_EQ(rc, 0);
#include <cstdio>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace engine::testing {

// The id of "nobody".
constexpr uid_t kUnprivilegedId = 65534;
constexpr int kCannotDropPrivileges = 77;

// 0 when the body passed, 1 when it failed an assertion, kCannotDropPrivileges when the child could
// not give up root; any other value means the child died.
inline int RunUnprivileged(const std::function<void()>& body) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return kCannotDropPrivileges;
    if (pid == 0) {
        if (geteuid() == 0 &&
            (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedId) != 0 || setuid(kUnprivilegedId) != 0))
            _exit(kCannotDropPrivileges);
        body();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace engine::testing
