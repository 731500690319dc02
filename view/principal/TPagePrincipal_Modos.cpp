/*
 * Switches between the five modes, lists the releases and reacts to the chosen version. FormShow
 * starts with an empty catalogue and the system mode. IniciarListagem runs the listing on a worker
 * with the shared HTTP client, and TEventosDaListagem brings the catalogue, a failure or an update
 * offer back through the bridge. ReceberCatalogo replaces FReleases and refills the combo box,
 * whose items hold pointers to releases in FReleases. A change of mode or selection resets the
 * idle indicator and then shows either the release notes or the file panel's boxes, ticked by what
 * the release contains.
 */
#include "view/principal/TPagePrincipal.h"

#include "catalog/ListarVersoesGitHub.h"
#include "frame/addons/TFrameAddons.h"
#include "frame/drivers/TFrameDrivers.h"
#include "frame/instaladores/TFrameInstaladores.h"
#include "net/THttpClient.h"
#include "platform/ConfigHttp.h"
#include "platform/SistemaAlvo.h"
#include "platform/VersaoAtual.h"
#include "view/componentes/TNotasDaVersao.h"
#include "view/componentes/TPainel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

// Lets QVariant hold a release pointer as combo item data.
Q_DECLARE_METATYPE(const TReleaseInfo*)

// The listing's reports, each run on the UI thread while the listing waits. The catalogue
// travels whole, so the window never sees one half written.
class TPagePrincipal::TEventosDaListagem : public TListagemEventos {
public:
    TEventosDaListagem(TPonteUi ponte, TPagePrincipal& janela)
        : FPonte(std::move(ponte)), FJanela(janela) {}

    // The second argument is ignored, and every page error is shown to the user.
    void ErroDePagina(const std::string& mensagem, bool) override {
        FPonte.Executar([&janela = FJanela, texto = QString::fromStdString(mensagem)] {
            janela.Mensagens().Informar(texto);
        });
    }

    void NovaVersao(const TBuildDoGerenciador& build) override {
        FPonte.Executar([&janela = FJanela, build] { janela.OfertarAtualizacao(build); });
    }

    void CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) override {
        // Wrapping the move-only catalogue in a shared pointer makes the lambda capture copyable;
        // the step then moves it out whole.
        auto pacote = std::make_shared<std::unique_ptr<TCatalogo>>(std::move(catalogo));
        FPonte.Executar(
            [&janela = FJanela, pacote] { janela.ReceberCatalogo(std::move(*pacote)); });
    }

    void Falha(const std::string& mensagem, std::unique_ptr<TCatalogo> parcial) override {
        auto pacote = std::make_shared<std::unique_ptr<TCatalogo>>(std::move(parcial));
        FPonte.Executar([&janela = FJanela, texto = QString::fromStdString(mensagem), pacote] {
            janela.ReceberFalha(texto, std::move(*pacote));
        });
    }

private:
    TPonteUi FPonte;
    TPagePrincipal& FJanela;  // touched only inside steps, which never run once it closes
};

// An empty catalogue is set before the listing arrives, so the combo box first shows "no version".
// The version label is resized to its text because it is placed by hand.
void TPagePrincipal::FormShow() {
    pnlMaster->setFocus();
    ResetarProgresso();
    FReleases = std::make_unique<TCatalogo>();
    CriarFrames();
    FCurrentMode = TAppMode::amSistema;
    AtualizarModoUI();
    Label1->setText(QStringLiteral("v") + QString::fromStdString(ObterVersaoAtual()));
    Label1->resize(Label1->sizeHint().width(), Label1->height());
}

void TPagePrincipal::ConfigurarClienteHTTP() {
    // A shared pointer, so the listing worker holds its own reference to the client.
    FClient = std::make_shared<THttpClient>(ConfigHttp());
}

THttpConfig TPagePrincipal::ConfigHttp() const {
    return ConfigHttpDoGerenciador(FConfig, FConfig.ApiUrl);
}

void TPagePrincipal::IniciarListagem() {
    // The target system is read once on the UI thread; the predicate keeps only this system's
    // program names when looking for a newer build.
    TParametrosListagem parametros{FConfig.ApiUrl, ObterVersaoAtual(),
                                   [alvo = SistemaAtual()](std::string_view nome) {
                                       return EhProgramaDoGerenciador(alvo, nome);
                                   },
                                   FConfig.Repositorio};
    IniciarTrabalho([cliente = FClient, parametros = std::move(parametros), ponte = FPonte,
                     this](const TCancelamento& cancelamento) {
        // The watch lives until the job ends, tying cancellation to this client for the whole
        // listing.
        const auto vigia = cancelamento.Vigiar(*cliente);
        TEventosDaListagem eventos(ponte, *this);
        ListarVersoesGitHub(*cliente, parametros, eventos);
    });
}

