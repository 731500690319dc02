#include "view/principal/TPagePrincipal.h"

#include "install/Caminhos.h"
#include "install/RecuperarPasta.h"
#include "platform/TRegistroDeSuporte.h"
#include "platform/VersaoAtual.h"
#include "view/componentes/TPainel.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TCampoDePasta.h"
#include "view/principal/TControladorDaAtualizacao.h"
#include "view/principal/TControladorDeTransferencias.h"
#include "view/principal/TControles.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TLinkDeSuporte.h"
#include "view/principal/TListaDeVersoes.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>

#include <exception>
#include <optional>
#include <string>

namespace {

// A worker stuck on a dead connection notices the cancel within about a second.
constexpr std::chrono::milliseconds kEsperaPorTrabalhadores{2000};

}  // namespace

TPagePrincipal::TPagePrincipal(TConfiguracao config, std::unique_ptr<TMensagens> mensagens,
                               QWidget* parent)
    : QWidget(parent), FConfig(std::move(config)), FMensagens(std::move(mensagens)), FPonte(this) {
    Q_INIT_RESOURCE(korvane);  // the images live in a static library
    // The listing runs while the controls are built, most of the start-up.
    FVersoes = std::make_unique<TListaDeVersoes>(Recursos());
    FVersoes->IniciarListagem();
    FUi = std::make_unique<TControles>(MontarControles(*this, FConfig));

    FModos = std::make_unique<TSeletorDeModo>(*FUi);
    FVersoes->Ligar(*FUi, *FModos);
    FPasta = std::make_unique<TCampoDePasta>(*FUi, *FMensagens);
    FLink = std::make_unique<TLinkDeSuporte>(*FUi, FConfig);
    FBotao = std::make_unique<TBotaoDeAcao>(*FUi);
    TIndicadorDeProgresso& progresso = *FUi->pnlProgressBar;
    FTransferencias = std::make_unique<TControladorDeTransferencias>(Recursos(), *FVersoes, *FModos,
                                                                     *FPasta, progresso, *FBotao);
    FAtualizacao = std::make_unique<TControladorDaAtualizacao>(Recursos(), progresso, *FBotao);

    connect(FModos.get(), &TSeletorDeModo::ModoMudou, FVersoes.get(),
            &TListaDeVersoes::PreencherComboVersoes);
    connect(FModos.get(), &TSeletorDeModo::ModoMudou, FTransferencias.get(),
            &TControladorDeTransferencias::VoltarAoRepouso);
    connect(FVersoes.get(), &TListaDeVersoes::VersaoEscolhida, FTransferencias.get(),
            &TControladorDeTransferencias::VoltarAoRepouso);
    connect(FVersoes.get(), &TListaDeVersoes::NovaVersao, FAtualizacao.get(),
            &TControladorDaAtualizacao::OfertarAtualizacao);
}

TPagePrincipal::~TPagePrincipal() {
    Encerrar();
    // Children go first, while this object and its parts are whole, in case their teardown
    // emits a signal.
    delete FUi->pnlMaster;
}

TRecursosDaJanela TPagePrincipal::Recursos() {
    return {FConfig, *FMensagens, FPonte, FTrabalhadores};
}

void TPagePrincipal::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!FMostrada) {
        FMostrada = true;
        FormShow();
    }
}

void TPagePrincipal::closeEvent(QCloseEvent* evento) {
    // Yes leaves the download's .part for a later resume. The self-update's own quit closes
    // the window too, and is not asked about.
    if (!FEncerrada && FTransferencias->EmAndamento() &&
        !FMensagens->Confirmar(kFecharDuranteATransferencia)) {
        evento->ignore();
        return;
    }
    Encerrar();
    QWidget::closeEvent(evento);
}

void TPagePrincipal::FormShow() {
    FUi->pnlMaster->setFocus();
    FUi->pnlProgressBar->ResetarProgresso();
    FModos->MostrarModoInicial();
    FUi->Label1->setText(QStringLiteral("v") + QString::fromStdString(ObterVersaoAtual()));
    FUi->Label1->resize(FUi->Label1->sizeHint().width(), FUi->Label1->height());
    RecuperarPastaDeInstalacao();
}

void TPagePrincipal::RecuperarPastaDeInstalacao() {
    const std::string pasta = FPasta->PastaDeInstalacao().toStdString();
    std::optional<std::string> linha;
    try {
        linha = ::RecuperarPastaDeInstalacao(CaminhoDeUtf8(pasta));
    } catch (const std::exception& falha) {
        linha = falha.what();
    }
    if (!linha) {
        return;
    }
    TRegistroDeSuporte(FConfig.PastaDoRegistro)
        .Registrar({"janela: recuperação", "", "", "", pasta, "", *linha});
    // Once the window is on screen, so the message is not the first thing to appear alone.
    QTimer::singleShot(
        0, this, [this, texto = QString::fromStdString(*linha)] { FMensagens->Informar(texto); });
}

void TPagePrincipal::Encerrar() {
    if (FEncerrada) {
        return;
    }
    FEncerrada = true;
    FPonte.Desligar();
    FUi->pnlProgressBar->Parar();
    FTrabalhadores.Encerrar(kEsperaPorTrabalhadores);
}

void TPagePrincipal::lblBaixarClick() {
    FTransferencias->BaixarVersaoSelecionada();
}

void TPagePrincipal::BaixarVersaoSelecionada() {
    FTransferencias->BaixarVersaoSelecionada();
}

void TPagePrincipal::OnDownloadFinish() {
    FTransferencias->OnDownloadFinish();
}

bool TPagePrincipal::InstalarArquivoBaixado() {
    return FTransferencias->InstalarArquivoBaixado();
}

void TPagePrincipal::RealizarUpdateSelf(const std::string& AUrl) {
    FAtualizacao->RealizarUpdateSelf(AUrl);
}

void TPagePrincipal::AplicarUpdateSelf(const std::filesystem::path& novoExecutavel) {
    FAtualizacao->AplicarUpdateSelf(novoExecutavel);
}

void TPagePrincipal::PreencherComboVersoes() {
    FVersoes->PreencherComboVersoes();
}

void TPagePrincipal::cbbSelecionarChange() {
    FVersoes->cbbSelecionarChange();
}

bool TPagePrincipal::DeveBaixar(const QString& key, const QCheckBox* box,
                                const TAssetInfo& file) const {
    return FModos->DeveBaixar(key, box, file);
}
