// The main window's project tree: mirroring the project, adding, renaming and deleting
// devices, and the page dispatch on every selection change.
#include "shell/ui/mainwindow.h"

#include "pages/common/devicepagebase.h"
#include "shell/core/appstate.h"
#include "shell/core/dialogservice.h"
#include "shell/core/families.h"
#include "shell/core/project.h"
#include "shell/core/projectfields.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedLayout>
#include <QTreeWidget>

#include <algorithm>

namespace vc {

namespace {
constexpr int kIdRole = Qt::UserRole;

QTreeWidgetItem *makeItem(const TreeNode &node, bool device)
{
    auto *item = new QTreeWidgetItem(QStringList{node.text});
    item->setData(0, kIdRole, node.id);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (device)
        flags |= Qt::ItemIsEditable; // group nodes cannot be renamed
    item->setFlags(flags);
    return item;
}

// How long a typed name may be: kMaxNodeNameLength, or the length of the name the node has
// (a file may hold a longer one), so that an edit of such a name is never cut.
int nodeNameLimit(const QString &current)
{
    return std::max(kMaxNodeNameLength, int(current.size()));
}
} // namespace

int TFmain1::nodeIdOf(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, kIdRole).toInt() : -1;
}

int TFmain1::codeOf(int id) const
{
    const Project &p = project();
    if (id >= 0 && id < p.Kennung.size())
        return p.Kennung.at(id);
    const TreeNode *n = p.nodeById(id);
    return n ? n->code : 0;
}

QTreeWidgetItem *TFmain1::itemForId(int id) const
{
    for (int g = 0; g < m_TV1->topLevelItemCount(); ++g) {
        QTreeWidgetItem *group = m_TV1->topLevelItem(g);
        if (nodeIdOf(group) == id)
            return group;
        for (int d = 0; d < group->childCount(); ++d)
            if (nodeIdOf(group->child(d)) == id)
                return group->child(d);
    }
    return nullptr;
}

void TFmain1::TV1_aktualisieren()
{
    const int keep = m_Knoten;
    {
        m_rebuilding = true;
        const QSignalBlocker blocker(m_TV1);
        m_TV1->clear();
        for (const TreeGroup &g : project().groups) {
            QTreeWidgetItem *group = makeItem(g.node, false);
            m_TV1->addTopLevelItem(group);
            for (const TreeNode &d : g.devices)
                group->addChild(makeItem(d, true));
        }
        if (app().Profiloption[2])
            m_TV1->expandAll();
        QTreeWidgetItem *current = itemForId(keep);
        if (!current && m_TV1->topLevelItemCount() > 0)
            current = m_TV1->topLevelItem(0);
        m_TV1->setCurrentItem(current);
        m_rebuilding = false;
    }
    fillIdLabels();
    Knotenwechsel();
}

bool TFmain1::selectNode(int id)
{
    QTreeWidgetItem *item = itemForId(id);
    if (!item)
        return false;
    if (m_TV1->currentItem() == item) {
        TV1Click(); // a click on the selected node refreshes its page
    } else {
        m_TV1->setCurrentItem(item); // dispatches through the selection change
    }
    return true;
}

void TFmain1::TV1Click()
{
    if (!m_TV1->currentItem())
        return;
    fillIdLabels();
    Knotenwechsel();
}

void TFmain1::fillIdLabels()
{
    const QTreeWidgetItem *item = m_TV1->currentItem();
    const int id = nodeIdOf(item);
    int absolute = -1;
    int sibling = -1;
    if (item) {
        const QTreeWidgetItem *group = item->parent() ? item->parent() : item;
        const int gi = m_TV1->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(group));
        absolute = 0;
        for (int g = 0; g < gi; ++g)
            absolute += 1 + m_TV1->topLevelItem(g)->childCount();
        if (item->parent()) {
            sibling = item->parent()->indexOfChild(const_cast<QTreeWidgetItem *>(item));
            absolute += 1 + sibling;
        } else {
            sibling = gi;
        }
    }
    m_labels.value(QStringLiteral("LLastID"))->setText(QString::number(project().LastID));
    m_labels.value(QStringLiteral("Labsolut"))->setText(item ? QString::number(absolute) : QString());
    m_labels.value(QStringLiteral("Lgeraet"))->setText(item ? QString::number(sibling) : QString());
    m_labels.value(QStringLiteral("LKennung"))->setText(item ? QString::number(codeOf(id)) : QString());
    m_labels.value(QStringLiteral("LID"))->setText(item ? QString::number(id) : QString());
}

