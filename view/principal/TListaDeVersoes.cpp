#include "view/principal/TListaDeVersoes.h"

#include "catalog/ListarVersoesGitHub.h"
#include "net/TextosDoNucleo.h"
#include "platform/AbrirEndereco.h"
#include "platform/PedidoDaListagem.h"
#include "view/componentes/TNotasDaVersao.h"
#include "view/principal/TControles.h"
#include "view/principal/TSeletorDeModo.h"

#include <QComboBox>
#include <QTimer>

#include <exception>

Q_DECLARE_METATYPE(const TReleaseInfo*)

// The listing's reports, each run on the UI thread while the listing waits. The catalogue
// travels whole, so the list never sees one half written.
class TListaDeVersoes::TEventosDaListagem : public TListagemEventos {
public:
    TEventosDaListagem(TPonteUi ponte, TListaDeVersoes& lista)
        : FPonte(std::move(ponte)), FLista(lista) {}

    void ErroDePagina(const std::string& mensagem, bool) override {
        FPonte.Executar([&lista = FLista, texto = QString::fromStdString(mensagem)] {
            lista.FRecursos.Mensagens.Informar(texto);
        });
    }

    void NovaVersao(const TBuildDoGerenciador& build) override {
        FPonte.Executar([&lista = FLista, build] { emit lista.NovaVersao(build); });
    }

    void CatalogoPronto(std::unique_ptr<TCatalogo> catalogo) override {
        auto pacote = std::make_shared<std::unique_ptr<TCatalogo>>(std::move(catalogo));
        FPonte.Executar([&lista = FLista, pacote] { lista.ReceberCatalogo(std::move(*pacote)); });
    }

    // Kept until the failure, so both reach the list in one step.
    void LidasAntesDaFalha(std::unique_ptr<TCatalogo> parcial) override {
        FParcial = std::move(parcial);
    }

    void Falhou(const std::string& mensagem) override {
        auto pacote = std::make_shared<std::unique_ptr<TCatalogo>>(std::move(FParcial));
        FPonte.Executar([&lista = FLista, texto = QString::fromStdString(mensagem), pacote] {
            lista.ReceberFalha(texto, std::move(*pacote));
        });
    }

private:
    TPonteUi FPonte;
    TListaDeVersoes& FLista;  // touched only inside steps, which never run once the window closes
    std::unique_ptr<TCatalogo> FParcial;
};

TListaDeVersoes::TListaDeVersoes(TRecursosDaJanela recursos) : FRecursos(std::move(recursos)) {}

TListaDeVersoes::~TListaDeVersoes() = default;

void TListaDeVersoes::IniciarListagem() {
    try {
        const TConfiguracao& config = FRecursos.Config;
        // The window's close cancels the token, which fails the page on its way.
        FRecursos.Trabalhadores.Iniciar([pedido = PedidoDaListagem(config, config.ApiUrl),
                                         ponte = FRecursos.Ponte,
                                         lista = this](const TCancelamento& cancelamento) {
            TEventosDaListagem eventos(ponte, *lista);
            ListarVersoesGitHub(pedido, eventos, cancelamento);
        });
    } catch (const std::exception& e) {
        // Told once the window is up, as a listing that fails is.
        QTimer::singleShot(0, this, [this, texto = std::string(e.what())] {
            FRecursos.Mensagens.Informar(QString::fromStdString(MensagemDeFalhaDaListagem(texto)));
        });
    }
}

void TListaDeVersoes::Ligar(const TControles& ui, TSeletorDeModo& modos) {
    FModos = &modos;
    cbbSelecionar = ui.cbbSelecionar;
    reDescricao = ui.reDescricao;
    // activated: the user's choices only; the program's own selections call the handler.
    connect(cbbSelecionar, &QComboBox::activated, this, &TListaDeVersoes::cbbSelecionarChange);
    connect(reDescricao, &TNotasDaVersao::LinkClicado, this,
            [](const QUrl& url) { AbrirEndereco(url.toString(QUrl::FullyEncoded).toStdString()); });
}

void TListaDeVersoes::ReceberCatalogo(std::unique_ptr<TCatalogo> catalogo) {
    FReleases = std::move(catalogo);
    PreencherComboVersoes();
}

void TListaDeVersoes::ReceberFalha(const QString& mensagem, std::unique_ptr<TCatalogo> parcial) {
    // Kept but not listed: the list shows these releases at the next change of mode.
    FReleases = std::move(parcial);
    FRecursos.Mensagens.Informar(mensagem);
}

void TListaDeVersoes::PreencherComboVersoes() {
    cbbSelecionar->clear();
    if (!FReleases || FReleases->Vazio()) {
        cbbSelecionar->setPlaceholderText(QString::fromUtf8(kNenhumaVersaoEncontrada));
        return;
    }
    const TAppMode modo = FModos->Modo();
    for (const auto& release : *FReleases) {
        if (release->Mode == modo) {
            cbbSelecionar->addItem(QString::fromStdString(release->Tag),
                                   QVariant::fromValue<const TReleaseInfo*>(release.get()));
        }
    }
    if (cbbSelecionar->count() == 0) {
        cbbSelecionar->setPlaceholderText(QString::fromUtf8(kNenhumItemNesteModo));
        // Where the notes shown last may stay, there is nothing to replace them.
        if (!FModos->Definicao().GuardaNotasSemVersoes) {
            cbbSelecionarChange();
        }
        return;
    }
    cbbSelecionar->setCurrentIndex(0);
    cbbSelecionarChange();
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
    emit VersaoEscolhida();
    const TReleaseInfo* release = ReleaseSelecionada();
    if (release == nullptr) {
        reDescricao->clear();
        return;
    }
    const TDefinicaoDoModo& modo = FModos->Definicao();
    if (modo.MostraNotas) {
        reDescricao->MostrarNotas(QString::fromStdString(release->Body));
    } else {
        reDescricao->clear();
    }
    if (!modo.Caixas.empty()) {
        FModos->AtualizarChecksDaVersao(*release);
    }
}
