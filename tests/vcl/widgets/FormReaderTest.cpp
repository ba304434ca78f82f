/*
 * Checks how form text becomes live components: properties, nesting, handlers bound by name,
 * references between roots, and the wording of errors. There are two ways in. Create looks up the
 * resources of the class and its ancestors and reads them, while CreateNew makes a bare root into
 * which a test reads text of its own. TFormSample keeps a log of the handlers that ran, which
 * shows both the binding and the order. Classes, handlers and resources added at run time have to
 * be registered before the form that uses them is created.
 */
#include "vcl/widgets/FormReader.h"

#include "TestForms.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/FormResources.h"
#include "vcl/graphics/ImageList.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/Screenshot.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Deletes through TObject, so the same stateless deleter serves forms and data modules; it relies
// on a virtual destructor in TObject.
struct FormDeleter {
    void operator()(TObject* object) const { delete object; }
};
// For roots created with a null owner, which no other component frees.
template <class T>
using Owned = std::unique_ptr<T, FormDeleter>;

TEST(FormReader, BuildsAFormFromItsResourceAndItsAncestorsResource) {
    Owned<TFormSample> form(TFormSample::Create(nullptr));

    // The ancestor's resource first: its properties, components and handlers.
    EXPECT_EQ(form->Name(), "FormSample");
    EXPECT_EQ(form->BorderStyle(), bsDialog);
    EXPECT_EQ(form->ClientWidth(), 279);
    EXPECT_EQ(form->ClientHeight(), 181);
    EXPECT_EQ(form->Font()->Name(), "Verdana");
    EXPECT_EQ(form->Font()->Height(), -12);
    EXPECT_EQ(form->Font()->Charset(), GB2312_CHARSET);
    ASSERT_NE(form->ActionF1, nullptr);
    EXPECT_EQ(form->ActionF1->ActionList(), form->ActionList0);
    EXPECT_EQ(form->ActionF1->ShortCut(), 112);

    // Then the class's own: the caption in the ANSI code page, fields and handlers by name.
    EXPECT_EQ(form->Caption(), "事件编辑"_ansi);
    ASSERT_NE(form->Probe1, nullptr);
    EXPECT_EQ(form->Probe1->Parent(), form.get());
    // Parent and owner differ for a nested control: the parent follows the nesting in the text,
    // while the owner is the root being read, however deep the control lies.
    EXPECT_EQ(form->Inner->Parent(), form->Panel1);
    EXPECT_EQ(form->Inner->Owner(), form.get());
    EXPECT_EQ(form->Inner->Hint(), "short|long hint");
    EXPECT_EQ(form->PopupMenu(), form->PopupMenu1);
    EXPECT_EQ(form->Menu_Copy->Parent(), form->PopupMenu1->Items());
    EXPECT_EQ(form->Menu_Copy->ShortCut(), 16451);
    // Rect takes left, top, right and bottom, so this control is 121 wide and 21 high.
    EXPECT_EQ(form->Probe1->BoundsRect(), Rect(8, 8, 129, 29));

    // The tab order of the resource, not the creation order.
    EXPECT_EQ(form->Panel1->TabOrder(), 0);
    EXPECT_EQ(form->Probe1->TabOrder(), 1);

    // Loaded ran for everything before OnCreate; inherited properties the children take.
    EXPECT_FALSE(form->ComponentState().Contains(csLoading));
    EXPECT_FALSE(form->Inner->ComponentState().Contains(csLoading));
    EXPECT_EQ(form->Inner->Font()->Name(), "Verdana");
    // The entry already carries the form's name, so the name was set before OnCreate ran, and a
    // single entry means it ran once.
    EXPECT_EQ(form->log, (EventLog{"create FormSample"}));

    form->Probe1->Click();
    form->Menu_Copy->Click();
    EXPECT_EQ(form->log, (EventLog{"create FormSample", "Probe1Click", "MenuCopyClick"}));
    // No window was needed for any of this.
    EXPECT_FALSE(form->HandleAllocated());
}

TEST(FormReader, ASecondInstanceGetsAUniqueName) {
    // Both forms have to be alive together, because the suffix is only needed while the first one
    // still holds the name.
    Owned<TFormSample> first(TFormSample::Create(nullptr));
    Owned<TFormSample> second(TFormSample::Create(nullptr));
    EXPECT_EQ(first->Name(), "FormSample");
    EXPECT_EQ(second->Name(), "FormSample_1");
}

