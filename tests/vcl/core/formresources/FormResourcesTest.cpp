/*
 * Checks that form texts compiled into the program can be found by class name, by module and
 * through a class's ancestors, and that the tool compiling them rejects bad input. Registration
 * fills a table shared by the whole process, so tests that need the sample form register it
 * themselves and do not depend on running order. The class look-up first asks which module a class
 * belongs to and then searches that module, and a replaceable hook can change the first step. The
 * last test runs the build tool as a separate process on files it writes.
 */
#include "vcl/core/FormResources.h"

#include "FormResources_vcl_form_resources_tests.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/Component.h"
#include "vcl/core/Exceptions.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

void registerLibraryForms();

// The class of the program's sample resource, and a descendant without a resource of its own.
class TFormResourceSample : public TComponent {
    VCL_CLASS(TFormResourceSample, TComponent)
public:
    using TComponent::TComponent;
};
VCL_PUBLISH(TFormResourceSample, "FormResourcesTest") {}

class TFormResourceChild : public TFormResourceSample {
    VCL_CLASS(TFormResourceChild, TFormResourceSample)
public:
    using TFormResourceSample::TFormResourceSample;
};
VCL_PUBLISH(TFormResourceChild, "FormResourcesTest") {}

namespace {

TEST(FormResources, CompiledIntoTheProgramAndFoundByClassName) {
    registerFormResources_vcl_form_resources_tests();
    registerFormResources_vcl_form_resources_tests(); // once is enough; twice is harmless
    // The class name is found whatever its case.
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
    // A linker takes an object file from a static library only if something refers to it, so the
    // library's forms are reached through an explicit call.
    registerLibraryForms();
    const FormResource* resource = findFormResource("TLibraryForm");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->tree().kind, FormObjectKind::Inherited);
}

TEST(FormResources, AnotherTextForARegisteredClassIsRefused) {
    registerFormResources_vcl_form_resources_tests();
    // Static, so the text stays alive for the rest of the process, whatever the registration keeps
    // of it.
    static const char other[] = "object X: TFormResourceSample\nend\n";
    EXPECT_THROW(registerFormResource("TFormResourceSample", "other.form", other), EFilerError);
}

TEST(FormResources, AreBinaryResourcesOfTheirModuleToo) {
    registerFormResources_vcl_form_resources_tests();
    const HRSRC found = FindResource(HInstance(), "TFormResourceSample", RT_RCDATA);
    ASSERT_NE(found, nullptr);
    const FormResource* resource = findFormResource(HInstance(), "TFormResourceSample");
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->module(), MainInstance());
    // The raw resource must match the form text byte for byte and in length, so it carries no
    // terminating zero.
    EXPECT_EQ(
        std::string_view(static_cast<const char*>(LockResource(found)), SizeofResource(found)),
        resource->text());
}

// A lookup standing in for the editor extension's: classes it made belong to the program,
// every other class to a module without form resources.
HINSTANCE madeClassesOnly(TClass AClass) {
    return AClass->UnitName() == "MerelFakeUnit"
               ? MainInstance()
               : FindHInstance(reinterpret_cast<const void*>(&std::system));
}

TEST(FormResources, AClassBuildsFromItsOwnResourceOrItsNearestAncestors) {
    registerFormResources_vcl_form_resources_tests();
    // Completes a chain made at run time: this class, then TFormResourceChild, TFormResourceSample
    // and TComponent. The unit name is what madeClassesOnly recognises it by.
    const TClass made = TClassRecord::createClass(
        "TFormResourceMade", TFormResourceChild::classRecord(), 0, "MerelFakeUnit");
    static const char madeText[] = "inherited FormResourceMade: TFormResourceMade\nend\n";
    const TClass sample = TFormResourceSample::classRecord();
    const FormResource* sampleResource = findFormResource(HInstance(), "TFormResourceSample");
    ASSERT_NE(sampleResource, nullptr);

    // C++ classes belong to the module that defines them, classes made at run time to their
    // nearest C++ class's.
    EXPECT_EQ(FindClassHInstance(sample), HInstance());
    EXPECT_EQ(FindClassHInstance(made), HInstance());
    EXPECT_EQ(FindClassHInstance(nullptr), nullptr);

    // For one class: the resource registered under its own name, or null, and the class whose
    // resource the search up the ancestors ends at, null if there is none.
    struct Case {
        TClass cls;
        const FormResource* own;
        TClass owner;
    };
    const auto check = [](const Case& c, const FormResource* nearest) {
        SCOPED_TRACE(c.cls->ClassName());
        EXPECT_EQ(findClassFormResource(c.cls), c.own);
        // Starts as a class that no case expects, so the check also proves that owner is written
        // when nothing is found.
        TClass owner = TObject::classRecord();
        EXPECT_EQ(findNearestFormResource(c.cls, &owner), nearest);
        EXPECT_EQ(owner, c.owner);
    };
    check({sample, sampleResource, sample}, sampleResource);
    check({TFormResourceChild::classRecord(), nullptr, sample}, sampleResource);
    check({made, nullptr, sample}, sampleResource);
    check({TComponent::classRecord(), nullptr, nullptr}, nullptr);

    // Must come after the checks above, which expect the made class to fall back to the sample's
    // form; from here on its own form comes first.
    registerFormResource("TFormResourceMade", "TFormResourceMade.form", madeText);
    const FormResource* madeResource = findFormResource("TFormResourceMade");
    ASSERT_NE(madeResource, nullptr);
    check({made, madeResource, made}, madeResource);

    // Rebinding the lookup decides where each class's resource is looked for.
    FindClassHInstanceHook() = &madeClassesOnly;
    EXPECT_EQ(findClassFormResource(sample), nullptr);
    check({made, madeResource, made}, madeResource);
    EXPECT_EQ(findNearestFormResource(TFormResourceChild::classRecord()), nullptr);
    // The hook is shared by the whole process, so it has to be cleared for other tests; null
    // brings back the normal look-up, as the next line confirms.
    FindClassHInstanceHook() = nullptr;
    EXPECT_EQ(findClassFormResource(sample), sampleResource);
}

TEST(FormResources, TheBuildStepStopsAtAMalformedTextNamingItsLine) {
    const auto folder = std::filesystem::temp_directory_path() / "formc-test";
    std::filesystem::create_directories(folder);
    const auto bad = folder / "TBroken.form";
    // The quote opened on the second line is never closed, and the expected message names that
    // line.
    std::ofstream(bad) << "object Broken: TBroken\n  Caption = 'open\nend\n";
    // The tool takes the name of the register function, the two output files and then the form
    // files; its error output goes to a file so that the message can be checked.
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
    // A failed run leaves no source file that a later build step could pick up.
    EXPECT_FALSE(std::filesystem::exists(folder / "out.cpp"));

    const auto twin = folder / "Twin.form";
    std::ofstream(twin) << "object X: TSame\nend\n";
    const auto twin2 = folder / "Twin2.form";
    // TSame and TSAME differ only in case, and since look-up ignores case they would be one entry,
    // so the tool must refuse the pair.
    std::ofstream(twin2) << "object Y: TSAME\nend\n";
    const std::string twice = std::string(QUESTLOOM_FORMC) + " registerX " +
                              (folder / "out.cpp").string() + " " + (folder / "out.h").string() +
                              " " + twin.string() + " " + twin2.string() + " 2>/dev/null";
    EXPECT_NE(std::system(twice.c_str()), 0);
    std::filesystem::remove_all(folder);
}

} // namespace
