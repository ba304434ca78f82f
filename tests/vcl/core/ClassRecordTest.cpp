/*
 * Checks the run-time class records that stand behind the C++ classes: names and parents,
 * published methods and fields, message handlers, virtual slots and creation by record. A small
 * family of classes is declared and published first, then the tests derive further classes at run
 * time with createClass and compare both sorts. Calls made on an instance go through its record,
 * so a run-time class can change behaviour without a C++ type of its own. Records and the class
 * registry are shared by the whole program, so what a test adds to a C++ class outlives that test.
 */
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/Component.h"
#include "vcl/core/VirtualSlot.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

// A small hierarchy shaped like the editor's dialogs: a base form with an overridable
// Execute slot, a dialog with published controls and handlers, and message handlers.

struct TTestMessage {
    // The id comes first because Dispatch receives only an untyped pointer and has to find the
    // number at the start of the message.
    Cardinal Msg;
    int Param = 0;
    // Points at a string owned by the sender and must be set before dispatching, since the
    // handlers write through it without a check.
    std::string* Log = nullptr;
};

class TTestButton : public TComponent {
    VCL_CLASS(TTestButton, TComponent)
public:
    using TComponent::TComponent;
    TNotifyEvent OnClick;
    // An event with nothing bound to it is skipped, so a click on a fresh button does nothing.
    void Click() {
        if (OnClick) {
            OnClick(this);
        }
    }
};

// The second argument becomes the class's unit name. OnClick has to be published for SetMethodProp
// and GetMethodProp to reach it by name.
VCL_PUBLISH(TTestButton, "TestControls") {
    VCL_EVENT(OnClick);
}

class TTestLabel : public TComponent {
    VCL_CLASS(TTestLabel, TComponent)
public:
    using TComponent::TComponent;
};

VCL_PUBLISH(TTestLabel, "TestControls") {}

class TTestFormBase : public TComponent {
    VCL_CLASS(TTestFormBase, TComponent)
public:
    explicit TTestFormBase(TComponent* AOwner) : TComponent(AOwner) {
        // Read in the base constructor on purpose. C++ alone would still treat the object as a
        // TTestFormBase here, so the name of the derived class can only come from a record set
        // before the constructors run.
        classSeenWhileConstructing = ClassName();
    }

    /** Dispatches through the record's slot table. */
    int Execute(int Value) {
        // The slot is looked up by name once, on the first call. Which code runs is still decided
        // on each call by the record of the instance, so Execute itself is not virtual and is not
        // overridden.
        static const TVirtualSlot<int(int)> slot(&classRecord, "Execute");
        return slot(this, Value);
    }

    std::string classSeenWhileConstructing;
    std::string log;

protected:
    // The base's code for the Execute slot. Adding 1 here and doubling in the dialog lets the
    // input 3 tell them apart: 4 against 6.
    virtual int DoExecute(int Value) { return Value + 1; }
    void WMFirst(TTestMessage& Message) { *Message.Log += "base-first;"; }
    void WMSecond(TTestMessage& Message) { *Message.Log += "base-second;"; }

public:
    // Reached when no class in the chain handles the message; the entry in the log proves that the
    // search came to its end.
    void DefaultHandler(void* Message) override {
        *static_cast<TTestMessage*>(Message)->Log += "default;";
    }
};

VCL_PUBLISH(TTestFormBase, "TestForms") {
    // Joins the published slot name Execute to the C++ method DoExecute. The name is what run-time
    // classes look up to find the index they replace.
    VCL_VIRTUAL_SLOT(Execute, DoExecute);
    VCL_MESSAGE(1, WMFirst);
    VCL_MESSAGE(2, WMSecond);
}

// Adds the things a form designer would: component fields, click handlers, an override of the slot
// and one of a message handler.
class TTestDialog : public TTestFormBase {
    VCL_CLASS(TTestDialog, TTestFormBase)
public:
    using TTestFormBase::TTestFormBase;

    // The two pointers are not set by this class. They are filled when a component owned by the
    // dialog is given the field's name, and stay null until then.
    TTestButton* ButtonOk = nullptr;
    TTestLabel* Label1 = nullptr;
    int clicks = 0;

