#pragma once

#include <QIcon>
#include <QString>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QWidget;

namespace quolmes {

// One of the widgets as Qt Designer offers it: in the group "Quolmes", with an icon drawn by the
// widget itself, the include file a .ui file names for it, and a default form of its entry.
class DesignerWidget final : public QDesignerCustomWidgetInterface {
public:
    // Makes the widget on a parent, as the form editor and QUiLoader ask for it.
    using Factory = QWidget* (*)(QWidget* parent);
    // Sets the widget up to be drawn as its icon, at the icon's size.
    using IconSetup = void (*)(QWidget& widget);

    DesignerWidget(QString className, QString toolTip, QString whatsThis, Factory create, IconSetup drawIcon);
    ~DesignerWidget() override;

    QString name() const override;
    QString group() const override;
    QString toolTip() const override;
    QString whatsThis() const override;
    QString includeFile() const override;
    QIcon icon() const override;
    bool isContainer() const override;
    QWidget* createWidget(QWidget* parent) override;
    bool isInitialized() const override;
    void initialize(QDesignerFormEditorInterface* core) override;
    QString domXml() const override;

    // The icon's size in pixels.
    static constexpr int IconSize = 32;

private:
    QString className_;
    QString toolTip_;
    QString whatsThis_;
    Factory create_;
    IconSetup drawIcon_;
    // Drawn when Designer first asks for it, once its application runs.
    mutable QIcon icon_;
    bool initialized_ = false;
};

} // namespace quolmes
