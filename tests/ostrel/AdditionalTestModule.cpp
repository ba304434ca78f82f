// A module that the editor's start-up loads when the environment names it: it leaves a mark
// in the environment of the process that called it.

#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int MerelInitialize() {
    setenv("QUESTLOOM_TEST_ADDITIONAL_MODULE_RAN", "1", 1);
    return 1;
}
