/*
 * Builds a component tree from parsed form resources and writes the values they give into
 * published properties. InitInheritedComponent collects the resources of a class and its
 * ancestors, ReadComponentResource takes one given tree, and both hand over to readResources,
 * which runs one Reader per resource on the same root. A Reader creates or finds components, sets
 * their properties, and puts off properties that name other components until its tree is complete.
 * Names still unknown then wait in a process-wide pending list, which GlobalFixupReferences tries
 * again after each successful read. With a preview, many errors become entries in its Skipped list
 * instead of ending the read.
 */
#include "vcl/widgets/FormReader.h"

#include "vcl/core/ClassBuilder.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/Collection.h"
#include "vcl/core/FormResources.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"
#include "vcl/core/TypInfo.h"
#include "vcl/widgets/Control.h"
#include "vcl/widgets/Screen.h"
#include "vcl/widgets/WinControl.h"

#include <algorithm>
#include <vector>

namespace {

// Raised when an inherited entry names a component that the root does not own at that point.
constexpr const char* SAncestorNotFound = "Ancestor for '%s' not found";
// Takes source name, line, component path, property and reason, as in "Main.form(12): Error
// reading Form1.Button1.Caption: ...".
constexpr const char* SErrorReading = "%s(%d): Error reading %s.%s: %s";

struct SkippedProperty {
    // The entry also covers classes derived from this one, since isSkipped tests with
    // InheritsFrom.
    TClass cls;
    String name;
    String reason;
};

// The list is a function-local static, built on first call, so RegisterPropertyToSkip also works
// from static initialisers of other source files, whatever their order.
std::vector<SkippedProperty>& skippedProperties() {
    static std::vector<SkippedProperty> list;
    return list;
}

bool isSkipped(const TObject* instance, std::string_view name) {
    for (const SkippedProperty& skipped : skippedProperties()) {
        if (instance->InheritsFrom(skipped.cls) && SameText(skipped.name, name)) {
            return true;
        }
    }
    return false;
}

/** A property that names a component, resolved once the components exist. */
struct Reference {
    TComponent* holder = nullptr; // the component whose (possibly nested) property it is
    TObject* instance = nullptr;  // the object that has the property
    // Relative to instance and without dots: for "Font.Name" the instance is already the Font
    // object and a property here would be "Name".
    String property;
    // As written in the resource: "ImageList1" or, qualified by its root,
    // "DataModule1.ImageList1".
    String target;
    TComponent* root = nullptr;
    // Position text ending in ": ", prepared while the line is known, because the reference may be
    // resolved long after its Reader is gone. resolve puts it in front of the error message.
    String context;
};

/** Keeps the references that name components of other roots until those appear; drops
 *  the ones whose holder or root goes away. */
class PendingReferences : public TComponent {
    VCL_CLASS(PendingReferences, TComponent)
public:
    PendingReferences() : TComponent(nullptr) {}
    ~PendingReferences() override {
        for (const Reference& r : references) {
            r.holder->RemoveFreeNotification(this);
            r.root->RemoveFreeNotification(this);
        }
    }
    // The entry holds raw pointers, so holder and root must both report their destruction.
    // Notification then drops the entry before resolve could use a dangling pointer.
    void add(const Reference& reference) {
        references.push_back(reference);
        reference.holder->FreeNotification(this);
        reference.root->FreeNotification(this);
    }
    std::vector<Reference> references;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) {
            // One component can be the holder of several entries and the root of others, so the
            // whole list is searched. The instance is not compared: it may be a nested object,
            // which is covered through its holder.
            std::erase_if(references, [&](const Reference& r) {
                return r.holder == AComponent || r.root == AComponent;
            });
        }
    }
};

// Created on first use and not deleted at exit, so components destroyed late in shutdown can still
// notify a live object.
PendingReferences& pending() {
    static PendingReferences* list = new PendingReferences();
    return *list;
}