void TFmain1::showFrontPage()
{
    m_pageStack->setCurrentWidget(m_frontPage);
}

void TFmain1::releasePage()
{
    if (!m_page)
        return;
    DevicePageBase *page = m_page;
    m_page = nullptr;
    page->release();
    m_pageStack->removeWidget(page);
    // Deleted now, not later: the page leaves the link in its destructor, so no reply
    // still in flight can reach it.
    delete page;
}

void TFmain1::Knotenwechsel()
{
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (!item) {
        releasePage();
        m_Knoten = -1;
        m_Hauptebene = true;
        showFrontPage();
        return;
    }
    m_Knoten = nodeIdOf(item);
    const int c = codeOf(m_Knoten);
    m_Hauptebene = c >= 1001;

    // Release pass: a page of another type goes (the QVx page also for QV2 and QV3,
    // which get a fresh one).
    if (m_page && m_page->typeCode() != c)
        releasePage();

    // Open pass. The device panel of the status bar is the shown page's to fill; a group
    // node or a family without a device page names no device.
    setStatusText(1, QString());
    if (m_Hauptebene) {
        showFrontPage();
        return;
    }
    int factoryCode = c;
    if ((c == 151 || c == 152) && !hasPageFactory(c))
        factoryCode = 150;
    if (!m_page) {
        if (hasPageFactory(factoryCode))
            m_page = createPage(factoryCode, m_Panel1);
        if (!m_page) {
            // A family whose page is not available shows an empty page area.
            m_pageStack->setCurrentWidget(m_emptyPage);
            return;
        }
        m_pageStack->addWidget(m_page);
    }
    m_pageStack->setCurrentWidget(m_page);
    m_page->show();
    if (c == 96 || c == 121 || c == 122 || (c >= 150 && c <= 153))
        Zeitaktualisieren();
    m_page->aktualisieren();
    m_page->afterOpen();
}

void TFmain1::AddUnitClick()
{
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (!item || item->parent())
        return; // devices are added on their group node only
    const int gi = m_TV1->indexOfTopLevelItem(item);
    const int id = project().addDevice(gi);
    if (id >= 0) {
        const TreeNode &node = project().groups.at(gi).devices.last();
        {
            const QSignalBlocker blocker(m_TV1);
            item->addChild(makeItem(node, true));
        }
        item->setExpanded(true);
    }
    // At the family's maximum nothing is added, silently; the mark is set either way.
    Aenderung();
    aktualisieren();
    fillIdLabels();
}

void TFmain1::NameUnitClick()
{
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (!item || !item->parent())
        return;
    m_TV1->editItem(item, 0);
    // The limit is for what is typed: a longer name from a file is shown whole, and stays
    // as it is unless the technician changes it. A rename marks the project changed when
    // it is taken (itemRenamed), not the opening of the editor.
    if (auto *editor = qobject_cast<QLineEdit *>(m_TV1->indexWidget(m_TV1->currentIndex())))
        editor->setMaxLength(nodeNameLimit(item->text(0)));
    Knotenwechsel();
    aktualisieren();
}

void TFmain1::itemRenamed(QTreeWidgetItem *item)
{
    QTreeWidgetItem *group = item ? item->parent() : nullptr;
    if (!group)
        return;
    const int gi = m_TV1->indexOfTopLevelItem(group);
    const int di = group->indexOfChild(item);
    Project &p = project();
    if (gi < 0 || gi >= p.groups.size() || di < 0 || di >= p.groups[gi].devices.size())
        return;
    TreeNode &node = p.groups[gi].devices[di];
    // Line breaks would split the project file's line; an empty name would leave a node
    // nobody can find again.
    QString text = item->text(0);
    text.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .replace(QChar(0), QLatin1Char(' '));
    text = text.trimmed().left(nodeNameLimit(node.text)).trimmed();
    // The project file would cut the name at a ";" or could not store a character of it:
    // the node keeps its name, and says why.
    const QString refusal = projectfields::typedTextRefusal(text, app().Sprache);
    if (text.isEmpty() || !refusal.isEmpty())
        text = node.text;
    if (text != item->text(0)) {
        const QSignalBlocker blocker(m_TV1);
        item->setText(0, text);
    }
    if (!refusal.isEmpty())
        dialogs().message(refusal);
    if (text == node.text)
        return;
    node.text = text;
    if (m_page && item == m_TV1->currentItem())
        m_page->aktualisieren(); // the page's heading shows the node text
    Aenderung();
}

