// Writes the template database a new project receives:
//
//   template_database_generator <Vorn_RT.ldb.dat>

#include "data/DataBaseObj.h"
#include "templates/TemplateDatabase.h"
#include "vcl/core/AnsiText.h"
#include "vcl/core/Exceptions.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: template_database_generator <Vorn_RT.ldb.dat>\n";
        return 2;
    }
    try {
        // The fill writes to the global tables of the live database, so this object must exist
        // before it and last until the save.
        TVekDataBase database;
        FillTemplateDatabase();
        database.SaveToFile(ansiFromUtf8(argv[1]));
    } catch (const Exception& error) {
        // A library exception carries ANSI text and is converted to UTF-8 for the console; both
        // handlers answer 1, apart from the 2 for wrong usage.
        std::cerr << "template_database_generator: " << utf8FromAnsi(error.Message()) << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "template_database_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
