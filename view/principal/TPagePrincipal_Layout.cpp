/*
 * Builds the window's controls in code and wires their events. CriarControles nests panels through
 * each panel's Doca and calls the Criar* helpers, each of which builds and docks one area and
 * stores its widgets in fields. LigarEventos then connects mouse-event watchers, clicks, the combo
 * box, the notes' links and the timer to the handlers below, so it needs the pointers
 * CriarControles set. The hover handlers only repaint a shape or a text colour, and the folder
 * click lets the user pick the installation folder.
 */
#include "view/principal/TPagePrincipal.h"

#include "platform/AbrirEndereco.h"
#include "platform/Pastas.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TDelegadoDeVersao.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/componentes/TImagem.h"
#include "view/componentes/TNotasDaVersao.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"
#include "view/principal/EnderecoDoSuporte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QToolButton>

namespace {

// Images are drawn at three times their size at 96 dpi.
constexpr qreal kEscalaDasImagens = 3.0;

// Sets all three text roles to one colour, so labels, line edits and buttons take it whichever
// role they paint with.
void DefinirCorDoTexto(QWidget* controle, const QColor& cor) {
    QPalette paleta = controle->palette();
    paleta.setColor(QPalette::WindowText, cor);
    paleta.setColor(QPalette::Text, cor);
    paleta.setColor(QPalette::ButtonText, cor);
    controle->setPalette(paleta);
}

TPainel* NovoPainel(const char* nome, QWidget* pai) {
    return new TPainel(QString::fromLatin1(nome), pai);
}

// Builds a panel with its caption, alignment, Tahoma font at the given pixel size and text colour
// in a single call.
TPainel* PainelComCaption(const char* nome, QWidget* pai, const QString& caption, int pixels,
                          const QColor& cor, Qt::Alignment alinhamento) {
    TPainel* painel = NovoPainel(nome, pai);
    painel->DefinirCaption(caption);
    painel->DefinirAlinhamentoDoCaption(alinhamento);
    painel->setFont(FonteTahoma(pixels));
    DefinirCorDoTexto(painel, cor);
    return painel;
}

// Goes through UTF-16 so that non-ASCII folder names arrive intact, then shows native separators;
// "C:/Apps" is shown as "C:\Apps" on Windows.
QString TextoDoCaminho(const std::filesystem::path& caminho) {
    return QDir::toNativeSeparators(QString::fromStdU16String(caminho.u16string()));
}

}  // namespace

