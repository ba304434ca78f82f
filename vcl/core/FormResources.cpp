/*
 * Keeps one process-wide table of form texts and answers lookups in it by class name, by module
 * and class name, or by walking up a class's ancestors. Registration looks for an earlier entry
 * before it appends, and the ancestor walk is the single-class lookup repeated on each parent.
 * Callers get bare pointers owned by the table; nothing here removes an entry, so they last until
 * static destruction.
 */
#include "vcl/core/FormResources.h"

#include "vcl/core/ClassRecord.h"
#include "vcl/core/ClassRegistry.h"
#include "vcl/core/Exceptions.h"
#include "vcl/core/Format.h"
#include "vcl/core/StringRoutines.h"

#include <vector>

namespace {

std::vector<std::unique_ptr<FormResource>>& resources() {
    // Built on the first call, so registering from a static initializer works too. Holding the
    // entries by pointer keeps their addresses when the vector grows.
    static std::vector<std::unique_ptr<FormResource>> table;
    return table;
}

HINSTANCE moduleOf(const void* data) {
    const HINSTANCE module = FindHInstance(data);
    return module != nullptr ? module : MainInstance();
}

} // namespace

const FormObject& FormResource::tree() const {
    // Parsing waits for the first use. When it throws, tree_ stays empty and the next call parses
    // again.
    if (!tree_) {
        tree_ = std::make_shared<const FormObject>(parseFormText(text_, sourceName_));
    }
    return *tree_;
}

void registerFormResource(std::string_view className, std::string_view sourceName,
                          std::string_view text) {
    const HINSTANCE module = moduleOf(text.data());
    if (const FormResource* existing = findFormResource(module, className)) {
        // Compares address and length, not content: equal bytes stored elsewhere still count as a
        // second text.
        if (existing->text().data() == text.data() && existing->text().size() == text.size()) {
            return;
        }
        throw EFilerError(Format("Form resource of %s registered twice (%s and %s)",
                                 {className, existing->sourceName(), sourceName}));
    }
    resources().push_back(std::make_unique<FormResource>(module, std::string(className),
                                                         std::string(sourceName), text));
    vcl::registerResource(RT_RCDATA, className, text.data(), text.size());
}

const FormResource* findFormResource(std::string_view className) {
    // When several modules have the class name, the earliest registered entry wins.
    for (const auto& resource : resources()) {
        if (SameText(resource->className(), className)) {
            return resource.get();
        }
    }
    return nullptr;
}

const FormResource* findFormResource(HINSTANCE module, std::string_view className) {
    if (module == nullptr) {
        module = MainInstance();
    }
    for (const auto& resource : resources()) {
        if (resource->module() == module && SameText(resource->className(), className)) {
            return resource.get();
        }
    }
    return nullptr;
}

const FormResource* findClassFormResource(TClass AClass) {
    return AClass != nullptr ? findFormResource(FindClassHInstance(AClass), AClass->ClassName())
                             : nullptr;
}

const FormResource* findNearestFormResource(TClass AClass, TClass* Owner) {
    for (TClass c = AClass; c != nullptr; c = c->ClassParent()) {
        if (const FormResource* resource = findClassFormResource(c)) {
            if (Owner != nullptr) {
                *Owner = c;
            }
            return resource;
        }
    }
    if (Owner != nullptr) {
        *Owner = nullptr;
    }
    return nullptr;
}
