#include "view/principal/TControladorDeTransferencias.h"

#include "install/BaixarArquivosMarcados.h"
#include "install/Caminhos.h"
#include "install/TFiltroDeProgresso.h"
#include "install/TRetentativas.h"
#include "install/TTrabalhoDoPacote.h"
#include "net/TextosDoNucleo.h"
#include "platform/ConfigHttp.h"
#include "platform/Pastas.h"
#include "platform/TRegistroDeSuporte.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TCampoDePasta.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TListaDeVersoes.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

#include <QCoreApplication>
#include <QDir>

#include <chrono>
#include <exception>
#include <vector>

namespace {

QString ComSeparadorNoFim(QString pasta) {
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QDir::separator())) {
        pasta += QDir::separator();
    }
    return pasta;
}

}  // namespace

// The package job's reports. The download's come from the worker and wait for their step;
// the installation's come on the UI thread, where Executar runs them at once.
class TControladorDeTransferencias::TAvisosDoPacote : public TEventosDoPacote {
public:
    TAvisosDoPacote(TPonteUi ponte, TControladorDeTransferencias& controlador)
        : FPonte(std::move(ponte)), FControlador(controlador) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FFiltro.Reiniciar();
        // Worded as the ticked files are: the package is one file of one.
        const QString texto = QString::fromStdString(TextoDoArquivoIniciado(nome, numero, total));
        return FPonte.Executar([&c = FControlador, texto] { c.FProgresso.DefinirStatus(texto); });
    }

    void Progresso(std::int64_t total, std::int64_t lidos) override {
        if (FFiltro.Passa(total, lidos)) {
            FPonte.Executar([&c = FControlador, total, lidos] {
                c.FProgresso.OnDownloadProgress(total, lidos);
            });
        }
    }

    void Retomando(int tentativa, int maximo) override {
        FPonte.Executar([&c = FControlador, texto = TextoDaRetomada(tentativa, maximo)] {
            c.FProgresso.DefinirStatus(QString::fromStdString(texto));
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
    TPonteUi FPonte;
    // Touched only inside steps, which never run once the window closes.
    TControladorDeTransferencias& FControlador;
    TFiltroDeProgresso FFiltro;
    TEtapaDoPacote FEtapa = TEtapaDoPacote::Download;  // told just before Falhou
};

// The ticked-files job's reports, from its worker; each waits for its step.
class TControladorDeTransferencias::TAvisosDosArquivos : public TEventosDosArquivos {
public:
    TAvisosDosArquivos(TPonteUi ponte, TControladorDeTransferencias& controlador, QString destino)
        : FPonte(std::move(ponte)), FControlador(controlador), FDestino(std::move(destino)) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        FFiltro.Reiniciar();
        const QString texto = QString::fromStdString(TextoDoArquivoIniciado(nome, numero, total));
        return FPonte.Executar([&c = FControlador, texto] {
            c.FProgresso.DefinirStatus(texto);
            c.FBotao.DefinirCaptionBaixar(kBaixandoBotao);
            c.FProgresso.IniciarArquivo();
        });
    }

    void Progresso(std::int64_t total, std::int64_t lidos) override {
        if (FFiltro.Passa(total, lidos)) {
            FPonte.Executar([&c = FControlador, total, lidos] {
                c.FProgresso.OnDownloadProgress(total, lidos);
            });
        }
    }

    void Retomando(int tentativa, int maximo) override {
        FPonte.Executar([&c = FControlador, texto = TextoDaRetomada(tentativa, maximo)] {
            c.FProgresso.DefinirStatus(QString::fromStdString(texto));
        });
    }

    void Concluido(const std::vector<std::filesystem::path>&) override {
        FPonte.Executar([&c = FControlador, destino = FDestino] { c.ConcluirArquivos(destino); });
    }

    void Falhou(const std::string& mensagem) override {
        FPonte.Executar([&c = FControlador, texto = QString::fromStdString(mensagem)] {
            c.MostrarFalhaDosArquivos(texto);
        });
    }

private:
    TPonteUi FPonte;
    // Touched only inside steps, which never run once the window closes.
    TControladorDeTransferencias& FControlador;
    QString FDestino;
    TFiltroDeProgresso FFiltro;
};

TControladorDeTransferencias::TControladorDeTransferencias(
    TRecursosDaJanela recursos, const TListaDeVersoes& versoes, const TSeletorDeModo& modos,
    const TCampoDePasta& pasta, TIndicadorDeProgresso& progresso, TBotaoDeAcao& botao)
    : FRecursos(std::move(recursos)),
      FVersoes(versoes),
      FModos(modos),
      FPasta(pasta),
      FProgresso(progresso),
      FBotao(botao) {
    connect(&botao, &TBotaoDeAcao::Pressionado, this,
            &TControladorDeTransferencias::BaixarVersaoSelecionada);
}

TControladorDeTransferencias::~TControladorDeTransferencias() = default;

void TControladorDeTransferencias::BaixarVersaoSelecionada() {
    if (!FVersoes.TemSelecao()) {
        FRecursos.Mensagens.Informar(kSelecioneUmaVersao);
        return;
    }
    const TReleaseInfo* release = FVersoes.ReleaseSelecionada();
    if (release == nullptr) {
        return;
    }
    FProgresso.ResetarProgresso();
    FBotao.HabilitarBaixar(false);
    FBotao.DefinirCaptionBaixar(kAIniciar);
    switch (FModos.Modo()) {
        case TAppMode::amInstaladores:
        case TAppMode::amDrivers:
        case TAppMode::amAddons:
            BaixarArquivosMultiplos(*release);
            return;
        case TAppMode::amSistema:
        case TAppMode::amComandas:
            break;
    }
    if (release->Assets.empty()) {
        FRecursos.Mensagens.Informar(QString::fromUtf8(kVersaoSemArquivos));
        FBotao.HabilitarBaixar(true);
        return;
    }
    BaixarPacote(*release);
}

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
        FRecursos.Trabalhadores.Iniciar([ponte = FRecursos.Ponte, trabalho = FPacote,
                                         controlador = this](const TCancelamento& cancelamento) {
            TAvisosDoPacote avisos(ponte, *controlador);
            if (trabalho->Baixar(avisos, cancelamento)) {
                ponte.Postar([controlador] { controlador->OnDownloadFinish(); });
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
    TAvisosDoPacote avisos(FRecursos.Ponte, *this);
    return FPacote->Instalar(avisos, std::chrono::system_clock::now());
}

void TControladorDeTransferencias::BaixarArquivosMultiplos(const TReleaseInfo& release) {
    const std::vector<const TAssetInfo*> marcados = FModos.ArquivosMarcados(release);
    if (marcados.empty()) {
        FRecursos.Mensagens.Informar(QString::fromUtf8(kNenhumArquivoSelecionado));
        FBotao.HabilitarBaixar(true);
        FBotao.DefinirCaptionBaixar(kBaixarSelecionados);
        return;
    }
    // Fixed at the press, as copies: a worker let go at close must not read a catalogue freed
    // with the window, and the files and folder clicked later change nothing.
    const TConfiguracao& config = FRecursos.Config;
    const QString destino = ComSeparadorNoFim(FPasta.PastaDeInstalacao());
    TPedidoDosArquivos pedido{{},
                              CaminhoDeUtf8(destino.toStdString()),
                              ConfigHttpDoGerenciador(config, config.ApiUrl),
                              config.SegundoDaRetomada,
                              LerChavesPublicas(config.ChavesPublicas)};
    std::string nomes;
    for (const TAssetInfo* arquivo : marcados) {
        pedido.Arquivos.push_back(*arquivo);
        nomes += (nomes.empty() ? "" : ", ") + arquivo->Nome;
    }
    FRegistroDaPressao = {"janela: arquivos", std::string(NomeDoModo(FModos.Modo())), release.Tag,
                          nomes, destino.toStdString()};
    try {
        FEmAndamento = true;
        FRecursos.Trabalhadores.Iniciar([ponte = FRecursos.Ponte, pedido = std::move(pedido),
                                         destino,
                                         controlador = this](const TCancelamento& cancelamento) {
            TAvisosDosArquivos avisos(ponte, *controlador, destino);
            BaixarArquivosMarcados(pedido, avisos, cancelamento);
        });
    } catch (const std::exception& erro) {
        MostrarFalhaDosArquivos(QString::fromStdString(MensagemDeFalhaDosArquivos(erro.what())));
    }
}

void TControladorDeTransferencias::ConcluirArquivos(const QString& destino) {
    FEmAndamento = false;
    RegistrarFim("ok");
    FProgresso.DefinirStatus(kConcluido);
    FProgresso.Completar();
    FBotao.DefinirCaptionBaixar(kPronto);
    FBotao.HabilitarBaixar(true);
    FRecursos.Mensagens.Informar(QString::fromUtf8(kArquivosBaixadosEm) + QStringLiteral("\r\n") +
                                 destino);
}

void TControladorDeTransferencias::MostrarFalhaDosArquivos(const QString& mensagem) {
    FEmAndamento = false;
    RegistrarFim(mensagem.toStdString());
    FRecursos.Mensagens.Informar(mensagem);
    FBotao.DefinirCaptionBaixar(kTentarNovamente);
    FBotao.HabilitarBaixar(true);
}

void TControladorDeTransferencias::VoltarAoRepouso() {
    // A disabled button: a transfer is running and the indicator is its.
    if (FBotao.Habilitado()) {
        FProgresso.ResetarProgresso();
        FBotao.DefinirCaptionBaixar(kBaixarModificar);
    }
}

void TControladorDeTransferencias::RegistrarFim(const std::string& resultado,
                                                const std::string& copia) {
    TEntradaDoRegistro entrada = FRegistroDaPressao;
    entrada.Resultado = resultado;
    entrada.CopiaDeSeguranca = copia;
    TRegistroDeSuporte(FRecursos.Config.PastaDoRegistro).Registrar(entrada);
}