void TPagePrincipal::CriarControles() {
    setObjectName(QStringLiteral("PagePrincipal"));
    setWindowTitle(QStringLiteral("Korvane - Início"));
    setWindowIcon(QIcon(QStringLiteral(":/assets/icone.png")));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The size is fixed, so the widgets placed by hand (Label1, reDescricao, the progress fill)
    // stay where they were put.
    setFixedSize(960, 620);
    setFont(FonteTahoma(11));

    // pnlMaster fills the window. Its padding of 75 px left and right and 45 px top and bottom
    // leaves a blue frame around the cream container docked inside it.
    auto* raiz = new TLayoutDoca(this);
    pnlMaster = NovoPainel("pnlMaster", this);
    pnlMaster->DefinirCor(Cores::AzulMarca);
    pnlMaster->DefinirPadding(75, 45, 75, 45);
    raiz->Adicionar(pnlMaster, TDoca::Cliente);

    linkSuporte = new QLabel(QStringLiteral("Entrar em Contato com o SuporteLumetra"), pnlMaster);
    linkSuporte->setObjectName(QStringLiteral("linkSuporte"));
    linkSuporte->setAlignment(Qt::AlignCenter);
    QFont fonteDoLink = FonteTahoma(19);
    fonteDoLink.setUnderline(true);
    linkSuporte->setFont(fonteDoLink);
    DefinirCorDoTexto(linkSuporte, Cores::Branco);
    linkSuporte->setCursor(Qt::PointingHandCursor);
    // The link is docked at the top of the blue area with 5 px below it.
    pnlMaster->Doca().Adicionar(linkSuporte, TDoca::Topo, -1, QMargins(0, 0, 0, 5));

    // Placed by hand, and it grows to the right with its text.
    Label1 = new QLabel(QStringLiteral("v0.0.0.0"), pnlMaster);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(FonteTahoma(21));
    DefinirCorDoTexto(Label1, Cores::Branco);
    // y from 581 to 606 falls in pnlMaster's 45 px bottom padding (575 to 620), below the cream
    // container, which docking could not reach.
    Label1->setGeometry(440, 581, 72, 25);

    pnlContainer = NovoPainel("pnlContainer", pnlMaster);
    pnlContainer->DefinirCor(Cores::FundoCreme);
    pnlMaster->Doca().Adicionar(pnlContainer, TDoca::Cliente);

    // The header is docked at the top of the container before pnlMain takes the client area that
    // remains.
    CriarCabecalho();

    pnlMain = NovoPainel("pnlMain", pnlContainer);
    pnlMain->DefinirCor(Cores::FundoCreme);
    pnlMain->DefinirPadding(30, 0, 30, 0);
    pnlContainer->Doca().Adicionar(pnlMain, TDoca::Cliente);

    pnlActions = NovoPainel("pnlActions", pnlMain);
    // The actions area is 318 px high and sits 30 px below the header.
    pnlMain->Doca().Adicionar(pnlActions, TDoca::Topo, 318, QMargins(0, 30, 0, 0));
    CriarModos();
    CriarDiretorio();
    CriarSelecaoDeVersao();
    CriarSecao();
    CriarProgresso();
    // The line is docked 1 px high at the base of the actions area, under the progress bar.
    shapeLinha =
        new TShape(QStringLiteral("shapeLinha"), TShape::TForma::RetanguloArredondado, pnlActions);
    shapeLinha->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlActions->Doca().Adicionar(shapeLinha, TDoca::Base, 1);

    CriarBotoes();

    // The timer ticks every 10 ms once started. It is not started here; LigarEventos connects it
    // to TimerTimer.
    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(10);
}

// The header is a 45 px raised strip. The logo takes 185 px on the left, the title fills the rest,
// and the "Marcar tudo" box, ticked at first, takes 113 px at the title's right.
void TPagePrincipal::CriarCabecalho() {
    pnlHeader = NovoPainel("pnlHeader", pnlContainer);
    pnlHeader->DefinirBevelElevado(true);
    pnlContainer->Doca().Adicionar(pnlHeader, TDoca::Topo, 45);

    pnlTitle = PainelComCaption("pnlTitle", pnlHeader, QStringLiteral("- Gerenciador de Versões"),
                                16, Cores::CinzaMedio, Qt::AlignLeft);
    pnlHeader->Doca().Adicionar(pnlTitle, TDoca::Cliente);

    chkMarcarTudo = new QCheckBox(QStringLiteral("Marcar tudo"), pnlTitle);
    chkMarcarTudo->setObjectName(QStringLiteral("chkMarcarTudo"));
    chkMarcarTudo->setChecked(true);
    chkMarcarTudo->setCursor(Qt::PointingHandCursor);
    pnlTitle->Doca().Adicionar(chkMarcarTudo, TDoca::Direita, 113);

    pnlLogo = NovoPainel("pnlLogo", pnlHeader);
    pnlHeader->Doca().Adicionar(pnlLogo, TDoca::Esquerda, 185);
    imgLogo = new TImagem(QStringLiteral("imgLogo"), QStringLiteral(":/assets/logo.png"),
                          kEscalaDasImagens, TImagem::TEncaixe::ReduzirNoTopoEsquerdo, pnlLogo);
    pnlLogo->Doca().Adicionar(imgLogo, TDoca::Cliente, -1, QMargins(10, 0, 0, 0));
}

