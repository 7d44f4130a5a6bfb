#include "windows/processsetup.h"

#include <csignal>

namespace zam {

void ignoreFileSizeSignal()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

} // namespace zam
