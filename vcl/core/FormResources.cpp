#include "vcl/core/FormResources.h"

#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<FormResource>>& resources() {
    static std::vector<std::unique_ptr<FormResource>> table;
    return table;
}

} // namespace

const FormObject& FormResource::tree() const {
    if (!tree_) {
        tree_ = std::make_shared<const FormObject>(parseFormText(text_, sourceName_));
    }
    return *tree_;
}

void registerFormResource(std::string_view className, std::string_view sourceName,
                          std::string_view text) {
    if (const FormResource* existing = findFormResource(className)) {
        if (existing->text().data() == text.data() && existing->text().size() == text.size()) {
            return;
        }
        throw EFilerError(Format("Form resource of %s registered twice (%s and %s)",
                                 {className, existing->sourceName(), sourceName}));
    }
    resources().push_back(
        std::make_unique<FormResource>(std::string(className), std::string(sourceName), text));
}

const FormResource* findFormResource(std::string_view className) {
    for (const auto& resource : resources()) {
        if (SameText(resource->className(), className)) {
            return resource.get();
        }
    }
    return nullptr;
}
