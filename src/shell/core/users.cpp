#include "shell/core/users.h"

namespace vc {

// TODO: the full user table comes with the login work.
void readUsers(const IniFile &, const IniFile &, AppState &)
{
}

void writeUsers(IniFile &, const AppState &)
{
}

} // namespace vc
