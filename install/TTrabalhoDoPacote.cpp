/*
 * Runs one package job in two stages. Baixar takes a lock on the package's path, checks the
 * request and downloads the file against the content published for it under the pinned keys, with
 * retries and the shop cache, returning the lock together with the file. Instalar then installs
 * that file into the folder and reports what went where. Failures are caught and passed to
 * eventos.Terminou with the stage they happened in, so the methods return null or false instead of
 * throwing. Executar installs only when the download produced a package.
 */
#include "install/TTrabalhoDoPacote.h"

#include "install/BaixarArquivo.h"
#include "install/Caminhos.h"
#include "install/ConferirAntesDeBaixar.h"
#include "install/ConferirAssinatura.h"
#include "install/InstalarPacote.h"
#include "install/NomeDoPacote.h"
#include "install/RetentativasDoTrabalho.h"
#include "install/TCopiaDeSeguranca.h"
#include "install/TravaDaInstalacao.h"
#include "net/TFalha.h"
#include "net/THttpClient.h"
#include "platform/TArquivoProprio.h"
#include "platform/TTravaExclusiva.h"

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

namespace {

// The name InstalarPacote will give the executable it replaces; none when nothing is there.
std::optional<std::filesystem::path> CopiaPrevista(const TPedidoDoPacote& pedido,
                                                   std::chrono::system_clock::time_point quando) {
    const auto executavel = ExecutavelDoModo(pedido.Modo);
    std::error_code erro;
    // No executable for this mode, or none on disk, means nothing is replaced, so no backup name
    // is reported.
    if (!executavel ||
        !std::filesystem::exists(pedido.Pasta / CaminhoDeUtf8(executavel->Nome), erro)) {
        return std::nullopt;
    }
    // Built from the same quando that Instalar passes to InstalarPacote.
    return pedido.Pasta / CaminhoDeUtf8(NomeDaCopiaDeSeguranca(*executavel, quando));
}

void Falhar(TEventosDoPacote& eventos, TEtapaDoPacote etapa, const std::exception& erro) {
    TResultadoDoPacote resultado;
    resultado.Falha = FalhaDe(erro);
    resultado.Etapa = etapa;
    eventos.Terminou(resultado);
}

}  // namespace

TTrabalhoDoPacote::TTrabalhoDoPacote(TPedidoDoPacote pedido)
    : FPedido(std::move(pedido)),
      FPacote(FPedido.PastaTemporaria / CaminhoDeUtf8(NomeDoPacote(FPedido.Arquivo.Nome))) {}

std::unique_ptr<TPacoteBaixado> TTrabalhoDoPacote::Baixar(TEventosDoPacote& eventos,
                                                          const TCancelamento& cancelamento) const {
    try {
        // Moved into the returned TPacoteBaixado, so the lock is held through installation and
        // released only when that object goes.
        auto trava = TravarPacote(FPacote);
        // Inside the try: a client that cannot start is a failed download, like any other.
        THttpClient client(FPedido.Http);
        const auto vigia = cancelamento.Vigiar(client);
        // A false from the listener ends the job quietly: null, with no Terminou.
        if (!eventos.ArquivoIniciado(FPedido.Arquivo.Nome, 1, 1)) {
            return nullptr;
        }
        // Said now rather than after a long download.
        ConferirAntesDeBaixar(FPedido);
        auto arquivo = BaixarArquivo(
            client, FPedido.Arquivo.Url, FPacote,
            ConteudoPublicadoDe(client, FPedido.Arquivo, FPedido.Chaves),
            [&eventos](std::int64_t total, std::int64_t lidos) { eventos.Progresso(total, lidos); },
            RetentativasDoTrabalho(eventos, FPedido.SegundoDaRetomada),
            LojaDoTrabalho(FPedido.Loja, eventos));
        return std::make_unique<TPacoteBaixado>(std::move(trava), std::move(arquivo));
    } catch (const std::exception& erro) {
        Falhar(eventos, TEtapaDoPacote::Download, erro);
    }
    return nullptr;
}

bool TTrabalhoDoPacote::Instalar(const TPacoteBaixado& pacote, TEventosDoPacote& eventos,
                                 std::chrono::system_clock::time_point quando,
                                 const TCancelamento& cancelamento) const {
    TResultadoDoPacote resultado;
    try {
        // Must run before InstalarPacote: it asks whether an executable already stands there to be
        // replaced.
        const auto copia = CopiaPrevista(FPedido, quando);
        InstalarPacote(FPedido.Pasta, pacote.Arquivo(), FPedido.Modo, quando, cancelamento);
        resultado.Instalado = TPacoteInstalado{FPacote, FPedido.Pasta, copia};
    } catch (const TPastaNaoCriada& erro) {
        Falhar(eventos, TEtapaDoPacote::Pasta, erro);
        return false;
    } catch (const std::exception& erro) {
        Falhar(eventos, TEtapaDoPacote::Instalacao, erro);
        return false;
    }
    // Terminou is heard at most once per job: here on success, or through Falhar.
    eventos.Terminou(resultado);
    return true;
}

bool TTrabalhoDoPacote::Executar(TEventosDoPacote& eventos,
                                 const TCancelamento& cancelamento) const {
    const auto pacote = Baixar(eventos, cancelamento);
    // One clock reading serves both the backup name and the installation.
    return pacote && Instalar(*pacote, eventos, std::chrono::system_clock::now(), cancelamento);
}
