#include "shell/ui/qtdialogservice.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vc {

namespace {
QStyle::StandardPixmap iconOf(DialogKind k)
{
    switch (k) {
    case DialogKind::Information: return QStyle::SP_MessageBoxInformation;
    case DialogKind::Warning: return QStyle::SP_MessageBoxWarning;
    case DialogKind::Error: return QStyle::SP_MessageBoxCritical;
    case DialogKind::Question: return QStyle::SP_MessageBoxQuestion;
    case DialogKind::Plain: break;
    }
    return QStyle::SP_CustomBase;
}

// Qt's own file dialog, not the desktop's: its texts follow the program's language (a
// desktop dialog speaks the desktop's).
constexpr QFileDialog::Options kOwnDialog = QFileDialog::DontUseNativeDialog;

// Room the window manager's title bar and frame take around the box (not known before
// the box is shown).
constexpr int kFrameAllowance = 48;

// A shown window of the program that stays above all others (bus monitor, progress
// window, event calendar, a box opened above them).
bool isShownOnTop(const QWidget *w)
{
    return w && w->isWindow() && w->isVisible() && !w->isMinimized()
           && (w->windowFlags() & Qt::WindowStaysOnTopHint) && w->windowType() != Qt::Popup
           && w->windowType() != Qt::ToolTip;
}

QWidget *shownOnTopWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), isShownOnTop);
    return found != windows.end() ? *found : nullptr;
}

// The file list of Qt's file dialog with sizes and dates in the program's locale (Qt's
// model writes them in the system's, whatever the program's language).
class ProgramLocaleFiles : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 1) // size; a folder shows none
            return files->isDir(source) ? QString() : QLocale().formattedDataSize(files->size(source));
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    }
};