// Five buttons of 150 px each are docked left in creation order, 750 px in all. Each starts flat
// (auto-raise), and AtualizarModoUI turns that off for the current mode's button to mark it.
// NoFocus keeps a click from taking keyboard focus.
void TPagePrincipal::CriarModos() {
    pnlMode = NovoPainel("pnlMode", pnlActions);
    pnlActions->Doca().Adicionar(pnlMode, TDoca::Topo, 40);
    const auto criar = [this](const char* nome, const char* caption) {
        auto* botao = new QToolButton(pnlMode);
        botao->setObjectName(QString::fromLatin1(nome));
        botao->setText(QString::fromUtf8(caption));
        botao->setAutoRaise(true);
        botao->setFocusPolicy(Qt::NoFocus);
        botao->setFont(FonteSegoeUi(16, true));
        botao->setCursor(Qt::PointingHandCursor);
        pnlMode->Doca().Adicionar(botao, TDoca::Esquerda, 150);
        return botao;
    };
    btnModeSystem = criar("btnModeSystem", "SISTEMA");
    btnInstaladores = criar("btnInstaladores", "INSTALADORES");
    btnDrivers = criar("btnDrivers", "DRIVERS");
    btnModeAddons = criar("btnModeAddons", "ADD-ONS");
    btnComandas = criar("btnComandas", "COMANDAS");
}

