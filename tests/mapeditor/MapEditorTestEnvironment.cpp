// Registers the forms, classes and pictures the map views need and starts the application
// object, freeing it before the Qt application of the test main goes, as a program does.

#include "FormResources_questloom_eventcommands.h"
#include "FormResources_questloom_foundation.h"
#include "FormResources_questloom_mapeditor.h"
#include "PictureResources_questloom_data.h"
#include "PictureResources_questloom_foundation.h"
#include "foundation/FoundationClasses.h"
#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class MapEditorEnvironment : public testing::Environment {
public:
    void SetUp() override {
        registerFormResources_questloom_foundation();
        registerFormResources_questloom_mapeditor();
        registerFormResources_questloom_eventcommands();
        registerPictureResources_questloom_foundation();
        registerPictureResources_questloom_data();
        RegisterFoundationClasses();
        Application->Initialize();
    }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new MapEditorEnvironment);

} // namespace
