// Runs a piece of a test in a child process that is not root, for checks of
// folders that cannot be written (root writes anywhere). The caller must have
// no threads of its own running at the fork.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace testing_support {

// Gives `folder` to the unprivileged user when run as root, runs `body` in a
// child as that user (as the folder's owner otherwise) and returns what
// `body` returned, or 100 + n when the child could not start or died.
inline int RunInNonRootChild(const std::string& folder, const std::function<int()>& body) {
    constexpr uid_t kNobody = 65534;
    if (::geteuid() == 0 && ::chown(folder.c_str(), kNobody, kNobody) != 0) return 101;
    const pid_t child = ::fork();
    if (child < 0) return 102;
    if (child == 0) {
        if (::geteuid() == 0 && ::setuid(kNobody) != 0) ::_exit(103);
        ::_exit(body());
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return 104;
    return WEXITSTATUS(status);
}

}  // namespace testing_support
