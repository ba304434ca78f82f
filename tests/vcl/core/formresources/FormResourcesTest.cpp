#include "vcl/core/FormResources.h"

#include "FormResources_vcl_form_resources_tests.h"
#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

void registerLibraryForms();

namespace {

TEST(FormResources, CompiledIntoTheProgramAndFoundByClassName) {
    registerFormResources_vcl_form_resources_tests();
    registerFormResources_vcl_form_resources_tests(); // once is enough; twice is harmless
    const FormResource* resource = findFormResource("TFORMRESOURCESAMPLE");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->sourceName(), "TFormResourceSample.form");
    const FormObject& tree = resource->tree();
    EXPECT_EQ(tree.name, "FormResourceSample");
    EXPECT_EQ(tree.properties[0].value.text, "事件编辑");
    ASSERT_EQ(tree.children.size(), 1u);
    EXPECT_EQ(tree.children[0].properties[0].value.text, "ButtonOkClick");
    EXPECT_EQ(findFormResource("TNoSuchForm"), nullptr);
}

TEST(FormResources, AStaticLibrarysResourcesAreKept) {
    registerLibraryForms();
    const FormResource* resource = findFormResource("TLibraryForm");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->tree().kind, FormObjectKind::Inherited);
}

TEST(FormResources, AnotherTextForARegisteredClassIsRefused) {
    registerFormResources_vcl_form_resources_tests();
    static const char other[] = "object X: TFormResourceSample\nend\n";
    EXPECT_THROW(registerFormResource("TFormResourceSample", "other.form", other), EFilerError);
}

TEST(FormResources, TheBuildStepStopsAtAMalformedTextNamingItsLine) {
    const auto folder = std::filesystem::temp_directory_path() / "formc-test";
    std::filesystem::create_directories(folder);
    const auto bad = folder / "TBroken.form";
    std::ofstream(bad) << "object Broken: TBroken\n  Caption = 'open\nend\n";
    const std::string command = std::string(QUESTLOOM_FORMC) + " registerX " +
                                (folder / "out.cpp").string() + " " + (folder / "out.h").string() +
                                " " + bad.string() + " 2>" + (folder / "err.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_NE(status, 0);
    std::ifstream err(folder / "err.txt");
    const std::string message((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(message.find("TBroken.form: error: TBroken.form: Unterminated string on line 2"),
              std::string::npos)
        << message;
    EXPECT_FALSE(std::filesystem::exists(folder / "out.cpp"));

    const auto twin = folder / "Twin.form";
    std::ofstream(twin) << "object X: TSame\nend\n";
    const auto twin2 = folder / "Twin2.form";
    std::ofstream(twin2) << "object Y: TSAME\nend\n";
    const std::string twice = std::string(QUESTLOOM_FORMC) + " registerX " +
                              (folder / "out.cpp").string() + " " + (folder / "out.h").string() +
                              " " + twin.string() + " " + twin2.string() + " 2>/dev/null";
    EXPECT_NE(std::system(twice.c_str()), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
