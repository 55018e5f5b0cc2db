#include "quolmes/toolkit/text/AccessKeyMarks_p.h"

std::string ShownCaption(std::string_view caption)
{
    std::string shown;
    shown.reserve(caption.size());
    ForEachShownUnit(caption, [&shown](char byte, bool) { shown += byte; });
    return shown;
}
