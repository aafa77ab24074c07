#pragma once
// What the login and password forms need from the main window.

#include <QString>

namespace vc {

class LoginHost
{
public:
    virtual ~LoginHost() = default;
    virtual void enableMainWindow(bool on) = 0;
    virtual void runNewProject() = 0;               // the New command (menu Neu1)
    virtual void setEditMenuEnabled(bool on) = 0;   // Bearbeiten1 (and the user management)
    virtual void setPasswordMenuEnabled(bool on) = 0; // Passwortneu
    virtual void setStatusPanel(int panel, const QString &text) = 0;
    virtual void showAssistant() {}
    virtual void closeMainWindow() = 0;            // Cancel on the login form
    virtual void refresh() = 0;                    // TFmain1.aktualisieren
};

} // namespace vc
