/*
 * Keeps one function-local AppState; resetApp assigns it a default-constructed one.
 */
#include "shell/core/appstate.h"

namespace vc {

namespace {
AppState &instance()
{
    static AppState s;
    return s;
}
} // namespace

AppState &app()
{
    return instance();
}

void resetApp()
{
    instance() = AppState();
}

} // namespace vc
