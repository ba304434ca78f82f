// Shows a form from its resource text and writes what it shows to a PNG file, so that a
// person can look at a form without its program:
//   questloom_form_screenshot FORM-FILE PNG-FILE
// Classes the class library does not have show as placeholders; properties and events that
// cannot be set are listed on standard error. scripts/screenshot runs it under Xvfb.

#include "vcl/core/Exceptions.h"
#include "vcl/core/FormText.h"
#include "vcl/widgets/Application.h"
#include "vcl/widgets/Form.h"
#include "vcl/widgets/FormReader.h"
#include "vcl/widgets/Screenshot.h"

#include <QApplication>

#include <fstream>
#include <iostream>
#include <sstream>

namespace {

int run(const char* formFile, const char* pngFile) {
    std::ifstream in(formFile, std::ios::binary);
    if (!in) {
        std::cerr << "questloom_form_screenshot: cannot read " << formFile << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    TFormPreview preview;
    preview.Placeholder = TPreviewPlaceholder::classRecord();
    TForm* form = TForm::Create(Application, TCreateNew{});
    ReadComponentResource(form, parseFormText(text.str(), formFile), formFile, &preview);
    for (const String& line : preview.Skipped) {
        std::cerr << line << "\n";
    }
    form->SetPosition(poDesigned);
    form->SetLeft(0);
    form->SetTop(0);
    form->Show();
    Application->ProcessMessages();
    SaveWindowImage(form, pngFile);
    delete form;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: questloom_form_screenshot FORM-FILE PNG-FILE\n";
        return 2;
    }
    PrepareApplication();
    QApplication app(argc, argv);
    Application->Initialize();
    int result = 1;
    try {
        result = run(argv[1], argv[2]);
    } catch (const Exception& e) {
        std::cerr << "questloom_form_screenshot: " << e.Message() << "\n";
    }
    DoneApplication();
    return result;
}
