/*
 * Redirects the descriptors themselves, so output that bypasses stdio lands in the file too, and
 * both streams share one position and keep their order.
 */
#include "ChildOutput.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace testing_support {

void sendOutputToFileOf(const char* EnvironmentVariable) {
    if (const char* output = std::getenv(EnvironmentVariable)) {
        const int fd = open(output, O_WRONLY | O_CREAT | O_APPEND, 0644);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    std::setvbuf(stdout, nullptr, _IONBF, 0);
}

} // namespace testing_support
