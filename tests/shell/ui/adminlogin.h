#pragma once
// How the program's tests log in: the administrator with the initial password, through
// the login form that stands on the main window.

#include "shell/core/appstate.h"
#include "shell/ui/loginform.h"

#include <QLineEdit>

namespace vc::test {

inline void logInAsAdministrator(TFStart &login)
{
    login.findChild<QLineEdit *>(QStringLiteral("EBenutzer1"))->setText(QStringLiteral("Administrator"));
    login.findChild<QLineEdit *>(QStringLiteral("EPasswort1"))->setText(app().InitialPasswort);
    login.Button1Click();
}

} // namespace vc::test
