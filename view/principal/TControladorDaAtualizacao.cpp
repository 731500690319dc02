/*
 * Runs the manager's self-update. OfertarAtualizacao asks the user once. RealizarUpdateSelf resets
 * the indicator, disables the action button and starts a worker job whose request is built from
 * the configuration; the job's events come back on the UI thread through TAvisosDaAtualizacao. On
 * success AplicarUpdateSelf applies the new executable, logs "ok" and asks the application to
 * quit. On a failure, or a throw while starting or applying, MostrarFalhaDaAtualizacao logs the
 * message, returns the window to idle and tells the user. Registrar writes each outcome to the
 * support log, using the offered build's tag and name.
 */
#include "view/principal/TControladorDaAtualizacao.h"

#include "install/LojaDaConfiguracao.h"
#include "net/TFalha.h"
#include "platform/ConfigHttp.h"
#include "platform/TRegistroDeSuporte.h"
#include "selfupdate/AtualizarGerenciador.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "view/principal/TAvisosNoIndicador.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TRepasseDeEventos.h"
#include "view/principal/TextosDaJanela.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <exception>

// The self-update job's reports, on the UI thread, handed over from its worker: the verified
// build, applied while the worker waits, or why nothing was applied.
class TControladorDaAtualizacao::TAvisosDaAtualizacao
    : public TAvisosNoIndicador<TEventosDaAtualizacao> {
public:
    // Hands the controller's indicator to the base, so the job's progress events draw on the
    // window's bar.
    explicit TAvisosDaAtualizacao(TControladorDaAtualizacao& controlador)
        : TAvisosNoIndicador(controlador.FProgresso), FControlador(controlador) {}

    void Terminou(const TResultadoDaAtualizacao& resultado) override {
        // A cancelled job returns here with no message and no log line.
        if (resultado.Cancelado) {
            return;
        }
        if (resultado.Falha) {
            FControlador.MostrarFalhaDaAtualizacao(*resultado.Falha);
            return;
        }
        try {
            // On success this does not return normally: it logs "ok" and asks the application to
            // quit.
            FControlador.AplicarUpdateSelf(resultado.NovoExecutavel);
        } catch (const std::exception& erro) {
            // The script could not be written: nothing was started; keep running.
            FControlador.MostrarFalhaDaAtualizacao(FalhaDe(erro));
        }
    }

    // The status line keeps saying the program is being updated; the bar shows its bytes.
    bool ArquivoIniciado(const std::string&, std::size_t, std::size_t) override {
        // Only restarts the bar for each file; the status line stays the one RealizarUpdateSelf
        // set.
        FProgresso.IniciarArquivo();
        return true;
    }

private:
    TControladorDaAtualizacao& FControlador;
};

TControladorDaAtualizacao::TControladorDaAtualizacao(TRecursosDaJanela recursos,
                                                     TIndicadorDeProgresso& progresso,
                                                     TBotaoDeAcao& botao)
    : FRecursos(std::move(recursos)), FProgresso(progresso), FBotao(botao) {}

void TControladorDaAtualizacao::OfertarAtualizacao(const TBuildDoGerenciador& build) {
    // Only the first offer per controller asks. Later offers, even for a different build, are
    // ignored, and so is any offer after the user declined.
    if (FAtualizacaoOfertada) {
        return;
    }
    FAtualizacaoOfertada = true;
    // The URL is kept apart and written back over a copy of the build in RealizarUpdateSelf, while
    // Registrar reads Tag and Nome from FBuildDaAtualizacao.
    FUrlUpdate = build.Url;
    FBuildDaAtualizacao = build;
    if (FRecursos.Mensagens.Confirmar(kOfertaDaAtualizacao)) {
        RealizarUpdateSelf(FUrlUpdate);
    }
}

void TControladorDaAtualizacao::RealizarUpdateSelf(const std::string& AUrl) {
    // Resetting the bar and disabling the button come first, so no transfer can be pressed while
    // the update runs; only a failure re-enables the button.
    FProgresso.ResetarProgresso();
    FProgresso.DefinirStatus(kAtualizandoKorvane);
    FBotao.HabilitarBaixar(false);
    const TConfiguracao& config = FRecursos.Config;
    // A copy, so the stored build keeps its own Url while this one takes AUrl.
    TBuildDoGerenciador build = FBuildDaAtualizacao;
    build.Url = AUrl;
    // The bridge, the request and the shared reports object are captured by value; the config is
    // read now, and the worker touches only those captures.
    try {
        // A client of the job's own, so the update never shares a transfer with the listing.
        FRecursos.Trabalhadores.Iniciar(
            [ponte = FRecursos.Ponte,
             pedido = TPedidoDeAtualizacao{std::move(build), config.Executavel,
                                           ConfigHttpDaAtualizacao(config),
                                           LerChavesPublicas(config.ChavesPublicas),
                                           LojaDaConfiguracao(config, TextoDaFalha)},
             avisos =
                 std::make_shared<TAvisosDaAtualizacao>(*this)](const TCancelamento& cancelamento) {
                // On the worker thread, the relay passes each event through the bridge to avisos
                // on the UI thread.
                TRepasseDeEventos<TEventosDaAtualizacao> repasse(ponte, avisos);
                AtualizarGerenciador(pedido, repasse, cancelamento);
            });
    } catch (const std::exception& erro) {
        // Reached when building the request or starting the worker throws; the job never ran.
        MostrarFalhaDaAtualizacao(FalhaDe(erro));
    }
}

void TControladorDaAtualizacao::MostrarFalhaDaAtualizacao(const TFalha& falha) {
    // For example, a failure whose text is "timeout" shows as kPrefixoDaAtualizacao followed by
    // "timeout", and the same string is logged.
    const QString mensagem = QString::fromStdString(kPrefixoDaAtualizacao + TextoDaFalha(falha));
    Registrar(mensagem.toStdString());
    // Idle again: the message says what failed, and no bar is left that reads as done.
    FProgresso.ResetarProgresso();
    FBotao.HabilitarBaixar(true);
    FRecursos.Mensagens.Informar(mensagem);
}

void TControladorDaAtualizacao::AplicarUpdateSelf(const std::filesystem::path& novoExecutavel) {
    // If applying throws, "ok" is not logged and quit is not reached; the exception goes back to
    // Terminou, which shows it as a failure.
    AplicarAtualizacao(FRecursos.Config.Executavel, novoExecutavel);
    Registrar("ok");
    QCoreApplication::quit();
}

void TControladorDaAtualizacao::Registrar(const std::string& resultado) const {
    const TConfiguracao& config = FRecursos.Config;
    // A new log writer for each call, pointed at the configured log folder; Pasta is the folder
    // that holds the running executable.
    TRegistroDeSuporte(config.PastaDoRegistro)
        .Registrar({.Acao = "atualizar",
                    .Origem = "janela",
                    .Tag = FBuildDaAtualizacao.Tag,
                    .Arquivo = FBuildDaAtualizacao.Nome,
                    .Pasta = CaminhoNoRegistro(config.Executavel.parent_path()),
                    .Resultado = resultado});
}
