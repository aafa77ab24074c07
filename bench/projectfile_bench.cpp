// Saving and loading the largest project there can be: every family at its maximum
// device count, every ZLx a ZL4 with all 252 events, every GK3V with all register names
// and sound bytes set. Reports the time per save and per load and the lines per second.
//
//   bench_projectfile [--benchmark_filter=...]

#include "shell/core/projectfile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

const Project &project()
{
    static const auto p = largestProject();
    return *p;
}

void BM_SaveLargestProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.vlp"));
    const qsizetype lines = Schreibe_Projekt(project()).size();
    for (auto _ : state) {
        QString error;
        if (!saveProjectFile(project(), path, &error))
            state.SkipWithError(error.toLocal8Bit().constData());
    }
    state.counters["lines"] = double(lines);
    state.counters["lines/s"] = benchmark::Counter(double(lines) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void BM_WriteLinesOnly(benchmark::State &state)
{
    qsizetype lines = 0;
    for (auto _ : state) {
        const QByteArray bytes = projectFileBytes(project());
        benchmark::DoNotOptimize(bytes.data());
        lines = bytes.count('\n');
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void BM_LoadLargestProject(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("gross.vlp"));
    QString error;
    if (!saveProjectFile(project(), path, &error)) {
        state.SkipWithError(error.toLocal8Bit().constData());
        return;
    }
    const qsizetype lines = Schreibe_Projekt(project()).size();
    for (auto _ : state) {
        const LoadResult r = Lade_Projekt(path);
        if (r.status != LoadStatus::Loaded || r.skippedLines != 0)
            state.SkipWithError("the project did not load cleanly");
        benchmark::DoNotOptimize(r.project.get());
    }
    state.counters["lines"] = double(lines);
    state.counters["lines/s"] = benchmark::Counter(double(lines) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_SaveLargestProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteLinesOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargestProject)->Unit(benchmark::kMillisecond);
