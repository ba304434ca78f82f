// Registers the forms and classes the pickers need and starts the application object,
// freeing it before the Qt application of the test main goes, as a program does.

#include "FormResources_questloom_eventcommands.h"
#include "FormResources_questloom_foundation.h"
#include "foundation/FoundationClasses.h"
#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class EventCommandsEnvironment : public testing::Environment {
public:
    void SetUp() override {
        registerFormResources_questloom_foundation();
        registerFormResources_questloom_eventcommands();
        RegisterFoundationClasses();
        Application->Initialize();
    }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new EventCommandsEnvironment);

} // namespace
