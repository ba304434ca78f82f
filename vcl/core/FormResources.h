#pragma once

#include "vcl/core/FormText.h"

#include <memory>
#include <string_view>

/**
 * A form resource compiled into the program: the text of one form class, found by the
 * class name of its root object. questloom_add_form_resources (cmake) generates the
 * registration of a target's resources, checked when the program is built; the program
 * calls the generated registerFormResources_<target>() once at start-up.
 */
class FormResource {
public:
    FormResource(std::string className, std::string sourceName, std::string_view text)
        : className_(std::move(className)), sourceName_(std::move(sourceName)), text_(text) {}

    const std::string& className() const { return className_; }
    const std::string& sourceName() const { return sourceName_; }
    std::string_view text() const { return text_; }
    /** The parsed text (parsed on first use; EParserError when malformed). */
    const FormObject& tree() const;

private:
    std::string className_;
    std::string sourceName_;
    std::string_view text_;
    mutable std::shared_ptr<const FormObject> tree_;
};

/**
 * Adds a resource for the class named by its root object; `text` must stay alive (the
 * generated tables are static). Registering the same text again does nothing; another
 * text for a class that has one raises EFilerError.
 */
void registerFormResource(std::string_view className, std::string_view sourceName,
                          std::string_view text);
/** The resource of the class (the name compared ignoring case), or null. */
const FormResource* findFormResource(std::string_view className);
