/*
 * Checks that ApplyClassScript extends registered classes and creates new ones from a byte script,
 * and that it refuses a faulty script as a whole. A script comes from ClassScriptWriter, or from
 * RawScript for bytes the writer cannot produce, and is handed over in an ExtensionStartup with a
 * table of class slots that receives the created classes. The results are read back from class
 * records, live instances and trace lines. Class records are shared by the tests and their
 * additions are not undone, so sizes and counts are compared with values taken just before.
 */
#include "ostrel/ClassEngine.h"

#include "OstrelTestSupport.h"
#include "hookbridge/ClassScript.h"
#include "platform/SharedLibrary.h"
#include "vcl/core/ClassBuilder.h"
#include "vcl/core/FormResources.h"
#include "vcl/core/VirtualSlot.h"
#include "vcl/widgets/Button.h"
#include "vcl/widgets/Form.h"

#include <cstring>
#include <gtest/gtest.h>
#include <memory>

using namespace ostrel;

namespace {

// A class of the kind the script extends: declared fields, a method, a message handler and
// a virtual slot.
class TEngineProbe : public TComponent {
    VCL_CLASS(TEngineProbe, TComponent)
public:
    using TComponent::TComponent;
    TComponent* Declared = nullptr;
    std::vector<std::string> log;

