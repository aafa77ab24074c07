#pragma once
// The fixed access codes of the frames, read from the settings file's [Codes] section,
// falling back to the defaults file shipped beside the program.

#include "shell/core/appstate.h"
#include "shell/core/inifile.h"

namespace vc {

// Reads [Codes] Schreibcode (4 bytes), Werkscode (6), Servicezugang (7), DCFCode (2) as
// hexadecimal; a missing or malformed value takes the defaults file's, else zero bytes
// (and the key is listed in AccessCodes::missing).
AccessCodes readAccessCodes(const IniFile &settings, const IniFile &defaults);
// Writes the codes that were read; a missing one is never written (zeros in the file
// would hide the defaults file's code for good).
void writeAccessCodes(IniFile &settings, const AccessCodes &codes);

} // namespace vc
