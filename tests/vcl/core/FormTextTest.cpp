/*
 * Feeds form descriptions in text form to parseFormText and checks the tree that comes back, down
 * to single values and line numbers. One large sample holds the accepted syntax, and a table of
 * broken texts holds the refusals, each with its exact message. The later tests push nesting to an
 * extreme depth and hand parsed values on to a TStringList, which is how a list takes over text
 * from a form. The tests share nothing but the constant sample, so they can run in any order.
 */
#include "vcl/core/FormText.h"

#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/StringList.h"

#include <gtest/gtest.h>

namespace {

const char* const sample = "\xEF\xBB\xBF"
                           "object FormSample: TFormSample\n"
                           "  Left = 192\n"
                           "  Top = -8\n"
                           "  Caption = '事件'#13#10'it''s' +\n"
                           "    ' line'#$41\n"
                           "  Font.Name = 'Verdana'\n"
                           "  Scale = 1.5\n"
                           "  Ratio = 2.5E-3s\n"
                           "  Visible = False\n"
                           "  PopupMenu = Other.Menu1\n"
                           "  Anchors = [akLeft, akTop]\n"
                           "  Options = []\n"
                           "  Items.Strings = (\n"
                           "    'one'\n"
                           "    'two'\n"
                           "    3)\n"
                           "  Panels = <\n"
                           "    item\n"
                           "      Width = 50\n"
                           "    end\n"
                           "    item [1]\n"
                           "      Text = 'x'\n"
                           "    end>\n"
                           "  Picture.Data = {\n"
                           "    0A0B0c\n"
                           "    0D}\n"
                           "  Empty = ''\n"
                           "  OnCreate = FormCreate\n"
                           "  object ButtonOk: TButton\n"
                           "    Tag = $FF\n"
                           "  end\n"
                           "  INHERITED Panel1: TPanel [2]\n"
                           "  end\n"
                           "  inline Frame1: TFrame1\n"
                           "    object TTimer\n"
                           "    end\n"
                           "  end\n"
                           "end\n";

TEST(FormText, ParsesEveryConstruct) {
    const FormObject root = parseFormText(sample);
    EXPECT_EQ(root.kind, FormObjectKind::Object);
    EXPECT_EQ(root.name, "FormSample");
    EXPECT_EQ(root.className, "TFormSample");
    EXPECT_EQ(root.line, 1);
    // Counts the root's own properties only: those inside the Panels items and the child objects
    // belong to their own nodes. A new property in the sample has to be counted here too.
    ASSERT_EQ(root.properties.size(), 15u);

    // Returns a reference into root, which must therefore outlive every value fetched this way.
    // The name is streamed into the check so that a failure tells which property was looked up.
    auto value = [&](const char* name) -> const FormValue& {
        const FormProperty* p = root.findProperty(name);
        EXPECT_NE(p, nullptr) << name;
        return p->value;
    };
    EXPECT_EQ(value("Left").integer, 192);
    // Asked for in lower case although the sample writes `Top`, so the lookup has to ignore case.
    EXPECT_EQ(value("top").integer, -8);
    EXPECT_EQ(value("Caption").kind, FormValueKind::String);
    // Five pieces become one string: the quoted text, #13#10 as a line break, '' as a single
    // quote, the part after + on the next line, and #$41, which is hexadecimal 65, the letter A.
    EXPECT_EQ(value("Caption").text, "事件\r\nit's lineA");
    // The parsed text keeps the encoding of the literal in this source, while ansiText() must give
    // the bytes that _ansi makes of the same characters.
    EXPECT_EQ(value("Caption").ansiText(), "事件\r\nit's lineA"_ansi);
    EXPECT_EQ(value("Caption").line, 4);
    EXPECT_EQ(value("Font.Name").text, "Verdana");
    EXPECT_EQ(value("Scale").kind, FormValueKind::Float);
    EXPECT_DOUBLE_EQ(value("Scale").number, 1.5);
    EXPECT_DOUBLE_EQ(value("Ratio").number, 0.0025);
    // The letter directly after 2.5E-3 is kept apart from the number as its type, so the value is
    // still 0.0025.
    EXPECT_EQ(value("Ratio").floatType, 's');
    // False is not turned into a boolean by the parser; it stays a name, to be interpreted by
    // whoever knows the property's type.
    EXPECT_EQ(value("Visible").kind, FormValueKind::Identifier);
    EXPECT_EQ(value("Visible").text, "False");
    EXPECT_EQ(value("PopupMenu").text, "Other.Menu1");
    EXPECT_EQ(value("Anchors").elements, (std::vector<std::string>{"akLeft", "akTop"}));
    EXPECT_EQ(value("Options").kind, FormValueKind::Set);
    EXPECT_TRUE(value("Options").elements.empty());

    const FormValue& items = value("Items.Strings");
    ASSERT_EQ(items.list.size(), 3u);
    EXPECT_EQ(items.list[1].text, "two");
    // A list may mix kinds: two strings are followed here by an integer.
    EXPECT_EQ(items.list[2].integer, 3);

    const FormValue& panels = value("Panels");
    ASSERT_EQ(panels.items.size(), 2u);
    // An item without a number in brackets has index -1, which keeps it apart from an explicit
    // [0].
    EXPECT_EQ(panels.items[0].index, -1);
    EXPECT_EQ(panels.items[0].properties[0].name, "Width");
    EXPECT_EQ(panels.items[0].properties[0].value.integer, 50);
    EXPECT_EQ(panels.items[1].index, 1);
    EXPECT_EQ(panels.items[1].line, 21);

    // Hex digits are paired across the line break and in either case, so `0A0B0c` and `0D` give
    // four bytes. None of them is zero, which would end the literal early in this comparison.
    EXPECT_EQ(value("Picture.Data").bytes, "\x0A\x0B\x0C\x0D");
    EXPECT_EQ(value("Empty").text, "");
    EXPECT_EQ(value("OnCreate").text, "FormCreate");

    ASSERT_EQ(root.children.size(), 3u);
    EXPECT_EQ(root.children[0].name, "ButtonOk");
    // $FF is the hexadecimal form of 255.
    EXPECT_EQ(root.children[0].properties[0].value.integer, 255);
    EXPECT_EQ(root.children[1].kind, FormObjectKind::Inherited);
    EXPECT_EQ(root.children[1].index, 2);
    EXPECT_EQ(root.children[1].line, 32);
    EXPECT_EQ(root.children[2].kind, FormObjectKind::Inline);
    ASSERT_EQ(root.children[2].children.size(), 1u);
    EXPECT_EQ(root.children[2].children[0].name, "");
    EXPECT_EQ(root.children[2].children[0].className, "TTimer");
}

TEST(FormText, MalformedInputGivesAClearErrorWithItsLine) {
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"Empty", "", "'object' expected on line 1"},
        {"NoObject", "thing Form1: TForm1\nend\n", "'object' expected on line 1"},
        {"MissingClass", "object Form1:\n  5\nend", "Identifier expected on line 2"},
        {"MissingEnd", "object Form1: TForm1\n  Left = 1\n", "'end' expected on line 3"},
        {"MissingEquals", "object F: TF\n  Left 1\nend", "'=' expected on line 2"},
        {"MissingValue", "object F: TF\n  Left =", "Property value expected on line 2"},
        {"BadValue", "object F: TF\n  Left = ?\nend", "Invalid property value on line 2"},
        {"UnterminatedString", "object F: TF\n  Caption = 'abc\nend",
         "Unterminated string on line 2"},
        {"PlusWithoutString", "object F: TF\n  Caption = 'a' +\n 5\nend",
         "String expected on line 3"},
        {"BadCharCode", "object F: TF\n  Caption = #1114112\nend",
         "Invalid character code on line 2"},
        {"OddBinary", "object F: TF\n  Data = {\n  ABC}\nend", "Invalid binary value on line 3"},
        {"BadBinary", "object F: TF\n  Data = {AZ}\nend", "Invalid binary value on line 2"},
        {"UnclosedList", "object F: TF\n  Items = ('a'\n", "')' expected on line 3"},
        {"UnclosedSet", "object F: TF\n  Anchors = [akLeft\nend", "']' expected on line 3"},
        {"NotItem", "object F: TF\n  Panels = <thing>\nend", "'item' expected on line 2"},
        {"IntegerTooBig", "object F: TF\n  Left = 99999999999999999999\nend",
         "Invalid integer on line 2"},
        {"NumberRunsIntoLetters", "object F: TF\n  Left = 12ab\nend", "Invalid number on line 2"},
        {"PropertyAfterChild", "object F: TF\n  object B: TB\n  end\n  Left = 1\nend",
         "'end' expected on line 4"},
        {"TextAfterTheEnd", "object F: TF\nend\nobject G: TG\nend",
         "End of text expected on line 3"},
        {"BadIndex", "object F: TF [x]\nend", "Number expected on line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseFormText(c.text);
            // Reached when the parser accepts a broken text. It records a failure without leaving
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const EParserError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
    try {
        // With a source name as second argument the same kind of message gets that name and a
        // colon in front.
        parseFormText("object F: TF\n", "FormF.form");
        FAIL();
    } catch (const EParserError& e) {
        EXPECT_EQ(e.Message(), "FormF.form: 'end' expected on line 2");
    }
}

// 100000 open brackets, and then as many open objects, must end in EParserError. A parser that
// calls itself for each level without a limit would use up the stack first, and that cannot be
// caught. Lists and objects are tried separately because each can nest by itself.
TEST(FormText, DeepNestingIsRefusedNotACrash) {
    std::string text = "object F: TF\n  Items = ";
    text += std::string(100000, '(');
    EXPECT_THROW(parseFormText(text), EParserError);
    std::string objects;
    for (int i = 0; i < 100000; ++i) {
        objects += "object A: TA\n";
    }
    EXPECT_THROW(parseFormText(objects), EParserError);
}

TEST(FormText, StringListsReadTheirStringsProperty) {
    const FormObject root = parseFormText("object F: TF\n"
                                          "  Lines.Strings = (\n"
                                          "    '未命名'\n"
                                          "    'b')\n"
                                          "  Bad = (1)\n"
                                          "end");
    TStringList list;
    // This entry must be gone after the read: the count of 2 below shows that the property
    // replaces the content instead of adding to it.
    list.Add("old");
    // The list gets the name without its `Lines.` part. True means that the name was recognised
    // and the value taken.
    EXPECT_TRUE(list.ReadDefinedProperty("Strings", root.properties[0].value));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Strings(0), "未命名"_ansi);
    // An unknown name is answered with false, not with an exception, and leaves the list alone.
    EXPECT_FALSE(list.ReadDefinedProperty("Data", root.properties[0].value));
    // The name fits but the element is the integer 1, not a string. The read raises, and the count
    // afterwards is still 2, so the failed read did not empty the list.
    EXPECT_THROW(list.ReadDefinedProperty("Strings", root.properties[1].value), EReadError);
    EXPECT_EQ(list.Count(), 2);
}

} // namespace
