#include "view/principal/TControladorDeTransferencias.h"

#include "install/Caminhos.h"
#include "install/TTrabalhoDoPacote.h"
#include "net/TextosDoNucleo.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "view/principal/TAvisosNoIndicador.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TCampoDePasta.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

#include <QCoreApplication>

#include <chrono>
#include <exception>

// The package job's reports. The download's come from the worker and wait for their step;
// the installation's come on the UI thread, where Executar runs them at once.
class TControladorDeTransferencias::TAvisosDoPacote : public TAvisosNoIndicador<TEventosDoPacote> {
public:
    TAvisosDoPacote(TPonteUi ponte, TControladorDeTransferencias& controlador)
        : TAvisosNoIndicador(std::move(ponte), controlador.FProgresso), FControlador(controlador) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        // Worded as the ticked files are: the package is one file of one.
        return FPonte.Executar(
            [&progresso = FProgresso, texto = ComecarArquivo(nome, numero, total)] {
                progresso.DefinirStatus(texto);
            });
    }

    void Instalado(const TPacoteInstalado& resultado) override {
        FPonte.Executar([&c = FControlador, copia = resultado.CopiaDeSeguranca] {
            c.RegistrarFim("ok", copia ? Utf8DeCaminho(copia->filename()) : std::string());
            c.FEmAndamento = false;
            c.FProgresso.DefinirStatus(kConcluido);
            c.FBotao.DefinirCaptionBaixar(kProntoPacote);
            c.FBotao.HabilitarBaixar(true);
        });
    }

    void FalhouNaEtapa(TEtapaDoPacote etapa) override { FEtapa = etapa; }

    void Falhou(const std::string& mensagem) override {
        FPonte.Executar(
            [&c = FControlador, etapa = FEtapa, texto = QString::fromStdString(mensagem)] {
                c.MostrarFalhaDoPacote(etapa, texto);
            });
    }

private:
    // Touched only inside steps, which never run once the window closes.
    TControladorDeTransferencias& FControlador;
    TEtapaDoPacote FEtapa = TEtapaDoPacote::Download;  // told just before Falhou
};

void TControladorDeTransferencias::BaixarPacote(const TReleaseInfo& release) {
    const TConfiguracao& config = FRecursos.Config;
    FRegistroDaPressao = {"janela: pacote", std::string(NomeDoModo(FModos.Modo())), release.Tag,
                          release.Assets.front()->Nome, FPasta.PastaDeInstalacao().toStdString()};
    try {
        // Fixed at the press: the mode, the file and the folder clicked later change nothing.
        FPacote = std::make_shared<const TTrabalhoDoPacote>(
            TPedidoDoPacote{*release.Assets.front(), PastaTemporaria(config),
                            CaminhoDeUtf8(FPasta.PastaDeInstalacao().toStdString()), FModos.Modo(),
                            ConfigHttpDoGerenciador(config, config.ApiUrl),
                            config.SegundoDaRetomada, LerChavesPublicas(config.ChavesPublicas)});
        FEmAndamento = true;
        // The worker downloads with a copy of its own; FPacote stays for the installation.
        FRecursos.Trabalhadores.Iniciar([ponte = FRecursos.Ponte, trabalho = *FPacote,
                                         controlador = this](const TCancelamento& cancelamento) {
            TAvisosDoPacote avisos(ponte, *controlador);
            // Handed over with its lock and handle; a step dropped on close releases both.
            if (std::shared_ptr<const TPacoteBaixado> pacote =
                    trabalho.Baixar(avisos, cancelamento)) {
                ponte.Postar([controlador, pacote = std::move(pacote)] {
                    controlador->FPacoteBaixado = pacote;
                    controlador->OnDownloadFinish();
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
    FEmAndamento = false;
    RegistrarFim(mensagem.toStdString());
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
    // Taken: the package's lock and handle go once it is installed or refused.
    const auto pacote = std::move(FPacoteBaixado);
    if (!pacote) {
        MostrarFalhaDoPacote(TEtapaDoPacote::Instalacao,
                             QString::fromStdString(MensagemDeFalha(TEtapaDoPacote::Instalacao,
                                                                    kPacoteNaoEncontrado)));
        return false;
    }
    TAvisosDoPacote avisos(FRecursos.Ponte, *this);
    return FPacote->Instalar(*pacote, avisos, std::chrono::system_clock::now());
}
