/*
 * Declares a dialog whose constructor does all its work.
 */
#pragma once

#include "shell/dialog.h"

namespace tallora {

class w_about final : public w_windows_ancestor {
public:
    w_about();
};

} // namespace tallora
