// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/processsetup.h"

#include <csignal>

namespace zam {

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zam
