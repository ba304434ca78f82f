#include "FormResources_vcl_form_resources_sample.h"

// The only entry of the library: the test calls it to register the library's resources.
void registerLibraryForms() {
    registerFormResources_vcl_form_resources_sample();
}