void TFmain1::DelUnitClick()
{
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (!item || !item->parent())
        return;
    const int answer = dialogs().ask(DialogKind::Question, QStringLiteral("Gerät löschen"),
                                     QStringLiteral("Möchten Sie ") + item->text(0)
                                         + QStringLiteral(" wirklich löschen?"),
                                     btnYes | btnNo);
    if (answer == mrYes) {
        QTreeWidgetItem *group = item->parent();
        const int gi = m_TV1->indexOfTopLevelItem(group);
        const int di = group->indexOfChild(item);
        const int code = codeOf(nodeIdOf(item));
        const int record = project().recordIndexOf(gi, di);
        // The record goes with its node, so every remaining node keeps its own data.
        project().removeDevice(gi, di);
        if (m_page && m_page->typeCode() == code)
            m_page->deviceRemoved(record);
        QTreeWidgetItem *next = group->child(di + 1);
        if (!next && di > 0)
            next = group->child(di - 1);
        if (!next)
            next = group;
        {
            const QSignalBlocker blocker(m_TV1);
            m_TV1->setCurrentItem(next);
            delete item;
        }
        Aenderung();
        aktualisieren();
    }
    fillIdLabels();
    Knotenwechsel();
}

void TFmain1::treeKeyUp(int key)
{
    fillIdLabels();
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (item && item->parent() && key == Qt::Key_F2)
        NameUnitClick();
    else if (item && !item->parent() && key == Qt::Key_F3)
        AddUnitClick();
    if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Knotenwechsel();
        aktualisieren();
    }
}

void TFmain1::showPopup(const QPoint &pos)
{
    if (QTreeWidgetItem *under = m_TV1->itemAt(pos))
        m_TV1->setCurrentItem(under);
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (!item)
        return;
    const bool group = !item->parent();
    m_actions.value(QStringLiteral("AddUnit"))->setVisible(group);
    m_actions.value(QStringLiteral("NameUnit"))->setVisible(!group);
    m_actions.value(QStringLiteral("DelUnit"))->setVisible(!group);
    m_PM1->popup(m_TV1->viewport()->mapToGlobal(pos));
}

bool TFmain1::eventFilter(QObject *watched, QEvent *event)
{
    if (m_TV1 && watched == m_TV1->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A left click on the node that is already selected changes no selection; it is
        // told apart here so that its release runs TV1Click, and only then.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QTreeWidgetItem *under = m_TV1->itemAt(mouse->position().toPoint());
        m_pressOnCurrent = mouse->button() == Qt::LeftButton && under && under == m_TV1->currentItem();
    }
    if (watched == m_TV1 && event->type() == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!key->isAutoRepeat())
            treeKeyUp(key->key());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TFmain1::Splitter1Moved()
{
    const QList<int> sizes = m_Splitter1->sizes();
    if (sizes.size() < 2)
        return;
    const int tree = std::clamp(sizes[0], 100, 400);
    if (tree != sizes[0])
        m_Splitter1->setSizes({tree, sizes[0] + sizes[1] - tree});
}

// ---------------------------------------------------------------- PageHost

QString TFmain1::selectedNodeText() const
{
    const QTreeWidgetItem *item = m_TV1->currentItem();
    return item ? item->text(0) : QString();
}

int TFmain1::selectedSiblingIndex() const
{
    QTreeWidgetItem *item = m_TV1->currentItem();
    if (!item || !item->parent())
        return -1;
    return project().recordIndexOf(m_TV1->indexOfTopLevelItem(item->parent()),
                                   item->parent()->indexOfChild(item));
}

QSize TFmain1::pageAreaSize() const
{
    return m_Panel1->size();
}

} // namespace vc
