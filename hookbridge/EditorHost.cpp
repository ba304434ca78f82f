/*
 * Fills the table of function pointers through which the extension library works on the editor.
 * Most entries are thin adapters: they cast the interface's untyped classes, objects and strings
 * to the class library's types, convert text between UTF-8 and ANSI where needed, and forward the
 * call. makeHost() sets the entries defined here, takes the window operations as a block and lets
 * two helpers add the project and dialog operations. TheEditorHost() builds the table on first use
 * and returns the same one afterwards.
 */
#include "hookbridge/EditorHost.h"

#include "eventeditor/EventScript.h"
#include "foundation/HelperUtils.h"
#include "foundation/RuntimeData.h"
#include "hookbridge/EditorWindows.h"
#include "hookbridge/LibraryDialogs.h"
#include "hookbridge/ProjectHooks.h"
#include "platform/SharedLibrary.h"
#include "platform/TextOut.h"
#include "platform/widgets/MessageBox.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/FileRoutines.h"
#include "vcl/graphics/GraphicsObjects.h"
#include "vcl/graphics/ProcessFonts.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/Screen.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// The interface passes classes as const pointers, while adding members or overriding slots changes
// the record, so the const is removed here once for all the adapters.
TClass classOf(ostrel::EditorClass Class) {
    return static_cast<TClass>(const_cast<void*>(Class));
}

// The text still belongs to the String: the pointer holds only until that variable is changed or
// destroyed.
const char* stringText(const void* Variable) {
    return static_cast<const String*>(Variable)->c_str();
}

// Variable must be a constructed String, since its old value is replaced; a null Text clears it.
void assignString(void* Variable, const char* Text) {
    *static_cast<String*>(Variable) = Text != nullptr ? Text : "";
}

void forceDirectories(const char* Path) {
    ForceDirectories(ansiFromUtf8(Path));
}

void deleteFolderTree(const char* Path) {
    DeleteFolderTree(ansiFromUtf8(Path));
}

int messageBox(ostrel::EditorObject Owner, const char* Text, const char* Caption, unsigned Flags) {
    // The box gets an owner only if that control already has a window; otherwise it is shown
    // without one.
    auto* owner = static_cast<TWinControl*>(Owner);
    return platform::showMessageBox(Text, Caption, Flags,
                                    owner != nullptr && owner->HandleAllocated() ? owner->widget()
                                                                                 : nullptr);
}

ostrel::EditorObject activeWindow() {
    // The exists() test lets the library ask before the screen object is there; the answer is then
    // null.
    return Screen.exists() ? Screen->ActiveCustomForm() : nullptr;
}

uintptr_t installFont(const uint8_t* Data, size_t Size) {
    return vcl::installProcessFont(Data, Size);
}

uintptr_t createFont(const char* Face, int Height, int Weight) {
    auto* font = new TFont();
    font->SetName(ansiFromUtf8(Face));
    font->SetHeight(Height);
    // Weight is reduced to two styles: 600 stays regular, 700 and above become bold.
    if (Weight >= 700) {
        font->SetStyle(TFontStyles{fsBold});
    }
    // Lives as long as the process, as the handle the library keeps does.
    static std::vector<std::unique_ptr<TFont>> fonts;
    // The vector may move its pointers when it grows, but the TFont objects stay in place, so the
    // values returned earlier remain valid. Each call adds another font, even for the same face
    // and size.
    fonts.emplace_back(font);
    // The handle is the TFont's own address; setWindowFont in the dialog operations casts it back.
    return reinterpret_cast<uintptr_t>(font);
}

// The inverse of selfSlotOf: one turns the address of a self slot into the class, the other the
// class into that address.
ostrel::EditorClass classOfSelfSlot(const void* Address) {
    return TClassRecord::fromSelfSlot(Address);
}

const void* selfSlotOf(ostrel::EditorClass Class) {
    return classOf(Class)->selfSlot();
}

const char* className(ostrel::EditorClass Class) {
    return classOf(Class)->ClassName().c_str();
}

const char* unitName(ostrel::EditorClass Class) {
    return classOf(Class)->UnitName().c_str();
}

size_t instanceSize(ostrel::EditorClass Class) {
    return classOf(Class)->InstanceSize();
}