    void ButtonOkClick(TObject*) { ++clicks; }
    // Adds 10 where ButtonOkClick adds 1, so the total shows which handler ran.
    void RadioButtonAClick(TObject*) { clicks += 10; }
    // The extra int makes its shape differ from a notify event; the event test needs a published
    // method that must be refused.
    void Resized(TObject*, int) {}

protected:
    int DoExecute(int Value) override { return Value * 2; }
    void WMSecond(TTestMessage& Message) {
        *Message.Log += "dialog-second;";
        // Starts from the parent of TTestDialog, not from the parent of the instance's class. For
        // an instance of a class derived at run time, the latter would be TTestDialog again, and
        // this handler would call itself without end.
        dispatchFrom(classRecord()->ClassParent(), &Message); // inherited
    }
};

VCL_PUBLISH(TTestDialog, "TestDialogs") {
    VCL_FIELD(ButtonOk);
    VCL_FIELD(Label1);
    VCL_METHOD(ButtonOkClick);
    VCL_METHOD(RadioButtonAClick);
    // Publishes the same code under a second name. Looking up either name finds it, but the way
    // back from the code to a name answers RadioButtonAClick.
    VCL_METHOD_AS(RadioButtonBClick, RadioButtonAClick);
    VCL_METHOD(Resized);
    VCL_MESSAGE(2, WMSecond);
}

// Paint is pure, so no instance can exist; the class serves to test that its record refuses to
// create one.
class TTestAbstract : public TPersistent {
    VCL_CLASS(TTestAbstract, TPersistent)
public:
    virtual void Paint() = 0;
};

VCL_PUBLISH(TTestAbstract, "TestControls") {}

