// Digest speed. BM_HashFileToHex digests a 1 GiB file, created once in a
// temporary folder, or the file named by VOXA_BENCH_FILE (hash_vs_openssl.sh
// uses that to time us and `openssl dgst -sha1` on the same file). The digest
// is shown as the case's label.
#include "common/ReusedCodes.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

QString createFile(const QString& path, qint64 size)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(path));
        std::exit(1);
    }
    std::vector<char> chunk(1 << 20);
    quint64 x = 0x9E3779B97F4A7C15ULL;
    for (qint64 written = 0; written < size; written += static_cast<qint64>(chunk.size())) {
        for (size_t i = 0; i < chunk.size(); i += sizeof x) {
            x ^= x << 13, x ^= x >> 7, x ^= x << 17;
            std::memcpy(&chunk[i], &x, sizeof x);
        }
        f.write(chunk.data(), static_cast<qint64>(chunk.size()));
    }
    return path;
}

const QString& benchFile()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString given = qEnvironmentVariable("VOXA_BENCH_FILE");
        return given.isEmpty() ? createFile(dir.filePath(QStringLiteral("1GiB.bin")), qint64(1) << 30) : given;
    }();
    return path;
}

void BM_HashFileToHex(benchmark::State& state)
{
    const QString& path = benchFile();
    QString digest;
    for (auto _ : state) {
        digest = HashFileToHex(path);
        benchmark::DoNotOptimize(digest);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetLabel(digest.toStdString());
}
BENCHMARK(BM_HashFileToHex)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HashTextToHex(benchmark::State& state)
{
    const QString password = QStringLiteral("Şifre-ğüı-2021");
    for (auto _ : state)
        benchmark::DoNotOptimize(HashTextToHex(password));
}
BENCHMARK(BM_HashTextToHex);

} // namespace

BENCHMARK_MAIN();
