#pragma once

#include "shell/dialog.h"

namespace tallora {

// The three import sheets, as tabs that cannot be closed.
class w_import final : public w_windows_ancestor {
public:
    w_import();
};

} // namespace tallora