namespace {

// Answers the handlers that ran, in order, each name ending in a semicolon. The message points at
// the local log, so a handler must not keep it beyond the call.
std::string send(TObject* target, Cardinal id) {
    std::string log;
    TTestMessage message{id, 0, &log};
    target->Dispatch(&message);
    return log;
}

// The record alone must answer these questions without an instance; the second half asks an
// instance and expects the same answers. InheritsFrom counts a class as its own descendant, and
// ClassNameIs ignores case.
TEST(ClassRecords, DescribeTheClassAndItsParents) {
    const TClass dialog = TTestDialog::classRecord();
    EXPECT_EQ(dialog->ClassName(), "TTestDialog");
    EXPECT_EQ(dialog->UnitName(), "TestDialogs");
    EXPECT_EQ(dialog->ClassParent(), TTestFormBase::classRecord());
    EXPECT_EQ(TObject::classRecord()->ClassParent(), nullptr);
    EXPECT_TRUE(dialog->InheritsFrom(TComponent::classRecord()));
    EXPECT_TRUE(dialog->InheritsFrom(dialog));
    EXPECT_FALSE(TTestFormBase::classRecord()->InheritsFrom(dialog));
    EXPECT_TRUE(dialog->ClassNameIs("ttestdialog"));
    EXPECT_FALSE(dialog->isRuntimeClass());
    // Only a lower bound, as the record may reserve more room than the C++ type takes.
    EXPECT_GE(dialog->InstanceSize(), sizeof(TTestDialog));

    TTestDialog form(nullptr);
    EXPECT_EQ(form.ClassType(), dialog);
    EXPECT_EQ(form.ClassParent(), TTestFormBase::classRecord());
    EXPECT_TRUE(form.InheritsFrom(TPersistent::classRecord()));
}

TEST(ClassRecords, InstancesKnowTheirClassWhileTheyAreConstructed) {
    auto* form = new TTestDialog(nullptr);
    EXPECT_EQ(form->classSeenWhileConstructing, "TTestDialog");
    delete form;

    // The arguments are the new name, the parent, the number of extra bytes for each instance and
    // the unit name. The instance is built by the constructors of the C++ parent, yet must already
    // carry the new name inside them.
    const TClass made = TClassRecord::createClass("TTestMadeDialog", TTestDialog::classRecord(), 0,
                                                  "MerelFakeUnit");
    auto* instance = static_cast<TTestFormBase*>(made->Create(nullptr));
    EXPECT_EQ(instance->classSeenWhileConstructing, "TTestMadeDialog");
    EXPECT_EQ(instance->ClassType(), made);
    delete instance;

    // A plain C++ instance made after a run-time one is stamped with its own class again.
    TTestDialog again(nullptr);
    EXPECT_EQ(again.ClassName(), "TTestDialog");
}

// The lookup goes upwards only: a run-time child finds the dialog's handler, while the base does
// not see what its descendant published.
TEST(ClassRecords, MethodLookupSearchesTheClassThenItsParentsIgnoringCase) {
    const TClass base = TTestFormBase::classRecord();
    const TClass dialog = TTestDialog::classRecord();
    ASSERT_NE(dialog->findMethod("buttonokclick"), nullptr);
    EXPECT_EQ(base->findMethod("ButtonOkClick"), nullptr);
    // One handler under two names: both names find the same code.
    EXPECT_EQ(dialog->findMethod("RadioButtonAClick")->Code,
              dialog->findMethod("RadioButtonBClick")->Code);

    const TClass child = TClassRecord::createClass("TTestChildDialog", dialog, 0, "MerelFakeUnit");
    ASSERT_NE(child->findMethod("ButtonOkClick"), nullptr); // found in the parent
    EXPECT_EQ(child->findMethod("ButtonOkClick")->Code, dialog->findMethod("ButtonOkClick")->Code);

    TTestDialog form(nullptr);
    // Name to address and back again must give the published spelling.
    EXPECT_EQ(form.MethodName(form.MethodAddress("ButtonOkClick")), "ButtonOkClick");
    EXPECT_EQ(form.MethodAddress("NoSuchMethod"), nullptr);
}

// A plain function in the shape of a method: the instance comes first and the sender second. The
// cast requires that self is at least a TTestDialog.
void addedHandler(TObject* self, TObject*) {
    static_cast<TTestDialog*>(self)->clicks += 100;
}

TEST(ClassRecords, TheFirstMatchWinsAndAddedEntriesFollowTheExistingOnes) {
    const TClass cls = TClassRecord::createClass("TTestFirstMatch", TTestDialog::classRecord(), 0,
                                                 "MerelFakeUnit");
    cls->addMethod("Handler", reinterpret_cast<TMethodCode>(&addedHandler),
                   &TNotifyEvent::signature());
    // The plus sign turns the lambda into a plain function pointer, which the cast to a method
    // code needs. This entry differs from the first only in case and is therefore never found.
    cls->addMethod("HANDLER", reinterpret_cast<TMethodCode>(+[](TObject*, TObject*) {}), nullptr);
    EXPECT_EQ(cls->findMethod("handler")->Code, reinterpret_cast<TMethodCode>(&addedHandler));
    // The class's own entry comes before the parent's of the same name.
    cls->addMethod("ButtonOkClick", reinterpret_cast<TMethodCode>(&addedHandler),
                   &TNotifyEvent::signature());
    EXPECT_EQ(cls->findMethod("ButtonOkClick")->Code, reinterpret_cast<TMethodCode>(&addedHandler));

    // Added message handlers follow the existing ones of the class.
    TClass dialogCopy = TClassRecord::createClass("TTestMessages", TTestFormBase::classRecord(), 0,
                                                  "MerelFakeUnit");
    dialogCopy->addMessageHandler(
        7, [](TObject*, void* m) { *static_cast<TTestMessage*>(m)->Log += "first;"; });
    dialogCopy->addMessageHandler(
        7, [](TObject*, void* m) { *static_cast<TTestMessage*>(m)->Log += "second;"; });
    TObject* instance = dialogCopy->Create(nullptr);
    // A second handler for the same message is not run after the first; one class answers a
    // message once.
    EXPECT_EQ(send(instance, 7), "first;");
    delete instance;
}

// Message 1 is found in the parent, message 2 in the dialog, which then passes it on, and message
// 3 nowhere, so it ends in DefaultHandler.
TEST(ClassRecords, MessagesDispatchThroughTheClassChainToTheDefaultHandler) {
    TTestDialog dialog(nullptr);
    EXPECT_EQ(send(&dialog, 1), "base-first;");
    EXPECT_EQ(send(&dialog, 2), "dialog-second;base-second;");
    EXPECT_EQ(send(&dialog, 3), "default;");

    const TClass cls =
        TClassRecord::createClass("TTestHScroll", TTestDialog::classRecord(), 0, "MerelFakeUnit");
    cls->addMessageHandler(
        3, [](TObject*, void* m) { *static_cast<TTestMessage*>(m)->Log += "added-third;"; });
    TObject* instance = cls->Create(nullptr);
    // The added handler now stops message 3 before it reaches DefaultHandler, while message 2
    // still runs through both C++ classes as before.
    EXPECT_EQ(send(instance, 3), "added-third;");
    EXPECT_EQ(send(instance, 2), "dialog-second;base-second;");
    delete instance;
}

// Stands in for the body of Execute: same result and argument as the slot, with the instance as
// first parameter. A mismatch would not be caught by the compiler, because the code is cast when
// it is handed over.
int executeAsCommand5001(TObject*, int) {
    return 5001;
}

TEST(ClassRecords, ARunTimeClassOverridesAVirtualSlot) {
    const TClass base = TTestFormBase::classRecord();
    const int executeIndex = base->virtualSlotIndex("Execute");
    // A negative index would mean that the name is not a slot; going on would then change the
    // wrong entry, so the test stops here.
    ASSERT_GE(executeIndex, 0);
    const TClass cmd = TClassRecord::createClass("TTestCmd05001", base, 0, "MerelFakeUnit");
    // The engine names the slot by its byte offset in the table.
    const int byteOffset = executeIndex * static_cast<int>(sizeof(void*));
    // With 8-byte pointers, index 2 lies at byte 16, and 16 / 8 leads back to index 2.
    cmd->overrideVirtualSlot(byteOffset / static_cast<int>(sizeof(void*)),
                             reinterpret_cast<TMethodCode>(&executeAsCommand5001));

    auto* made = static_cast<TTestFormBase*>(cmd->Create(nullptr));
    EXPECT_EQ(made->Execute(3), 5001);
    delete made;

    // The override belongs to the derived record only; instances of the base and the dialog must
    // keep their own code.
    TTestFormBase plain(nullptr);
    EXPECT_EQ(plain.Execute(3), 4); // the base's own code
    TTestDialog dialog(nullptr);
    EXPECT_EQ(dialog.Execute(3), 6); // the C++ override, through the slot

    // A class made from the C++ subclass inherits its override.
    const TClass fromDialog =
        TClassRecord::createClass("TTestFromDialog", TTestDialog::classRecord(), 0, "X");
    auto* sub = static_cast<TTestFormBase*>(fromDialog->Create(nullptr));
    EXPECT_EQ(sub->Execute(3), 6);
    delete sub;

    // A slot past the end extends the table with empty (abstract) slots.
    const TClass longer = TClassRecord::createClass("TTestLonger", base, 0, "X");
    // If the base has 5 slots, far is 7: the table grows to 8 entries, and slots 5 and 6 stay
    // empty. Slot 6 is the one looked at below.
    const int far = base->virtualSlotCount() + 2;
    longer->overrideVirtualSlot(far, reinterpret_cast<TMethodCode>(&executeAsCommand5001));
    EXPECT_EQ(longer->virtualSlotCount(), far + 1);
    EXPECT_EQ(longer->virtualSlotCode(far - 1), nullptr);
    // A null code makes an existing slot abstract again, so the call raises an error instead of
    // falling back to the parent's code.
    longer->overrideVirtualSlot(executeIndex, nullptr);
    auto* abstract = static_cast<TTestFormBase*>(longer->Create(nullptr));
    EXPECT_THROW(abstract->Execute(1), EAbstractError);
    delete abstract;
}

// Each class made at run time can ask for bytes behind the instance. They follow one another from
// parent to child, so 76 and 8 bytes make 84 in all, and the child's part starts at 76.
TEST(ClassRecords, RunTimeClassesCarryExtraInstanceData) {
    const TClass base = TTestFormBase::classRecord();
    const TClass first = TClassRecord::createClass("TTestSheet", base, 76, "MerelFakeUnit");
    const TClass second = TClassRecord::createClass("TTestSheet2", first, 8, "MerelFakeUnit");
    EXPECT_EQ(second->extraDataOffset(), 76u);
    EXPECT_EQ(second->InstanceSize(), base->InstanceSize() + 84);

    TObject* a = second->Create(nullptr);
    TObject* b = second->Create(nullptr);
    // The record passed in selects whose part is answered; a class that asked for no bytes gives
    // null.
    Byte* own = a->extraData(second);
    Byte* inherited = a->extraData(first);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(own, inherited + 76);
    // The whole block must start as zeros, the parent's part and the child's alike.
    EXPECT_EQ(std::vector<Byte>(inherited, inherited + 84), std::vector<Byte>(84, 0));
    inherited[0] = 42;
    EXPECT_EQ(b->extraData(first)[0], 0); // each instance has its own
    EXPECT_EQ(a->extraData(base), nullptr);
    delete a;
    delete b;
}

TEST(ClassRecords, FieldsAddedAtRunTimeAreBoundByNameInLaterInstances) {
    const TClass cls = TClassRecord::createClass("TTestPictureDialog", TTestDialog::classRecord(),
                                                 0, "MerelFakeUnit");
    cls->addField("RadioButtonOther", TTestButton::classRecord());
    cls->addField("LabelOther", TTestLabel::classRecord());
    // Each added field takes one pointer in the instance, so two of them add 16 bytes on a 64-bit
    // system.
    EXPECT_EQ(cls->InstanceSize(), TTestDialog::classRecord()->InstanceSize() + 2 * sizeof(void*));

    auto* form = static_cast<TTestDialog*>(cls->Create(nullptr));
    // Naming a component stores it in the owner's field: declared and added alike.
    auto* ok = new TTestButton(form);
    ok->SetName("ButtonOk");
    auto* other = new TTestButton(form);
    other->SetName("RadioButtonOther");
    EXPECT_EQ(form->ButtonOk, ok);
    const TPublishedField* field = cls->findField("radiobuttonother");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->IsRuntime());
    // This field has no C++ member; its value can be read only through the field entry or by name.
    EXPECT_EQ(field->get(form), other);
    EXPECT_EQ(form->fieldValue("RADIOBUTTONOTHER"), other);
    EXPECT_EQ(form->fieldValue("ButtonOk"), ok);
    EXPECT_EQ(form->fieldValue("NoSuchField"), nullptr);
    EXPECT_EQ(field->FieldClass(), TTestButton::classRecord());
    EXPECT_EQ(cls->findFieldClass("TTestLabel"), TTestLabel::classRecord());
    // A component of the wrong class cannot take the field's name.
    auto* second = static_cast<TTestDialog*>(cls->Create(nullptr));
    auto* label = new TTestLabel(second);
    EXPECT_THROW(label->SetName("RadioButtonOther"), EInvalidCast);
    EXPECT_THROW(label->SetName("ButtonOk"), EInvalidCast);
    // A refused name must leave the component as it was, so the type is checked before the name is
    // taken.
    EXPECT_EQ(label->Name(), "");
    EXPECT_THROW(field->set(second, label), EInvalidCast);
    label->SetName("Label1");
    EXPECT_EQ(second->Label1, label);
    // The form owns the label and deletes it along with itself.
    delete second;
    // Deleting a component clears its field.
    delete other;
    EXPECT_EQ(field->get(form), nullptr);
    delete form;

