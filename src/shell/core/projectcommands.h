#pragma once
// New, Open, Save and Save as of the main window, and the save offer of the exit path,
// as plain logic over vc::project(), vc::app() and vc::dialogs(). The main window owns
// one instance, wires its menu entries and speed buttons to it and implements the host.
//
//   New      SBNeu / Neu1                -> SBNeuClick()
//   Open     SBOeffnen / ffnen1          -> SBOeffnenClick()
//   Save     SBSave / Speichern1         -> SBSaveClick()
//   Save as  Speichernunter1             -> Speichernunter1Click()
//   login done                           -> initialmain1()
//   close query answered Yes             -> offerSaveOnExit(): close only when it returns true
//   any edit (TFmain1.Aenderung)         -> Aenderung()
//
// Open never replaces the project before the file has been read completely: a missing,
// unreadable or refused file leaves the open project as it was and says why. Save and
// Save as write atomically; a failed write says so and leaves the project marked unsaved.

#include <QString>

namespace vc {

class ProjectCommandsHost
{
public:
    virtual ~ProjectCommandsHost() = default;
    virtual void setCaption(const QString &caption) = 0;
    // TV1_aktualisieren: rebuild the tree view from vc::project().
    virtual void refreshTree() = 0;
    // Free every open device page; called before the project is replaced.
    virtual void releasePages() = 0;
    // Enabled states of Speichern1/SBSave and Speichernunter1.
    virtual void setSaveActions(bool saveEnabled, bool saveAsEnabled) = 0;
    // TFmain1.aktualisieren.
    virtual void refreshMainWindow() = 0;
    // A new default project started: clear the status bar panels 0..3 and the monitor's
    // remembered packet length. (The assistant's texts, the print job number and the
    // service flag are cleared here too once the dialogs that use them exist.)
    virtual void newProjectStarted() {}
    // Hourglass cursor on / off around reading and writing.
    virtual void setBusy(bool) {}
    // A save is about to write the project: texts a running transfer brought are made
    // holdable now, as the transfer's end would make them.
    virtual void beforeSave() {}
};

class ProjectCommands
{
public:
    explicit ProjectCommands(ProjectCommandsHost &host);

    // initialmain1: a new default project (six empty groups); opens the profile project
    // afterwards when the autoload option is set.
    void initialmain1();
    // New: offers to save a changed project (Yes / No / Cancel). Returns schliessen: false
    // when the user cancelled or the offered save did not happen. With app().Endeflag set
    // (the exit path) no new project is started.
    bool SBNeuClick();
    // Open: the open dialog, or the profile project while an automatic open is under way.
    // True when a project was loaded.
    bool SBOeffnenClick();
    // Save: writes the file the project came from; a project without one goes to Save as.
    bool SBSaveClick();
    // Save as: asks for a file name and writes there. False when cancelled or failed.
    bool Speichernunter1Click();
    // Exit path: New with Endeflag set around it. True when the program may close.
    bool offerSaveOnExit();

    // Project-changed mark (TFmain1.Aenderung) and its clearing (noaenderung).
    void Aenderung();
    void noaenderung();
    // The window caption again, in the language now chosen.
    void retranslateCaption();

    // Opens the given file as Open does after its dialog (also for a file named on the
    // command line). True when it was loaded.
    bool openFile(const QString &path);

private:
    // What the window caption says about the project.
    enum class Caption { Program, New, Loaded, Saved, Changed };

    bool saveTo(const QString &path);
    bool saveBeforeLeaving();
    void showCaption(Caption caption);

    ProjectCommandsHost &m_host;
    bool m_autoload = false;
    Caption m_caption = Caption::Program;
};

} // namespace vc
