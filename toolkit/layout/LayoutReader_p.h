#pragma once

#include "quolmes/toolkit/layout/LayoutApplier_p.h"
#include "quolmes/toolkit/layout/LayoutParser_p.h"

#include <QByteArray>
#include <QString>

class QObject;

namespace quolmes {

// Reads a stored layout (LayoutParser_p.h gives its grammar) and applies it to a form under
// construction (LayoutApplier_p.h says how).
class LayoutReader {
public:
    using InsertChildFunction = LayoutInsertChild;

    explicit LayoutReader(InsertChildFunction insertChild = {});

    // Reads the layout from a resource path such as ":/layouts/Unit1.layout"; errors name the
    // file part of the path.
    void ReadResource(QObject* root, const QString& resourcePath) const;
    void ReadBytes(QObject* root, const QByteArray& text, const QString& layoutName) const;
    void Apply(QObject* root, const LayoutObject& layout, const QString& layoutName) const;

private:
    InsertChildFunction insertChild_;
};

} // namespace quolmes
