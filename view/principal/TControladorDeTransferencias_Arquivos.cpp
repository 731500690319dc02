#include "view/principal/TControladorDeTransferencias.h"

#include "install/BaixarArquivosMarcados.h"
#include "install/Caminhos.h"
#include "platform/ConfigHttp.h"
#include "view/principal/TAvisosNoIndicador.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TCampoDePasta.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

#include <QDir>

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

// The ticked-files job's reports, from its worker; each waits for its step.
class TControladorDeTransferencias::TAvisosDosArquivos
    : public TAvisosNoIndicador<TEventosDosArquivos> {
public:
    TAvisosDosArquivos(TPonteUi ponte, TControladorDeTransferencias& controlador, QString destino)
        : TAvisosNoIndicador(std::move(ponte), controlador.FProgresso),
          FControlador(controlador),
          FDestino(std::move(destino)) {}

    bool ArquivoIniciado(const std::string& nome, std::size_t numero, std::size_t total) override {
        return FPonte.Executar([&c = FControlador, texto = ComecarArquivo(nome, numero, total)] {
            c.FProgresso.DefinirStatus(texto);
            c.FBotao.DefinirCaptionBaixar(kBaixandoBotao);
            c.FProgresso.IniciarArquivo();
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
    // Touched only inside steps, which never run once the window closes.
    TControladorDeTransferencias& FControlador;
    QString FDestino;
};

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