    // A field added to an existing C++ class reaches instances made afterwards.
    const TClass labelClass = TTestLabel::classRecord();
    // This changes the record of TTestLabel itself, and the field stays there for whatever runs
    // later. The host is made afterwards, so that its instance has room for it.
    labelClass->addField("Caption1", TTestLabel::classRecord());
    TTestLabel host(nullptr);
    auto* inner = new TTestLabel(&host);
    inner->SetName("Caption1");
    EXPECT_EQ(labelClass->findField("Caption1")->get(&host), inner);
}

// An event can be bound in C++ or by a published name, and both ways must end in the same call.
// The shape of a method is checked on binding by name, because a wrong one would otherwise be
// called with the wrong arguments.
TEST(Events, BindFromMemberFunctionsAndFromPublishedMethodsByName) {
    TTestDialog form(nullptr);
    TTestButton button(nullptr);
    EXPECT_FALSE(button.OnClick);
    button.OnClick = MethodOf<&TTestDialog::ButtonOkClick>(&form);
    button.Click();
    EXPECT_EQ(form.clicks, 1);
    EXPECT_TRUE(button.OnClick == MethodOf<&TTestDialog::ButtonOkClick>(&form));

    // The form reader binds "OnClick = RadioButtonBClick" by name.
    SetMethodProp(&button, "OnClick", form.publishedMethod("RadioButtonBClick"));
    button.Click();
    // The total was 1 and the handler shared by both radio button names adds 10.
    EXPECT_EQ(form.clicks, 11);
    EXPECT_EQ(form.MethodName(GetMethodProp(&button, "OnClick").Code), "RadioButtonAClick");

    // Code added by the engine at run time has the same shape.
    const TClass cls = TClassRecord::createClass("TTestAddedHandler", TTestDialog::classRecord(), 0,
                                                 "MerelFakeUnit");
    // The null signature leaves nothing to compare shapes with; the binding is accepted and the
    // function must really have the shape of OnClick.
    cls->addMethod("ComboBoxOtherChange", reinterpret_cast<TMethodCode>(&addedHandler), nullptr);
    auto* made = static_cast<TTestDialog*>(cls->Create(nullptr));
    SetMethodProp(&button, "OnClick", made->publishedMethod("ComboBoxOtherChange"));
    button.Click();
    EXPECT_EQ(made->clicks, 100);
    // The button still holds the deleted form's method after this, so it must not be clicked until
    // the event is set anew.
    delete made;

    // A handler of another shape is refused, naming it.
    try {
        SetMethodProp(&button, "OnClick", form.publishedMethod("Resized"));
        FAIL();
    } catch (const EPropertyError& e) {
        EXPECT_EQ(e.Message(), "Method Resized is incompatible with event OnClick");
    }
    // An empty method unbinds the event.
    SetMethodProp(&button, "OnClick", TMethod{});
    EXPECT_FALSE(button.OnClick);
}

