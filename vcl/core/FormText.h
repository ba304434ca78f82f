#pragma once

#include "vcl/core/SystemTypes.h"

#include <string>
#include <string_view>
#include <vector>

// The form-resource text: one UTF-8 file per form class in the classic form
//
//   object FormMain: TFormMain          (or "inherited", or "inline")
//     Caption = 'Main' + #13#10 'more'
//     Font.Name = 'Verdana'
//     Anchors = [akLeft, akTop]
//     Items.Strings = ('one' 'two')
//     Panels = <item Width = 50 end>
//     Picture.Data = {0A0B0C}
//     object ButtonOk: TButton
//       OnClick = ButtonOkClick
//     end
//   end
//
// parsed into a tree that the form reader applies. Texts stay UTF-8 in the tree
// (#nnn character codes are Unicode code points); ansiText() gives them in the ANSI
// code page, as they enter the class library.

struct FormItem;

enum class FormValueKind { Integer, Float, String, Identifier, Set, List, Collection, Binary };

struct FormValue {
    FormValueKind kind = FormValueKind::Integer;
    int line = 0;
    Int64 integer = 0;
    double number = 0;
    char floatType = 0;                // 's', 'c', 'd' after a float, or 0
    std::string text;                  // String (UTF-8), Identifier
    std::vector<std::string> elements; // Set
    std::vector<FormValue> list;       // List
    std::vector<FormItem> items;       // Collection
    std::string bytes;                 // Binary

    /** A String value in the process's ANSI code page. */
    String ansiText() const;
};

struct FormProperty {
    std::string name; // possibly dotted: "Font.Name"
    FormValue value;
    int line = 0;
};

/** One "item ... end" of a collection; index is the "[n]" after "item", or -1. */
struct FormItem {
    int index = -1;
    std::vector<FormProperty> properties;
    int line = 0;
};

enum class FormObjectKind { Object, Inherited, Inline };

struct FormObject {
    FormObjectKind kind = FormObjectKind::Object;
    std::string name; // empty for an unnamed component
    std::string className;
    int index = -1; // the "[n]" after the class name, or -1
    std::vector<FormProperty> properties;
    std::vector<FormObject> children;
    int line = 0;

    const FormProperty* findProperty(std::string_view Name) const;
};

/**
 * Parses a form-resource text. Malformed input raises EParserError naming the problem and
 * its line: "<sourceName>: Identifier expected on line 12" (without a source name, just
 * the message and line).
 */
FormObject parseFormText(std::string_view text, std::string_view sourceName = {});
