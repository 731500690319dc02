#include "view/principal/TControladorDeTransferencias.h"

#include "install/Caminhos.h"
#include "install/LojaDaConfiguracao.h"
#include "install/TTrabalhoDoPacote.h"
#include "install/VersaoInstalada.h"
#include "net/TFalha.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "view/principal/TAvisosNoIndicador.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TRepasseDeEventos.h"
#include "view/principal/TextosDaJanela.h"

#include <QCoreApplication>

#include <chrono>
#include <exception>
#include <optional>
#include <utility>

// The package job's reports, on the UI thread: the download's handed over from its worker,
// the installation's made there.
class TControladorDeTransferencias::TAvisosDoPacote : public TAvisosNoIndicador<TEventosDoPacote> {
public:
    explicit TAvisosDoPacote(TControladorDeTransferencias& controlador)
        : TAvisosNoIndicador(controlador.FProgresso), FControlador(controlador) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        // Worded as the ticked files are: the package is one file of one.
        FProgresso.DefinirStatus(TextoDoInicio(nome, numero, total));
        return true;
    }

    void Terminou(const TResultadoDoPacote& resultado) override {
        if (resultado.Falha) {
            FControlador.MostrarFalhaDoPacote(resultado.Etapa, *resultado.Falha);
            return;
        }
        auto& c = FControlador;
        const auto& copia = resultado.Instalado->CopiaDeSeguranca;
        c.FRegistroDaPressao.VersaoInstalada =
            VersaoInstalada(resultado.Instalado->Pasta, c.FPacote->Pedido().Modo).value_or("");
        c.RegistrarFim("ok", copia ? Utf8DeCaminho(*copia) : std::string());
        c.DefinirEmAndamento(false);
        c.FProgresso.DefinirStatus(kConcluido);
        c.FBotao.DefinirCaptionBaixar(kProntoPacote);
        c.FBotao.HabilitarBaixar(true);
        emit c.PacoteInstalado();
    }

    // The worker's downloaded package, still open and locked, for the installation.
    void Baixado(std::shared_ptr<const TPacoteBaixado> pacote) {
        FControlador.FPacoteBaixado = std::move(pacote);
        FControlador.OnDownloadFinish();
    }

protected:
    TControladorDeTransferencias& FControlador;
};

// The installation's reports, made on the UI thread while the package is still held: its end
// waits until the package's lock is gone, so a box left open holds no lock.
class TControladorDeTransferencias::TAvisosDaInstalacao : public TAvisosDoPacote {
public:
    using TAvisosDoPacote::TAvisosDoPacote;

    void Terminou(const TResultadoDoPacote& resultado) override { FFim = resultado; }

    void MostrarFim() {
        if (FFim) {
            TAvisosDoPacote::Terminou(*FFim);
        }
    }

private:
    std::optional<TResultadoDoPacote> FFim;
};

void TControladorDeTransferencias::BaixarPacote(const TPressaoDoBotao& pressao) {
    const TConfiguracao& config = FRecursos.Config;
    const TAssetInfo& arquivo = *pressao.Release.Assets.front();
    FRegistroDaPressao = {"instalar",          "janela",     std::string(NomeDoModo(pressao.Modo)),
                          pressao.Release.Tag, arquivo.Nome, CaminhoNoRegistro(pressao.Pasta)};
    FRegistroDaPressao.VersaoSubstituida =
        VersaoInstalada(pressao.Pasta, pressao.Modo).value_or("");
    try {
        // Fixed at the press: the mode, the file and the folder clicked later change nothing.
        FPacote = std::make_shared<const TTrabalhoDoPacote>(TPedidoDoPacote{
            arquivo, PastaTemporaria(config), pressao.Pasta, pressao.Modo,
            ConfigHttpDaApi(config, config.ApiUrl), config.SegundoDaRetomada,
            LerChavesPublicas(config.ChavesPublicas), LojaDaConfiguracao(config, TextoDaFalha)});
        DefinirEmAndamento(true);
        // The worker downloads with a copy of its own; FPacote stays for the installation.
        FRecursos.Trabalhadores.Iniciar(
            [ponte = FRecursos.Ponte, trabalho = *FPacote,
             avisos = std::make_shared<TAvisosDoPacote>(*this)](const TCancelamento& cancelamento) {
                TRepasseDeEventos<TEventosDoPacote> repasse(ponte, avisos);
                // Handed over with its lock and handle; a step dropped on close releases both.
                if (std::shared_ptr<const TPacoteBaixado> pacote =
                        trabalho.Baixar(repasse, cancelamento)) {
                    ponte.Postar([avisos, pacote = std::move(pacote)]() mutable {
                        avisos->Baixado(std::move(pacote));
                    });
                }
            });
    } catch (const std::exception& erro) {
        MostrarFalhaDoPacote(TEtapaDoPacote::Download, FalhaDe(erro));
    }
}

void TControladorDeTransferencias::MostrarFalhaDoPacote(TEtapaDoPacote etapa, const TFalha& falha) {
    const std::string texto = std::string(PrefixoDaEtapa(etapa)) + TextoDaFalha(falha);
    const QString mensagem = QString::fromStdString(texto);
    DefinirEmAndamento(false);
    RegistrarFim(texto);
    FProgresso.MostrarFalha(mensagem);
    FRecursos.Mensagens.Informar(mensagem);
    switch (etapa) {
        case TEtapaDoPacote::Download:
            FBotao.DefinirCaptionBaixar(kTentarNovamente);
            break;
        case TEtapaDoPacote::Instalacao:
            FBotao.DefinirCaptionBaixar(kTentarDeNovo);
            break;
        case TEtapaDoPacote::Pasta:
            break;  // the caption stays "Instalando..."
    }
    FBotao.HabilitarBaixar(true);
}

void TControladorDeTransferencias::OnDownloadFinish() {
    FBotao.DefinirCaptionBaixar(kInstalando);
    FProgresso.DefinirStatus(kProcessandoArquivos);
    // Paints the two texts before the installation holds the UI thread.
    QCoreApplication::processEvents();
    // Only after a good installation: a failed one has already said why.
    if (InstalarArquivoBaixado()) {
        FRecursos.Mensagens.Informar(QString::fromUtf8(kPacoteBaixado));
    }
}

bool TControladorDeTransferencias::InstalarArquivoBaixado() {
    if (!FPacoteBaixado) {
        MostrarFalhaDoPacote(TEtapaDoPacote::Instalacao,
                             Falha(TCodigoDaFalha::PacoteNaoEncontrado));
        return false;
    }
    TAvisosDaInstalacao avisos(*this);
    // Taken: the package's lock and handle go once it is installed or refused, before its end
    // is told.
    const bool instalado = FPacote->Instalar(*std::exchange(FPacoteBaixado, nullptr), avisos,
                                             std::chrono::system_clock::now());
    avisos.MostrarFim();
    return instalado;
}