// Looks up an unqualified name in the root first, then as the root's own name, then among the
// global components, so a local component wins over a global one with the same name. Answers null
// when nothing matches yet.
TComponent* findReference(const Reference& r) {
    const size_t dot = r.target.find('.');
    if (dot == String::npos) {
        if (TComponent* found = r.root->FindComponent(r.target)) {
            return found;
        }
        if (SameText(r.root->Name(), r.target)) {
            return r.root;
        }
        return Screen->findGlobalComponent(r.target);
    }
    // Splits at the first dot: "DataModule1.ImageList1" gives owner "DataModule1" and rest
    // "ImageList1". The root is compared first, so a form may qualify names with its own name.
    const String ownerName = r.target.substr(0, dot);
    const String rest = r.target.substr(dot + 1);
    TComponent* owner =
        SameText(r.root->Name(), ownerName) ? r.root : Screen->findGlobalComponent(ownerName);
    return owner != nullptr ? owner->FindComponent(rest) : nullptr;
}

// False means that the target does not exist yet and the caller should keep the reference. A
// target that exists but is refused by the property raises EReadError instead, since waiting would
// not help.
bool resolve(const Reference& r) {
    TComponent* found = findReference(r);
    if (found == nullptr) {
        return false;
    }
    try {
        SetObjectProp(r.instance, r.property, found);
    } catch (const Exception& e) {
        throw EReadError(r.context + e.Message());
    }
    return true;
}

// Reads one resource into the root. It keeps a view of the source name and a reference to the
// loaded list, so both must outlive it; the list is shared by the readers of one readResources
// call.
class Reader {
public:
    Reader(TComponent* root, std::string_view sourceName, std::vector<TComponent*>& loaded,
           TFormPreview* preview)
        : root_(root), sourceName_(sourceName), loaded_(loaded), preview_(preview) {}

    // Runs once per resource, so for a form with ancestors the name and properties from a later,
    // more derived resource replace those set by an earlier one.
    void readRoot(const FormObject& tree) {
        if (!tree.name.empty() && !SameText(root_->Name(), tree.name)) {
            root_->SetName(uniqueRootName(tree.name));
        }
        readProperties(root_, root_, tree.properties);
        readChildren(root_, tree.children);
    }

    // Must run after readRoot: a property may name a component that comes further down in the same
    // tree, which exists only once the children have been read.
    void fixupReferences() {
        for (const Reference& r : references_) {
            if (!resolve(r)) {
                pending().add(r);
            }
        }
    }

private:
    // Finds a name that no other root and no sibling under the same owner has: if "Form1" is taken
    // it tries "Form1_1", then "Form1_2". A match that is the root itself counts as free, so a
    // second resource with the same name does not push the suffix further.
    String uniqueRootName(const String& name) {
        String candidate = name;
        for (int i = 1;; ++i) {
            TComponent* other = Screen->findGlobalComponent(candidate);
            const bool ownerHasIt = root_->Owner() != nullptr &&
                                    root_->Owner()->FindComponent(candidate) != nullptr &&
                                    root_->Owner()->FindComponent(candidate) != root_;
            if ((other == nullptr || other == root_) && !ownerHasIt) {
                return candidate;
            }
            candidate = Format("%s_%d", {name, i});
        }
    }

    // Turns an error into an EReadError that carries the position. Callers let an existing
    // EReadError pass unwrapped, so the position is not added twice.
    [[noreturn]] void fail(const FormProperty& property, const String& component,
                           const String& why) {
        throw EReadError(Format(SErrorReading, {String(sourceName_), property.line, component,
                                                String(property.name), why}));
    }

    String componentPath(TComponent* component) {
        if (component == root_) {
            return root_->Name();
        }
        return root_->Name() + "." + component->Name();
    }

