// Starts the application object for the tree views, and frees it before the Qt application
// of the test main goes, as a program does at its end.

#include "vcl/widgets/Application.h"

#include <gtest/gtest.h>

namespace {

class ViewsEnvironment : public testing::Environment {
public:
    void SetUp() override { Application->Initialize(); }
    void TearDown() override { DoneApplication(); }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ViewsEnvironment);

} // namespace
