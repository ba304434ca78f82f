#pragma once

#include "vcl/core/Component.h"
#include "vcl/core/FormText.h"

#include <string_view>
#include <vector>

/**
 * Reads the form resources of the instance's class and of its ancestors up to (not
 * including) RootAncestor, oldest first, as a form's construction does: each resource's
 * components are made by class name (the instance's published field of that class, else the
 * class registry), named (which fills the published field of that name), given their parent
 * and properties; events bind to the instance's published methods by name; components named
 * in properties are looked up once everything is read (other forms' components,
 * "DataModule1.ImageList1", as soon as those exist). Then every component read gets Loaded.
 * False when none of the classes has a resource.
 *
 * Faults raise EReadError naming the resource, its line, the component and property:
 * "TFormX.form(12): Error reading FormX.ButtonOk.OnClick: Method ButtonOkClik not found".
 * An unknown class raises EClassNotFound, a property the class does not have EReadError,
 * unless it is registered as skipped.
 */
bool InitInheritedComponent(TComponent* Instance, TClass RootAncestor);

/**
 * How a preview reads a form whose classes and handlers are not all there (a picture of a
 * form outside its program): a component of an unknown class becomes a Placeholder when its
 * resource gives it a size (its published OriginalClass, when it has one, gets the class
 * name), else a bare TComponent; properties and events that cannot be set are passed over.
 * Skipped collects a line for each.
 */
struct TFormPreview {
    TClass Placeholder = nullptr;
    std::vector<String> Skipped;
};

/** Reads one form-resource tree into Root (its own properties and components); with a
 *  preview, leniently as TFormPreview tells. */
void ReadComponentResource(TComponent* Root, const FormObject& Tree, std::string_view SourceName,
                           TFormPreview* Preview = nullptr);

/**
 * Makes the reader pass over a property that resources of the class (and its descendants)
 * carry but the class does not model, such as design-time values.
 */
void RegisterPropertyToSkip(TClass AClass, const String& PropertyName, const String& Reason);

/** Resolves the component references of earlier resources whose targets exist by now. */
void GlobalFixupReferences();

/** Registers the class library's classes with the class registry (once). */
void RegisterStandardClasses();
