#include "view/principal/TControladorDeTransferencias.h"

#include "install/Caminhos.h"
#include "install/LojaDaConfiguracao.h"
#include "install/TTrabalhoDoPacote.h"
#include "install/VersaoInstalada.h"
#include "net/TextosDeFalha.h"
#include "net/TextosDoNucleo.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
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

    void Instalado(const TPacoteInstalado& resultado) override {
        auto& c = FControlador;
        const auto& copia = resultado.CopiaDeSeguranca;
        c.FRegistroDaPressao.VersaoInstalada =
            VersaoInstalada(resultado.Pasta, c.FPacote->Pedido().Modo).value_or("");
        c.RegistrarFim("ok", copia ? Utf8DeCaminho(*copia) : std::string());
        c.DefinirEmAndamento(false);
        c.FProgresso.DefinirStatus(kConcluido);
        c.FBotao.DefinirCaptionBaixar(kProntoPacote);
        c.FBotao.HabilitarBaixar(true);
        emit c.PacoteInstalado();
    }

    void FalhouNaEtapa(TEtapaDoPacote etapa) override { FEtapa = etapa; }

    void Falhou(const std::string& mensagem) override {
        FControlador.MostrarFalhaDoPacote(FEtapa, QString::fromStdString(mensagem));
    }

    // The worker's downloaded package, still open and locked, for the installation.
    void Baixado(std::shared_ptr<const TPacoteBaixado> pacote) {
        FControlador.FPacoteBaixado = std::move(pacote);
        FControlador.OnDownloadFinish();
    }

protected:
    TControladorDeTransferencias& FControlador;
    TEtapaDoPacote FEtapa = TEtapaDoPacote::Download;  // told just before Falhou
};

// The installation's reports, made on the UI thread while the package is still held: its
// failure waits until the package's lock is gone, so a box left open holds no lock.
class TControladorDeTransferencias::TAvisosDaInstalacao : public TAvisosDoPacote {
public:
    using TAvisosDoPacote::TAvisosDoPacote;

    void Falhou(const std::string& mensagem) override { FFalha = mensagem; }

    void MostrarFalha() {
        if (FFalha) {
            FControlador.MostrarFalhaDoPacote(FEtapa, QString::fromStdString(*FFalha));
        }
    }

private:
    std::optional<std::string> FFalha;
};

namespace {

// The download's events on their way from the worker.
class TRepasseDoPacote : public TRepasseDeEventos<TEventosDoPacote> {
public:
    using TRepasseDeEventos::TRepasseDeEventos;

    void Instalado(const TPacoteInstalado& resultado) override {
        Repassar([resultado](TEventosDoPacote& avisos) { avisos.Instalado(resultado); });
    }
    void FalhouNaEtapa(TEtapaDoPacote etapa) override {
        Repassar([etapa](TEventosDoPacote& avisos) { avisos.FalhouNaEtapa(etapa); });
    }
};

}  // namespace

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
                TRepasseDoPacote repasse(ponte, avisos);
                // Handed over with its lock and handle; a step dropped on close releases both.
                if (std::shared_ptr<const TPacoteBaixado> pacote =
                        trabalho.Baixar(repasse, cancelamento)) {
                    ponte.Postar([avisos, pacote = std::move(pacote)]() mutable {
                        avisos->Baixado(std::move(pacote));
                    });
                }
            });
    } catch (const std::exception& erro) {
        MostrarFalhaDoPacote(TEtapaDoPacote::Download, QString::fromStdString(MensagemDeFalha(
                                                           TEtapaDoPacote::Download, erro.what())));
    }
}

void TControladorDeTransferencias::MostrarFalhaDoPacote(TEtapaDoPacote etapa,
                                                        const QString& mensagem) {
    DefinirEmAndamento(false);
    RegistrarFim(mensagem.toStdString());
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
                             QString::fromStdString(MensagemDeFalha(TEtapaDoPacote::Instalacao,
                                                                    kPacoteNaoEncontrado)));
        return false;
    }
    TAvisosDaInstalacao avisos(*this);
    // Taken: the package's lock and handle go once it is installed or refused, before the
    // failure is told.
    const bool instalado = FPacote->Instalar(*std::exchange(FPacoteBaixado, nullptr), avisos,
                                             std::chrono::system_clock::now());
    avisos.MostrarFalha();
    return instalado;
}