// The folder area is 64 px high: a 16 px title and a 48 px row holding the path field and a 48 px
// square button.
void TPagePrincipal::CriarDiretorio() {
    pnlDiretorio = NovoPainel("pnlDiretorio", pnlActions);
    pnlActions->Doca().Adicionar(pnlDiretorio, TDoca::Topo, 64);
    pnlDiretorioTitle = PainelComCaption("pnlDiretorioTitle", pnlDiretorio,
                                         QStringLiteral("Caminho da Instalação / Download"), 15,
                                         Cores::CinzaMedio, Qt::AlignLeft);
    pnlDiretorio->Doca().Adicionar(pnlDiretorioTitle, TDoca::Topo, 16);
    pnlActionsDiretorio = NovoPainel("pnlActionsDiretorio", pnlDiretorio);
    pnlDiretorio->Doca().Adicionar(pnlActionsDiretorio, TDoca::Cliente);

    pnlEditDiretorio = NovoPainel("pnlEditDiretorio", pnlActionsDiretorio);
    // The 3 px right margin keeps the field's frame apart from the button.
    pnlActionsDiretorio->Doca().Adicionar(pnlEditDiretorio, TDoca::Cliente, -1,
                                          QMargins(0, 0, 3, 0));
    shapeEditDiretorio = new TShape(QStringLiteral("shapeEditDiretorio"),
                                    TShape::TForma::RetanguloArredondado, pnlEditDiretorio);
    shapeEditDiretorio->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlEditDiretorio->Doca().Adicionar(shapeEditDiretorio, TDoca::Cliente);
    editDiretorio = new QLineEdit(pnlEditDiretorio);
    editDiretorio->setObjectName(QStringLiteral("editDiretorio"));
    editDiretorio->setFrame(false);
    // The field is read-only, so the folder changes only through the dialog in imgDiretorioClick.
    // It starts with the default folder taken from the configuration.
    editDiretorio->setReadOnly(true);
    editDiretorio->setFont(FonteTahoma(19));
    DefinirCorDoTexto(editDiretorio, Cores::CinzaMedio);
    editDiretorio->setPlaceholderText(QStringLiteral("Lumetra"));
    editDiretorio->setText(TextoDoCaminho(PastaPadraoDeInstalacao(FConfig)));
    pnlEditDiretorio->Doca().Adicionar(editDiretorio, TDoca::Cliente, -1, QMargins(3, 3, 3, 3));

    pnlButtonDiretorio = NovoPainel("pnlButtonDiretorio", pnlActionsDiretorio);
    pnlActionsDiretorio->Doca().Adicionar(pnlButtonDiretorio, TDoca::Direita, 48);
    shapeBtnDiretorio = new TShape(QStringLiteral("shapeBtnDiretorio"),
                                   TShape::TForma::QuadradoArredondado, pnlButtonDiretorio);
    shapeBtnDiretorio->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    shapeBtnDiretorio->setCursor(Qt::PointingHandCursor);
    pnlButtonDiretorio->Doca().Adicionar(shapeBtnDiretorio, TDoca::Cliente);
    imgDiretorio =
        new TImagem(QStringLiteral("imgDiretorio"), QStringLiteral(":/assets/pasta.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::Centralizar, pnlButtonDiretorio);
    imgDiretorio->setCursor(Qt::PointingHandCursor);
    pnlButtonDiretorio->Doca().Adicionar(imgDiretorio, TDoca::Cliente);
}

// The version area is 64 px high with 5 px above it; the combo box takes 47 px under a 16 px
// title.
void TPagePrincipal::CriarSelecaoDeVersao() {
    pnlSelecionarVersao = NovoPainel("pnlSelecionarVersao", pnlActions);
    pnlActions->Doca().Adicionar(pnlSelecionarVersao, TDoca::Topo, 64, QMargins(0, 5, 0, 0));
    pnlTitleSelecionarVersap =
        PainelComCaption("pnlTitleSelecionarVersap", pnlSelecionarVersao,
                         QStringLiteral("Selecionar Versão"), 15, Cores::CinzaMedio, Qt::AlignLeft);
    pnlSelecionarVersao->Doca().Adicionar(pnlTitleSelecionarVersap, TDoca::Topo, 16);
    pnlActionsSelecionarVersao = NovoPainel("pnlActionsSelecionarVersao", pnlSelecionarVersao);
    pnlSelecionarVersao->Doca().Adicionar(pnlActionsSelecionarVersao, TDoca::Cliente);

    cbbSelecionar = new QComboBox(pnlActionsSelecionarVersao);
    cbbSelecionar->setObjectName(QStringLiteral("cbbSelecionar"));
    cbbSelecionar->setEditable(false);
    cbbSelecionar->setFont(FonteTahoma(19));
    cbbSelecionar->setCursor(Qt::PointingHandCursor);
    QPalette paleta = cbbSelecionar->palette();
    // The base, button and window roles are white and the text roles grey, so the closed box and
    // its open list look the same.
    for (const auto papel : {QPalette::Base, QPalette::Button, QPalette::Window}) {
        paleta.setColor(papel, Cores::Branco);
    }
    for (const auto papel : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
        paleta.setColor(papel, Cores::CinzaMedio);
    }
    cbbSelecionar->setPalette(paleta);
    cbbSelecionar->setItemDelegate(new TDelegadoDeVersao(41, cbbSelecionar));
    // The popup view gets the font on its own, since it does not follow the combo box's font.
    cbbSelecionar->view()->setFont(FonteTahoma(19));
    pnlActionsSelecionarVersao->Doca().Adicionar(cbbSelecionar, TDoca::Topo, 47);
}

// The section is 101 px high. The notes box is placed by hand at y 9 with a height of 89, ending
// at 98 inside it. The file panels docked later as client cover it in their modes.
void TPagePrincipal::CriarSecao() {
    pnlSection = NovoPainel("pnlSection", pnlActions);
    pnlActions->Doca().Adicionar(pnlSection, TDoca::Topo, 101);
    reDescricao = new TNotasDaVersao(pnlSection);
    reDescricao->setObjectName(QStringLiteral("reDescricao"));
    reDescricao->setReadOnly(true);
    // Plain text only, so pasted markup is not rendered; the notes are filled through
    // MostrarNotas.
    reDescricao->setAcceptRichText(false);
    reDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    reDescricao->setFont(FonteTahoma(16));
    DefinirCorDoTexto(reDescricao, Cores::CinzaMedio);
    reDescricao->setGeometry(0, 9, 750, 89);
}

// 35 px at the base of the actions area with 5 px below: a 16 px header with the status on the
// left (400 px) and the percentage on the right (185 px), and 19 px left for the track.
void TPagePrincipal::CriarProgresso() {
    pnlProgressBar = NovoPainel("pnlProgressBar", pnlActions);
    pnlActions->Doca().Adicionar(pnlProgressBar, TDoca::Base, 35, QMargins(0, 0, 0, 5));

    pnlHeaderProgress = NovoPainel("pnlHeaderProgress", pnlProgressBar);
    pnlHeaderProgress->setFont(FonteTahoma(15));
    DefinirCorDoTexto(pnlHeaderProgress, Cores::AzulMarcaClaro);
    pnlProgressBar->Doca().Adicionar(pnlHeaderProgress, TDoca::Topo, 16);
    pnlTitleProgress = NovoPainel("pnlTitleProgress", pnlHeaderProgress);
    pnlTitleProgress->DefinirCaption(QStringLiteral("Aguardando ação"));
    pnlTitleProgress->DefinirAlinhamentoDoCaption(Qt::AlignLeft);
    pnlHeaderProgress->Doca().Adicionar(pnlTitleProgress, TDoca::Esquerda, 400);
    pnlTitlePorcentagem = NovoPainel("pnlTitlePorcentagem", pnlHeaderProgress);
    pnlTitlePorcentagem->DefinirCaption(QStringLiteral("0%"));
    pnlTitlePorcentagem->DefinirAlinhamentoDoCaption(Qt::AlignRight);
    pnlHeaderProgress->Doca().Adicionar(pnlTitlePorcentagem, TDoca::Direita, 185);

    pnlProgressAction = NovoPainel("pnlProgressAction", pnlProgressBar);
    pnlProgressBar->Doca().Adicionar(pnlProgressAction, TDoca::Cliente);
    shapeProgressBar = new TShape(QStringLiteral("shapeProgressBar"),
                                  TShape::TForma::RetanguloArredondado, pnlProgressAction);
    shapeProgressBar->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlProgressAction->Doca().Adicionar(shapeProgressBar, TDoca::Cliente);
    // The fill is sized by the progress routines alone, so it stays out of the docking.
    shapeProgress = new TShape(QStringLiteral("shapeProgress"),
                               TShape::TForma::RetanguloArredondado, pnlProgressAction);
    shapeProgress->DefinirCores(Cores::AzulMarcaClaro, std::nullopt);
    // Starts 0 px wide; its height of 19 is the 35 px area less the 16 px header.
    shapeProgress->setGeometry(0, 0, 0, 19);
}

// The button row is 106 px at the base of pnlMain. The button panel is 753 px wide with 10 px side
// and 15 px top and bottom padding.
void TPagePrincipal::CriarBotoes() {
    pnlBotoes = NovoPainel("pnlBotoes", pnlMain);
    pnlMain->Doca().Adicionar(pnlBotoes, TDoca::Base, 106);
    pnlBtnBaixar = NovoPainel("pnlBtnBaixar", pnlBotoes);
    pnlBtnBaixar->DefinirPadding(10, 15, 10, 15);
    pnlBotoes->Doca().Adicionar(pnlBtnBaixar, TDoca::Esquerda, 753);

    shapeBaixar = new TShape(QStringLiteral("shapeBaixar"), TShape::TForma::RetanguloArredondado,
                             pnlBtnBaixar);
    shapeBaixar->DefinirCores(Cores::AzulMarcaClaro, Cores::CinzaMedio);
    shapeBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(shapeBaixar, TDoca::Cliente);
    imgBaixar = new TImagem(QStringLiteral("imgBaixar"), QStringLiteral(":/assets/baixar.png"),
                            kEscalaDasImagens, TImagem::TEncaixe::Centralizar, pnlBtnBaixar);
    imgBaixar->setCursor(Qt::PointingHandCursor);
    // The 525 px right margin keeps the icon in the button's left part, while the label fills the
    // whole button over the shape.
    pnlBtnBaixar->Doca().Adicionar(imgBaixar, TDoca::Cliente, -1, QMargins(0, 0, 525, 0));

    lblBaixar = new QLabel(QStringLiteral("Baixar/Modificar"), pnlBtnBaixar);
    lblBaixar->setObjectName(QStringLiteral("lblBaixar"));
    lblBaixar->setAlignment(Qt::AlignCenter);
    lblBaixar->setFont(FonteSegoeUi(17, true));
    QPalette paleta = lblBaixar->palette();
    paleta.setColor(QPalette::Active, QPalette::WindowText, Cores::Branco);
    paleta.setColor(QPalette::Inactive, QPalette::WindowText, Cores::Branco);
    // Greyed but still legible on the blue.
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, QColor(208, 220, 228));
    lblBaixar->setPalette(paleta);
    lblBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(lblBaixar, TDoca::Cliente);
    // Kept in a field because LigarEventos connects it later; it is a child of the label and goes
    // with it.
    FEventosBaixar = new TEventosDoMouse(lblBaixar);
}

// Needs CriarControles to have run, since every widget used here comes from it. Each watcher is
// created with its widget as parent.
void TPagePrincipal::LigarEventos() {
    auto* diretorio = new TEventosDoMouse(imgDiretorio);
    connect(diretorio, &TEventosDoMouse::Entrou, this, &TPagePrincipal::imgDiretorioMouseEnter);
    connect(diretorio, &TEventosDoMouse::Saiu, this, &TPagePrincipal::imgDiretorioMouseLeave);
    connect(diretorio, &TEventosDoMouse::Clicou, this, &TPagePrincipal::imgDiretorioClick);
    connect(FEventosBaixar, &TEventosDoMouse::Entrou, this, &TPagePrincipal::lblBaixarMouseEnter);
    connect(FEventosBaixar, &TEventosDoMouse::Saiu, this, &TPagePrincipal::lblBaixarMouseLeave);
    connect(FEventosBaixar, &TEventosDoMouse::Clicou, this, &TPagePrincipal::lblBaixarClick);
    auto* link = new TEventosDoMouse(linkSuporte);
    connect(link, &TEventosDoMouse::Entrou, this, &TPagePrincipal::linkSuporteMouseEnter);
    connect(link, &TEventosDoMouse::Saiu, this, &TPagePrincipal::linkSuporteMouseLeave);
    connect(link, &TEventosDoMouse::Clicou, this, &TPagePrincipal::linkSuporteClick);

    for (QToolButton* botao :
         {btnModeSystem, btnInstaladores, btnDrivers, btnModeAddons, btnComandas}) {
        // Each button's lambda passes itself, so one handler can tell which mode was asked for.
        connect(botao, &QToolButton::clicked, this, [this, botao] { btnModeChangeClick(botao); });
    }
    // activated: the user's choices only; the program's own selections call the handler.
    connect(cbbSelecionar, &QComboBox::activated, this, &TPagePrincipal::cbbSelecionarChange);
    connect(chkMarcarTudo, &QCheckBox::clicked, this, &TPagePrincipal::chkMarcarTudoClick);
    // A link clicked in the notes is opened through AbrirEndereco in fully encoded form.
    connect(reDescricao, &TNotasDaVersao::LinkClicado, this,
            [](const QUrl& url) { AbrirEndereco(url.toString(QUrl::FullyEncoded).toStdString()); });
    connect(Timer, &QTimer::timeout, this, &TPagePrincipal::TimerTimer);
}

void TPagePrincipal::PintarShape(TShape* shape, const QColor& fill, const QColor& outline) {
    shape->DefinirCores(fill, outline);
}

// On hover the folder button turns near-white with a blue outline; leaving restores white with
// grey.
void TPagePrincipal::imgDiretorioMouseEnter() {
    PintarShape(shapeBtnDiretorio, Cores::QuaseBranco, Cores::AzulMarca);
}

void TPagePrincipal::imgDiretorioMouseLeave() {
    PintarShape(shapeBtnDiretorio, Cores::Branco, Cores::Cinza);
}

// On hover the download button turns pale blue; leaving restores the brand blue with a near-white
// outline.
void TPagePrincipal::lblBaixarMouseEnter() {
    PintarShape(shapeBaixar, Cores::AzulPalido, Cores::Cinza);
}

void TPagePrincipal::lblBaixarMouseLeave() {
    PintarShape(shapeBaixar, Cores::AzulMarca, Cores::QuaseBranco);
}

// The support link turns blue on hover and back to white on leaving.
void TPagePrincipal::linkSuporteMouseEnter() {
    DefinirCorDoTexto(linkSuporte, Cores::Azul);
}

void TPagePrincipal::linkSuporteMouseLeave() {
    DefinirCorDoTexto(linkSuporte, Cores::Branco);
}

// The dialog opens at the current folder only if that folder exists. Cancelling returns an empty
// string, which leaves the field unchanged.
void TPagePrincipal::imgDiretorioClick() {
    const QString atual = editDiretorio->text();
    const QString inicial = QFileInfo(atual).isDir() ? atual : QString();
    const QString escolhida = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Selecione onde instalar"), inicial, QFileDialog::ShowDirsOnly);
    if (!escolhida.isEmpty()) {
        editDiretorio->setText(QDir::toNativeSeparators(escolhida));
    }
}

// Opens the support address built from the configuration.
void TPagePrincipal::linkSuporteClick() {
    AbrirEndereco(EnderecoDoSuporte(FConfig));
}
