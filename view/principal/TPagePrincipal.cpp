/*
 * The main window. It builds its parts, docks them through MontarControles, and creates the
 * transfer and self-update controllers over the shared progress indicator and action button.
 * LigarPartes routes each part's signals through the window, which then updates the other parts.
 * FormShow runs once, on the first show, to set the initial mode, recover the install folder and
 * read its version. Encerrar, reached from closeEvent or the destructor, runs once: it cancels
 * transfers, stops the progress ticks and waits for the workers. The remaining public methods pass
 * straight on to a part or a controller.
 */
#include "view/principal/TPagePrincipal.h"

#include "catalog/RegrasDeVersao.h"
#include "install/Caminhos.h"
#include "install/RecuperarPasta.h"
#include "install/VersaoInstalada.h"
#include "platform/CaminhoUtf8.h"
#include "platform/TRegistroDeSuporte.h"
#include "platform/VersaoAtual.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "view/componentes/TPainel.h"
#include "view/principal/TBotaoDeAcao.h"
#include "view/principal/TCabecalho.h"
#include "view/principal/TCampoDePasta.h"
#include "view/principal/TControladorDaAtualizacao.h"
#include "view/principal/TControladorDeTransferencias.h"
#include "view/principal/TControles.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TLinkDeSuporte.h"
#include "view/principal/TListaDeVersoes.h"
#include "view/principal/TSecaoDaVersao.h"
#include "view/principal/TSeletorDeModo.h"
#include "view/principal/TextosDaJanela.h"

#include <QCloseEvent>
#include <QKeyEvent>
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
    // First, as it starts the listing, which runs while the rest is built.
    FVersoes = new TListaDeVersoes(Recursos(), this);
    FLink = new TLinkDeSuporte(FConfig, this);
    FCabecalho = new TCabecalho(this);
    FModos = new TSeletorDeModo(this);
    FPasta = new TCampoDePasta(FConfig, *FMensagens, this);
    FSecao = new TSecaoDaVersao(this);
    FProgresso = new TIndicadorDeProgresso(this);
    FBotao = new TBotaoDeAcao(this);
    // MontarControles receives the parts already built and docks them; FUi keeps only the root
    // panel and the version label, which FormShow and the destructor use.
    FUi = std::make_unique<TControles>(MontarControles(
        *this, {*FLink, *FCabecalho, *FModos, *FPasta, *FVersoes, *FSecao, *FProgresso, *FBotao}));
    // Both controllers take references to the same progress indicator and button, so they are
    // created only once those parts exist.
    FTransferencias =
        std::make_unique<TControladorDeTransferencias>(Recursos(), *FProgresso, *FBotao);
    FAtualizacao = std::make_unique<TControladorDaAtualizacao>(Recursos(), *FProgresso, *FBotao);
    // The connections come last, once every part and controller they name exists.
    LigarPartes();
}

TPagePrincipal::~TPagePrincipal() {
    // If closeEvent already ran shutdown, this call returns at once.
    Encerrar();
    // Children go first, while this object and its controllers are whole, in case their
    // teardown emits a signal.
    delete FUi->pnlMaster;
}

// Every signal goes one way: from a part to the window, which tells the parts it concerns.
void TPagePrincipal::LigarPartes() {
    connect(FModos, &TSeletorDeModo::ModoMudou, this, [this](TAppMode modo) {
        // The order matters. The section learns the mode first, and the installed version is read
        // before the list refills, so TextoDaEntrada can mark the installed entry. The refill then
        // emits VersaoEscolhida for the mode's first release, which reaches a section that already
        // knows the mode.
        FSecao->MostrarModo(modo);
        MostrarVersaoInstalada();
        FVersoes->MostrarModo(modo);
        VoltarAoRepouso();
    });
    connect(FVersoes, &TListaDeVersoes::VersaoEscolhida, this, [this](const TReleaseInfo* release) {
        VoltarAoRepouso();
        FSecao->MostrarVersao(release);
    });
    connect(FVersoes, &TListaDeVersoes::ListagemTerminou, this, &TPagePrincipal::VoltarAoRepouso);
    connect(FTransferencias.get(), &TControladorDeTransferencias::AndamentoMudou, FPasta,
            [this](bool emAndamento) { FPasta->HabilitarEscolha(!emAndamento); });
    connect(FVersoes, &TListaDeVersoes::NovaVersao, FAtualizacao.get(),
            &TControladorDaAtualizacao::OfertarAtualizacao);
    connect(FSecao, &TSecaoDaVersao::CaixasMudaram, FCabecalho, &TCabecalho::MostrarMarcarTudo);
    connect(FCabecalho, &TCabecalho::MarcarTudoClicado, FSecao, &TSecaoDaVersao::MarcarTudo);
    connect(FBotao, &TBotaoDeAcao::Pressionado, this, &TPagePrincipal::lblBaixarClick);
    connect(FPasta, &TCampoDePasta::PastaMudou, this, &TPagePrincipal::MostrarVersaoInstalada);
    connect(FTransferencias.get(), &TControladorDeTransferencias::PacoteInstalado, this,
            &TPagePrincipal::MostrarVersaoInstalada);
}

void TPagePrincipal::MostrarVersaoInstalada() {
    // The version is read from the folder and mode shown now; this runs on a mode change, a folder
    // change, after an install, and in FormShow.
    FVersoes->MostrarInstalada(VersaoInstalada(FPasta->PastaDeInstalacao(), FModos->Modo()));
}

