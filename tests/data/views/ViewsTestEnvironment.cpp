// Starts the application object for the tree views, lists and dialogs, and frees it before the Qt
// application of the test main goes, as a program does at its end.

#include "FormResources_questloom_data_views.h"
#include "FormResources_questloom_foundation.h"
#include "foundation/FoundationClasses.h"
#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class ViewsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        registerFormResources_questloom_foundation();
        registerFormResources_questloom_data_views();
        RegisterFoundationClasses();
        Application->Initialize();
    }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ViewsEnvironment);

} // namespace
