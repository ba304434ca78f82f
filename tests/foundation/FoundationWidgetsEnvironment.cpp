// Starts the application object for the tests of forms and boxes, and frees it before the Qt
// application of the test main goes, as a program does at its end.

#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class WidgetsEnvironment : public testing::Environment {
public:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

} // namespace
