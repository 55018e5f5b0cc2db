#include "QtControlsFixtures.h"

#include "quolmes/qtcontrols/QuolmesFountainFill.h"
#include "quolmes/qtcontrols/QuolmesLabelEffect.h"

#include <QColor>
#include <QFont>

std::unique_ptr<QuolmesControl> Make(Kind kind, QWidget* parent)
{
    if (kind == Kind::Fill)
        return std::make_unique<QuolmesFountainFill>(parent);
    return std::make_unique<QuolmesLabelEffect>(parent);
}

std::unique_ptr<TControl> MakeControl(Kind kind)
{
    if (kind == Kind::Fill)
        return std::make_unique<TFountainFill>(nullptr);
    return std::make_unique<TLabelEffect>(nullptr);
}

namespace {

bool IsNumber(const QVariant& value)
{
    return value.metaType().flags().testFlag(QMetaType::IsEnumeration) || value.typeId() == QMetaType::Int;
}

} // namespace

bool Same(const QVariant& value, const QVariant& expected)
{
    if (IsNumber(value) && IsNumber(expected))
        return value.toInt() == expected.toInt();
    if (value.typeId() == QMetaType::QFont && expected.typeId() == QMetaType::QFont) {
        const QFont one = value.value<QFont>();
        const QFont other = expected.value<QFont>();
        return one.family() == other.family() && one.pointSize() == other.pointSize() &&
            one.pixelSize() == other.pixelSize() && one.bold() == other.bold() && one.italic() == other.italic() &&
            one.underline() == other.underline() && one.strikeOut() == other.strikeOut();
    }
    return value == expected;
}

std::string Describe(const QVariant& value)
{
    if (value.typeId() == QMetaType::QColor)
        return value.value<QColor>().name(QColor::HexArgb).toStdString();
    if (value.typeId() == QMetaType::QFont)
        return value.value<QFont>().toString().toStdString();
    if (IsNumber(value))
        return std::to_string(value.toInt());
    return value.toString().toStdString();
}
