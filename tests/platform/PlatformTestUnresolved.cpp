// A shared object that needs a function nobody provides, so loading it must fail.
extern "C" int questloomFunctionNobodyProvides();

extern "C" __attribute__((visibility("default"))) int questloomTestUnresolved() {
    return questloomFunctionNobodyProvides();
}