void TPagePrincipal::ReceberCatalogo(std::unique_ptr<TCatalogo> catalogo) {
    FReleases = std::move(catalogo);
    PreencherComboVersoes();
}

void TPagePrincipal::ReceberFalha(const QString& mensagem, std::unique_ptr<TCatalogo> parcial) {
    // Kept but not listed: the list shows these releases at the next change of mode.
    FReleases = std::move(parcial);
    FMensagens->Informar(mensagem);
}

// The sender is looked up in the table. An unknown sender or a click on the current mode does
// nothing, so clicking the active mode again does not reset the list.
void TPagePrincipal::btnModeChangeClick(QObject* sender) {
    const std::pair<QObject*, TAppMode> botoes[] = {
        {btnModeSystem, TAppMode::amSistema}, {btnInstaladores, TAppMode::amInstaladores},
        {btnDrivers, TAppMode::amDrivers},    {btnModeAddons, TAppMode::amAddons},
        {btnComandas, TAppMode::amComandas},
    };
    const auto botao = std::find_if(std::begin(botoes), std::end(botoes),
                                    [sender](const auto& par) { return par.first == sender; });
    if (botao == std::end(botoes) || botao->second == FCurrentMode) {
        return;
    }
    FCurrentMode = botao->second;
    VoltarAoRepouso();
    AtualizarModoUI();
    PreencherComboVersoes();
}

// Every button is made flat and every panel hidden first; then only the current mode's button is
// made raised and its panel shown. "Marcar tudo" is enabled only in modes that have a panel, and
// each panel's selection is cleared when it is entered.
void TPagePrincipal::AtualizarModoUI() {
    for (QToolButton* botao :
         {btnModeSystem, btnInstaladores, btnDrivers, btnModeAddons, btnComandas}) {
        botao->setAutoRaise(true);
    }
    for (QWidget* frame :
         std::initializer_list<QWidget*>{FFrameInstaladores, FFrameDrivers, FFrameAddons}) {
        if (frame != nullptr) {
            frame->hide();
        }
    }
    const auto mostrar = [this](QToolButton* botao, TFrameDeArquivos* frame) {
        botao->setAutoRaise(false);
        if (frame != nullptr) {
            chkMarcarTudo->setEnabled(true);
            frame->LimparSelecao();
            frame->show();
            AtualizarMarcarTudo();
        }
    };
    switch (FCurrentMode) {
        case TAppMode::amSistema:
            chkMarcarTudo->setEnabled(false);
            btnModeSystem->setAutoRaise(false);
            break;
        case TAppMode::amInstaladores:
            mostrar(btnInstaladores, FFrameInstaladores);
            break;
        case TAppMode::amDrivers:
            mostrar(btnDrivers, FFrameDrivers);
            break;
        case TAppMode::amAddons:
            mostrar(btnModeAddons, FFrameAddons);
            break;
        case TAppMode::amComandas:
            chkMarcarTudo->setEnabled(false);
            btnComandas->setAutoRaise(false);
            break;
    }
}

// With releases for the system and the drivers, the drivers mode lists only the drivers' tags. The
// first is selected and the handler called directly, because setCurrentIndex does not emit
// activated.
void TPagePrincipal::PreencherComboVersoes() {
    cbbSelecionar->clear();
    if (!FReleases || FReleases->Vazio()) {
        cbbSelecionar->setPlaceholderText(QStringLiteral("Nenhuma versão encontrada"));
        return;
    }
    for (const auto& release : *FReleases) {
        if (release->Mode == FCurrentMode) {
            cbbSelecionar->addItem(QString::fromStdString(release->Tag),
                                   QVariant::fromValue<const TReleaseInfo*>(release.get()));
        }
    }
    if (cbbSelecionar->count() == 0) {
        cbbSelecionar->setPlaceholderText(QStringLiteral("Nenhum item disponível neste modo"));
        // In the system mode the notes shown last stay, as there is nothing to replace them.
        if (FCurrentMode != TAppMode::amSistema) {
            cbbSelecionarChange();
        }
        return;
    }
    cbbSelecionar->setCurrentIndex(0);
    cbbSelecionarChange();
}

// Null when nothing is selected, such as with an empty combo box (index -1).
const TReleaseInfo* TPagePrincipal::ReleaseSelecionada() const {
    const int indice = cbbSelecionar->currentIndex();
    if (indice < 0 || indice >= cbbSelecionar->count()) {
        return nullptr;
    }
    return cbbSelecionar->itemData(indice).value<const TReleaseInfo*>();
}

// In system and command modes the notes show the release body; in panel modes the notes are
// cleared and each box is set by the release's assets.
void TPagePrincipal::cbbSelecionarChange() {
    VoltarAoRepouso();
    const TReleaseInfo* release = ReleaseSelecionada();
    if (release == nullptr) {
        reDescricao->clear();
        return;
    }
    switch (FCurrentMode) {
        case TAppMode::amSistema:
        case TAppMode::amComandas:
            reDescricao->MostrarNotas(QString::fromStdString(release->Body));
            break;
        case TAppMode::amInstaladores:
        case TAppMode::amDrivers:
        case TAppMode::amAddons:
            reDescricao->clear();
            AtualizarChecksDaVersao();
            break;
    }
}

