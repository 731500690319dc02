#include "view/principal/TPagePrincipal.h"

#include "net/THttpClient.h"
#include "platform/ScriptDeAtualizacao.h"
#include "selfupdate/BaixarBuildNova.h"

#include <QCoreApplication>

#include <exception>
#include <stdexcept>

void TPagePrincipal::OfertarAtualizacao(const TBuildDoGerenciador& build) {
    if (FAtualizacaoOfertada) {
        return;
    }
    FAtualizacaoOfertada = true;
    FUrlUpdate = build.Url;
    FDigestUpdate = build.Digest;
    if (FMensagens->Confirmar(QStringLiteral("Uma nova versão do Korvane está disponível.\r\n"
                                             "Deseja atualizar agora?"))) {
        RealizarUpdateSelf(FUrlUpdate);
    }
}

void TPagePrincipal::RealizarUpdateSelf(const std::string& AUrl) {
    DefinirStatus(QStringLiteral("Atualizando Korvane..."));
    HabilitarBaixar(false);

    // A client of its own, so the update never shares a transfer with the listing.
    auto cliente = std::make_shared<THttpClient>(ConfigDaAtualizacao(FConfig));
    RegistrarCliente(cliente);
    const TBuildDoGerenciador build{AUrl, FDigestUpdate};
    IniciarTrabalho([ponte = Ponte(), cliente, build, executavel = FConfig.Executavel, this] {
        // Quiet on every failure: the status line keeps its text and the button stays off.
        try {
            if (executavel.empty()) {
                return;
            }
            const auto tempExe = CaminhoTemporarioDoExecutavel(executavel);
            if (!BaixarBuildNova(*cliente, build, tempExe)) {
                return;
            }
            ponte.Executar([this, tempExe] {
                try {
                    AplicarUpdateSelf(tempExe);
                } catch (const std::exception&) {
                    // The script could not be written: nothing was started; keep running.
                }
            });
        } catch (const std::exception&) {
        }
    });
}

void TPagePrincipal::AplicarUpdateSelf(const std::filesystem::path& novoExecutavel) {
    if (!std::filesystem::exists(novoExecutavel)) {
        throw std::runtime_error("A nova versão não foi encontrada.");
    }
    IniciarScriptDeAtualizacao(EscreverScriptDeAtualizacao(FConfig.Executavel));
    QCoreApplication::quit();
}