    // Depth first: a component's properties are set before its children are read, and siblings
    // follow resource order. Errors raised here or in create, such as a missing ancestor, are not
    // caught for a preview and end that read too.
    void readChildren(TComponent* parent, const std::vector<FormObject>& children) {
        for (const FormObject& child : children) {
            TComponent* component = nullptr;
            if (child.kind == FormObjectKind::Inherited) {
                component = root_->FindComponent(child.name);
                if (component == nullptr) {
                    throw EReadError(
                        Format("%s(%d): %s", {String(sourceName_), child.line,
                                              Format(SAncestorNotFound, {child.name})}));
                }
                // The component may come from an earlier resource or from the root's own
                // constructor. In the latter case it has not been marked yet, so the flags are set
                // here as for a new one.
                component->setComponentState(csLoading, true);
                component->setComponentState(csReading, true);
            } else {
                component = create(parent, child);
            }
            // A component created by an ancestor's resource and changed by a descendant's turns up
            // twice. Listing it once makes readResources call its Loaded once.
            if (std::find(loaded_.begin(), loaded_.end(), component) == loaded_.end()) {
                loaded_.push_back(component);
            }
            readProperties(component, component, child.properties);
            readChildren(component, child.children);
        }
    }

    // Makes a component owned by the root, whatever its visual parent, so that FindComponent on
    // the root finds it at any depth. The class is sought among the root class's field classes
    // first, then in the global registry.
    TComponent* create(TComponent* parent, const FormObject& child) {
        TClass cls = root_->ClassType()->findFieldClass(child.className);
        if (cls == nullptr) {
            cls = GetClass(child.className);
        }
        bool substituted = false;
        if (cls == nullptr && preview_ != nullptr) {
            // A preview shows a stand-in for a class that is not linked in: a placeholder
            // control when the resource gives it a size, else a bare component.
            const bool visual = std::any_of(
                child.properties.begin(), child.properties.end(), [](const FormProperty& p) {
                    return SameText(p.name, "Width") || SameText(p.name, "Height");
                });
            cls = visual && preview_->Placeholder != nullptr ? preview_->Placeholder
                                                             : TComponent::classRecord();
            substituted = true;
            preview_->Skipped.push_back(
                Format("%s(%d): %s shown as %s",
                       {String(sourceName_), child.line, child.className, cls->ClassName()}));
        }
        if (cls == nullptr) {
            throw EClassNotFound(Format("%s(%d): %s", {String(sourceName_), child.line,
                                                       Format(SClassNotFound, {child.className})}));
        }
        if (!cls->InheritsFrom(TComponent::classRecord())) {
            throw EReadError(Format("%s(%d): %s is not a component",
                                    {String(sourceName_), child.line, child.className}));
        }
        // The static_cast relies on the InheritsFrom check above.
        auto* component = static_cast<TComponent*>(cls->Create(root_));
        try {
            component->setComponentState(csLoading, true);
            component->setComponentState(csReading, true);
            if (!child.name.empty()) {
                component->SetName(child.name);
            }
            // A placeholder that publishes OriginalClass is told which class it stands for; a bare
            // component without that property is left as it is.
            if (substituted && IsPublishedProp(component, "OriginalClass")) {
                SetStrProp(component, "OriginalClass", child.className);
            }
            // A component directly under the root that has no parent, such as a non-visual one, is
            // only owned. One nested under another component is always given that parent.
            if (parent != root_ || component->HasParent()) {
                component->SetParentComponent(parent);
            }
        } catch (const Exception& e) {
            // The component is not in the loaded list yet, so deleting it leaves no dangling entry
            // for the clean-up in readResources.
            delete component;
            throw EReadError(Format("%s(%d): Error creating %s: %s",
                                    {String(sourceName_), child.line, child.name, e.Message()}));
        }
        return component;
    }

