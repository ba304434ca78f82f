// Writes the editor's own pictures into a folder, from where the build compiles them into
// the program: the splash picture, the about box's icon, the two image lists, the cursors
// and the face placeholder.
//   editor_picture_generator <folder>

#include "basekit/art/PictureFile.h"
#include "basekit/editor/ActionImages.h"
#include "basekit/editor/Cursors.h"
#include "basekit/editor/IconFile.h"
#include "basekit/editor/SplashArt.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: editor_picture_generator <folder>\n";
        return 2;
    }
    const std::string folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        basekit::writePicture(basekit::paintSplash(), folder + "/Splash.bmp");
        basekit::writeIconFile(basekit::paintAboutIcon(), folder + "/AboutIcon.ico");
        basekit::writePicture(basekit::actionImageStrip(false), folder + "/ImageListEx1.bmp");
        basekit::writePicture(basekit::actionImageStrip(true), folder + "/ImageListEx2.bmp");
        basekit::writePicture(basekit::paintFacePlaceholder(), folder + "/FacePlaceholder.bmp");
        for (int number = 1; number <= 9; ++number) {
            const basekit::CursorPicture cursor = basekit::paintCursor(number);
            basekit::writeCursorFile(cursor.image, cursor.hotX, cursor.hotY,
                                     folder + "/Cursor" + std::to_string(number) + ".cur");
        }
    } catch (const std::exception& error) {
        std::cerr << "editor_picture_generator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