ostrel::EditorClass createClass(const char* Name, ostrel::EditorClass Parent, size_t ExtraSize,
                                const char* UnitName) {
    return TClassRecord::createClass(Name, classOf(Parent), ExtraSize, UnitName);
}

// Index counts slots, unlike the byte offset in a class script: slot 3 is 3 here and 24 there with
// 8-byte pointers.
void overrideVirtualSlot(ostrel::EditorClass Class, size_t Index, ostrel::CodeAddress Code) {
    classOf(Class)->overrideVirtualSlot(static_cast<int>(Index), Code);
}

void addField(ostrel::EditorClass Class, const char* Name, ostrel::EditorClass FieldClass) {
    classOf(Class)->addField(Name, classOf(FieldClass));
}

void addMethod(ostrel::EditorClass Class, const char* Name, ostrel::CodeAddress Code) {
    classOf(Class)->addMethod(Name, Code);
}

void addMessageHandler(ostrel::EditorClass Class, uint16_t Id, ostrel::CodeAddress Code) {
    // Code addresses cross the interface untyped; the function behind this one must have the
    // signature of TMessageCode.
    classOf(Class)->addMessageHandler(Id, reinterpret_cast<TMessageCode>(Code));
}

ostrel::ModuleHandle findClassModule(ostrel::EditorClass Class) {
    return platform::moduleOfAddress(classOf(Class)->imageAddress());
}

bool defaultTextOut(const platform::TextOutRequest* Request) {
    return platform::defaultTextOut(*Request);
}

// Text is a String of the caller that receives the result in place, so no memory changes owner.
void getCommandText(ostrel::EditorObject Converter, const void* Line, void* Text) {
    static_cast<const TEventScriptConverter*>(Converter)->GetCommandText(
        static_cast<const TVekEventScriptLine*>(Line), *static_cast<String*>(Text));
}

ostrel::EditorObject mainForm() {
    return Application.exists() ? Application->MainForm() : nullptr;
}

const char* projectFolder() {
    // Keeps the converted text alive after the return. The next call overwrites it, so a caller
    // that needs the folder for longer must copy it.
    static std::string folder;
    folder = utf8FromAnsi(ProjectFolder);
    return folder.c_str();
}

void setProductTitles(const char* Title) {
    Application->SetTitle(Title);
    // Before a main form exists, only the application's title is set.
    if (TCustomForm* form = Application->MainForm()) {
        form->SetCaption(Title);
    }
}

ostrel::EditorHost makeHost() {
    ostrel::EditorHost host;
    // Tells the library how large the table is in this build.
    host.Size = sizeof(ostrel::EditorHost);
    host.StringText = &stringText;
    host.AssignString = &assignString;
    host.ForceDirectories = &forceDirectories;
    host.DeleteFolderTree = &deleteFolderTree;
    host.MessageBox = &messageBox;
    host.ActiveWindow = &activeWindow;
    host.InstallFont = &installFont;
    host.CreateFont = &createFont;
    host.ClassOfSelfSlot = &classOfSelfSlot;
    host.SelfSlotOf = &selfSlotOf;
    host.ClassName = &className;
    host.UnitName = &unitName;
    host.InstanceSize = &instanceSize;
    host.CreateClass = &createClass;
    host.OverrideVirtualSlot = &overrideVirtualSlot;
    host.AddField = &addField;
    host.AddMethod = &addMethod;
    host.AddMessageHandler = &addMessageHandler;
    host.FindClassModule = &findClassModule;
    host.DefaultTextOut = &defaultTextOut;
    host.GetCommandText = &getCommandText;
    host.MainForm = &mainForm;
    host.ProjectFolder = &projectFolder;
    host.SetProductTitles = &setProductTitles;
    host.Windows = EditorWindowOperations();
    // The project operations and the forms of the library's dialogs.
    AddProjectOperations(host);
    AddLibraryDialogOperations(host);
    return host;
}

} // namespace

// The table is constant once built, so references and pointers to its entries may be kept for the
// whole run.
const ostrel::EditorHost& TheEditorHost() {
    static const ostrel::EditorHost host = makeHost();
    return host;
}