TEST(ClassRecords, AreFoundThroughTheirSelfSlotsWithoutReadingOtherAddresses) {
    const TClass dialog = TTestDialog::classRecord();
    // The self slot is a location that holds the pointer to the record itself, so reading it once
    // leads back to the class.
    EXPECT_EQ(*dialog->selfSlot(), dialog);
    EXPECT_EQ(TClassRecord::fromSelfSlot(dialog->selfSlot()), dialog);
    const TClass made = TClassRecord::createClass("TTestSelfSlot", dialog, 0, "X");
    EXPECT_EQ(TClassRecord::fromSelfSlot(made->selfSlot()), made);

    int notAClass = 0;
    // One step too many: this location holds the address of a self slot and is not one itself.
    const void* slotHolder = dialog->selfSlot(); // a location holding a self slot's address
    EXPECT_EQ(TClassRecord::fromSelfSlot(&notAClass), nullptr);
    EXPECT_EQ(TClassRecord::fromSelfSlot(&slotHolder), nullptr);
    // Reading address 16 would crash, so this passes only if the address is compared with the
    // known slots and not read.
    EXPECT_EQ(TClassRecord::fromSelfSlot(reinterpret_cast<const void*>(uintptr_t{16})), nullptr);
    EXPECT_EQ(TClassRecord::fromSelfSlot(nullptr), nullptr);

    EXPECT_NE(dialog->imageAddress(), nullptr) << "a C++ class's code lies in the program";
    EXPECT_EQ(made->imageAddress(), nullptr);
}