    // Sets the properties in resource order. Without a preview the first error ends the read; with
    // one, the message is recorded and the next property is tried. EReadError is caught first
    // because it already holds its position, while other exceptions get it here.
    void readProperties(TComponent* component, TObject* instance,
                        const std::vector<FormProperty>& properties) {
        for (const FormProperty& property : properties) {
            try {
                readProperty(component, instance, property);
            } catch (const EReadError& e) {
                if (preview_ == nullptr) {
                    throw;
                }
                preview_->Skipped.push_back(e.Message());
            } catch (const Exception& e) {
                if (preview_ != nullptr) {
                    preview_->Skipped.push_back(
                        Format(SErrorReading,
                               {String(sourceName_), property.line, componentPath(component),
                                String(property.name), e.Message()}));
                    continue;
                }
                fail(property, componentPath(component), e.Message());
            }
        }
    }

    // Sets one property. The component is used for error paths and as holder of references; the
    // instance is what the path starts from, and differs from it for a collection item.
    void readProperty(TComponent* component, TObject* instance, const FormProperty& property) {
        // Follow "Font.Name" through the object properties on the way.
        String path = property.name;
        TObject* target = instance;
        // For "Font.Name" the first pass takes head "Font", moves target to that object and leaves
        // path "Name"; with no dot left, the loop ends. Each step before the last must be a
        // published object property that is not nil.
        for (size_t dot = path.find('.'); dot != String::npos; dot = path.find('.')) {
            const String head = path.substr(0, dot);
            const TPropInfo* info = GetPropInfo(target, head);
            if (info == nullptr || info->Kind != tkClass) {
                throw EPropertyError(Format(SUnknownProperty, {head}));
            }
            target = GetObjectProp(target, head);
            if (target == nullptr) {
                throw EPropertyError(Format("Property %s is nil", {head}));
            }
            path = path.substr(dot + 1);
        }
        const FormValue& value = property.value;
        const TPropInfo* info = GetPropInfo(target, path);
        if (info == nullptr) {
            // A name that is not published may still be one the object reads itself. The skip list
            // is asked last, so registering a published property there does not stop it from being
            // set.
            if (auto* persistent = dynamic_cast<TPersistent*>(target);
                persistent != nullptr && persistent->ReadDefinedProperty(path, value)) {
                return;
            }
            if (isSkipped(target, path)) {
                return;
            }
            throw EPropertyError(Format(SUnknownProperty, {path}));
        }
        // The kind of the published property decides which value forms are accepted. A mismatch
        // raises EPropertyError, to which the callers add the position.
        switch (info->Kind) {
        case tkInteger:
        case tkInt64:
            if (value.kind == FormValueKind::Integer) {
                SetOrdProp(target, path, value.integer);
            } else if (value.kind == FormValueKind::Identifier) {
                // A name in place of a number is translated by the property's own IdentToInt; a
                // property without one accepts plain numbers only.
                Int64 number = 0;
                if (info->IdentToInt == nullptr || !info->IdentToInt(value.text, number)) {
                    throw EPropertyError(SInvalidPropertyValue);
                }
                SetOrdProp(target, path, number);
            } else {
                throw EPropertyError(SInvalidPropertyValue);
            }
            break;
        case tkChar:
            if (value.kind == FormValueKind::Integer) {
                SetOrdProp(target, path, value.integer);
            } else if (value.kind == FormValueKind::String && value.ansiText().size() == 1) {
                // The cast to Byte keeps codes above 127 positive: where char is signed, 0xE9
                // would otherwise arrive as -23 instead of 233.
                SetOrdProp(target, path, static_cast<Byte>(value.ansiText()[0]));
            } else {
                throw EPropertyError(SInvalidPropertyValue);
            }
            break;
        case tkEnumeration:
            if (value.kind != FormValueKind::Identifier) {
                throw EPropertyError(SInvalidPropertyValue);
            }
            SetEnumProp(target, path, value.text);
            break;
        case tkFloat:
            if (value.kind == FormValueKind::Float) {
                SetFloatProp(target, path, value.number);
            } else if (value.kind == FormValueKind::Integer) {
                // A whole number written without a decimal point is valid for a float property, so
                // 2 is stored as 2.0.
                SetFloatProp(target, path, static_cast<double>(value.integer));
            } else {
                throw EPropertyError(SInvalidPropertyValue);
            }
            break;
        case tkString:
            if (value.kind != FormValueKind::String) {
                throw EPropertyError(SInvalidPropertyValue);
            }
            SetStrProp(target, path, value.ansiText());
            break;
        case tkSet: {
            if (value.kind != FormValueKind::Set) {
                throw EPropertyError(SInvalidPropertyValue);
            }
            std::vector<String> elements(value.elements.begin(), value.elements.end());
            SetSetProp(target, path, elements);
            break;
        }
        case tkClass:
            readObjectValue(component, target, path, property);
            break;
        case tkMethod: {
            if (value.kind != FormValueKind::Identifier) {
                throw EPropertyError(SInvalidPropertyValue);
            }
            // Clears the handler, which lets a descendant's resource remove one that an ancestor's
            // resource assigned.
            if (SameText(value.text, "nil")) {
                SetMethodProp(target, path, TMethod{});
                break;
            }
            // Handlers are looked up on the root, not on the component that has the event, so a
            // button's OnClick names a published method of its form.
            const TMethod method = root_->publishedMethod(value.text);
            if (method.Code == nullptr) {
                throw EMethodNotFound(Format(SMethodNotFound, {value.text}));
            }
            SetMethodProp(target, path, method);
            break;
        }
        default:
            throw EPropertyError(SInvalidPropertyValue);
        }
    }

