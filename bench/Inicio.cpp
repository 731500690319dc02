// Start-up: the program as app/main.cpp builds it, until the version list is filled from the
// service at KORVANE_API_URL. Prints the steady clock at that moment (the driver notes it just
// before starting the process), when main began and when the window was shown (the listing
// runs from the window's construction), the processor time and the resident memory then, as
// one JSON line, and ends.

#include "bench/StatusDoProcesso.h"
#include "platform/TConfiguracao.h"
#include "tests/gui/TMensagensGravadas.h"
#include "view/principal/TPagePrincipal.h"

#include <QApplication>
#include <QComboBox>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

long long Agora() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double ProcessadorSegundos() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
    const long long emMain = Agora();
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Korvane"));
    auto mensagens = std::make_unique<TMensagensGravadas>();
    const TMensagensGravadas& gravadas = *mensagens;
    TPagePrincipal janela(LerConfiguracao(), std::move(mensagens));
    auto* lista = janela.findChild<QComboBox*>(QStringLiteral("cbbSelecionar"));
    long long mostrada = 0;
    // Queued: runs once the step that fills the list has added every entry.
    QObject::connect(
        lista, &QComboBox::currentIndexChanged, &janela,
        [&] {
            std::printf(
                "{\"ns\":%lld,\"ns_main\":%lld,\"ns_mostrada\":%lld,\"cpu\":%f,"
                "\"entradas\":%d,\"rss_kib\":%ld,\"mensagens\":%lld}\n",
                Agora(), emMain, mostrada, ProcessadorSegundos(), lista->count(),
                KiBDoStatus("VmRSS"), static_cast<long long>(gravadas.Informacoes.size()));
            std::fflush(stdout);
            QApplication::quit();
        },
        Qt::QueuedConnection);
    janela.show();
    mostrada = Agora();
    return QApplication::exec();
}
