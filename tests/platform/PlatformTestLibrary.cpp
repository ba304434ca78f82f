// A shared object the platform tests load: one export, found by name.
extern "C" __attribute__((visibility("default"))) int questloomTestAnswer() {
    return 42;
}
