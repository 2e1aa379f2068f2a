#include "Dialogs.h"

namespace dialogs {

DialogReference Form3;
DialogReference Form4;

} // namespace dialogs
