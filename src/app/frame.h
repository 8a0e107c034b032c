#pragma once

#include "shell/w_main.h"

namespace tallora {

// The frame with every sheet and the menu that opens every window. Needs an open shop.
std::unique_ptr<w_main> make_frame();

} // namespace tallora
