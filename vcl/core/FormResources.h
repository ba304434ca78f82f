#pragma once

#include "vcl/core/FormText.h"
#include "vcl/core/Resources.h"

#include <memory>
#include <string_view>

class TClassRecord;
using TClass = TClassRecord*;

/**
 * A form resource compiled into a module: the text of one form class, found by the class
 * name of its root object. questloom_add_form_resources (cmake) generates the registration
 * of a target's resources, checked when the program is built; the program calls the
 * generated registerFormResources_<target>() once at start-up. Each is also an RT_RCDATA
 * resource of its module named after the class (FindResource, TResourceStream).
 */
class FormResource {
public:
    FormResource(HINSTANCE module, std::string className, std::string sourceName,
                 std::string_view text)
        : module_(module), className_(std::move(className)), sourceName_(std::move(sourceName)),
          text_(text) {}

    HINSTANCE module() const { return module_; }
    const std::string& className() const { return className_; }
    const std::string& sourceName() const { return sourceName_; }
    std::string_view text() const { return text_; }
    /** The parsed text (parsed on first use; EParserError when malformed). */
    const FormObject& tree() const;

private:
    HINSTANCE module_;
    std::string className_;
    std::string sourceName_;
    std::string_view text_;
    mutable std::shared_ptr<const FormObject> tree_;
};

/**
 * Adds a resource for the class named by its root object to the module that holds `text`
 * (the program's when none does); `text` must stay alive (the generated tables are static).
 * Registering the same text again does nothing; another text for a class that has one in
 * the same module raises EFilerError.
 */
void registerFormResource(std::string_view className, std::string_view sourceName,
                          std::string_view text);
/** The resource of the class in any module (the name compared ignoring case), or null. */
const FormResource* findFormResource(std::string_view className);
/** The resource of the class in that module (nil: the program's), or null. */
const FormResource* findFormResource(HINSTANCE module, std::string_view className);

/** The class's own form resource, looked up in the module FindClassHInstance answers for the
 *  class; null when it has none. */
const FormResource* findClassFormResource(TClass AClass);
/**
 * The form resource a class is built from last: its own, else its nearest ancestor's (a
 * class without a resource of its own builds from its ancestors'). Owner, when given, gets
 * the class the resource belongs to. Null (and Owner nil) when no class up the line has one.
 */
const FormResource* findNearestFormResource(TClass AClass, TClass* Owner = nullptr);
