#pragma once
// Enter moving the focus on and text boxes without clipboard keys come from the shared
// widget library.

#include "widgets/key_rules.h"