QString runFileDialog(QFileDialog::AcceptMode mode, const QString &caption, const QString &folder,
                      const QString &fileName, const QString &filter)
{
    QFileDialog dialog(dialogParent(), caption, folder + QLatin1Char('/') + fileName, filter);
    dialog.setOptions(kOwnDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setProxyModel(new ProgramLocaleFiles(&dialog));
    if (execInFront(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QRect availableArea(QWidget *parent)
{
    QScreen *screen = parent ? parent->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}
} // namespace

MessageBox::MessageBox(const DialogRequest &request, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MessageBox"));
    setWindowTitle(request.caption.isEmpty() ? QStringLiteral("VelmoraConfig") : request.caption);
    setModal(true);

    auto *column = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    column->addLayout(row, 1);
    const QStyle::StandardPixmap icon = iconOf(request.kind);
    if (icon != QStyle::SP_CustomBase) {
        auto *iconLabel = new QLabel(this);
        const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        iconLabel->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(extent, extent));
        iconLabel->setAlignment(Qt::AlignTop);
        row->addWidget(iconLabel, 0, Qt::AlignTop);
    }
    auto *text = new QLabel(request.text);
    text->setObjectName(QStringLiteral("MessageText"));
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("MessageArea"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setWidgetResizable(true);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setWidget(text);
    row->addWidget(m_area, 1);

    auto *buttonBox = new QDialogButtonBox(Qt::Horizontal, this);
    struct B { int flag; const char *text; int result; QDialogButtonBox::ButtonRole role; };
    const B buttons[] = {
        {btnYes, "&Ja", mrYes, QDialogButtonBox::YesRole},
        {btnNo, "&Nein", mrNo, QDialogButtonBox::NoRole},
        {btnOk, "OK", mrOk, QDialogButtonBox::AcceptRole},
        {btnCancel, "Abbrechen", mrCancel, QDialogButtonBox::RejectRole},
    };
    const int shown = (request.buttons & (btnYes | btnNo | btnOk | btnCancel)) ? request.buttons : btnOk;
    int defaultFlag = request.defaultButton & shown;
    if (!defaultFlag)
        defaultFlag = (shown & btnYes) ? btnYes : (shown & btnOk) ? btnOk : 0;
    // Escape and the close button give Cancel where there is one, else No, else OK.
    m_answer = (shown & btnCancel) ? mrCancel : (shown & btnNo) ? mrNo : mrOk;
    for (const B &b : buttons) {
        if (!(shown & b.flag))
            continue;
        QPushButton *button = buttonBox->addButton(QString::fromUtf8(b.text), b.role);
        m_results.insert(button, b.result);
        if (defaultFlag == 0)
            defaultFlag = b.flag;
        if (b.flag == defaultFlag) {
            button->setDefault(true);
            button->setFocus();
        }
    }
    connect(buttonBox, &QDialogButtonBox::clicked, this, [this](QAbstractButton *button) {
        m_answer = m_results.value(button, m_answer);
        done(m_answer);
    });
    column->addWidget(buttonBox);
    fitToScreen();
}

// The box takes the text's natural size where the screen allows it; a taller text
// scrolls inside a box that fits the available screen, its buttons below the text.
void MessageBox::fitToScreen()
{
    const QRect area = availableArea(parentWidget());
    auto *label = qobject_cast<QLabel *>(m_area->widget());
    ensurePolished(); // the label measures in the font it is shown in
    const int scrollBar = m_area->verticalScrollBar()->sizeHint().width();
    const int maxWidth = std::max(200, area.width() * 3 / 4);
    // The label's own measure of its lines; only a text wider than the box wraps.
    int width = label->sizeHint().width() + 2;
    if (width > maxWidth) {
        label->setWordWrap(true);
        width = maxWidth;
    }
    width = std::max(width, 160);
    const int textHeight = label->wordWrap() ? label->heightForWidth(width) : label->sizeHint().height();

    // What the box needs besides the text: margins, the icon row's spacing, the buttons.
    const QSize withoutText = sizeHint() - m_area->sizeHint();
    const int maxTextHeight = std::max(label->fontMetrics().height() * 3,
                                       area.height() - kFrameAllowance - withoutText.height());
    const int shownHeight = std::min(textHeight + 2, maxTextHeight);
    const bool scrolls = textHeight + 2 > shownHeight;
    // A text that fits never gets a scroll bar, not even for a moment while the box is laid out.
    m_area->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    m_area->setMinimumSize(width + (scrolls ? scrollBar : 0), shownHeight);
    setMaximumHeight(area.height() - kFrameAllowance);
    setMaximumWidth(area.width());
    adjustSize();
}

QWidget *dialogParent()
{
    // A question asked from inside a dialog belongs to that dialog.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (isShownOnTop(active))
        return active;
    // Over the main window it would open underneath such a window. Which of several is
    // the parent does not matter: the box stays on top itself and is raised above them.
    if (QWidget *onTop = shownOnTopWindow())
        return onTop;
    return active;
}

void keepAboveOnTopWindows(QWidget &dialog)
{
    if (shownOnTopWindow())
        dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The dialog goes above every window of the program once it is shown, with the keyboard:
// Enter and Escape answer it, not the window behind it.
int execInFront(QDialog &dialog)
{
    keepAboveOnTopWindows(dialog);
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.raise();
        dialog.activateWindow();
    });
    return dialog.exec();
}

int QtDialogService::show(const DialogRequest &request)
{
    MessageBox box(request, dialogParent());
    int timedResult = -1;
    if (request.timeoutMs > 0) {
        QTimer::singleShot(request.timeoutMs, &box, [&box, &timedResult, &request] {
            timedResult = request.resultOnTimeout;
            box.done(0);
        });
    }
    execInFront(box);
    if (timedResult >= 0)
        return timedResult == 0 ? mrCancel : timedResult;
    return box.answer();
}

QString QtDialogService::openFileName(const QString &caption, const QString &folder,
                                      const QString &fileName, const QString &filter)
{
    return runFileDialog(QFileDialog::AcceptOpen, caption, folder, fileName, filter);
}

QString QtDialogService::saveFileName(const QString &caption, const QString &folder,
                                      const QString &fileName, const QString &filter)
{
    return runFileDialog(QFileDialog::AcceptSave, caption, folder, fileName, filter);
}

PasswordEntry QtDialogService::newPassword(const QString &caption, const QString &passwordLabel,
                                           const QString &repetitionLabel, int maxLength)
{
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("PasswordDialog"));
    dialog.setWindowTitle(caption);
    auto *form = new QFormLayout(&dialog);
    QLineEdit *fields[2];
    const QString labels[2] = {passwordLabel, repetitionLabel};
    for (int i = 0; i < 2; ++i) {
        fields[i] = new QLineEdit(&dialog);
        fields[i]->setEchoMode(QLineEdit::Password);
        fields[i]->setMaxLength(maxLength);
        form->addRow(labels[i], fields[i]);
    }
    fields[0]->setObjectName(QStringLiteral("EPasswortNeu"));
    fields[1]->setObjectName(QStringLiteral("EPasswortWiederholung"));
    auto *buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    PasswordEntry entry;
    entry.accepted = execInFront(dialog) == QDialog::Accepted;
    if (entry.accepted) {
        entry.password = fields[0]->text();
        entry.repetition = fields[1]->text();
    }
    return entry;
}

void QtDialogService::beep()
{
    QApplication::beep();
}

} // namespace vc