// A resource registered by the test, read into a form made with CreateNew.
void readText(TComponent* root, const char* text) {
    // The same source name goes to the parser and the reader; the faults below expect it in front
    // of the line number, as in test.form(3).
    ReadComponentResource(root, parseFormText(text, "test.form"), "test.form");
}

TEST(FormReader, FaultsNameTheResourceLineComponentAndProperty) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"missing handler",
         "object F: TFormSample\n  object Probe1: TProbeControl\n    OnClick = Probe1Clik\n"
         "  end\nend\n",
         "test.form(3): Error reading F.Probe1.OnClick: Method Probe1Clik not found"},
        {"handler of another kind",
         "object F: TFormSample\n  object Probe1: TProbeControl\n    OnMouseDown = Probe1Click\n"
         "  end\nend\n",
         "test.form(3): Error reading F.Probe1.OnMouseDown: Method Probe1Click is "
         "incompatible with event OnMouseDown"},
        {"unknown property", "object F: TFormSample\n  Colour = clRed\nend\n",
         "test.form(2): Error reading F.Colour: Property Colour does not exist"},
        {"bad value", "object F: TFormSample\n  BorderStyle = bsRound\nend\n",
         "test.form(2): Error reading F.BorderStyle: Invalid property value"},
        {"unknown class", "object F: TFormSample\n  object X: TNoSuchControl\n  end\nend\n",
         "test.form(2): Class TNoSuchControl not found"},
        {"missing ancestor",
         "object F: TFormSample\n  inherited Nothing: TProbeControl\n  end\nend\n",
         "test.form(2): Ancestor for 'Nothing' not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A failed read can leave components behind, such as Probe1 created before its bad event,
        // so each case starts with a fresh form.
        Owned<TFormSample> form(TFormSample::Create(nullptr, TCreateNew{}));
        try {
            readText(form.get(), c.text);
            // ADD_FAILURE records the miss without leaving the test, so the remaining cases still
            // run.
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(FormReader, DesignTimePropertiesAreSkippedOnlyWhenRegistered) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    // None of these four designer properties may raise an error, neither on the form nor on the
    // action list, which has no place on the screen.
    readText(form.get(),
             "object F: TForm\n  PixelsPerInch = 96\n  TextHeight = 13\n"
             "  object ActionList1: TActionList\n    Left = 8\n    Top = 8\n  end\nend\n");
    EXPECT_EQ(form->Name(), "F");
    EXPECT_THROW(readText(form.get(), "object F: TForm\n  Zoom = 2\nend\n"), EReadError);
    // The text before and after is the same, so the registration alone makes the difference. It is
    // made for the record of one class and one property name.
    RegisterPropertyToSkip(TForm::classRecord(), "Zoom", "unused by this library");
    readText(form.get(), "object F: TForm\n  Zoom = 2\nend\n");
}

TEST(FormReader, ReferencesToAnotherRootResolveWhenItAppears) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    readText(form.get(),
             "object FormWithImages: TForm\n"
             "  object ActionList1: TActionList\n    Images = Store1.Images1\n  end\nend\n");
    auto* list = static_cast<TActionList*>(form->FindComponent("ActionList1"));
    // A reference to a root that does not exist yet is no error: the property stays null and the
    // reader remembers the name Store1.Images1.
    EXPECT_EQ(list->Images(), nullptr);
    Owned<TDataModule> store(TDataModule::Create(nullptr, TCreateNew{}));
    // Reading a root named Store1 completes the waiting reference. The action list was not read
    // again, yet it now points to the image list inside the data module.
    readText(store.get(), "object Store1: TDataModule\n  object Images1: TImageList\n  end\nend\n");
    EXPECT_EQ(static_cast<TComponent*>(list->Images()), store->FindComponent("Images1"));
}

// A class made at run time with a handler added to its record, and its own resource.
void runtimeClick(TObject* self, TObject*) {
    // A plain function can serve as a method because the object arrives as the first parameter.
    // The cast holds since the run-time class descends from TFormSample.
    static_cast<TFormSample*>(self)->log.push_back("runtime handler");
}