    // Handles properties that hold an object: "nil" clears them at once, another identifier is
    // queued as a reference, and a collection is filled in place, so the collection object must
    // already exist.
    void readObjectValue(TComponent* component, TObject* target, const String& path,
                         const FormProperty& property) {
        const FormValue& value = property.value;
        if (value.kind == FormValueKind::Identifier) {
            if (SameText(value.text, "nil")) {
                SetObjectProp(target, path, nullptr);
                return;
            }
            Reference r;
            r.holder = component;
            r.instance = target;
            r.property = path;
            r.target = value.text;
            r.root = root_;
            r.context = Format("%s(%d): Error reading %s.%s: ",
                               {String(sourceName_), property.line, componentPath(component),
                                String(property.name)});
            references_.push_back(r);
            return;
        }
        if (value.kind == FormValueKind::Collection) {
            auto* collection = dynamic_cast<TCollection*>(GetObjectProp(target, path));
            if (collection == nullptr) {
                throw EPropertyError(SInvalidPropertyValue);
            }
            collection->BeginUpdate();
            try {
                // The items replace what is there instead of adding to it: if an ancestor's
                // resource gave three columns and the descendant's lists two, two remain.
                collection->Clear();
                for (const FormItem& item : value.items) {
                    TCollectionItem* made = collection->Add();
                    for (const FormProperty& itemProperty : item.properties) {
                        try {
                            readProperty(component, made, itemProperty);
                        } catch (const EReadError&) {
                            // A nested collection's error already names its own line and passes
                            // unchanged. In a preview it reaches readProperties, which records it,
                            // so the rest of this collection is dropped while the component's next
                            // property is still read.
                            throw;
                        } catch (const Exception& e) {
                            fail(itemProperty, componentPath(component), e.Message());
                        }
                    }
                }
            } catch (...) {
                // BeginUpdate must be matched on the error path too, or the collection would stay
                // in its updating state.
                collection->EndUpdate();
                throw;
            }
            collection->EndUpdate();
            return;
        }
        throw EPropertyError(SInvalidPropertyValue);
    }

    TComponent* root_;
    std::string_view sourceName_;
    std::vector<TComponent*>& loaded_;
    TFormPreview* preview_;
    std::vector<Reference> references_;
};

