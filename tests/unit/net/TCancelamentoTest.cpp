/*
 * Tests TCancelamento. Its copies share one cancelled flag, and Vigiar returns a guard that ties a
 * client to it while the guard lives. A watched client fails with the cancelled sentence whether
 * the cancel comes before the request or from another thread during it. A client whose guard is
 * gone is no longer affected.
 */
#include "net/TCancelamento.h"
#include "net/THttpClient.h"
#include "tests/support/TServicoReleases.h"
#include "textos/TextosDasFalhas.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

const THttpConfig kConfig{"Korvane-Teste", 5000ms, 5000ms};

// Returns the failure sentence, or an empty string when the download succeeds.
std::string ErroDoGet(THttpClient& client, const std::string& url) {
    try {
        std::ostringstream destino;
        client.GetParaArquivo(url, destino);
    } catch (const std::exception& erro) {
        return TextoDaFalha(FalhaDe(erro));
    }
    return "";
}

TEST(TCancelamento, ClienteVigiadoDepoisDoCancelamentoNemPede) {
    TServicoReleases servico;
    servico.PublicarArquivo("/a", "a");
    TCancelamento cancelamento;
    // Cancelling through the copy is seen through the original, so the state is shared.
    const TCancelamento copia = cancelamento;
    copia.Cancelar();
    EXPECT_TRUE(cancelamento.Cancelado());

    THttpClient client(kConfig);
    // The guard is named so it lives to the end of the test; a temporary would be destroyed at the
    // semicolon.
    const auto vigia = cancelamento.Vigiar(client);
    EXPECT_EQ(ErroDoGet(client, servico.Url("/a")), "Transferência cancelada.");
    // Zero requests means an already cancelled client gives up before connecting.
    EXPECT_EQ(servico.ContarPedidos("/a"), 0);
}

TEST(TCancelamento, CancelarDeOutraThreadInterrompeATransferencia) {
    TServicoReleases servico;
    servico.PublicarArquivo("/lento", std::string(64 * 1024, 'x'),
                            {.TamanhoDoBloco = 1024, .AtrasoEntreBlocos = 20ms});
    TCancelamento cancelamento;
    THttpClient client(kConfig);
    const auto vigia = cancelamento.Vigiar(client);
    std::thread cancelador([&] {
        std::this_thread::sleep_for(100ms);
        cancelamento.Cancelar();
    });
    const auto inicio = std::chrono::steady_clock::now();
    const std::string erro = ErroDoGet(client, servico.Url("/lento"));
    cancelador.join();
    EXPECT_EQ(erro, "Transferência cancelada.");
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, 1000ms);  // the body takes 1.3 s
}

TEST(TCancelamento, ClienteQueDeixouDeSerVigiadoSegue) {
    TServicoReleases servico;
    servico.PublicarArquivo("/a", "a");
    TCancelamento cancelamento;
    THttpClient client(kConfig);
    { const auto vigia = cancelamento.Vigiar(client); }
    cancelamento.Cancelar();
    EXPECT_EQ(ErroDoGet(client, servico.Url("/a")), "");
}

}  // namespace
