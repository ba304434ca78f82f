/*
 * Reads resources registered with the test program through TResourceStream and compares them with
 * the files they were made from. The fixture registers the resources before each test, and lookups
 * then go by module, name and type. The tests cover reading, seeking, refused writes and failed
 * lookups, and how an address or nil leads to a module.
 */
#include "vcl/core/ResourceStream.h"

#include "Resources_vcl_resources_tests.h"
#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>

namespace {

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up as a
// size mismatch in the tests.
std::string fileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream must stand at its start: the read asks for Size() bytes whatever the position is.
std::string streamBytes(TStream& stream) {
    std::string bytes(static_cast<size_t>(stream.Size()), '\0');
    stream.ReadBuffer(bytes.data(), stream.Size());
    return bytes;
}

class ResourceStreams : public ::testing::Test {
protected:
    // Runs before each test, so in a full run the same resources are registered several times.
    void SetUp() override { registerResources_vcl_resources_tests(); }
};

TEST_F(ResourceStreams, ReadTheBytesCompiledIn) {
    struct Case {
        const char* name;
        const char* type;
        std::string expected;
    };
    const Case cases[] = {
        {"PAYLOAD", RT_RCDATA, fileBytes(PAYLOAD_FILE)},
        {"payload", "rcdata", fileBytes(PAYLOAD_FILE)},  // names and types ignore case
        {"PROGRAM", RT_RCDATA, fileBytes(PROGRAM_FILE)}, // another target's output
        {"EMPTY", "SAMPLE", std::string()},              // a type of the program's own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TResourceStream stream(HInstance(), c.name, c.type);
        EXPECT_EQ(stream.Size(), static_cast<Int64>(c.expected.size()));
        EXPECT_EQ(streamBytes(stream), c.expected);
    }
}

TEST_F(ResourceStreams, SeekAndReadLikeAnyMemoryStream) {
    TResourceStream stream(MainInstance(), "PAYLOAD", RT_RCDATA);
    EXPECT_EQ(stream.Seek(-4, soEnd), stream.Size() - 4);
    // The length is passed because the expected bytes begin with a zero, at which a plain literal
    // would end.
    EXPECT_EQ(stream.readBytes(4), std::string("\0end", 4));
    char byte = 1;
    EXPECT_EQ(stream.Read(&byte, 1), 0); // at the end
    stream.SetPosition(3);
    EXPECT_EQ(stream.readU8(), 0xFF);
}

TEST_F(ResourceStreams, AreReadOnly) {
    TResourceStream stream(HInstance(), "PAYLOAD", RT_RCDATA);
    try {
        stream.WriteBuffer("x", 1);
        FAIL();
    } catch (const EStreamError& e) {
        EXPECT_EQ(e.Message(), "Can't write to a read-only resource stream");
    }
    // The refused write must leave the position at 0 as well as the content, since streamBytes
    // reads from where the stream stands.
    EXPECT_EQ(streamBytes(stream), fileBytes(PAYLOAD_FILE));
}

TEST_F(ResourceStreams, AMissingResourceRaisesResourceNotFound) {
    // The name does not exist, the type is another, or the module is another (the C library).
    const HINSTANCE foreign = FindHInstance(reinterpret_cast<const void*>(&std::fopen));
    // A nil module would stand for the program and find PAYLOAD, so the third case needs a module
    // that is real and not ours.
    ASSERT_NE(foreign, nullptr);
    ASSERT_NE(foreign, HInstance());
    struct Case {
        HINSTANCE module;
        const char* name;
        const char* type;
    };
    const Case cases[] = {
        {HInstance(), "TRESK", RT_RCDATA},
        {HInstance(), "PAYLOAD", RT_BITMAP},
        {foreign, "PAYLOAD", RT_RCDATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TResourceStream stream(c.module, c.name, c.type);
            FAIL();
        } catch (const EResNotFound& e) {
            EXPECT_EQ(e.Message(), std::string("Resource ") + c.name + " not found");
        }
    }
}

TEST_F(ResourceStreams, ModulesAreTheProgramAndItsLibraries) {
    EXPECT_EQ(HInstance(), MainInstance()); // this code is linked into the program
    EXPECT_EQ(FindHInstance(nullptr), nullptr);
    // A heap address lies in no loaded module, unlike the address of a C library function.
    const auto onHeap = std::make_unique<int>(0);
    EXPECT_EQ(FindHInstance(onHeap.get()), nullptr);
    // Nil stands for the program when looking up.
    const HRSRC found = FindResource(nullptr, "PAYLOAD", RT_RCDATA);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Module, MainInstance());
    EXPECT_EQ(SizeofResource(found), fileBytes(PAYLOAD_FILE).size());
    // A nil handle, as a failed lookup gives, has size 0 and no data.
    EXPECT_EQ(SizeofResource(nullptr), 0u);
    EXPECT_EQ(LockResource(nullptr), nullptr);
}

} // namespace
