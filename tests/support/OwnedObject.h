#pragma once

#include "vcl/core/Object.h"

#include <memory>

/** Deletes a class-library object through delete (its BeforeDestruction runs). */
struct Deleter {
    void operator()(TObject* object) const { delete object; }
};

/** A class-library object a test owns. */
template <class T>
using Owned = std::unique_ptr<T, Deleter>;
