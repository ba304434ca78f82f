#pragma once

// Text positions between Qt (characters) and the class library (bytes of the ANSI code page),
// for the edit controls (widget layer only).

#include "vcl/core/SystemTypes.h"

#include <QString>
#include <QValidator>

namespace vcl::detail {

/** Bytes in the ANSI code page of the first `chars` characters. */
int byteOffset(const QString& text, int chars);
/** Characters covering the first `bytes` bytes in the ANSI code page. */
int charOffset(const QString& text, int bytes);

/** Accepts a text only while it fits a limit in bytes of the ANSI code page (0: none). */
class ByteLimitValidator : public QValidator {
public:
    explicit ByteLimitValidator(QObject* parent) : QValidator(parent) {}
    int limit = 0;
    State validate(QString& input, int& position) const override;
};

} // namespace vcl::detail
