#include "quolmes/toolkit/kernel/Cursors_p.h"

namespace quolmes {

std::optional<QCursor> CursorShape(TCursor cursor)
{
    switch (cursor) {
    case TControl::crDefault:
        return std::nullopt;
    case TControl::crNone:
        return QCursor(Qt::BlankCursor);
    case TControl::crArrow:
        return QCursor(Qt::ArrowCursor);
    case TControl::crCross:
        return QCursor(Qt::CrossCursor);
    case TControl::crIBeam:
        return QCursor(Qt::IBeamCursor);
    case TControl::crSize:
    case TControl::crSizeAll:
        return QCursor(Qt::SizeAllCursor);
    case TControl::crSizeNESW:
        return QCursor(Qt::SizeBDiagCursor);
    case TControl::crSizeNS:
        return QCursor(Qt::SizeVerCursor);
    case TControl::crSizeNWSE:
        return QCursor(Qt::SizeFDiagCursor);
    case TControl::crSizeWE:
        return QCursor(Qt::SizeHorCursor);
    case TControl::crUpArrow:
        return QCursor(Qt::UpArrowCursor);
    case TControl::crHourGlass:
    case TControl::crSQLWait:
        return QCursor(Qt::WaitCursor);
    case TControl::crDrag:
        return QCursor(Qt::DragMoveCursor);
    case TControl::crMultiDrag:
        return QCursor(Qt::DragCopyCursor);
    case TControl::crNoDrop:
    case TControl::crNo:
        return QCursor(Qt::ForbiddenCursor);
    case TControl::crHSplit:
        return QCursor(Qt::SplitHCursor);
    case TControl::crVSplit:
        return QCursor(Qt::SplitVCursor);
    case TControl::crAppStart:
        return QCursor(Qt::BusyCursor);
    case TControl::crHelp:
        return QCursor(Qt::WhatsThisCursor);
    case TControl::crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    }
    return std::nullopt;
}

} // namespace quolmes
