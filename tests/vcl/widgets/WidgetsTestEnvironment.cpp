// Frees the application objects before the Qt application of the test main goes, as a
// program does at its end.

#include "FormResources_vcl_widgets_tests.h"
#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class WidgetsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        registerFormResources_vcl_widgets_tests();
        Application->Initialize();
    }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

} // namespace
