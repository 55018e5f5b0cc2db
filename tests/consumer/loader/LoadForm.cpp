// Loads a .ui file that holds both widgets through QUiLoader, which makes them through the Designer
// plugin it finds on Qt's plugin path; the program itself links nothing of the controls. Checks that
// the loader offers both widgets, that the form's properties reached them and that the gradient
// painted, and prints the plugin file that was loaded. Called as load_form FORM.ui.

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <QUiLoader>
#include <QWidget>

#include <cstdio>

namespace {

// The plugin file in the process's own mappings, as the dynamic loader found it.
QString LoadedPlugin()
{
    QFile maps("/proc/self/maps");
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    // The file tells no size, so it is read to its end rather than line by line.
    const QStringList lines = QString::fromLocal8Bit(maps.readAll()).split('\n');
    for (const QString& line : lines) {
        const int path = line.indexOf('/');
        if (path >= 0 && line.endsWith("/libquolmes_designer.so"))
            return line.mid(path);
    }
    return {};
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: load_form FORM.ui\n", stderr);
        return 2;
    }
    QUiLoader loader;
    const QStringList available = loader.availableWidgets();
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 2;
    }
    QWidget* form = loader.load(&file);
    if (form == nullptr) {
        std::fprintf(stderr, "QUiLoader: %s\n", qPrintable(loader.errorString()));
        return 1;
    }
    form->show();
    application.processEvents();

    QWidget* fill = form->findChild<QWidget*>("fountainFill");
    QWidget* label = form->findChild<QWidget*>("labelEffect");
    const QString fillClass = fill != nullptr ? fill->metaObject()->className() : QString();
    const QString labelClass = label != nullptr ? label->metaObject()->className() : QString();
    const QImage shot = fill != nullptr ? fill->grab().toImage() : QImage();
    const QRgb left = shot.isNull() ? 0 : shot.pixel(0, shot.height() / 2);
    std::printf("plugin %s; made %s with %d steps and %s \"%s\"; gradient left %06X\n", qPrintable(LoadedPlugin()),
        qPrintable(fillClass), fill != nullptr ? fill->property("Steps").toInt() : 0, qPrintable(labelClass),
        label != nullptr ? qPrintable(label->property("Caption").toString()) : "", left & 0xFFFFFF);

    const bool ok = available.contains("QuolmesFountainFill") && available.contains("QuolmesLabelEffect") &&
        fillClass == "QuolmesFountainFill" && labelClass == "QuolmesLabelEffect" &&
        fill->property("Steps").toInt() == 12 && fill->property("Style").toInt() == 1 &&
        label->property("Caption").toString() == "Quolmes" && (left & 0xFFFFFF) == 0xFF0000;
    std::puts(ok ? "QUiLoader made both widgets as the .ui file sets them" : "QUiLoader did not make the form as set");
    delete form;
    return ok ? 0 : 1;
}
