#include "install/TTrabalhoDoPacote.h"

#include "install/BaixarArquivo.h"
#include "install/Caminhos.h"
#include "install/ConferirAntesDeBaixar.h"
#include "install/ConferirAssinatura.h"
#include "install/CopiaDeSeguranca.h"
#include "install/InstalarPacote.h"
#include "install/NomeDoPacote.h"
#include "install/RetentativasDoTrabalho.h"
#include "install/TravaDaInstalacao.h"
#include "net/THttpClient.h"
#include "net/TextosDoNucleo.h"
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
    if (!executavel ||
        !std::filesystem::exists(pedido.Pasta / CaminhoDeUtf8(executavel->Nome), erro)) {
        return std::nullopt;
    }
    return pedido.Pasta / CaminhoDeUtf8(NomeDaCopiaDeSeguranca(*executavel, quando));
}

// Where it stopped, then the text the user reads.
void Falhar(TEventosDoPacote& eventos, TEtapaDoPacote etapa, std::string_view causa) {
    eventos.FalhouNaEtapa(etapa);
    eventos.Falhou(MensagemDeFalha(etapa, causa));
}

}  // namespace

std::string MensagemDeFalha(TEtapaDoPacote etapa, std::string_view causa) {
    switch (etapa) {
        case TEtapaDoPacote::Download:
            return kPrefixoDoDownload + std::string(causa);
        case TEtapaDoPacote::Instalacao:
            return kPrefixoDaInstalacao + std::string(causa);
        case TEtapaDoPacote::Pasta:
            break;
    }
    return std::string(causa);  // TPastaNaoCriada carries the whole text
}

TTrabalhoDoPacote::TTrabalhoDoPacote(TPedidoDoPacote pedido)
    : FPedido(std::move(pedido)),
      FPacote(FPedido.PastaTemporaria / CaminhoDeUtf8(NomeDoPacote(FPedido.Arquivo.Nome))) {}

bool TTrabalhoDoPacote::Baixar(TEventosDoPacote& eventos, const TCancelamento& cancelamento) const {
    std::unique_ptr<TTravaExclusiva> trava;
    try {
        trava = TravarPacote(FPacote);
    } catch (const std::exception& erro) {
        Falhar(eventos, TEtapaDoPacote::Download, erro.what());
        return false;
    }
    return BaixarTravado(eventos, cancelamento);
}

bool TTrabalhoDoPacote::BaixarTravado(TEventosDoPacote& eventos,
                                      const TCancelamento& cancelamento) const {
    try {
        // Inside the try: a client that cannot start is a failed download, like any other.
        THttpClient client(FPedido.Http);
        const auto vigia = cancelamento.Vigiar(client);
        if (!eventos.ArquivoIniciado(FPedido.Arquivo.Nome, 1, 1)) {
            return false;
        }
        // Said now rather than after a long download.
        ConferirAntesDeBaixar(FPedido);
        BaixarArquivo(
            client, FPedido.Arquivo.Url, FPacote,
            {FPedido.Arquivo.Digest, FPedido.Arquivo.Size,
             ConferenciaDaAssinatura(client, FPedido.Arquivo.Nome, FPedido.Arquivo.UrlDaAssinatura,
                                     FPedido.Chaves)},
            [&eventos](std::int64_t total, std::int64_t lidos) { eventos.Progresso(total, lidos); },
            RetentativasDoTrabalho(eventos, FPedido.SegundoDaRetomada));
        return true;
    } catch (const std::exception& erro) {
        Falhar(eventos, TEtapaDoPacote::Download, erro.what());
    }
    return false;
}

bool TTrabalhoDoPacote::Instalar(TEventosDoPacote& eventos,
                                 std::chrono::system_clock::time_point quando) const {
    return Instalar(eventos, quando, true, TCancelamento());
}

bool TTrabalhoDoPacote::Instalar(TEventosDoPacote& eventos,
                                 std::chrono::system_clock::time_point quando, bool travarPacote,
                                 const TCancelamento& cancelamento) const {
    TPacoteInstalado resultado{FPacote, FPedido.Pasta, std::nullopt};
    try {
        const auto trava = travarPacote ? TravarPacote(FPacote) : nullptr;
        const auto copia = CopiaPrevista(FPedido, quando);
        InstalarPacote(FPedido.Pasta, FPacote, FPedido.Modo, quando, cancelamento);
        resultado.CopiaDeSeguranca = copia;
    } catch (const TPastaNaoCriada& erro) {
        Falhar(eventos, TEtapaDoPacote::Pasta, erro.what());
        return false;
    } catch (const std::exception& erro) {
        Falhar(eventos, TEtapaDoPacote::Instalacao, erro.what());
        return false;
    }
    eventos.Instalado(resultado);
    return true;
}

bool TTrabalhoDoPacote::Executar(TEventosDoPacote& eventos,
                                 const TCancelamento& cancelamento) const {
    // One lock from the first byte to the last file, so no other job slips in between.
    std::unique_ptr<TTravaExclusiva> trava;
    try {
        trava = TravarPacote(FPacote);
    } catch (const std::exception& erro) {
        Falhar(eventos, TEtapaDoPacote::Download, erro.what());
        return false;
    }
    return BaixarTravado(eventos, cancelamento) &&
           Instalar(eventos, std::chrono::system_clock::now(), false, cancelamento);
}
