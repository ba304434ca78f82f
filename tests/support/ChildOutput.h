#pragma once

namespace testing_support {

/**
 * For a program a test starts: its standard output and error go, appended and unbuffered, to
 * the file the environment variable names; nothing changes when it is not set.
 */
void sendOutputToFileOf(const char* EnvironmentVariable);

} // namespace testing_support
