#pragma once
// The program's user table: reading and writing the [PW] section of the settings file,
// password storage and checks.

#include "shell/core/appstate.h"
#include "shell/core/inifile.h"

namespace vc {

// Reads [PW] (user count, names, stored passwords, rights, save-password flag) into state.
void readUsers(const IniFile &settings, const IniFile &defaults, AppState &state);
// Writes [PW] back from state (names, rights, count, flag; stored passwords of every user).
void writeUsers(IniFile &settings, const AppState &state);

} // namespace vc