TEST(FormReader, AHandlerAddedToTheClassRecordAtRunTimeIsBoundByTheNextForm) {
    const TClass runtime =
        TClassRecord::createClass("TFormSampleRuntime", TFormSample::classRecord(), 0, "Runtime");
    // The cast to TMethodCode drops the parameter types, so the signature is handed over beside
    // it; the reader needs it to tell whether a handler fits an event.
    runtime->addMethod("ProbeRuntimeClick", reinterpret_cast<TMethodCode>(&runtimeClick),
                       &TNotifyEvent::signature());
    // "inherited" changes the Probe1 that the ancestor's resource made instead of creating
    // another. Static storage keeps the text valid for as long as the registration may refer to
    // it.
    static const char text[] = "inherited FormSampleRuntime: TFormSampleRuntime\n"
                               "  inherited Probe1: TProbeControl\n"
                               "    OnClick = ProbeRuntimeClick\n  end\nend\n";
    registerFormResource("TFormSampleRuntime", "TFormSampleRuntime.form", text);
    Owned<TFormSample> form(static_cast<TFormSample*>(runtime->Create(nullptr)));
    EXPECT_EQ(form->ClassName(), "TFormSampleRuntime");
    EXPECT_EQ(form->Name(), "FormSampleRuntime");
    EXPECT_EQ(form->Caption(), "事件编辑"_ansi); // the ancestors' resources were read too
    form->Probe1->Click();
    // The new OnClick replaced the one from the ancestor's resource, so no "Probe1Click" appears,
    // while the ancestor's OnCreate handler still ran.
    EXPECT_EQ(form->log, (EventLog{"create FormSampleRuntime", "runtime handler"}));
}

TEST(FormReader, AFormClassWithoutAnyResourceCannotBeMade) {
    const TClass bare = TClassRecord::createClass("TFormBare", TForm::classRecord(), 0, "Bare");
    try {
        // Create is expected to throw before delete receives a pointer; delete only matters if a
        // form is made after all.
        delete bare->Create(nullptr);
        FAIL();
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TFormBare not found");
    }
    // CreateNew makes one without resources.
    Owned<TForm> plain(TForm::Create(nullptr, TCreateNew{}));
    EXPECT_EQ(plain->ComponentCount(), 0);
}

TEST(FormReader, APreviewShowsStandInsAndPassesOverWhatItCannotSet) {
    Owned<TForm> form(TForm::Create(nullptr, TCreateNew{}));
    TFormPreview preview;
    // With a preview passed in, an unknown class or property no longer ends the read. TDashBox
    // becomes an object of this placeholder class, TImageListEx a plain TComponent, and each
    // substitution is noted in Skipped.
    preview.Placeholder = TPreviewPlaceholder::classRecord();
    ReadComponentResource(form.get(),
                          parseFormText(R"(object FormX: TFormX
  Caption = 'Preview'
  OnCreate = FormCreate
  object DashBox1: TDashBox
    Left = 8
    Top = 8
    Width = 100
    Height = 20
    Increment = 5
    object Inner: TButton
      Left = 2
      Top = 2
      Width = 20
      Height = 10
    end
  end
  object ImageListEx1: TImageListEx
    Left = 40
  end
end
)",
                                        "preview.form"),
                          "preview.form", &preview);
    auto* box = dynamic_cast<TPreviewPlaceholder*>(form->FindComponent("DashBox1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->OriginalClass(), "TDashBox");
    EXPECT_EQ(box->BoundsRect(), Rect(8, 8, 108, 28));
    EXPECT_EQ(form->FindComponent("Inner")->ClassType(), TButton::classRecord());
    EXPECT_EQ(static_cast<TControl*>(form->FindComponent("Inner"))->Parent(), box);
    EXPECT_EQ(form->FindComponent("ImageListEx1")->ClassType(), TComponent::classRecord());
    EXPECT_EQ(form->Caption(), "Preview");
    EXPECT_EQ(preview.Skipped,
              (std::vector<String>{
                  "preview.form(3): Error reading FormX.OnCreate: Method FormCreate not found",
                  "preview.form(4): TDashBox shown as TPreviewPlaceholder",
                  "preview.form(9): Error reading FormX.DashBox1.Increment: Property Increment "
                  "does not exist",
                  "preview.form(17): TImageListEx shown as TComponent"}));
}

} // namespace