// Creates each panel only once: a field already set is skipped. Each box's click keeps "Marcar
// tudo" in step with the panel.
void TPagePrincipal::CriarFrames() {
    const auto criar = [this](auto*& campo) {
        using TFrame = std::remove_pointer_t<std::remove_reference_t<decltype(campo)>>;
        if (campo != nullptr) {
            return;
        }
        campo = new TFrame(pnlSection);
        pnlSection->Doca().Adicionar(campo, TDoca::Cliente);
        campo->hide();
        for (const TLinhaDeArquivo& linha : campo->FileKeyTable()) {
            connect(linha.Caixa, &QCheckBox::clicked, this, &TPagePrincipal::AtualizarMarcarTudo);
        }
        // Painted in the section's colour, so that a shown panel hides the description box.
        const QColor fundo = pnlSection->palette().color(QPalette::Window);
        for (QWidget* parte : {static_cast<QWidget*>(campo), campo->PainelInterno()}) {
            QPalette paleta = parte->palette();
            paleta.setColor(QPalette::Window, fundo);
            parte->setPalette(paleta);
            parte->setAutoFillBackground(true);
        }
    };
    criar(FFrameInstaladores);
    criar(FFrameDrivers);
    criar(FFrameAddons);
}

// Null in the system and command modes, which have no file panel.
TFrameDeArquivos* TPagePrincipal::FrameDoModo() const {
    switch (FCurrentMode) {
        case TAppMode::amInstaladores:
            return FFrameInstaladores;
        case TAppMode::amDrivers:
            return FFrameDrivers;
        case TAppMode::amAddons:
            return FFrameAddons;
        case TAppMode::amSistema:
        case TAppMode::amComandas:
            break;
    }
    return nullptr;
}

// Does nothing without a selected release or in a mode without a panel.
void TPagePrincipal::AtualizarChecksDaVersao() {
    const TReleaseInfo* release = ReleaseSelecionada();
    if (release == nullptr) {
        return;
    }
    const TFrameDeArquivos* frame = FrameDoModo();
    if (frame == nullptr) {
        return;
    }
    for (const TLinhaDeArquivo& linha : frame->FileKeyTable()) {
        HabilitarCheckPorAsset(linha.Caixa, linha.Chave, release->Assets);
    }
    AtualizarMarcarTudo();
}

void TPagePrincipal::AtualizarMarcarTudo() {
    if (const TFrameDeArquivos* frame = FrameDoModo()) {
        chkMarcarTudo->setChecked(frame->TodasMarcadas());
    }
}

void TPagePrincipal::VoltarAoRepouso() {
    // A disabled button: a transfer is running and the indicator is its.
    if (lblBaixar->isEnabled()) {
        ResetarProgresso();
        DefinirCaptionBaixar(QStringLiteral("Baixar/Modificar"));
    }
}

// If an asset's name contains the key, the box is enabled and ticked; otherwise it is disabled and
// unticked, so a release without that file cannot have it ticked.
void TPagePrincipal::HabilitarCheckPorAsset(QCheckBox* box, const QString& key,
                                            const std::vector<std::unique_ptr<TAssetInfo>>& files) {
    if (box == nullptr) {
        return;
    }
    const bool encontrado = std::any_of(files.begin(), files.end(), [&key](const auto& arquivo) {
        return NomeContemChave(*arquivo, key);
    });
    box->setEnabled(encontrado);
    box->setChecked(encontrado);
}

// A file is downloaded only if the box exists, is ticked and its key is in the file's name.
bool TPagePrincipal::DeveBaixar(const QString& key, const QCheckBox* box,
                                const TAssetInfo& file) const {
    return box != nullptr && box->isChecked() && NomeContemChave(file, key);
}

// Starts from the whole window, skipping the "Marcar tudo" box itself.
void TPagePrincipal::chkMarcarTudoClick() {
    MarcarCheckBoxes(this, chkMarcarTudo->isChecked(), chkMarcarTudo);
}

// Goes down only through widgets that are not checkboxes. Disabled boxes keep their state, so a
// file the release lacks stays unticked.
void TPagePrincipal::MarcarCheckBoxes(QWidget* container, bool value, const QWidget* excluded) {
    for (QObject* filho : container->children()) {
        auto* controle = qobject_cast<QWidget*>(filho);
        if (controle == nullptr) {
            continue;
        }
        auto* caixa = qobject_cast<QCheckBox*>(controle);
        if (caixa != nullptr && caixa->isEnabled()) {
            if (caixa != excluded) {
                caixa->setChecked(value);
            }
            continue;
        }
        MarcarCheckBoxes(controle, value, excluded);
    }
}
