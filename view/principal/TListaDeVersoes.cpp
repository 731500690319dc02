#include "view/principal/TListaDeVersoes.h"

#include "catalog/ListarVersoesGitHub.h"
#include "catalog/RegrasDeVersao.h"
#include "install/ListaSalvaNaLoja.h"
#include "net/TFalha.h"
#include "platform/PedidoDaListagem.h"
#include "textos/TextosComuns.h"
#include "textos/TextosDasFalhas.h"
#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TDelegadoDeVersao.h"
#include "view/principal/TextosDaJanela.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QTimer>

#include <exception>

Q_DECLARE_METATYPE(const TReleaseInfo*)

namespace {

QComboBox* CriarCombo(TPainel* pai) {
    auto* combo = new QComboBox(pai);
    combo->setObjectName(QStringLiteral("cbbSelecionar"));
    combo->setEditable(false);
    combo->setFont(FonteTahoma(19));
    combo->setCursor(Qt::PointingHandCursor);
    QPalette paleta = combo->palette();
    for (const auto papel : {QPalette::Base, QPalette::Button, QPalette::Window}) {
        paleta.setColor(papel, Cores::Branco);
    }
    for (const auto papel : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        paleta.setColor(papel, Cores::CinzaMedio);
    }
    combo->setPalette(paleta);
    combo->setItemDelegate(new TDelegadoDeVersao(41, combo));
    combo->view()->setFont(FonteTahoma(19));
    pai->Doca().Adicionar(combo, TDoca::Topo, 47);
    return combo;
}

}  // namespace

// The listing's end, from its worker, handed to the list as a step the listing waits for. The
// result travels whole, so the list never sees a catalogue half written. The list is reached
// only inside the step, through a guard that a destroyed list empties.
class TListaDeVersoes::TEventosDaListagem : public TListagemEventos {
public:
    TEventosDaListagem(TPonteUi ponte, QPointer<TListaDeVersoes> lista)
        : FPonte(std::move(ponte)), FLista(std::move(lista)) {}

    void Terminou(TResultadoDaListagem&& resultado) override {
        FPonte.Executar([lista = FLista,
                         pacote = std::make_shared<TResultadoDaListagem>(std::move(resultado))] {
            if (lista) {
                lista->ReceberResultado(std::move(*pacote));
            }
        });
    }

private:
    TPonteUi FPonte;
    QPointer<TListaDeVersoes> FLista;  // read only inside the step, on the UI thread
};

TListaDeVersoes::TListaDeVersoes(TRecursosDaJanela recursos, QWidget* parent)
    : TPainel(QStringLiteral("pnlSelecionarVersao"), parent), FRecursos(std::move(recursos)) {
    IniciarListagem();
    auto* titulo = new TPainel(QStringLiteral("pnlTitleSelecionarVersap"), this);
    titulo->DefinirCaption(kCaptionDaVersao);
    titulo->DefinirAlinhamentoDoCaption(Qt::AlignLeft);
    titulo->setFont(FonteTahoma(15));
    DefinirCorDoTexto(titulo, Cores::CinzaMedio);
    Doca().Adicionar(titulo, TDoca::Topo, 16);
    // On the title's line, at its right end, so the window keeps its layout.
    lblVersaoInstalada = new QLabel(titulo);
    lblVersaoInstalada->setObjectName(QStringLiteral("lblVersaoInstalada"));
    lblVersaoInstalada->setFont(FonteTahoma(15));
    lblVersaoInstalada->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DefinirCorDoTexto(lblVersaoInstalada, Cores::CinzaMedio);
    lblVersaoInstalada->hide();
    titulo->Doca().Adicionar(lblVersaoInstalada, TDoca::Direita, 300);
    auto* acoes = new TPainel(QStringLiteral("pnlActionsSelecionarVersao"), this);
    Doca().Adicionar(acoes, TDoca::Cliente);
    cbbSelecionar = CriarCombo(acoes);
    // activated: the user's choices only; the program's own selections call the handler.
    connect(cbbSelecionar, &QComboBox::activated, this, &TListaDeVersoes::cbbSelecionarChange);
}

TListaDeVersoes::~TListaDeVersoes() = default;

void TListaDeVersoes::ListarDeNovo() {
    if (!FListando) {
        IniciarListagem();
    }
}

