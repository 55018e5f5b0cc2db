#pragma once

#include "quolmes/toolkit/kernel/TForm.h"

#include <QByteArray>
#include <QString>

namespace quolmes {

// Builds a form from a layout given as text instead of its resource, for the tests and the fuzz
// target that feed a form layouts of their own.
struct FormLayoutText {
    static void Construct(TForm& form, const QByteArray& layout, const QString& layoutName)
    {
        form.ConstructFrom(layout, layoutName);
    }
};

} // namespace quolmes
