#include "core/editing_state.h"

#include "core/config_model.h"
#include "core/device_image.h"
#include "core/edit_history.h"
#include "core/saved_state.h"

#include <cstring>

void DataDefault()
{
    defaultConfiguration();
    clearHistory();
    markSaved();
}

void resetCoreState()
{
    std::memset(gEEPROM, 0, sizeof gEEPROM);
    DataDefault();
}
