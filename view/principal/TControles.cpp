#include "view/principal/TControles.h"

#include "platform/Pastas.h"
#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TDelegadoDeVersao.h"
#include "view/componentes/TImagem.h"
#include "view/componentes/TNotasDaVersao.h"
#include "view/componentes/TPainel.h"
#include "view/componentes/TShape.h"
#include "view/principal/TIndicadorDeProgresso.h"
#include "view/principal/TextosDaJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

namespace {

// Images are drawn at three times their size at 96 dpi.
constexpr qreal kEscalaDasImagens = 3.0;

TPainel* NovoPainel(const char* nome, QWidget* pai) {
    return new TPainel(QString::fromLatin1(nome), pai);
}

TPainel* PainelComCaption(const char* nome, QWidget* pai, const QString& caption, int pixels,
                          const QColor& cor, Qt::Alignment alinhamento) {
    TPainel* painel = NovoPainel(nome, pai);
    painel->DefinirCaption(caption);
    painel->DefinirAlinhamentoDoCaption(alinhamento);
    painel->setFont(FonteTahoma(pixels));
    DefinirCorDoTexto(painel, cor);
    return painel;
}

QString TextoDoCaminho(const std::filesystem::path& caminho) {
    return QDir::toNativeSeparators(QString::fromStdU16String(caminho.u16string()));
}

void CriarCabecalho(TControles& ui, TPainel* pnlContainer) {
    auto* pnlHeader = NovoPainel("pnlHeader", pnlContainer);
    pnlHeader->DefinirBevelElevado(true);
    pnlContainer->Doca().Adicionar(pnlHeader, TDoca::Topo, 45);

    auto* pnlTitle = PainelComCaption("pnlTitle", pnlHeader, kCaptionDoCabecalho, 16,
                                      Cores::CinzaMedio, Qt::AlignLeft);
    pnlHeader->Doca().Adicionar(pnlTitle, TDoca::Cliente);

    ui.chkMarcarTudo = new QCheckBox(kMarcarTudo, pnlTitle);
    ui.chkMarcarTudo->setObjectName(QStringLiteral("chkMarcarTudo"));
    ui.chkMarcarTudo->setChecked(true);
    ui.chkMarcarTudo->setCursor(Qt::PointingHandCursor);
    pnlTitle->Doca().Adicionar(ui.chkMarcarTudo, TDoca::Direita, 113);

    auto* pnlLogo = NovoPainel("pnlLogo", pnlHeader);
    pnlHeader->Doca().Adicionar(pnlLogo, TDoca::Esquerda, 185);
    auto* imgLogo =
        new TImagem(QStringLiteral("imgLogo"), QStringLiteral(":/assets/logo.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::ReduzirNoTopoEsquerdo, pnlLogo);
    pnlLogo->Doca().Adicionar(imgLogo, TDoca::Cliente, -1, QMargins(10, 0, 0, 0));
}

void CriarModos(TControles& ui, TPainel* pnlActions) {
    ui.pnlMode = NovoPainel("pnlMode", pnlActions);
    pnlActions->Doca().Adicionar(ui.pnlMode, TDoca::Topo, 40);
}

void CriarDiretorio(TControles& ui, TPainel* pnlActions, const TConfiguracao& config) {
    auto* pnlDiretorio = NovoPainel("pnlDiretorio", pnlActions);
    pnlActions->Doca().Adicionar(pnlDiretorio, TDoca::Topo, 64);
    auto* pnlDiretorioTitle = PainelComCaption("pnlDiretorioTitle", pnlDiretorio, kCaptionDaPasta,
                                               15, Cores::CinzaMedio, Qt::AlignLeft);
    pnlDiretorio->Doca().Adicionar(pnlDiretorioTitle, TDoca::Topo, 16);
    auto* pnlActionsDiretorio = NovoPainel("pnlActionsDiretorio", pnlDiretorio);
    pnlDiretorio->Doca().Adicionar(pnlActionsDiretorio, TDoca::Cliente);

    auto* pnlEditDiretorio = NovoPainel("pnlEditDiretorio", pnlActionsDiretorio);
    pnlActionsDiretorio->Doca().Adicionar(pnlEditDiretorio, TDoca::Cliente, -1,
                                          QMargins(0, 0, 3, 0));
    auto* shapeEditDiretorio = new TShape(QStringLiteral("shapeEditDiretorio"),
                                          TShape::TForma::RetanguloArredondado, pnlEditDiretorio);
    shapeEditDiretorio->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlEditDiretorio->Doca().Adicionar(shapeEditDiretorio, TDoca::Cliente);
    ui.editDiretorio = new QLineEdit(pnlEditDiretorio);
    ui.editDiretorio->setObjectName(QStringLiteral("editDiretorio"));
    ui.editDiretorio->setFrame(false);
    ui.editDiretorio->setReadOnly(true);
    ui.editDiretorio->setFont(FonteTahoma(19));
    DefinirCorDoTexto(ui.editDiretorio, Cores::CinzaMedio);
    ui.editDiretorio->setPlaceholderText(kPastaSugerida);
    ui.editDiretorio->setText(TextoDoCaminho(PastaPadraoDeInstalacao(config)));
    pnlEditDiretorio->Doca().Adicionar(ui.editDiretorio, TDoca::Cliente, -1, QMargins(3, 3, 3, 3));

    auto* pnlButtonDiretorio = NovoPainel("pnlButtonDiretorio", pnlActionsDiretorio);
    pnlActionsDiretorio->Doca().Adicionar(pnlButtonDiretorio, TDoca::Direita, 48);
    ui.shapeBtnDiretorio = new TShape(QStringLiteral("shapeBtnDiretorio"),
                                      TShape::TForma::QuadradoArredondado, pnlButtonDiretorio);
    ui.shapeBtnDiretorio->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    ui.shapeBtnDiretorio->setCursor(Qt::PointingHandCursor);
    pnlButtonDiretorio->Doca().Adicionar(ui.shapeBtnDiretorio, TDoca::Cliente);
    ui.imgDiretorio =
        new TImagem(QStringLiteral("imgDiretorio"), QStringLiteral(":/assets/pasta.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::Centralizar, pnlButtonDiretorio);
    ui.imgDiretorio->setCursor(Qt::PointingHandCursor);
    pnlButtonDiretorio->Doca().Adicionar(ui.imgDiretorio, TDoca::Cliente);
}

void CriarSelecaoDeVersao(TControles& ui, TPainel* pnlActions) {
    auto* pnlSelecionarVersao = NovoPainel("pnlSelecionarVersao", pnlActions);
    pnlActions->Doca().Adicionar(pnlSelecionarVersao, TDoca::Topo, 64, QMargins(0, 5, 0, 0));
    auto* pnlTitleSelecionarVersap =
        PainelComCaption("pnlTitleSelecionarVersap", pnlSelecionarVersao, kCaptionDaVersao, 15,
                         Cores::CinzaMedio, Qt::AlignLeft);
    pnlSelecionarVersao->Doca().Adicionar(pnlTitleSelecionarVersap, TDoca::Topo, 16);
    auto* pnlActionsSelecionarVersao =
        NovoPainel("pnlActionsSelecionarVersao", pnlSelecionarVersao);
    pnlSelecionarVersao->Doca().Adicionar(pnlActionsSelecionarVersao, TDoca::Cliente);

    auto* combo = new QComboBox(pnlActionsSelecionarVersao);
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
    pnlActionsSelecionarVersao->Doca().Adicionar(combo, TDoca::Topo, 47);
    ui.cbbSelecionar = combo;
}

void CriarSecao(TControles& ui, TPainel* pnlActions) {
    ui.pnlSection = NovoPainel("pnlSection", pnlActions);
    pnlActions->Doca().Adicionar(ui.pnlSection, TDoca::Topo, 101);
    ui.reDescricao = new TNotasDaVersao(ui.pnlSection);
    ui.reDescricao->setObjectName(QStringLiteral("reDescricao"));
    ui.reDescricao->setReadOnly(true);
    ui.reDescricao->setAcceptRichText(false);
    ui.reDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ui.reDescricao->setFont(FonteTahoma(16));
    DefinirCorDoTexto(ui.reDescricao, Cores::CinzaMedio);
    ui.reDescricao->setGeometry(0, 9, 750, 89);
}

void CriarBotoes(TControles& ui, TPainel* pnlMain) {
    auto* pnlBotoes = NovoPainel("pnlBotoes", pnlMain);
    pnlMain->Doca().Adicionar(pnlBotoes, TDoca::Base, 106);
    auto* pnlBtnBaixar = NovoPainel("pnlBtnBaixar", pnlBotoes);
    pnlBtnBaixar->DefinirPadding(10, 15, 10, 15);
    pnlBotoes->Doca().Adicionar(pnlBtnBaixar, TDoca::Esquerda, 753);

    ui.shapeBaixar = new TShape(QStringLiteral("shapeBaixar"), TShape::TForma::RetanguloArredondado,
                                pnlBtnBaixar);
    ui.shapeBaixar->DefinirCores(Cores::AzulMarcaClaro, Cores::CinzaMedio);
    ui.shapeBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(ui.shapeBaixar, TDoca::Cliente);
    auto* imgBaixar =
        new TImagem(QStringLiteral("imgBaixar"), QStringLiteral(":/assets/baixar.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::Centralizar, pnlBtnBaixar);
    imgBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(imgBaixar, TDoca::Cliente, -1, QMargins(0, 0, 525, 0));

    ui.lblBaixar = new QLabel(kBaixarModificar, pnlBtnBaixar);
    ui.lblBaixar->setObjectName(QStringLiteral("lblBaixar"));
    ui.lblBaixar->setAlignment(Qt::AlignCenter);
    ui.lblBaixar->setFont(FonteSegoeUi(17, true));
    QPalette paleta = ui.lblBaixar->palette();
    paleta.setColor(QPalette::Active, QPalette::WindowText, Cores::Branco);
    paleta.setColor(QPalette::Inactive, QPalette::WindowText, Cores::Branco);
    // Greyed but still legible on the blue.
    paleta.setColor(QPalette::Disabled, QPalette::WindowText, QColor(208, 220, 228));
    ui.lblBaixar->setPalette(paleta);
    ui.lblBaixar->setCursor(Qt::PointingHandCursor);
    pnlBtnBaixar->Doca().Adicionar(ui.lblBaixar, TDoca::Cliente);
}

}  // namespace

TControles MontarControles(QWidget& janela, const TConfiguracao& config) {
    TControles ui{};
    janela.setObjectName(QStringLiteral("PagePrincipal"));
    janela.setWindowTitle(kTituloDaJanela);
    janela.setWindowIcon(QIcon(QStringLiteral(":/assets/icone.png")));
    janela.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    janela.setFixedSize(960, 620);
    janela.setFont(FonteTahoma(11));

    auto* raiz = new TLayoutDoca(&janela);
    ui.pnlMaster = NovoPainel("pnlMaster", &janela);
    ui.pnlMaster->DefinirCor(Cores::AzulMarca);
    ui.pnlMaster->DefinirPadding(75, 45, 75, 45);
    raiz->Adicionar(ui.pnlMaster, TDoca::Cliente);

    ui.linkSuporte = new QLabel(kLinkDoSuporte, ui.pnlMaster);
    ui.linkSuporte->setObjectName(QStringLiteral("linkSuporte"));
    ui.linkSuporte->setAlignment(Qt::AlignCenter);
    QFont fonteDoLink = FonteTahoma(19);
    fonteDoLink.setUnderline(true);
    ui.linkSuporte->setFont(fonteDoLink);
    DefinirCorDoTexto(ui.linkSuporte, Cores::Branco);
    ui.linkSuporte->setCursor(Qt::PointingHandCursor);
    ui.pnlMaster->Doca().Adicionar(ui.linkSuporte, TDoca::Topo, -1, QMargins(0, 0, 0, 5));

    // Placed by hand, and it grows to the right with its text.
    ui.Label1 = new QLabel(kVersaoDesconhecida, ui.pnlMaster);
    ui.Label1->setObjectName(QStringLiteral("Label1"));
    ui.Label1->setFont(FonteTahoma(21));
    DefinirCorDoTexto(ui.Label1, Cores::Branco);
    ui.Label1->setGeometry(440, 581, 72, 25);

    auto* pnlContainer = NovoPainel("pnlContainer", ui.pnlMaster);
    pnlContainer->DefinirCor(Cores::FundoCreme);
    ui.pnlMaster->Doca().Adicionar(pnlContainer, TDoca::Cliente);

    CriarCabecalho(ui, pnlContainer);

    auto* pnlMain = NovoPainel("pnlMain", pnlContainer);
    pnlMain->DefinirCor(Cores::FundoCreme);
    pnlMain->DefinirPadding(30, 0, 30, 0);
    pnlContainer->Doca().Adicionar(pnlMain, TDoca::Cliente);

    auto* pnlActions = NovoPainel("pnlActions", pnlMain);
    pnlMain->Doca().Adicionar(pnlActions, TDoca::Topo, 318, QMargins(0, 30, 0, 0));
    CriarModos(ui, pnlActions);
    CriarDiretorio(ui, pnlActions, config);
    CriarSelecaoDeVersao(ui, pnlActions);
    CriarSecao(ui, pnlActions);
    ui.pnlProgressBar = new TIndicadorDeProgresso(pnlActions);
    pnlActions->Doca().Adicionar(ui.pnlProgressBar, TDoca::Base, 35, QMargins(0, 0, 0, 5));
    auto* shapeLinha =
        new TShape(QStringLiteral("shapeLinha"), TShape::TForma::RetanguloArredondado, pnlActions);
    shapeLinha->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlActions->Doca().Adicionar(shapeLinha, TDoca::Base, 1);

    CriarBotoes(ui, pnlMain);
    return ui;
}
