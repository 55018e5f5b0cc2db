#include "support/TableRows.h"

#include <QColor>
#include <QImage>
#include <QPluginLoader>
#include <QWidget>
#include <QXmlStreamReader>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <gtest/gtest.h>

#include <vector>

// The plugin as Qt Designer and QUiLoader load it, in a program that links nothing of its own.
namespace {

using tablerows::PrintTo;

struct PluginCase {
    const char* name;
    QString className;
    QString includeFile;
    // Colours the widget's icon shows, as the control draws them.
    std::vector<QRgb> iconColours;
    // A property of the widget made, with its default.
    const char* property;
    QVariant value;
};

QDesignerCustomWidgetCollectionInterface* Collection()
{
    static QPluginLoader loader(QUOLMES_DESIGNER_PLUGIN);
    return qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
}

// The class named by the first widget element of a .ui text.
QString WidgetClass(const QString& xml)
{
    QXmlStreamReader reader(xml);
    while (reader.readNextStartElement() || !reader.atEnd()) {
        if (reader.isStartElement() && reader.name() == QLatin1String("widget"))
            return reader.attributes().value("class").toString();
        if (reader.hasError())
            break;
    }
    return {};
}

class DesignerPluginTest : public testing::TestWithParam<PluginCase> { };

TEST_P(DesignerPluginTest, ListsTheWidgetInTheQuolmesGroupWithItsIncludeFileAndIcon)
{
    const PluginCase& row = GetParam();
    QDesignerCustomWidgetCollectionInterface* collection = Collection();
    ASSERT_NE(collection, nullptr) << "the plugin does not load as a collection";
    const QList<QDesignerCustomWidgetInterface*> widgets = collection->customWidgets();
    ASSERT_EQ(widgets.size(), 2);
    QDesignerCustomWidgetInterface* widget = nullptr;
    for (QDesignerCustomWidgetInterface* listed : widgets) {
        if (listed->name() == row.className)
            widget = listed;
    }
    ASSERT_NE(widget, nullptr) << "the plugin does not list " << row.className.toStdString();

    EXPECT_EQ(widget->group(), "Quolmes");
    EXPECT_EQ(widget->includeFile(), row.includeFile);
    EXPECT_FALSE(widget->toolTip().isEmpty());
    EXPECT_FALSE(widget->whatsThis().isEmpty());
    EXPECT_FALSE(widget->isContainer());
    EXPECT_EQ(WidgetClass(widget->domXml()), row.className);

    const QImage icon = widget->icon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(icon.size(), QSize(32, 32));
    for (const QRgb colour : row.iconColours) {
        int found = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x)
                found += icon.pixel(x, y) == colour ? 1 : 0;
        }
        EXPECT_GT(found, 0) << "the icon lacks " << QColor(colour).name().toStdString();
    }

    QWidget parent;
    QWidget* made = widget->createWidget(&parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->metaObject()->className(), row.className);
    EXPECT_EQ(made->parentWidget(), &parent);
    EXPECT_EQ(made->property(row.property).toInt(), row.value.toInt());
}

INSTANTIATE_TEST_SUITE_P(Widgets, DesignerPluginTest,
    testing::Values(PluginCase{"FountainFill", "QuolmesFountainFill", "<quolmes/qtcontrols/QuolmesFountainFill.h>",
                        {0xFF000080, 0xFF00FFFF}, "Steps", 20},
        PluginCase{"LabelEffect", "QuolmesLabelEffect", "<quolmes/qtcontrols/QuolmesLabelEffect.h>",
            {0xFF808000, 0xFFFFFF00}, "EffectStyle", 2}),
    RowName());

} // namespace
