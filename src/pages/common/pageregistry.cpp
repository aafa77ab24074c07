/*
 * Keeps one process-wide map from device type codes to page factories, plus the single PageHost
 * pointer. A page can be created only for a registered code; registering a code again replaces its
 * factory.
 */
#include "pages/common/devicepagebase.h"
#include "pages/common/pagehost.h"

#include <QHash>

namespace vc {

namespace {
QHash<int, PageFactory> &factories()
{
    // A function-local static is built on first use, so registrations during static initialization
    // find the map ready.
    static QHash<int, PageFactory> f;
    return f;
}
PageHost *g_host = nullptr;
} // namespace

void registerPageFactory(int typeCode, PageFactory factory)
{
    factories().insert(typeCode, std::move(factory));
}

bool hasPageFactory(int typeCode)
{
    return factories().contains(typeCode);
}

DevicePageBase *createPage(int typeCode, QWidget *parent)
{
    const auto it = factories().constFind(typeCode);
    if (it == factories().constEnd())
        return nullptr;
    return (*it)(parent);
}

PageHost *pageHost()
{
    return g_host;
}

void setPageHost(PageHost *host)
{
    g_host = host;
}

} // namespace vc
