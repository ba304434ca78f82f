// A small program the platform tests start in a second process.
//   exit <code>                                   exits with the code
//   sleep <milliseconds>                          sleeps, then exits 0
//   write-cwd <file>                              writes its working folder to the file
//   write-args <file> <arguments...>              writes the arguments, each ended by a NUL
//   print-env <name> <file>                       writes the variable to the file, exits 3 when
//   unset hold-mutex <name> <ready-file> <release-file> holds the name until release-file exists
//   registry-write <store> <key> <prefix> <count> writes values prefix0..prefixN-1 = i
//   registry-read <store> <key> <name> <file>     writes a value's bytes to the file, exits 3 when
//   absent
#include "platform/NamedMutex.h"
#include "platform/Registry.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

void writeFile(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

int writeArgs(const std::string& file, int argc, char** argv) {
    std::string bytes;
    for (int i = 3; i < argc; ++i) {
        bytes += argv[i];
        bytes += '\0';
    }
    writeFile(file, bytes);
    return 0;
}

int printEnv(const std::string& name, const std::string& file) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return 3;
    }
    writeFile(file, value);
    return 0;
}

int holdMutex(const std::string& name, const std::string& ready, const std::string& release) {
    platform::NamedMutex mutex(name);
    if (!mutex.owned()) {
        return 4;
    }
    writeFile(ready, std::to_string(getpid()));
    for (int i = 0; i < 6000 && !std::filesystem::exists(release); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

int registryWrite(const std::string& store, const std::string& key, const std::string& prefix,
                  int count) {
    platform::RegistryStore registry(store);
    for (int i = 0; i < count; ++i) {
        registry.writeValue(platform::RegistryRoot::CurrentUser, key, prefix + std::to_string(i),
                            platform::RegistryValue::fromInteger(static_cast<uint32_t>(i)));
    }
    return 0;
}

int registryRead(const std::string& store, const std::string& key, const std::string& name,
                 const std::string& file) {
    platform::RegistryStore registry(store);
    const auto value = registry.readValue(platform::RegistryRoot::CurrentUser, key, name);
    if (!value) {
        return 3;
    }
    writeFile(file, value->bytes);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    auto arg = [&](int i) { return i < argc ? std::string(argv[i]) : std::string(); };
    if (command == "exit") {
        return std::atoi(arg(2).c_str());
    }
    if (command == "sleep") {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(arg(2).c_str())));
        return 0;
    }
    if (command == "write-cwd") {
        writeFile(arg(2), std::filesystem::current_path().string());
        return 0;
    }
    if (command == "write-args") {
        return writeArgs(arg(2), argc, argv);
    }
    if (command == "print-env") {
        return printEnv(arg(2), arg(3));
    }
    if (command == "hold-mutex") {
        return holdMutex(arg(2), arg(3), arg(4));
    }
    if (command == "registry-write") {
        return registryWrite(arg(2), arg(3), arg(4), std::atoi(arg(5).c_str()));
    }
    if (command == "registry-read") {
        return registryRead(arg(2), arg(3), arg(4), arg(5));
    }
    std::fprintf(stderr, "platform_test_child: unknown command '%s'\n", command.c_str());
    return 2;
}
