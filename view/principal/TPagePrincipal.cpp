#include "view/principal/TPagePrincipal.h"

#include "net/THttpClient.h"
#include "view/componentes/Cores.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/componentes/TPainel.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <exception>
#include <string>

namespace {

// A worker stuck on a dead connection notices the cancel within about a second.
constexpr std::chrono::milliseconds kEsperaPorTrabalhadores{2000};

}  // namespace

TPagePrincipal::TPagePrincipal(TConfiguracao config, std::unique_ptr<TMensagens> mensagens,
                               QWidget* parent)
    : QWidget(parent), FConfig(std::move(config)), FMensagens(std::move(mensagens)), FPonte(this) {
    Q_INIT_RESOURCE(korvane);  // the images live in a static library
    // The listing runs while the controls are built, most of the start-up; its results wait
    // in the event queue until the window is shown.
    try {
        ConfigurarClienteHTTP();
        IniciarListagem();
    } catch (const std::exception& e) {
        // Told once the window is up, as a listing that fails is.
        QTimer::singleShot(0, this, [this, texto = std::string(e.what())] {
            FMensagens->Informar(QStringLiteral("Erro ao buscar versões: ") +
                                 QString::fromStdString(texto));
        });
    }
    CriarControles();
    LigarEventos();
}

TPagePrincipal::~TPagePrincipal() {
    Encerrar();
    // Children go first, while this object is whole, in case their teardown emits a signal.
    delete pnlMaster;
    FormDestroy();
}

void TPagePrincipal::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    if (!FMostrada) {
        FMostrada = true;
        FormShow();
    }
}

void TPagePrincipal::closeEvent(QCloseEvent* evento) {
    // The button is disabled exactly while a transfer runs. Yes leaves its .part for a resume.
    if (!FEncerrada && !lblBaixar->isEnabled() &&
        !FMensagens->Confirmar(QStringLiteral("Uma transferência está em andamento. Deseja "
                                              "cancelá-la e fechar o Korvane?"))) {
        evento->ignore();
        return;
    }
    Encerrar();
    QWidget::closeEvent(evento);
}

void TPagePrincipal::Encerrar() {
    if (FEncerrada) {
        return;
    }
    FEncerrada = true;
    FPonte.Desligar();
    Timer->stop();
    FTrabalhadores.Encerrar(kEsperaPorTrabalhadores);
}

void TPagePrincipal::FormDestroy() {
    FReleases.reset();
}

void TPagePrincipal::DefinirStatus(const QString& texto) {
    pnlTitleProgress->DefinirCaption(texto);
}

QString TPagePrincipal::PastaDeInstalacao() const {
    return editDiretorio->text();
}

void TPagePrincipal::HabilitarBaixar(bool habilitado) {
    lblBaixar->setEnabled(habilitado);
}

void TPagePrincipal::DefinirCaptionBaixar(const QString& caption) {
    lblBaixar->setText(caption);
}

void TPagePrincipal::IniciarTrabalho(std::function<void(const TCancelamento&)> trabalho) {
    FTrabalhadores.Iniciar(std::move(trabalho));
}
