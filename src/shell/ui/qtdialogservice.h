#pragma once
// Message boxes and file dialogs on the screen. Button texts are German in both
// languages; a timed message closes itself with its given result.

#include "shell/core/dialogservice.h"

namespace vc {

class QtDialogService : public DialogService
{
public:
    int show(const DialogRequest &request) override;
    QString openFileName(const QString &caption, const QString &folder, const QString &fileName,
                         const QString &filter) override;
    QString saveFileName(const QString &caption, const QString &folder, const QString &fileName,
                         const QString &filter) override;
    void beep() override;
};

} // namespace vc