// Borrows the tree and the source name; both must live until readResources returns.
struct ResourceText {
    const FormObject* tree;
    std::string_view sourceName;
};

// Reads the resources in the given order, oldest ancestor first, since each builds on the
// components and values of the one before. The root is first in the loaded list, so its Loaded
// runs before that of its components.
void readResources(TComponent* root, const std::vector<ResourceText>& resources,
                   TFormPreview* preview = nullptr) {
    std::vector<TComponent*> loaded;
    loaded.push_back(root);
    root->setComponentState(csLoading, true);
    root->setComponentState(csReading, true);
    auto* window = dynamic_cast<TWinControl*>(root);
    if (window != nullptr) {
        // Holds back alignment while bounds and parents arrive piecemeal; the matching EnableAlign
        // comes after the Loaded calls, or in the error path.
        window->DisableAlign();
    }
    try {
        for (const ResourceText& resource : resources) {
            Reader reader(root, resource.sourceName, loaded, preview);
            reader.readRoot(*resource.tree);
            reader.fixupReferences();
        }
    } catch (...) {
        // After a failure the components read so far stay with the root, so their state flags are
        // cleared. Loaded is not called for them.
        for (TComponent* component : loaded) {
            component->setComponentState(csReading, false);
            component->setComponentState(csLoading, false);
        }
        if (window != nullptr) {
            window->EnableAlign();
        }
        throw;
    }
    // A separate pass, so that no component is still marked csReading when the first Loaded runs
    // and looks at its neighbours.
    for (TComponent* component : loaded) {
        component->setComponentState(csReading, false);
    }
    for (TComponent* component : loaded) {
        component->Loaded();
    }
    if (window != nullptr) {
        window->EnableAlign();
    }
    // The root just read may be what other roots were waiting for: a form read before
    // "DataModule1" gets its "DataModule1.ImageList1" here.
    GlobalFixupReferences();
}

} // namespace

VCL_PUBLISH(PendingReferences, "Classes") {}

// Answers false, with no resource read, when no class from the instance's own up to but excluding
// RootAncestor has a resource.
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor) {
    RegisterStandardClasses();
    std::vector<ResourceText> resources;
    for (TClass c = Instance->ClassType(); c != nullptr && c != RootAncestor;
         c = c->ClassParent()) {
        if (const FormResource* resource = findClassFormResource(c)) {
            // The walk goes from the derived class upwards, so inserting at the front puts the
            // oldest first: visiting TFormEvCmdX and then TFormVekBase gives TFormVekBase,
            // TFormEvCmdX.
            resources.insert(resources.begin(), {&resource->tree(), resource->sourceName()});
        }
    }
    if (resources.empty()) {
        return false;
    }
    readResources(Instance, resources);
    return true;
}

// Reads the one tree given, without looking for resources of the root's class or its ancestors. A
// null Preview makes errors end the read.
void ReadComponentResource(TComponent* Root, const FormObject& Tree, std::string_view SourceName,
                           TFormPreview* Preview) {
    RegisterStandardClasses();
    readResources(Root, {{&Tree, SourceName}}, Preview);
}

void RegisterPropertyToSkip(TClass AClass, const String& PropertyName, const String& Reason) {
    skippedProperties().push_back({AClass, PropertyName, Reason});
}

void GlobalFixupReferences() {
    std::vector<Reference> open;
    // The list is emptied first because the loop below puts unresolved entries back through add,
    // which would otherwise grow the vector being walked.
    open.swap(pending().references);
    for (const Reference& r : open) {
        // Notifications are withdrawn for the whole batch before anything is resolved. Two entries
        // can share a holder: in a single loop, withdrawing for the second could cancel what add
        // had just registered for the first.
        r.holder->RemoveFreeNotification(&pending());
        r.root->RemoveFreeNotification(&pending());
    }
    for (const Reference& r : open) {
        if (!resolve(r)) {
            pending().add(r);
        }
    }
}
