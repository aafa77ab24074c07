// Saving and loading the largest project there can be: every family at its maximum
// device count, every ZLx a ZL4 with all 252 events, every GK3V with all register names
// and sound bytes set. Saves and loads take turns; prints the median and spread of each
// (budget: 100 ms each) and checks every load: nothing skipped, and the project read back
// writes the very lines it was read from.
//
//   bench_projectfile [--short] [--reps N]

#include "benchsupport.h"
#include "shell/core/projectfile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace vc;

namespace {

std::unique_ptr<Project> largestProject()
{
    auto p = std::make_unique<Project>();
    p->Importpfad = p->Exportpfad = QStringLiteral("/srv/velmora/");
    for (const FamilyInfo &info : families()) {
        TreeGroup g;
        g.node.id = ++p->LastID;
        g.node.code = info.groupCode;
        g.node.text = QString::fromLatin1(info.caption);
        p->groups.append(g);
        p->Kennung.append(info.groupCode);
        while (p->addDevice(p->groups.size() - 1) >= 0) {
        }
    }
    for (TPZLx &z : p->pools.ZLx.records) {
        z.Kennung_FW_ZLx = 153;
        z.Events_ZLx = kZLxEvents;
        for (int e = 1; e <= kZLxEvents; ++e) {
            z.Ereignisname_ZLx[e] = QStringLiteral("Glocke %1").arg(e);
            z.Einschaltzeit_ZLx[e] = QStringLiteral("07:30");
        }
    }
    for (TGK3V &g : p->pools.GK3V.records) {
        for (int r = 1; r <= 4; ++r) {
            for (int k = 1; k <= 16; ++k)
                g.Registername_GK3V[r][k] = QStringLiteral("Register %1").arg(k);
            for (int n = 1; n <= 61; ++n)
                for (int o = 1; o <= 16; ++o)
                    g.Sound_GK3V[r][n][o] = quint8(o);
        }
    }
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    const vc::bench::Options opt = vc::bench::parseOptions(argc, argv);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.vlp"));
    const std::unique_ptr<Project> project = largestProject();
    const QStringList lines = Schreibe_Projekt(*project);

    QString failure;
    std::vector<double> saveMs, loadMs;
    for (int rep = 0; failure.isEmpty() && rep < opt.reps; ++rep) {
        QElapsedTimer t;
        t.start();
        QString error;
        if (!saveProjectFile(*project, path, &error)) {
            failure = QStringLiteral("save failed: ") + error;
            break;
        }
        saveMs.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const LoadResult r = Lade_Projekt(path);
        loadMs.push_back(double(t.nsecsElapsed()) / 1e6);
        if (r.status != LoadStatus::Loaded || !r.project)
            failure = QStringLiteral("the project did not load: ") + r.detail;
        else if (r.skippedLines != 0)
            failure = QStringLiteral("%1 lines skipped").arg(r.skippedLines);
        else if (rep == 0 && Schreibe_Projekt(*r.project) != lines)
            failure = QStringLiteral("the project read back writes other lines");
    }
    std::printf("Largest project, %lld lines, saves and loads taking turns:\n", static_cast<long long>(lines.size()));
    if (!failure.isEmpty()) {
        std::printf("  FAILED: %s\n", qPrintable(failure));
        return 1;
    }
    const vc::bench::Stats save = vc::bench::stats(saveMs), load = vc::bench::stats(loadMs);
    vc::bench::printStats("save", save, "ms", int(saveMs.size()));
    vc::bench::printStats("load", load, "ms", int(loadMs.size()));
    if (!opt.shortRun)
        std::printf("  %s\n", save.median <= 100 && load.median <= 100 ? "both within 100 ms" : "ABOVE 100 ms");
    return 0;
}