bool TPagePrincipal::ConfirmarVersaoEscolhida(const TReleaseInfo& release) {
    const auto instalada = VersaoInstalada(FPasta->PastaDeInstalacao(), FModos->Modo());
    const auto diferenca = CompararComAInstalada(release.Tag, instalada);
    // When the comparison gives no result, or the tag is newer than the installed version, there
    // is no question; the same version asks to reinstall, and an older one asks to go back.
    if (!diferenca || *diferenca > 0) {
        return true;
    }
    return FMensagens->Confirmar(
        *diferenca == 0 ? TextoDaReinstalacao(*instalada)
                        : TextoDaVersaoMaisAntiga(*instalada, ExtrairVersaoDaTag(release.Tag)));
}

void TPagePrincipal::VoltarAoRepouso() {
    FTransferencias->VoltarAoRepouso();
    // After any reset, an incomplete listing turns the enabled button into a retry, which matches
    // lblBaixarClick listing again instead of downloading.
    if (FVersoes->ListagemIncompleta() && FBotao->Habilitado()) {
        FBotao->DefinirCaptionBaixar(kTentarNovamente);
    }
}

TRecursosDaJanela TPagePrincipal::Recursos() {
    return {FConfig, *FMensagens, FPonte, FTrabalhadores};
}

void TPagePrincipal::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Show events come again after a window is hidden and shown; the flag keeps FormShow to the
    // first one.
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
        // Ignoring the event keeps the window open and the transfer running.
        evento->ignore();
        return;
    }
    // Shutdown runs before the base handler accepts the close, so the workers are stopped while
    // the window and its parts still exist.
    Encerrar();
    QWidget::closeEvent(evento);
}

void TPagePrincipal::keyPressEvent(QKeyEvent* evento) {
    // F5 lists again only while the button is enabled, the same state in which a press would act.
    if (evento->key() == Qt::Key_F5 && FBotao->Habilitado()) {
        FVersoes->ListarDeNovo();
        return;
    }
    QWidget::keyPressEvent(evento);
}

void TPagePrincipal::FormShow() {
    FUi->pnlMaster->setFocus();
    FProgresso->ResetarProgresso();
    // The section's frames are created before the first mode is shown in them.
    FSecao->CriarFrames();
    FModos->MostrarModoInicial();
    FSecao->MostrarModo(FModos->Modo());
    FUi->Label1->setText(QStringLiteral("v") + QString::fromStdString(ObterVersaoAtual()));
    // The label is widened to fit its text, and its height stays the same.
    FUi->Label1->resize(FUi->Label1->sizeHint().width(), FUi->Label1->height());
    // The folder is recovered before its installed version is read, so the version shown reflects
    // the recovered state.
    RecuperarPastaDeInstalacao();
    MostrarVersaoInstalada();
}

void TPagePrincipal::RecuperarPastaDeInstalacao() {
    const std::filesystem::path pasta = FPasta->PastaDeInstalacao();
    std::optional<std::string> linha;
    try {
        // When there is nothing to recover, no line is made, and the method returns with no log
        // entry and no message.
        if (const auto recuperadas = ::RecuperarPastaDeInstalacao(pasta)) {
            linha = TextoDaInstalacaoRecuperada(Utf8DeCaminho(pasta), recuperadas->Desfeitas > 0);
        }
    } catch (const std::exception& falha) {
        // A failure becomes the line that is logged and shown, instead of escaping FormShow.
        linha = TextoDaFalha(falha);
    }
    if (!linha) {
        return;
    }
    // Each recovery or failure is written to the support log, tagged with its action, origin and
    // folder, before the message is shown.
    TRegistroDeSuporte(FConfig.PastaDoRegistro)
        .Registrar({.Acao = "recuperar",
                    .Origem = "janela",
                    .Pasta = CaminhoNoRegistro(pasta),
                    .Resultado = *linha});
    // Once the window is on screen, so the message is not the first thing to appear alone.
    QTimer::singleShot(
        0, this, [this, texto = QString::fromStdString(*linha)] { FMensagens->Informar(texto); });
}

void TPagePrincipal::Encerrar() {
    if (FEncerrada) {
        return;
    }
    FEncerrada = true;
    // The order matters: transfers record their cancellation, the bridge is switched off, the
    // progress ticks stop, and only then does the window wait up to two seconds for the workers.
    FTransferencias->RegistrarCancelamento();
    FPonte.Desligar();
    FProgresso->Parar();
    FTrabalhadores.Encerrar(kEsperaPorTrabalhadores);
}

void TPagePrincipal::lblBaixarClick() {
    // Releases may be missing from the list: the press lists again instead.
    if (FVersoes->ListagemIncompleta()) {
        FVersoes->ListarDeNovo();
        return;
    }
    BaixarVersaoSelecionada();
}

// The press's inputs, gathered from the parts that hold them.
void TPagePrincipal::BaixarVersaoSelecionada() {
    // TemSelecao checks only the index; ReleaseSelecionada may still be null, and that case is
    // checked next.
    if (!FVersoes->TemSelecao()) {
        FMensagens->Informar(kSelecioneUmaVersao);
        return;
    }
    const TReleaseInfo* release = FVersoes->ReleaseSelecionada();
    if (release == nullptr || !ConfirmarVersaoEscolhida(*release)) {
        return;
    }
    // The mode and folder are read at the press, and the files come from the section's checked
    // boxes for this release.
    FTransferencias->BaixarVersaoSelecionada({*release, FModos->Modo(), FPasta->PastaDeInstalacao(),
                                              FSecao->ArquivosMarcados(*release)});
}

void TPagePrincipal::OnDownloadFinish() {
    // This method and the ones after it pass straight on to the controller or part that holds the
    // work.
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
    return FSecao->DeveBaixar(key, box, file);
}
