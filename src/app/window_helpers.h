#pragma once
// Small behaviours the windows share: they live in the shared widget library.

#include "widgets/key_rules.h"
