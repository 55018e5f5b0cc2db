#include "quolmes/toolkit/kernel/TCustomPopupMenu.h"

TCustomPopupMenu::~TCustomPopupMenu() = default;
