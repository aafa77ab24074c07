#pragma once
// The fixed access codes of the frames, read from the settings file's [Codes] section,
// falling back to the defaults file shipped beside the program.

#include "shell/core/appstate.h"
#include "shell/core/inifile.h"

namespace vc {

// Reads [Codes] Schreibcode (4 bytes), Werkscode (6), Servicezugang (7), DCFCode (2) as
// hexadecimal; a missing or malformed value takes the defaults file's, else zero bytes.
AccessCodes readAccessCodes(const IniFile &settings, const IniFile &defaults);
void writeAccessCodes(IniFile &settings, const AccessCodes &codes);

} // namespace vc