    // Calls through the slot published as "Run" of the object's own class, so an override
    // installed by a script takes effect although this method is not virtual itself. On a plain
    // probe it ends in DoRun and returns 1.
    int Run() {
        static const TVirtualSlot<int()> slot(&classRecord, "Run");
        return slot(this);
    }
    virtual int DoRun() { return 1; }
    void DeclaredClick(TObject*) { log.push_back("declared click"); }
    void DeclaredMessage(TMessage&) { log.push_back("declared message"); }
};

// The name Run given to the virtual slot has to match the string in TEngineProbe::Run and the one
// used to look up the slot's offset.
VCL_PUBLISH(TEngineProbe, "EngineTest") {
    VCL_FIELD(Declared);
    VCL_METHOD(DeclaredClick);
    VCL_MESSAGE(0x0200, DeclaredMessage);
    VCL_VIRTUAL_SLOT(Run, DoRun);
}

// A form whose resource binds a control and a handler the script adds.
class TFormEngineProbe : public TForm {
    VCL_CLASS(TFormEngineProbe, TForm)
public:
    using TForm::TForm;
    std::vector<std::string> log;
};

VCL_PUBLISH(TFormEngineProbe, "EngineTest") {}

// Names a control and a handler that the C++ class does not declare, so the script that adds them
// has to be applied before a form is created from this text.
const char FormText[] = "object FormEngineProbe: TFormEngineProbe\n"
                        "  Caption = 'Engine'\n"
                        "  object ButtonAdded: TButton\n"
                        "    Caption = 'Added'\n"
                        "    OnClick = ButtonAddedClick\n"
                        "  end\n"
                        "end\n";

// A method added by script is a free function that gets the instance as its first argument. Both
// probe classes share this one: whatever is not a form probe is taken to be a TEngineProbe without
// a further check.
void addedClick(TObject* Self, TObject*) {
    if (auto* form = dynamic_cast<TFormEngineProbe*>(Self)) {
        form->log.push_back("added click");
    } else {
        static_cast<TEngineProbe*>(Self)->log.push_back("added click");
    }
}

void addedMessage(TObject* Self, void*) {
    static_cast<TEngineProbe*>(Self)->log.push_back("added message");
}

// Returns 7, so that a result tells it apart from DoRun, which returns 1.
int madeRun(TObject*) {
    return 7;
}

// Turns functions of different signatures into the one pointer type a script stores. Calling
// through it is valid only after converting back to the function's real type.
TMethodCode code(auto function) {
    return reinterpret_cast<TMethodCode>(function);
}

// Needs no cast: the parameter type lets the compiler reject a handler of another signature.
TMessageCode messageCode(void (*function)(TObject*, void*)) {
    return function;
}

// Class slots of these tests, as the start-up data carries them.
struct Slots {
    const void* slots[3] = {};
};

// The result points into script and slots and copies neither, so both must outlive its use.
ostrel::ExtensionStartup startupFor(const std::vector<uint8_t>& script, Slots& slots) {
    ostrel::ExtensionStartup startup;
    startup.Host = &TheTestHost();
    startup.Script = script.data();
    startup.ScriptSize = script.size();
    startup.ClassSlots = slots.slots;
    startup.ClassSlotCount = 3;
    return startup;
}

// Writes an address as the trace does: 16 upper-case hexadecimal digits with leading zeros.
std::string hexAddress(const void* address) {
    char text[32];
    std::snprintf(text, sizeof text, "%016llX",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
    return text;
}

class ClassEngine : public ::testing::Test {
protected:
    void SetUp() override { useTestHost(); }
};

TEST_F(ClassEngine, AppendsFieldsMethodsAndHandlersBehindTheExistingOnes) {
    const TClass probe = TEngineProbe::classRecord();
    const size_t sizeBefore = probe->InstanceSize();
    const size_t methodsBefore = probe->methods().size();
    Slots slots;
    // DeclaredClick, Declared and message 0x0200 already exist on the probe, so the script adds
    // second entries under names and numbers in use.
    const auto script = ClassScriptWriter()
                            .modify(probe)
                            .field("AddedField", TComponent::classRecord())
                            .field("Declared", TEngineProbe::classRecord())
                            .field("AddedTwin", TComponent::classRecord())
                            .method("AddedClick", code(&addedClick))
                            .method("DeclaredClick", code(&addedClick))
                            .message(0x0114, messageCode(&addedMessage))
                            .message(0x0200, messageCode(&addedMessage))
                            .finish();
    ASSERT_TRUE(ApplyClassScript(startupFor(script, slots)));

    // Three fields were added, one pointer each. The second Declared takes up room too, even
    // though a lookup finds the first.
    EXPECT_EQ(probe->InstanceSize(), sizeBefore + 3 * sizeof(void*));
    ASSERT_NE(probe->findField("AddedField"), nullptr);
    EXPECT_EQ(probe->findField("AddedField")->FieldClass(), TComponent::classRecord());
    EXPECT_EQ(probe->findField("AddedTwin")->FieldClass(), TComponent::classRecord());
    EXPECT_EQ(probe->findMethod("AddedClick")->Code, code(&addedClick));
    EXPECT_EQ(probe->methods().size(), methodsBefore + 2);

    // Existing entries keep precedence wherever a lookup takes the first match.
    EXPECT_FALSE(probe->findField("Declared")->IsRuntime());
    // DeclaredClick is the first method the class publishes, so the front entry holds the original
    // code.
    EXPECT_EQ(probe->findMethod("DeclaredClick")->Code, probe->methods().front().Code);
    EXPECT_NE(probe->findMethod("DeclaredClick")->Code, code(&addedClick));

    // Created after the script was applied, as the instance has to be large enough for the added
    // fields.
    std::unique_ptr<TEngineProbe> instance(TEngineProbe::Create(nullptr));
    const TNotifyEvent click = TNotifyEvent::fromMethod(instance->publishedMethod("AddedClick"));
    ASSERT_TRUE(click);
    click(nullptr);
    TMessage added;
    added.Msg = 0x0114;
    instance->Dispatch(&added);
    TMessage declared;
    // Both the class and the script handle 0x0200. The log shows that the declared handler alone
    // runs.
    declared.Msg = 0x0200;
    instance->Dispatch(&declared);
    EXPECT_EQ(instance->log,
              (std::vector<std::string>{"added click", "added message", "declared message"}));
}

TEST_F(ClassEngine, CreatesClassesWithOverriddenSlotsIntoTheClassSlots) {
    const TClass parent = TEngineProbe::classRecord();
    const uint16_t runOffset = ClassScriptWriter::slotOffset(parent, "Run");
    // With n slots in the parent, this is the byte offset of index n + 2, two places behind the
    // first free one.
    const uint16_t beyond = static_cast<uint16_t>((parent->virtualSlotCount() + 2) * sizeof(void*));
    Slots slots;
    // The second class names the first class slot as its parent. That slot is filled while this
    // script runs, so the order of the two records matters.
    const auto script =
        ClassScriptWriter()
            .create(&slots.slots[0], "TEngineProbeMade", parent, 76)
            .override(runOffset, code(&madeRun))
            .override(beyond, code(&madeRun))
            .field("MadeField", TComponent::classRecord())
            .field("MadeTwin", TComponent::classRecord())
            .createFromSlot(&slots.slots[1], "TEngineProbeMadeTwice", &slots.slots[0], 4)
            .finish();
    ASSERT_TRUE(ApplyClassScript(startupFor(script, slots)));

    const TClass made = TClassRecord::fromSelfSlot(slots.slots[0]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->ClassName(), "TEngineProbeMade");
    EXPECT_EQ(made->ClassParent(), parent);
    EXPECT_EQ(made->UnitName(), "MerelFakeUnit");
    // The 76 bytes asked for come on top of the parent's size, followed by a pointer for each of
    // the two fields.
    EXPECT_EQ(made->InstanceSize(), parent->InstanceSize() + 76 + 2 * sizeof(void*));
    // Reaching index n + 2 takes n + 3 entries; the skipped ones, such as index n, stay null.
    EXPECT_EQ(made->virtualSlotCount(), parent->virtualSlotCount() + 3)
        << "a table too short is extended";
    EXPECT_EQ(made->virtualSlotCode(parent->virtualSlotCount()), nullptr);

    const TClass twice = TClassRecord::fromSelfSlot(slots.slots[1]);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(twice->ClassParent(), made) << "the parent came through the first class slot";
    EXPECT_EQ(twice->InstanceSize(), made->InstanceSize() + 4);

    std::unique_ptr<TObject> instance(made->Create(nullptr));
    EXPECT_EQ(instance->ClassType(), made);
    EXPECT_EQ(static_cast<TEngineProbe*>(instance.get())->Run(), 7);
    // The second class has no override of its own and inherits the 7 of its parent, while the
    // parent of both still answers 1.
    std::unique_ptr<TObject> inherited(twice->Create(nullptr));
    EXPECT_EQ(static_cast<TEngineProbe*>(inherited.get())->Run(), 7);
    std::unique_ptr<TEngineProbe> plain(TEngineProbe::Create(nullptr));
    EXPECT_EQ(plain->Run(), 1);

    // The form loader finds the resources of created classes in the editor program.
    EXPECT_EQ(FindClassModuleOf(made), platform::mainModule());
    EXPECT_EQ(FindClassModuleOf(parent), platform::moduleOfAddress(parent->imageAddress()));
    EXPECT_NE(FindClassModuleOf(parent), 0u);
    // Created directly with a unit name of its own, unlike the scripted class, whose unit is
    // MerelFakeUnit; no module is found for it.
    const TClass bare = TClassRecord::createClass("TEngineProbeBare", parent, 0, "Elsewhere");
    EXPECT_EQ(FindClassModuleOf(bare), 0u);
    EXPECT_EQ(FindClassModuleOf(nullptr), 0u);
}

TEST_F(ClassEngine, FormsBindTheAddedControlsAndHandlersByName) {
    // Resource first, then script, then form: creating the form reads the text and resolves its
    // names against the extended class.
    registerFormResource("TFormEngineProbe", "TFormEngineProbe.form", FormText);
    Slots slots;
    const auto script =
        ClassScriptWriter()
            .modify(TFormEngineProbe::classRecord())
            .field("ButtonAdded", TButton::classRecord())
            .method("ButtonAddedClick", code(&addedClick))
            .create(&slots.slots[2], "TFormEngineProbeMade", TFormEngineProbe::classRecord(), 0)
            .finish();
    ASSERT_TRUE(ApplyClassScript(startupFor(script, slots)));

    std::unique_ptr<TFormEngineProbe> form(TFormEngineProbe::Create(nullptr));
    auto* button = dynamic_cast<TButton*>(form->fieldValue("ButtonAdded"));
    ASSERT_NE(button, nullptr);
    // Loading must have stored the new button in the added field, so both ways of finding it give
    // the same object.
    EXPECT_EQ(button, form->FindComponent("ButtonAdded"));
    // Goes through the OnClick named in the resource text, which proves that the handler was bound
    // by name.
    button->Click();
    EXPECT_EQ(form->log, (std::vector<std::string>{"added click"}));

    // A created class without a resource of its own is built from its ancestors'.
    std::unique_ptr<TObject> made(TClassRecord::fromSelfSlot(slots.slots[2])->Create(nullptr));
    auto* madeForm = static_cast<TFormEngineProbe*>(made.get());
    EXPECT_EQ(madeForm->Caption(), "Engine");
    ASSERT_NE(madeForm->fieldValue("ButtonAdded"), nullptr);
}

TEST_F(ClassEngine, TracesEveryStepAsItApplies) {
    const TClass probe = TEngineProbe::classRecord();
    Slots slots;
    // The second modify has no entries and still traces its line. The offset 16 is traced as four
    // hexadecimal digits, 0010.
    const auto script = ClassScriptWriter()
                            .modify(probe)
                            .field("TracedField", TButton::classRecord())
                            .method("TracedClick", code(&addedClick))
                            .message(0x0111, messageCode(&addedMessage))
                            .modify(probe)
                            .create(&slots.slots[0], "TEngineTraced", probe, 0)
                            .override(16, code(&madeRun))
                            .finish();
    const std::vector<std::string> lines =
        traceLinesOf([&] { EXPECT_TRUE(ApplyClassScript(startupFor(script, slots))); });
    const std::string modify = "Modify class: " + hexAddress(probe->selfSlot()) + " = TEngineProbe";
    EXPECT_EQ(lines, (std::vector<std::string>{"Starting class modifications", modify,
                                               "Control: TracedField : TButton",
                                               "Event: TracedClick", "Message: 0111", modify,
                                               "Create class: TEngineTraced : TEngineProbe",
                                               "Override method: 0010", "Done modifying classes"}));

    // A script with nothing but its end record succeeds, but the trace has no closing line.
    const auto empty = ClassScriptWriter().finish();
    EXPECT_EQ(traceLinesOf([&] { EXPECT_TRUE(ApplyClassScript(startupFor(empty, slots))); }),
              (std::vector<std::string>{"Starting class modifications"}));
}

// Bytes of a script written by hand, for the faults the writer cannot make.
struct RawScript {
    std::vector<uint8_t> bytes;
    RawScript& address(const void* value) {
        // Stored lowest byte first, in as many bytes as a pointer has.
        const auto bits = reinterpret_cast<uintptr_t>(value);
        for (size_t i = 0; i < sizeof bits; ++i) {
            bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
        return *this;
    }
    RawScript& text(const char* value) {
        // The extra byte is the terminating zero, which marks the end of a name in the script.
        bytes.insert(bytes.end(), value, value + std::strlen(value) + 1);
        return *this;
    }
    RawScript& word(uint16_t value) {
        bytes.push_back(static_cast<uint8_t>(value));
        bytes.push_back(static_cast<uint8_t>(value >> 8));
        return *this;
    }
    // Three empty sections.
    RawScript& noSections() { return text("").text("").word(0); }
};

TEST_F(ClassEngine, RefusesMalformedScriptsWithoutChangingAnything) {
    const TClass probe = TEngineProbe::classRecord();
    const void* self = probe->selfSlot();
    Slots slots;
    int notAClass = 0;
    // A variable outside the slots table, so its address must be refused both as a target and as a
    // parent.
    const void* emptySlot = nullptr;
    // Every script starts with a valid record: a refused script changes nothing at all.
    const auto valid = [&] {
        ClassScriptWriter writer;
        writer.modify(probe).field("NeverAdded", TComponent::classRecord());
        return writer;
    };
    // The same record as valid(), byte by byte and without the end record, so that a case can
    // append its faulty part.
    const auto validBytes = [&] {
        return RawScript()
            .address(self)
            .text("NeverAdded")
            .address(TComponent::classRecord()->selfSlot())
            .noSections();
    };

    struct Case {
        const char* name;
        std::vector<uint8_t> script;
        const char* reason;
    };
    std::vector<Case> cases;
    {
        auto script = valid().finish();
        // Removes part of the closing null address, leaving too few bytes to read it.
        script.resize(script.size() - 3);
        cases.push_back({"cut in its end record", script, "runs past the script's end"});
    }
    {
        auto script = valid().finish();
        // Removes the whole closing address. The records before it are complete, so the reason
        // differs from that of the cut one.
        script.resize(script.size() - sizeof(void*));
        cases.push_back({"no end record", script, "ends without its end record"});
    }
    {
        auto script = valid().finish();
        // Keeps the class address and the five letters "Never", with no zero behind them.
        script.resize(sizeof(void*) + 5); // inside the field's name
        cases.push_back({"a name without its end", script, "runs past the script's end"});
    }
    cases.push_back({"an address that is no class",
                     validBytes().address(&notAClass).noSections().address(nullptr).bytes,
                     "which is no class"});
    cases.push_back({"a field of no class",
                     validBytes()
                         .address(self)
                         .text("x")
                         .address(&notAClass)
                         .text("")
                         .text("")
                         .word(0)
                         .address(nullptr)
                         .bytes,
                     "which is no class"});
    cases.push_back({"a class stored outside the class slots",
                     valid().create(&emptySlot, "TStray", probe, 0).finish(),
                     "which is no class slot"});
    cases.push_back({"a parent from outside the class slots",
                     valid().createFromSlot(&slots.slots[0], "TStray", &emptySlot, 0).finish(),
                     "which is no class slot"});
    // This slot does belong to the table, but no class has been stored in it.
    cases.push_back({"a parent from an empty class slot",
                     valid().createFromSlot(&slots.slots[0], "TStray", &slots.slots[1], 0).finish(),
                     "which is no class"});
    // An offset of 3 falls between two pointers, so it names no slot of the table.
    cases.push_back(
        {"an override that is no slot",
         valid().create(&slots.slots[0], "TStray", probe, 0).override(3, code(&madeRun)).finish(),
         "overrides the offset 0003"});
    cases.push_back({"a method without code", valid().method("NoCode", nullptr).finish(),
                     "an entry without code"});
    cases.push_back({"a class without a name",
                     valid().create(&slots.slots[0], "", probe, 0).finish(),
                     "creates a class without a name"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, because earlier tests may have added fields to the shared
        // class.
        const size_t before = probe->fields().size();
        const auto lines =
            traceLinesOf([&] { EXPECT_FALSE(ApplyClassScript(startupFor(c.script, slots))); });
        // Two lines mean that not even the valid first record was traced: the whole script is
        // checked before any of it is applied.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Starting class modifications");
        EXPECT_EQ(lines[1].rfind("Class modifications refused: ", 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find(c.reason), std::string::npos) << lines[1];
        EXPECT_EQ(probe->fields().size(), before);
        EXPECT_EQ(probe->findField("NeverAdded"), nullptr);
        EXPECT_EQ(slots.slots[0], nullptr);
    }

    ostrel::ExtensionStartup none = startupFor({}, slots);
    // Set explicitly, since the data pointer of an empty vector need not be null.
    none.Script = nullptr;
    EXPECT_FALSE(ApplyClassScript(none));
}

} // namespace
