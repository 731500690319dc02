/*
 * Builds the install-folder field: a grey caption on top, a read-only line edit inside a rounded
 * frame, and a square button with a folder image on the right that opens a folder picker through
 * TMensagens. The edit starts with the configured default install folder, and each later change of
 * its text is passed on as PastaMudou. PastaDeInstalacao reads that text back as a path. The
 * image's mouse events set the button's hover colours and open the picker, and HabilitarEscolha
 * turns the whole field on or off and resets those colours.
 */
#include "view/principal/TCampoDePasta.h"

#include "install/Caminhos.h"
#include "platform/Pastas.h"
#include "view/componentes/CorDoTexto.h"
#include "view/componentes/Cores.h"
#include "view/componentes/Fontes.h"
#include "view/componentes/TEventosDoMouse.h"
#include "view/componentes/TImagem.h"
#include "view/componentes/TShape.h"
#include "view/principal/TMensagens.h"
#include "view/principal/TextosDaJanela.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// Goes through UTF-16 so non-ASCII folder names keep their characters, and turns the separators
// into the platform's own.
QString TextoDoCaminho(const std::filesystem::path& caminho) {
    return QDir::toNativeSeparators(QString::fromStdU16String(caminho.u16string()));
}

// Creates a named panel under pai and docks it there in one step; tamanho and margens go to
// Adicionar unchanged.
TPainel* PainelDoCampo(const char* nome, TPainel* pai, TDoca doca, int tamanho = -1,
                       QMargins margens = {}) {
    auto* painel = new TPainel(QString::fromLatin1(nome), pai);
    pai->Doca().Adicionar(painel, doca, tamanho, margens);
    return painel;
}

}  // namespace

TCampoDePasta::TCampoDePasta(const TConfiguracao& config, TMensagens& mensagens, QWidget* parent)
    : TPainel(QStringLiteral("pnlDiretorio"), parent), FMensagens(mensagens) {
    // A 16-high title strip on top; the actions panel below takes the remaining client area.
    TPainel* titulo = PainelDoCampo("pnlDiretorioTitle", this, TDoca::Topo, 16);
    titulo->DefinirCaption(kCaptionDaPasta);
    titulo->DefinirAlinhamentoDoCaption(Qt::AlignLeft);
    titulo->setFont(FonteTahoma(15));
    DefinirCorDoTexto(titulo, Cores::CinzaMedio);
    TPainel* acoes = PainelDoCampo("pnlActionsDiretorio", this, TDoca::Cliente);

    // The right margin of 3 leaves a gap between the edit's frame and the button panel docked to
    // its right.
    TPainel* pnlEditDiretorio =
        PainelDoCampo("pnlEditDiretorio", acoes, TDoca::Cliente, -1, QMargins(0, 0, 3, 0));
    auto* shapeEditDiretorio = new TShape(QStringLiteral("shapeEditDiretorio"),
                                          TShape::TForma::RetanguloArredondado, pnlEditDiretorio);
    shapeEditDiretorio->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    pnlEditDiretorio->Doca().Adicionar(shapeEditDiretorio, TDoca::Cliente);
    // Created after the shape, so as a later sibling the edit is drawn above the frame; its
    // 3-pixel margins keep it inside the rounded border.
    editDiretorio = new QLineEdit(pnlEditDiretorio);
    editDiretorio->setObjectName(QStringLiteral("editDiretorio"));
    editDiretorio->setFrame(false);
    // Read-only, so its text changes only through setText: here at construction and in
    // imgDiretorioClick.
    editDiretorio->setReadOnly(true);
    editDiretorio->setFont(FonteTahoma(19));
    DefinirCorDoTexto(editDiretorio, Cores::CinzaMedio);
    // The placeholder shows only while the text is empty.
    editDiretorio->setPlaceholderText(kPastaSugerida);
    // Set before the connect below, so this first text sends no PastaMudou.
    editDiretorio->setText(TextoDoCaminho(PastaPadraoDeInstalacao(config)));
    pnlEditDiretorio->Doca().Adicionar(editDiretorio, TDoca::Cliente, -1, QMargins(3, 3, 3, 3));
    // A signal-to-signal connection: each textChanged re-emits PastaMudou with no argument.
    connect(editDiretorio, &QLineEdit::textChanged, this, &TCampoDePasta::PastaMudou);

    TPainel* pnlButtonDiretorio = PainelDoCampo("pnlButtonDiretorio", acoes, TDoca::Direita, 48);
    shapeBtnDiretorio = new TShape(QStringLiteral("shapeBtnDiretorio"),
                                   TShape::TForma::QuadradoArredondado, pnlButtonDiretorio);
    shapeBtnDiretorio->DefinirCores(Cores::Branco, Cores::CinzaMedio);
    shapeBtnDiretorio->setCursor(Qt::PointingHandCursor);
    pnlButtonDiretorio->Doca().Adicionar(shapeBtnDiretorio, TDoca::Cliente);
    // Added after the shape and filling the same panel, the image covers the button, so hover and
    // clicks are taken from it.
    auto* imgDiretorio =
        new TImagem(QStringLiteral("imgDiretorio"), QStringLiteral(":/assets/pasta.png"),
                    kEscalaDasImagens, TImagem::TEncaixe::Centralizar, pnlButtonDiretorio);
    imgDiretorio->setCursor(Qt::PointingHandCursor);
    pnlButtonDiretorio->Doca().Adicionar(imgDiretorio, TDoca::Cliente);

    auto* eventos = new TEventosDoMouse(imgDiretorio);
    connect(eventos, &TEventosDoMouse::Entrou, this, &TCampoDePasta::imgDiretorioMouseEnter);
    connect(eventos, &TEventosDoMouse::Saiu, this, &TCampoDePasta::imgDiretorioMouseLeave);
    connect(eventos, &TEventosDoMouse::Clicou, this, &TCampoDePasta::imgDiretorioClick);
}

// Converts the text back through UTF-8, the inverse of the UTF-16 conversion used to show it.
std::filesystem::path TCampoDePasta::PastaDeInstalacao() const {
    return CaminhoDeUtf8(editDiretorio->text().toStdString());
}

void TCampoDePasta::HabilitarEscolha(bool habilitada) {
    setEnabled(habilitada);
    // Resets to the idle colours. Enter does nothing while the field is disabled, so the button
    // stays idle until the mouse enters again after it is re-enabled.
    imgDiretorioMouseLeave();
}

void TCampoDePasta::imgDiretorioMouseEnter() {
    if (!isEnabled()) {
        return;
    }
    shapeBtnDiretorio->DefinirCores(Cores::QuaseBranco, Cores::AzulMarca);
}

void TCampoDePasta::imgDiretorioMouseLeave() {
    shapeBtnDiretorio->DefinirCores(Cores::Branco, Cores::Cinza);
}

// The picker starts at the current text only when that names an existing directory; otherwise it
// gets an empty start folder.
void TCampoDePasta::imgDiretorioClick() {
    const QString atual = editDiretorio->text();
    const QString inicial = QFileInfo(atual).isDir() ? atual : QString();
    const QString escolhida = FMensagens.EscolherPasta(kSelecioneOndeInstalar, inicial);
    // An empty result, as from a cancelled picker, leaves the text and so emits no PastaMudou.
    if (!escolhida.isEmpty()) {
        editDiretorio->setText(QDir::toNativeSeparators(escolhida));
    }
}