TEST(ClassRecords, CreateNeedsAConstructibleClass) {
    TComponent owner(nullptr);
    // The owner deletes this instance at the end of the test; deleting it here as well is not
    // needed.
    TObject* made = TTestButton::classRecord()->Create(&owner);
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), made);
    // TPersistent has no owner to pass on, so the caller must delete the result.
    TObject* plain = TPersistent::classRecord()->Create(nullptr); // no owner to take
    EXPECT_EQ(plain->ClassType(), TPersistent::classRecord());
    delete plain;
    EXPECT_FALSE(TTestAbstract::classRecord()->canCreate());
    try {
        TTestAbstract::classRecord()->Create(nullptr);
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Cannot create an instance of the abstract class TTestAbstract");
    }
}

// Registering a class also registers its ancestors up to TPersistent. FindClass raises an error
// for an unknown name, where GetClass answers null.
TEST(ClassRegistry, FindsRegisteredClassesAndTheirAncestorsByName) {
    RegisterClass(TTestDialog::classRecord());
    EXPECT_EQ(FindClass("ttestdialog"), TTestDialog::classRecord());
    EXPECT_EQ(GetClass("TTestFormBase"), TTestFormBase::classRecord());
    EXPECT_EQ(GetClass("TComponent"), TComponent::classRecord());
    EXPECT_EQ(GetClass("TPersistent"), TPersistent::classRecord());
    EXPECT_EQ(GetClass("TObject"), nullptr); // registration stops at TPersistent
    try {
        FindClass("TNoSuchForm");
        FAIL();
    } catch (const EClassNotFound& e) {
        EXPECT_EQ(e.Message(), "Class TNoSuchForm not found");
    }
    // Same name but another record: accepting it would make the name ambiguous, so it is refused,
    // while registering the same record twice is harmless.
    const TClass impostor =
        TClassRecord::createClass("TTestDialog", TComponent::classRecord(), 0, "X");
    EXPECT_THROW(RegisterClass(impostor), EFilerError);
    RegisterClass(TTestDialog::classRecord()); // again: nothing changes
    UnRegisterClass(TTestDialog::classRecord());
    EXPECT_EQ(GetClass("TTestDialog"), nullptr);
}

} // namespace

