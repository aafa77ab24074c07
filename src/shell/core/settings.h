#pragma once
// The settings file bin/VelmoraConfig.ini: every key the program keeps (window geometry,
// language, last user and project, profile options, users, port list, log options,
// daylight-saving table, access codes), read once at start into the program state and
// written back once at exit. Keys the program does not know stay in the file.

#include "shell/core/appstate.h"
#include "shell/core/inifile.h"
#include "shell/core/safefile.h"

#include <QString>
#include <array>

namespace vc {

// home + "bin/VelmoraConfig.ini".
QString settingsFilePath(const QString &home);

// Sets the defaults a start takes before the settings file (program folder, last user,
// project file, assistant, own bus address, service mode off).
void applyStartDefaults(AppState &state);

// Reads every key into state; a missing or unusable value takes its default.
// defaults is the file shipped beside the program (codes, service file, initial password).
void readSettings(const IniFile &settings, const IniFile &defaults, AppState &state);
// Writes every key that goes back at exit from state into settings; other keys and
// sections of settings are kept as they are.
void writeSettings(IniFile &settings, const AppState &state);

// File level. loadSettings fails when the file exists but cannot be read or is too large;
// state then keeps its defaults. It also notes whether the defaults file was found.
// saveSettings fails, leaving the file as it was, when it cannot be read or written.
FileOutcome loadSettings(const QString &path, const QString &defaultsPath, AppState &state);
FileOutcome saveSettings(const QString &path, const AppState &state);

// The message shown when the settings file cannot be read or written, by language; it
// says why (too large, no permission, disk full, the system's reason).
QString settingsReadErrorText(bool german, const FileOutcome &why = {});
QString settingsWriteErrorText(bool german, const FileOutcome &why = {FileFailure::NoPermission, {}});
// The message shown when a chosen project path (the profile project, the last project
// opened) holds characters the settings file cannot store, so the next start would not
// find it.
QString pathNotRememberedText(bool german, const QString &path);
// The message shown at start when the defaults file is missing or lacks access codes
// (empty when nothing is missing).
QString defaultsMissingText(const AppState &state, bool german);

// Service mode: the service file ([Start] Servicedatei) holds the expected code
// ([Start] Servicecode) under [PW] Passwort. Neither is ever shown or logged.
bool readServiceMode(const AppState &state);

// Daylight-saving table: the start and end of summer time for the years 2024..2044.
constexpr int kFirstSummerYear = 2024;
constexpr int kSummerYears = 21;
using SummerEntry = std::array<quint8, 4>; // day, month, hour, minute
// Default start (last Sunday of March, 02:00) and end (last Sunday of October, 03:00).
SummerEntry defaultSummerStart(int year);
SummerEntry defaultSummerEnd(int year);
// Parses "dd.mm.yyyy hh:mm" at its fixed positions (day 1-2, month 4-5, hour 12-13,
// minute 15-16); a part that is not a number or out of range takes that part of def;
// a day that does not exist in that month and year gives def's day and month.
SummerEntry parseSummerEntry(const QString &text, int year, const SummerEntry &def);
// "dd.mm.yyyy hh:mm", every part zero-padded.
QString formatSummerEntry(int year, const SummerEntry &value);

} // namespace vc
