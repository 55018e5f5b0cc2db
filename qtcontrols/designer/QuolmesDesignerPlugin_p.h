#pragma once

#include "DesignerWidget_p.h"

#include <QList>
#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <memory>
#include <vector>

namespace quolmes {

// The Qt Designer plugin of the two widgets, QuolmesFountainFill and QuolmesLabelEffect. Designer
// lists them in its widget box, and QUiLoader makes them when it loads a .ui file that holds them.
class QuolmesDesignerPlugin final : public QObject, public QDesignerCustomWidgetCollectionInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface")
    Q_INTERFACES(QDesignerCustomWidgetCollectionInterface)

public:
    explicit QuolmesDesignerPlugin(QObject* parent = nullptr);
    ~QuolmesDesignerPlugin() override;

    QList<QDesignerCustomWidgetInterface*> customWidgets() const override;

private:
    std::vector<std::unique_ptr<DesignerWidget>> widgets_;
};

} // namespace quolmes