namespace {

// Records the steps of its making and deleting, and whether its own member was still intact
// when BeforeDestruction ran.
class TTestLifecycle : public TComponent {
    VCL_CLASS(TTestLifecycle, TComponent)
public:
    explicit TTestLifecycle(TComponent* AOwner, bool failAfter = false)
        : TComponent(AOwner), failAfter_(failAfter) {
        log().push_back("constructor");
    }
    ~TTestLifecycle() override { log().push_back("destructor"); }
    void AfterConstruction() override {
        // Asks for the class name at this point so that the log also shows whether a run-time
        // class is already in place.
        log().push_back("after construction of " + ClassName());
        if (failAfter_) {
            throw EInvalidOperation("refused");
        }
    }
    void BeforeDestruction() override {
        TComponent::BeforeDestruction();
        // Reads a member that the destructor would destroy; finding it intact shows that this step
        // comes before the destructor.
        log().push_back("before destruction, member " + member_);
    }
    // One list for all instances, since it has to be readable after they are deleted. A test
    // clears it before each sequence it wants to compare.
    static std::vector<std::string>& log() {
        static std::vector<std::string> entries;
        return entries;
    }

private:
    bool failAfter_;
    std::string member_ = "intact";
};

} // namespace

VCL_PUBLISH(TTestLifecycle, "TestForms") {}

namespace {

TEST(ClassRecords, CreateRunsAfterConstructionAndDeleteRunsBeforeDestructionFirst) {
    auto& log = TTestLifecycle::log();
    log.clear();
    // The static Create passes its arguments to the constructor and then runs AfterConstruction,
    // which a constructor cannot do for a derived class.
    TComponent* made = TTestLifecycle::Create(nullptr);
    EXPECT_TRUE(made->ComponentState().Empty());
    delete made;
    EXPECT_EQ(log, (std::vector<std::string>{"constructor", "after construction of TTestLifecycle",
                                             "before destruction, member intact", "destructor"}));

    // Through the class record (the virtual constructor), and for a class made at run time.
    log.clear();
    const TClass runtime =
        TClassRecord::createClass("TTestLifecycleX", TTestLifecycle::classRecord(), 0, "X");
    // Keeps the new instance until the end of the test, so the log holds no entries for its
    // deletion when it is compared.
    TComponent owner(nullptr);
    runtime->Create(&owner);
    EXPECT_EQ(log,
              (std::vector<std::string>{"constructor", "after construction of TTestLifecycleX"}));

    // An AfterConstruction that raises leaves no instance behind.
    log.clear();
    EXPECT_THROW(TTestLifecycle::Create(&owner, true), EInvalidOperation);
    // Still only the instance made above: the refused one has also left its owner's list, and the
    // last log entry shows that its destructor ran.
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(log.back(), "destructor");
}

} // namespace
