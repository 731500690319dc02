/*
 * Tests the hand-over between worker threads and the UI thread and the workers' shutdown, with no
 * window. TPonteUi runs steps on the thread of a context object: Executar blocks its caller until
 * the step ran and tells whether it did, and Desligar or the context's destruction must release
 * anyone waiting. TTrabalhadores runs a job with a TCancelamento; Encerrar must cancel a running
 * HTTP transfer and must not wait past its limit for a job that ignores cancellation.
 */
#include "net/THttpClient.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"
#include "view/ponte/TPonteUi.h"
#include "view/ponte/TTrabalhadores.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <sstream>
#include <thread>

using namespace std::chrono_literals;

// The close paths of the hand-over and the workers, with no window: a worker waiting on the
// UI thread must be let go, and no step may run once the context is closing or gone.
class TPonteTest : public QObject {
    Q_OBJECT

private slots:
    void executarRodaNaThreadDaUiEEspera() {
        QObject contexto;
        // The bridge holds a const reference, so Executar is callable on a const TPonteUi.
        const TPonteUi ponte(&contexto);
        std::atomic<bool> devolveu{false};
        bool resultado = false;
        QThread* threadDoPasso = nullptr;
        std::thread trabalhador([&] {
            // Blocks the worker until the step has run on the context's thread, then yields true.
            resultado = ponte.Executar([&] { threadDoPasso = QThread::currentThread(); });
            devolveu = true;
        });
        // QTRY_VERIFY spins the test thread's event loop, which is what runs the queued step; a
        // plain wait would leave the worker blocked for good.
        QTRY_VERIFY_WITH_TIMEOUT(devolveu, 5000);
        trabalhador.join();
        QVERIFY(resultado);
        // The step ran on the context's thread, not on the worker that asked for it.
        QCOMPARE(threadDoPasso, contexto.thread());
    }

    void desligarSoltaQuemEsperaEDescartaOPasso() {
        QObject contexto;
        TPonteUi ponte(&contexto);
        std::atomic<bool> rodou{false};
        std::atomic<bool> devolveu{false};
        bool resultado = true;
        std::thread trabalhador([&] {
            resultado = ponte.Executar([&] { rodou = true; });
            devolveu = true;
        });
        // The UI thread is busy: the step waits in the queue while the worker waits for it.
        std::this_thread::sleep_for(100ms);
        QVERIFY(!devolveu);
        // Must wake the waiting worker with false, even though its step never ran.
        ponte.Desligar();
        trabalhador.join();
        QVERIFY(!resultado);
        // Even once events are processed, the step that was queued must stay discarded.
        QCoreApplication::processEvents();
        QVERIFY(!rodou);
        // After Desligar, Executar returns false at once and Postar drops its step.
        QVERIFY(!ponte.Executar([&] { rodou = true; }));
        ponte.Postar([&] { rodou = true; });
        QCoreApplication::processEvents();
        QVERIFY(!rodou);
    }

    void contextoDestruidoComOPassoNaFilaSoltaQuemEspera() {
        // On the heap so it can be deleted while the worker waits on it.
        auto* contexto = new QObject;
        const TPonteUi ponte(contexto);
        std::atomic<bool> devolveu{false};
        bool resultado = true;
        std::thread trabalhador([&] {
            resultado = ponte.Executar([] {});
            devolveu = true;
        });
        std::this_thread::sleep_for(100ms);
        delete contexto;  // its queued events go with it
        trabalhador.join();
        // The worker was released with false instead of waiting forever.
        QVERIFY(!resultado);
    }

    void encerrarCancelaATransferenciaDoTrabalho() {
        TServicoReleases servico;
        // 64 blocks of 1 KiB, 20 ms apart, make the body last about 1.3 s.
        servico.PublicarArquivo("/lento", std::string(64 * 1024, 'x'),
                                {.TamanhoDoBloco = 1024, .AtrasoEntreBlocos = 20ms});
        TTrabalhadores trabalhadores;
        // Shared pointers keep these alive for the job on its thread, whichever side finishes
        // last.
        auto erro = std::make_shared<std::string>();
        auto comecou = std::make_shared<std::atomic<bool>>(false);
        trabalhadores.Iniciar(
            [url = servico.Url("/lento"), erro, comecou](const TCancelamento& cancelamento) {
                THttpClient client(THttpConfig{"Korvane-Teste", 5000ms, 5000ms});
                // The guard is held for the whole download, so cancellation can reach this client
                // mid-transfer.
                const auto vigia = cancelamento.Vigiar(client);
                std::ostringstream destino;
                try {
                    // The progress callback marks that bytes are flowing.
                    client.GetParaArquivo(url, destino,
                                          [&](std::int64_t, std::int64_t) { *comecou = true; });
                } catch (const std::exception& e) {
                    *erro = TextoDaFalha(e);
                }
            });
        // Waits until the transfer is under way, so Encerrar interrupts a running download rather
        // than one that has not started.
        QTRY_VERIFY_WITH_TIMEOUT(*comecou, 5000);

        const auto inicio = std::chrono::steady_clock::now();
        // Finishing well under 1 s shows the transfer was cancelled, not waited out to its 1.3 s
        // end nor to the 2 s limit.
        trabalhadores.Encerrar(2000ms);
        QVERIFY(std::chrono::steady_clock::now() - inicio < 1000ms);  // the body takes 1.3 s
        // The cancellation reaches the job as an exception, and this is the text TextoDaFalha
        // gives it.
        QCOMPARE(*erro, std::string("Transferência cancelada."));

        auto cancelado = std::make_shared<std::atomic<bool>>(false);
        // A job started after Encerrar finds the cancellation still set.
        trabalhadores.Iniciar([cancelado](const TCancelamento& cancelamento) {
            *cancelado = cancelamento.Cancelado();
        });
        trabalhadores.Encerrar(2000ms);
        QVERIFY(*cancelado);
    }

    void trabalhoQueNaoTerminaESoltoNoLimite() {
        auto liberar = std::make_shared<std::atomic<bool>>(false);
        auto terminou = std::make_shared<std::atomic<bool>>(false);
        {
            TTrabalhadores trabalhadores;
            // A job that ignores its TCancelamento and runs until freed from outside.
            trabalhadores.Iniciar([liberar, terminou](const TCancelamento&) {
                while (!*liberar) {
                    std::this_thread::sleep_for(5ms);
                }
                *terminou = true;
            });
            const auto inicio = std::chrono::steady_clock::now();
            // Must give up after the 100 ms limit instead of waiting for the job.
            trabalhadores.Encerrar(100ms);
            QVERIFY(std::chrono::steady_clock::now() - inicio < 1000ms);
        }
        // Let go, it still owns what it captured and ends on its own.
        *liberar = true;
        // Still captured by the job, the flags outlive the destroyed TTrabalhadores.
        QTRY_VERIFY_WITH_TIMEOUT(*terminou, 5000);
    }
};

QTEST_GUILESS_MAIN(TPonteTest)
#include "TPonteTest.moc"
