// Starts the application object for the tests of forms and boxes, and frees it before the Qt
// application of the test main goes, as a program does at its end.

#include "FormResources_foundation_tests.h"
#include "FormResources_questloom_foundation.h"
#include "PictureResources_questloom_foundation.h"
#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class WidgetsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        registerFormResources_questloom_foundation();
        registerFormResources_foundation_tests();
        registerPictureResources_questloom_foundation();
        Application->Initialize();
    }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

} // namespace