void TListaDeVersoes::IniciarListagem() {
    FListando = true;
    try {
        const TConfiguracao& config = FRecursos.Config;
        TPedidoDaListagem pedidoDaListagem = PedidoDaListagem(config, config.ApiUrl);
        pedidoDaListagem.ListaSalva = ListaSalvaDaConfiguracao(
            config, config.ApiUrl, LerChavesPublicas(config.ChavesPublicas), TextoDaFalha);
        // The window's close cancels the token, which fails the page on its way.
        FRecursos.Trabalhadores.Iniciar([pedido = std::move(pedidoDaListagem),
                                         eventos = std::make_shared<TEventosDaListagem>(
                                             FRecursos.Ponte, QPointer<TListaDeVersoes>(this))](
                                            const TCancelamento& cancelamento) {
            ListarVersoesGitHub(pedido, *eventos, cancelamento);
        });
    } catch (const std::exception& e) {
        // Told once the window is up, as a listing that fails is.
        QTimer::singleShot(0, this, [this, falha = FalhaDe(e)] { ReceberFalha(falha, nullptr); });
    }
}

void TListaDeVersoes::MostrarModo(TAppMode modo) {
    FModo = modo;
    PreencherComboVersoes();
}

// In the order the listing met them; a box the user answers may close the window.
void TListaDeVersoes::ReceberResultado(TResultadoDaListagem resultado) {
    const QPointer<TListaDeVersoes> guarda(this);
    if (resultado.ErroDePagina) {
        FRecursos.Mensagens.Informar(
            QString::fromStdString(TextoDaFalha(resultado.ErroDePagina->Falha)));
    }
    if (guarda && resultado.ListaSalvaEm) {
        FRecursos.Mensagens.Informar(
            QString::fromStdString(TextoDaListaSalvaEm(*resultado.ListaSalvaEm)));
    }
    if (guarda && resultado.BuildNova) {
        emit NovaVersao(*resultado.BuildNova);
    }
    if (!guarda) {
        return;
    }
    if (resultado.Falha) {
        ReceberFalha(*resultado.Falha, std::move(resultado.Catalogo));
        return;
    }
    FReleases = std::move(resultado.Catalogo);
    PreencherComboVersoes();
    Terminar(resultado.ErroDePagina.has_value());
}

void TListaDeVersoes::ReceberFalha(const TFalha& falha, std::unique_ptr<TCatalogo> parcial) {
    // Kept but not listed: the list shows these releases at the next change of mode. A retry
    // that read nothing keeps what an earlier listing read.
    if (parcial) {
        FReleases = std::move(parcial);
    }
    Terminar(true);
    FRecursos.Mensagens.Informar(QString::fromStdString(kPrefixoDaListagem + TextoDaFalha(falha)));
}

void TListaDeVersoes::Terminar(bool incompleta) {
    FListando = false;
    FIncompleta = incompleta;
    emit ListagemTerminou(incompleta);
}

void TListaDeVersoes::PreencherComboVersoes() {
    cbbSelecionar->clear();
    if (!FReleases || FReleases->Vazio()) {
        cbbSelecionar->setPlaceholderText(QString::fromUtf8(kNenhumaVersaoEncontrada));
        return;
    }
    for (const auto& release : *FReleases) {
        if (release->Mode == FModo) {
            cbbSelecionar->addItem(TextoDaEntrada(*release),
                                   QVariant::fromValue<const TReleaseInfo*>(release.get()));
        }
    }
    if (cbbSelecionar->count() == 0) {
        cbbSelecionar->setPlaceholderText(QString::fromUtf8(kNenhumItemNesteModo));
        // Where the notes shown last may stay, there is nothing to replace them.
        if (!DefinicaoDoModo(FModo).GuardaNotasSemVersoes) {
            cbbSelecionarChange();
        }
        return;
    }
    cbbSelecionar->setCurrentIndex(0);
    cbbSelecionarChange();
}

void TListaDeVersoes::MostrarInstalada(std::optional<std::string> versao) {
    FInstalada = std::move(versao);
    lblVersaoInstalada->setText(FInstalada ? TextoDaVersaoInstalada(*FInstalada) : QString());
    lblVersaoInstalada->setVisible(FInstalada.has_value());
    for (int i = 0; i < cbbSelecionar->count(); ++i) {
        if (const auto* release = cbbSelecionar->itemData(i).value<const TReleaseInfo*>()) {
            cbbSelecionar->setItemText(i, TextoDaEntrada(*release));
        }
    }
}

QString TListaDeVersoes::TextoDaEntrada(const TReleaseInfo& release) const {
    const QString tag = QString::fromStdString(release.Tag);
    return CompararComAInstalada(release.Tag, FInstalada) == 0 ? tag + kMarcaDaInstalada : tag;
}

bool TListaDeVersoes::TemSelecao() const {
    return cbbSelecionar->currentIndex() >= 0;
}

const TReleaseInfo* TListaDeVersoes::ReleaseSelecionada() const {
    const int indice = cbbSelecionar->currentIndex();
    if (indice < 0 || indice >= cbbSelecionar->count()) {
        return nullptr;
    }
    return cbbSelecionar->itemData(indice).value<const TReleaseInfo*>();
}

void TListaDeVersoes::cbbSelecionarChange() {
    emit VersaoEscolhida(ReleaseSelecionada());
}
