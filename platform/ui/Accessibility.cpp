#include "platform/ui/Accessibility.h"

namespace ui {

void announceFocusChange(Window&) {}
void announceValueChange(Window&) {}
void announcePageChange(Window&) {}

}  // namespace ui
